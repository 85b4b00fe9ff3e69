/*
 * Builds the print forms of the trading documents from one class, with a DocumentPrintSetup that
 * states what differs. The constructor takes the key of the opener's record into printfrom and
 * printto, then adds the inputs the setup asks for, whose handlers write straight into the report
 * state. The key must be taken before the range boxes are built, since they start from it. After
 * printing, the memo's form also opens the cash drawer.
 */
#include "forms/trading/print_trading.h"

#include "base/dates.h"
#include "libs/counterdevices.h"
#include "ui/lookup.h"
#include "ui/recordform.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace orl::office {
namespace {

// The numbers the range lists offer: from the opener's document on, a page of them.
std::vector<ui::LookupItem> numbersFrom(Database& db, purchasing::Documents kind, const QString& from) {
    std::vector<ui::LookupItem> items;
    // Asks for 300 numbers and makes the document number the item's code, with the supplier beside
    // it.
    for (auto& [refno, vendor] : purchasing::numbersFrom(db, kind, from, 300))
        items.push_back({refno, vendor});
    return items;
}

} // namespace

// The base copies its three texts out of decl before decl is moved into setup_, as bases are
// initialised ahead of members.
DocumentPrint::DocumentPrint(const ui::FormContext& ctx, DocumentPrintSetup decl)
    : PrintForm(ctx, {.name = decl.name, .caption = decl.caption, .report = decl.report})
    , setup_(std::move(decl)) {
    // Both ends get the same key, so an opener on PO7 gives the range PO7 to PO7, that one
    // document, until the user widens it. Without a record to stand on, both keep their initial
    // values.
    if (auto* opener = qobject_cast<ui::RecordForm*>(ctx.parent); opener && opener->table().hasRow()) {
        state().printfrom = opener->table().text(setup_.keyColumn);
        state().printto = state().printfrom;
    }
    // Dates win over a number range. A setup with neither gets no range inputs and prints what the
    // opener gave.
    if (setup_.dates)
        addDates();
    else if (!setup_.fromLabel.isEmpty())
        addRange();
    if (setup_.headings)
        addHeadings();
    selections()->setColumnStretch(2, 1);
}

void DocumentPrint::addRange() {
    Database& db = station().db;
    const purchasing::Documents kind = setup_.numbers;
    // A copy taken now, so both lists go on starting at the opener's document after the user has
    // changed printfrom.
    const QString from = state().printfrom;
    auto source = [&db, kind, from] { return numbersFrom(db, kind, from); };
    int row = 0;
    // box is the address of the member pointer, so the loop fills from_ and to_ themselves.
    for (auto [label, box, value] : {std::tuple{setup_.fromLabel, &from_, &state().printfrom},
                                     std::tuple{setup_.toLabel, &to_, &state().printto}}) {
        auto* l = new QLabel(label, this);
        l->setObjectName(row == 0 ? QStringLiteral("lblfrom") : QStringLiteral("lblto"));
        *box = new ui::LookupCombo(this, {}, source, true, this);
        (*box)->setObjectName(row == 0 ? QStringLiteral("txtfrom") : QStringLiteral("txtto"));
        (*box)->setAccessibleName(label);
        (*box)->setMinimumWidth(260);
        l->setBuddy(*box);
        (*box)->putValue(*value);
        // The handler keeps the address of the state field, so a choice reaches the report state
        // at once. The state must therefore stay in place while the boxes live.
        QString* target = value;
        connect(*box, &ui::LookupCombo::valueChanged, this, [target](const QString& code) { *target = code; });
        selections()->addWidget(l, row, 0, Qt::AlignRight);
        selections()->addWidget(*box, row, 1);
        ++row;
    }
}

void DocumentPrint::addDates() {
    const QDate today = station().clock.today();
    state().datefrom = QDate(today.year(), today.month(), 1);
    // The day before the first of the next month, which suits any month length: from 2024-02-01 it
    // goes to 2024-03-01 and back to 2024-02-29.
    state().dateto = state().datefrom.addMonths(1).addDays(-1);
    int row = 0;
    for (auto [label, box, value] : {std::tuple{QStringLiteral("從日期:"), &dateFrom_, &state().datefrom},
                                     std::tuple{QStringLiteral("至日期:"), &dateTo_, &state().dateto}}) {
        auto* l = new QLabel(label, this);
        l->setObjectName(row == 0 ? QStringLiteral("lbldatefrom") : QStringLiteral("lbldateto"));
        *box = new QLineEdit(dates::toDisplay(*value), this);
        (*box)->setObjectName(row == 0 ? QStringLiteral("txtdatefrom") : QStringLiteral("txtdateto"));
        (*box)->setAccessibleName(label);
        (*box)->setMaxLength(10);
        (*box)->setInputMask(QStringLiteral("9999.99.99"));
        (*box)->setMinimumWidth(140);
        l->setBuddy(*box);
        QDate* target = value;
        connect(*box, &QLineEdit::textEdited, this, [target](const QString& t) {
            // Text that gives no valid date leaves the last good one in the state.
            if (auto d = dates::parseTyped(t); d && d->isValid())
                *target = *d;
        });
        selections()->addWidget(l, row, 0, Qt::AlignRight);
        selections()->addWidget(*box, row, 1);
        ++row;
    }
}

void DocumentPrint::addHeadings() {
    // idClicked below answers to clicks and not to setChecked, so the type of the preselected
    // heading is stored by hand.
    state().type = QStringLiteral("1");
    auto* l = new QLabel(QStringLiteral("列印台頭:"), this);
    l->setObjectName(QStringLiteral("lblheading"));
    auto* row = new QHBoxLayout;
    headings_ = new QButtonGroup(this);
    // Ids start at 1 because the id itself becomes the type: a click on the second heading stores
    // "2".
    int id = 1;
    for (const char* text : {"貸款單(Credit Note)", "購貨單(Purchase Order)"}) {
        auto* b = new QRadioButton(QString::fromUtf8(text), this);
        b->setObjectName(QStringLiteral("Option%1").arg(id));
        b->setAccessibleName(b->text());
        b->setChecked(id == 1);
        headings_->addButton(b, id++);
        row->addWidget(b);
    }
    row->addStretch(1);
    connect(headings_, &QButtonGroup::idClicked, this, [this](int chosen) { state().type = QString::number(chosen); });
    // Puts the headings below the rows already filled, so this has to run after addRange() or
    // addDates().
    const int at = selections()->rowCount();
    selections()->addWidget(l, at, 0, Qt::AlignRight);
    selections()->addLayout(row, at, 1, 1, 2);
}

void DocumentPrint::printReport() {
    PrintForm::printReport();
    // The memo's reprint opens the drawer after the printer, as the sale did.
    if (setup_.keyColumn == QLatin1String("unicode"))
        openCashDrawer(station());
}

ui::AppForm* makeOrderPrint(const ui::FormContext& ctx) {
    return new DocumentPrint(ctx, {.name = "P_AP_PO",
                                   .caption = "列印購貨單",
                                   .report = "ap_po",
                                   .numbers = purchasing::Documents::Orders,
                                   .fromLabel = "從購貨單編號:",
                                   .toLabel = "至購貨單編號:"});
}

// The bill is the one form here that asks for a heading, so its report state also carries a type.
ui::AppForm* makeBillPrint(const ui::FormContext& ctx) {
    return new DocumentPrint(ctx, {.name = "P_AP_INVOICE",
                                   .caption = "列印貸款單",
                                   .report = "ap_invoice",
                                   .numbers = purchasing::Documents::Bills,
                                   .fromLabel = "從參考編號:",
                                   .toLabel = "至參考編號:",
                                   .headings = true});
}

ui::AppForm* makeReturnPrint(const ui::FormContext& ctx) {
    return new DocumentPrint(ctx, {.name = "P_AP_PR",
                                   .caption = "列印購貨退貨單",
                                   .report = "ap_pr",
                                   .numbers = purchasing::Documents::Returns,
                                   .fromLabel = "從參考編號:",
                                   .toLabel = "至參考編號:"});
}

// With no labels and no dates, the report gets the refno of the opener's record at both ends.
ui::AppForm* makePaymentPrint(const ui::FormContext& ctx) {
    return new DocumentPrint(ctx, {.name = "P_AP_PAYMENT", .caption = "列印付款傳票", .report = "ap_payment"});
}

// An opener's record still fills printfrom and printto here, but no box shows them.
ui::AppForm* makeAdjustmentPrint(const ui::FormContext& ctx) {
    return new DocumentPrint(ctx,
                             {.name = "P_STOCK_ADJ", .caption = "列印調倉報表", .report = "stock_adj", .dates = true});
}

ui::AppForm* makeMemoPrint(const ui::FormContext& ctx) {
    return new DocumentPrint(
        ctx, {.name = "P_AR_INVOICE", .caption = "列印發票", .report = "ar_invoice", .keyColumn = "unicode"});
}

} // namespace orl::office
