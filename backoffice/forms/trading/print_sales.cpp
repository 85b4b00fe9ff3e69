/*
 * Builds the print forms of the sales reports. Plain reports go through launcher(), and the
 * factories that use it then add inputs bound to fields of the report state, or fill a field
 * themselves. The daily report and the category sales have classes of their own, because their
 * choices need extra widgets. The same state field can carry different things: printfrom is the
 * customer on the invoice record but the shop on the product reports, so a factory and its report
 * must agree on the field.
 */
#include "forms/trading/print_sales.h"

#include "ui/lookup.h"
#include "ui/recordform.h"

#include "rules/masters.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace orl::office {

namespace {

using State = report::ReportState;

// Captions hold Chinese text and are read as UTF-8. Names and report ids must stay plain ASCII, as
// fromLatin1 turns each byte into one character.
ReportLauncher* launcher(const ui::FormContext& ctx, const char* name, const char* caption, const char* report) {
    return new ReportLauncher(
        ctx, PrintSetup{QString::fromLatin1(name), QString::fromUtf8(caption), QString::fromLatin1(report), false});
}

// The memo kinds of the sales selectors; only the first kind is ever stored.
const QStringList memoKinds{"ALL", "SALES MEMO", "RETURN MEMO", "EXCHANGE MEMO"};

// The daily report on a receipt roll or on A4, by an option beside the dates.
class DailyReportPrint : public ReportLauncher {
public:
    // Defaults go into the state by hand, because the widgets made below get their first values
    // before they are connected and so report later changes alone.
    explicit DailyReportPrint(const ui::FormContext& ctx)
        : ReportLauncher(ctx, PrintSetup{"P_DAILY_REPORT", "列印每日收入報表", "daily_report_80", false}) {
        dayTimes(QStringLiteral("從日期:"), QStringLiteral("至日期:"), false);
        shopList(&State::printfrom);
        // These match the first entries of the two hidden lists below.
        state().from1 = QStringLiteral("ALL");
        state().type2 = QString();

        auto* paper = new QWidget(this);
        auto* row = new QHBoxLayout(paper);
        row->setContentsMargins(0, 0, 0, 0);
        auto* group = new QButtonGroup(paper);
        // Ties each button to a report. The one checked at the start must be the report named in
        // PrintSetup above, as no signal sets it before the first click.
        for (const auto& [text, report, name] :
             {std::tuple{"80 MM", "daily_report_80", "Option1"}, std::tuple{"A4", "daily_report", "Option2"}}) {
            auto* r = new QRadioButton(QString::fromLatin1(text), paper);
            r->setObjectName(QString::fromLatin1(name));
            r->setAccessibleName(r->text());
            r->setChecked(QLatin1String(report) == QLatin1String("daily_report_80"));
            group->addButton(r);
            row->addWidget(r);
            connect(r, &QRadioButton::toggled, this, [this, report = QString::fromLatin1(report)](bool on) {
                // A change of paper sends toggled twice, from the button going off and from the
                // one going on; only the second may set the report.
                if (on)
                    setReport(report);
            });
        }
        row->addStretch(1);
        addRow(QString(), paper, QStringLiteral("Optiongroup1"));

        // The kind of income and the memo kind: carried, never shown.
        auto* income = new QComboBox(this);
        income->setObjectName(QStringLiteral("cbotype"));
        // The words follow the station's language: E, S, or traditional Chinese for anything else.
        const QStringList kinds = station().lang == QLatin1String("E")
                                      ? QStringList{"ALL", "Order", "Invoice"}
                                      : (station().lang == QLatin1String("S") ? QStringList{"所有", "订单", "发票"}
                                                                              : QStringList{"所有", "訂單", "發票"});
        // Paired with the words by position, so index 1 stores O in every language. value() gives
        // an empty string for an index outside the list, such as -1.
        const QStringList incomeValues{"", "O", "I"};
        income->addItems(kinds);
        connect(income, &QComboBox::currentIndexChanged, this,
                [this, incomeValues](int i) { state().type2 = incomeValues.value(i); });
        auto* memo = new QComboBox(this);
        memo->setObjectName(QStringLiteral("cbofrom1"));
        // The text itself is stored, in English whatever the station's language.
        memo->addItems(memoKinds + QStringList{"COURSE MEMO"});
        connect(memo, &QComboBox::currentTextChanged, this, [this](const QString& t) { state().from1 = t; });
        // These children are in no layout, so without hide() they would appear at the form's
        // corner when it opens.
        for (QWidget* hidden :
             std::initializer_list<QWidget*>{income, memo, new QLabel("收入類別:", this), new QLabel("發票類別", this)})
            hidden->hide();
    }
};

} // namespace

ui::AppForm* makeArInvRecordPrint(const ui::FormContext& ctx) {
    auto* f = launcher(ctx, "P_AR_INV_RECORD", "列印發票記錄", "AR_INV_RECORD");
    f->monthDates();
    // The customer takes printfrom, so the shop below has to go to printto or it would overwrite
    // the code.
    f->oneCode(QStringLiteral("customer"), QStringLiteral("name"), QStringLiteral("客戶編號:"),
               QStringLiteral("select_customer"), &State::printfrom);
    f->shopList(&State::printto);
    f->choice(QStringLiteral("發票類別"), QStringLiteral("cbokind"), memoKinds, memoKinds, &State::from1);
    return f;
}

ui::AppForm* makeSalesInvPrint(const ui::FormContext& ctx) {
    auto* f = launcher(ctx, "P_SALES_INV", "列印業務員業績報表", "sales_inv");
    f->userRange();
    f->monthDates();
    return f;
}

ui::AppForm* makeProductSalesPrint(const ui::FormContext& ctx) {
    auto* f = launcher(ctx, "P_PRODUCT_SALES", "列印貨品銷售分析表", "product_sales");
    f->monthDates();
    f->shopList(&State::printfrom);
    return f;
}

ui::AppForm* makeDailyReportPrint(const ui::FormContext& ctx) {
    return new DailyReportPrint(ctx);
}

ui::AppForm* makeTopProductPrint(const ui::FormContext& ctx) {
    auto* f = launcher(ctx, "P_TOP_PRODUCT", "列印貨品銷售排行表", "top_product");
    f->monthDates();
    f->shopList(&State::printfrom);
    return f;
}

ui::AppForm* makeTopSalesPrint(const ui::FormContext& ctx) {
    auto* f = launcher(ctx, "P_TOP_SALES", "列印業務員業績排行表", "top_sales");
    f->userRange();
    f->monthDates();
    // The shop goes to from1 here, not to printfrom as on the product reports.
    f->shopList(&State::from1);
    return f;
}

// Adds no inputs, as the bill comes from the opener. With no parent, another kind of parent or
// another table, printfrom keeps its initial value.
ui::AppForm* makeReceiptPrint(const ui::FormContext& ctx) {
    auto* f = launcher(ctx, "P_RECEIPT", "列印收據", "ar_receipt");
    // The bill the opener's sales table stands on.
    if (auto* opener = qobject_cast<ui::RecordForm*>(ctx.parent);
        opener && opener->table().name() == QLatin1String("ar_invoice"))
        f->state().printfrom = opener->table().value(QStringLiteral("refno")).toString().trimmed();
    return f;
}

ui::AppForm* makePlProductPrint(const ui::FormContext& ctx) {
    auto* f = launcher(ctx, "P_PL_PRODUCT", "列印利潤分析表(依貨品)", "pl_product");
    f->monthDates();
    f->shopList(&State::printfrom);
    return f;
}

// Takes the same inputs as makePlProductPrint(); only the name, the caption and the report differ.
ui::AppForm* makePlInvoicePrint(const ui::FormContext& ctx) {
    auto* f = launcher(ctx, "P_PL_INVOICE", "列印利潤分析表(依發票)", "pl_invoice");
    f->monthDates();
    f->shopList(&State::printfrom);
    return f;
}

// Lays out the two options, with the category box beside the second. The choice is not written to
// the state here: prepare() reads the widgets when a report is asked for.
CategorySalesPrint::CategorySalesPrint(const ui::FormContext& ctx)
    : ReportLauncher(ctx, PrintSetup{"P_RS_FMENU", "貨品銷售總表", "rs_food", false}) {
    dayTimes(QStringLiteral("日期時間"), QStringLiteral("至"), true);

    auto* box = new QWidget(this);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* group = new QButtonGroup(box);
    all_ = new QRadioButton(QStringLiteral("所有類別"), box);
    all_->setObjectName(QStringLiteral("Option1"));
    text_ = new QRadioButton(box);
    text_->setObjectName(QStringLiteral("Option2"));
    // The button has no text of its own, because its wording is laid out around the box; the
    // accessible name gives it one.
    text_->setAccessibleName(QStringLiteral("(內含字串)"));
    group->addButton(all_);
    group->addButton(text_);
    all_->setChecked(true);
    category_ = new QComboBox(box);
    category_->setObjectName(QStringLiteral("cbocategory"));
    category_->setEditable(true);
    // Otherwise Enter would add the typed text to the list of categories.
    category_->setInsertPolicy(QComboBox::NoInsert);
    category_->setMinimumWidth(200);
    category_->setAccessibleName(QStringLiteral("類別"));
    category_->addItems(masters::categoryNames(station().db));
    // Filling an empty combo box makes its first entry current, so index and text are cleared
    // again. This has to come before the connection below, or the text option could be ticked from
    // the start.
    category_->setCurrentIndex(-1);
    category_->setEditText(QString());
    auto* from = new QLabel(QStringLiteral("由"), box);
    from->setObjectName(QStringLiteral("Applabel3"));
    auto* inside = new QLabel(QStringLiteral("(內含字串)"), box);
    inside->setObjectName(QStringLiteral("Applabel4"));
    grid->addWidget(all_, 0, 0, 1, 4);
    grid->addWidget(text_, 1, 0);
    grid->addWidget(from, 1, 1);
    grid->addWidget(category_, 1, 2);
    grid->addWidget(inside, 1, 3);
    grid->setColumnStretch(4, 1);
    // Choosing or typing a text selects the text option.
    connect(category_, &QComboBox::editTextChanged, this, [this](const QString& t) {
        // Clearing the box leaves the chosen option as it is.
        if (!t.isEmpty())
            text_->setChecked(true);
    });
    addRow(QStringLiteral("類別"), box, QStringLiteral("Optiongroup1"));
}

// The base check runs first and can stop the job. After it, printfrom is written anew each time,
// so going back to all categories clears an earlier text: "tea " under the text option gives
// "tea", and under the other option an empty value.
bool CategorySalesPrint::prepare() {
    if (!ReportLauncher::prepare())
        return false;
    state().printfrom = all_->isChecked() ? QString() : category_->currentText().trimmed();
    return true;
}

} // namespace orl::office
