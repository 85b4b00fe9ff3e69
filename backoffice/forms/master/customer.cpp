/*
 * Shows and edits a member on one page, with the member's notes and purchase history on a second.
 * The constructor describes both pages and fixes the last sales line that the history may include.
 * After that showRecord() does the recurring work: whenever another member is shown it filters the
 * history table anew and adds up the total by the same limits.
 */
#include "base/dates.h"
#include "forms/master/masters.h"
#include "libs/shell.h"
#include "ui/fieldkinds.h"
#include "ui/lookup.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace orl::ui;

namespace orl::office {

CustomerForm::CustomerForm(const FormContext& ctx)
    : MasterForm(ctx, {.name = "CUSTOMER",
                       .caption = "會員資料",
                       .table = "customer",
                       .order = {"code"},
                       .print = "p_customer",
                       .cursor = "code",
                       .stamped = true})
    , historyTable_(ctx.station.db, QStringLiteral("ar_invoice_view1")) {
    Database& db = station().db;
    list({{"會員編號", "code", Kind::Text, 2, 120}, {"會員名稱", "name"}});
    sortOn({{0, "code"}, {1, "name"}});
    quickSearch(QStringLiteral("速查:"), {"code", "name", "sales_name", "tel_home", "tel_co", "fax", "tel_mobile"});

    // db is a reference, so the lambda is bound to the station's database itself and can still be
    // called after the constructor has returned.
    auto users = [&db] {
        std::vector<LookupItem> items;
        for (const QString& c : masters::userCodes(db))
            items.push_back({c, {}});
        return items;
    };
    mail_ = makeMailButton(this, "email");
    page("&A. 聯絡資料",
         Grid{
             {text("會員編號", "code").max(20).trimmed(), text("會員姓名", "name").max(60)},
             {lookup("會員級別", "mb_type", "basic_file", listOf(db, masters::memberTypes)).pickerArg(1),
              number("會員折扣(%)", "mb_disc", 2)},
             {date("加入日期", "join_date"), date("到期日期", "expire_date")},
             {check("停用", "status"), lookup("銷售人員", "sales_name", {}, users)},
             {text("公司電話", "tel_co").max(40), text("住宅電話", "tel_home").max(40)},
             {text("手提電話", "tel_mobile").max(40), text("傳真號碼", "fax").max(40)},
             {text("電郵地址", "email").max(60).span(2)},
             {memo("發票地址", "address").span(2)},
             {memo("備註", "remark").span(2)},
         },
         mail_);
    // Choosing a type puts its discount into the member's, which stays editable.
    connect(field("mb_type"), &BoundField::edited, this, [this, &db] {
        // A type without a known discount gives no value, and the member's own figure stays. A
        // discount of 12.5 is put into the field as 12500000 millionths.
        if (auto d = masters::memberTypeDiscount(db, field("mb_type")->typed().toString()))
            field("mb_disc")->put(qlonglong(d->millionths()));
    });

    // Page B: the notes, kept until the screen closes, and the purchase history.
    notes_ = new LinesModel(db,
                            {.table = "qa",
                             .link = "mem_code",
                             .columns = {{"問題", "question", Kind::Memo},
                                         {"解答", "answer", Kind::Memo},
                                         {"檔案名稱", "filename", Kind::Chooser, 2, 180}}},
                            this);
    // Page B has no bound fields: the widget is built by hand and handed to page() with an empty
    // Grid.
    auto* other = new QWidget(body());
    auto* lay = new QVBoxLayout(other);
    lay->setContentsMargins(0, 0, 0, 0);
    auto* notesLabel = new QLabel(QStringLiteral("會員查詢記錄"), other);
    notesLabel->setObjectName("lblnotes");
    notesBox_ = new LinesBox(this, notes_, "question", other);
    notesBox_->setObjectName("qarows");
    notesBox_->grid()->setObjectName("grdqa");
    notesBox_->grid()->setRowHeight(48);
    // Read-only while browsing, but a note can be chosen there for "開啟檔案".
    notesBox_->setBrowsable(true);
    // While editing, the code is taken from the field as typed, because the user may be entering
    // or changing it; while browsing, it comes from the stored record. The notes attach to the
    // member by this key.
    notesBox_->newKey = [this] {
        return editing() ? field("code")->typed().toString().trimmed() : table().text("code");
    };
    openFile_ = new QPushButton(QStringLiteral("開啟檔案"), other);
    openFile_->setObjectName("cmdopenfile");
    browsingOnly(openFile_);
    connect(openFile_, &QPushButton::clicked, this, [this] {
        // The row is -1 when no note is chosen. A note with a blank file name is passed over
        // without a message.
        const int r = notesBox_->grid()->currentIndex().row();
        if (r < 0 || r >= notes_->rowCount())
            return;
        const QString file = notes_->line(r).text("filename").trimmed();
        if (!file.isEmpty())
            shellExec(file);
    });
    notesBox_->addTool(openFile_);
    lay->addWidget(notesLabel);
    lay->addWidget(notesBox_, 1);

    auto* historyLabel = new QLabel(QStringLiteral("會員購貨記錄"), other);
    historyLabel->setObjectName("lblhistory");
    history_ = new ListGrid(historyTable_,
                            {{"發票編號", "refno", Kind::Text, 2, 100},
                             {"日期", "inv_date", Kind::Time, 2, 170},
                             {"產品", "prod_name"},
                             {"數量", "qty", Kind::Number, 3, 80},
                             {"金額", "amt", Kind::Number, 2, 90}},
                            other);
    history_->setObjectName("grdhistory");
    // Sales of the same moment are put in order by their invoice number.
    historyTable_.setOrder({"inv_date", "refno"});
    auto* totalRow = new QHBoxLayout;
    auto* totalLabel = new QLabel(QStringLiteral("總金額:"), other);
    totalLabel->setObjectName("lbltotal");
    total_ = new QLineEdit(other);
    total_->setObjectName("txttotal");
    total_->setReadOnly(true);
    total_->setAlignment(Qt::AlignRight);
    total_->setAccessibleName(totalLabel->text());
    total_->setFixedWidth(FieldGrid::pixels(Width::Short, total_));
    totalRow->addStretch(1);
    totalRow->addWidget(totalLabel);
    totalRow->addWidget(total_);
    lay->addWidget(historyLabel);
    lay->addWidget(history_, 1);
    lay->addLayout(totalRow);
    page("&B. 其他資料", Grid{}, other);

    // The notes take their key from the same function as the box above, so both work with one
    // code.
    children(notes_, ChildCommit::OnClose, [this] { return notesBox_->newKey(); });
    bodyLayout()->insertWidget(2, auditBoxes(this));

    // The history is the sales stored when the screen opened.
    guard([&] { lastLine_ = masters::lastSalesLine(db); }, QStringLiteral("errmsg.data_lost"));
    // A new member's joining date starts as today by the station's clock, and the user can still
    // change it.
    onAdd([this](Table& t) { t.set("join_date", dates::toStored(station().clock.today())); });
    require("code", "errmsg.co_code_no_blank");
    unique("code", "errmsg.co_code_dup");
    require("name", "errmsg.co_name_no_blank");
    logAs("code");
    setMinimumSize(980, 700);
}

void CustomerForm::showRecord() {
    MasterForm::showRecord();
    // The history and its total follow the member shown; a member without a code has none.
    const QString code = table().text("code");
    // Showing the same member again costs no new read. The test on the total is for the first
    // call, when historyFor_ is still empty and would match a member without a code.
    if (code == historyFor_ && !total_->text().isEmpty())
        return;
    historyFor_ = code;
    historyTable_.setFilter(QStringLiteral("cust_code = ? AND cust_code <> '' AND recno <= ?"), {code, lastLine_});
    Decimal total;
    guard(
        [&] {
            historyTable_.first();
            // Uses the same code and the same last line as the filter, so the total belongs to the
            // rows listed.
            total = masters::historyTotal(station().db, code, lastLine_);
        },
        QStringLiteral("errmsg.data_lost"));
    history_->reload();
    total_->setText(total.toDisplay(2));
}

} // namespace orl::office
