/*
 * Runs the counter's cash-sale form on top of TradeForm, from a scanned code to the stored memo
 * and its receipt. scan() finds or appends a line and sets its quantity, price() fills in the
 * price for that quantity, and recompute() turns the lines, the member's discount and the two
 * tenders into the header amounts and the pole text. The header record in table() is the state
 * these steps share, and scan(), readWeight(), memberChosen() and recompute() do nothing unless
 * the form is being edited. baseFilter() limits which memos the list shows, and search() narrows
 * that further.
 */
#include "forms/trading/memo.h"
#include "ui/languages.h"
#include "ui/messages.h"

#include "base/dates.h"
#include "libs/counterdevices.h"
#include "rules/amounts.h"
#include "rules/masters.h"
#include "rules/members.h"
#include "rules/memo.h"
#include "rules/pricing.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace orl::ui;

namespace orl::office {
namespace {

constexpr int MemoRights = 11;

// Offers the approve right alone and narrows it by the user's rights, so the answer depends on
// that one right and on no other.
bool approves(const FormContext& ctx) {
    return narrow({false, false, false, false, false, true}, ctx.rights).approve;
}

// The approve flag is used twice: it opens the unit_price and unit_qty cells, and it goes along
// with every save to memo::save. The store lambda copies the flag because it runs after this
// function has returned, when a reference to the local would dangle.
TradeSetup memoSetup(const FormContext& ctx) {
    const bool approve = approves(ctx);
    TradeSetup s = documentSetup(
        {.name = "AR_INVOICE",
         .caption = "現沽單",
         .table = "ar_invoice",
         .print = "p_ar_invoice",
         .cursor = "txtbarcode",
         .dateColumn = "inv_date"},
        "A 現沽單列表", "ar_invtran",
        {{.caption = "貨品編號", .column = "prod_code", .width = 102, .editable = false},
         {.caption = "貨品名稱", .column = "prod_name", .editable = false},
         {.caption = "數量", .column = "qty", .kind = Kind::Number, .places = 3, .width = 80, .bound = amounts::MaxQty},
         {.caption = "單位", .column = "unit", .width = 50, .editable = false},
         {.caption = "單價",
          .column = "unit_price",
          .kind = Kind::Number,
          .width = 90,
          .editable = approve,
          .bound = amounts::MaxPrice},
         {.caption = "單價量",
          .column = "unit_qty",
          .kind = Kind::Number,
          .places = 0,
          .width = 70,
          .editable = approve},
         {.caption = "折扣%", .column = "discount", .kind = Kind::Number, .width = 70},
         {.caption = "金額", .column = "amt", .kind = Kind::Number, .width = 100, .editable = false},
         {.caption = "備註", .column = "remark", .width = 120, .maxLength = 40}});
    s.lineAmount = [](const Record& l) {
        return pricing::lineAmount(l.decimal("qty"), l.decimal("unit_price"), l.decimal("unit_qty"),
                                   l.decimal("discount"));
    };
    // A quantity brings its price instead (a line whose goods has none keeps its amount).
    s.amountFrom = {"discount", "unit_price", "unit_qty"};
    // The goods code and name can't be edited in the grid, so qty is the first cell of a line that
    // takes input.
    s.firstCell = "qty";
    s.store = [approve](Station& st, documents::Doc d) { return memo::save(st, std::move(d), approve); };
    s.erase = removedQuietly<memo::remove>;
    Q_UNUSED(MemoRights);
    return s;
}

// from and limit are handed on to the query, so the lookup reads members a page at a time instead
// of loading them all.
std::vector<LookupItem> members(Database& db, const QString& from, int limit) {
    std::vector<LookupItem> out;
    for (auto& [code, name] : masters::activeMembers(db, from, limit))
        out.push_back({code, name});
    return out;
}

std::vector<LookupItem> users(Database& db) {
    std::vector<LookupItem> out;
    for (auto& [code, name] : masters::users(db))
        out.push_back({code, name});
    return out;
}

// A payment method has no code apart from its name, so the name fills the code's place and the
// second part stays empty.
std::vector<LookupItem> payTypes(Database& db) {
    std::vector<LookupItem> out;
    for (const QString& name : masters::payTypes(db))
        out.push_back({name, {}});
    return out;
}

// The payment-method lists: F8 opens the payment methods' page of the basic codes.
Field payType(const char* caption, const char* column, const char* name, Database& db) {
    // The lambda holds db by reference, so the database must outlive the field.
    return lookup(QString::fromUtf8(caption), QString::fromLatin1(column), QStringLiteral("basic_file"),
                  [&db] { return payTypes(db); })
        .pickerArg(3)
        .named(QString::fromLatin1(name));
}

// Text that can't be read as a number gives the fallback: "abc" in the quantity box counts as 1,
// the value scan() passes.
Decimal parsed(const QString& s, Decimal otherwise) {
    auto d = Decimal::parse(s.trimmed());
    return d ? *d : otherwise;
}

} // namespace

// The base class is built before approve_, so the setup can't read that member; memoSetup() works
// the right out for itself, and approve_ keeps it for refreshForm().
MemoForm::MemoForm(const FormContext& ctx)
    : TradeForm(ctx, memoSetup(ctx))
    , approve_(approves(ctx)) {
    offer({true, true, true, true, false, true});
    Database& db = ctx.station.db;
    // The values must match the placeholders of baseFilter(): none for the MAIN shop, and one, the
    // shop, for the others. search() follows the same rule.
    table().setFilter(baseFilter(),
                      ctx.station.shop == QLatin1String("MAIN") ? QVariantList{} : QVariantList{ctx.station.shop});
    list({{"現沽單編號", "refno", Kind::Text, 0, 140},
          {"日期", "inv_date", Kind::Time, 0, 190},
          {"類別", "type_name", Kind::Text, 0, 110},
          {"客戶名稱", "cust_name"},
          {" 業務員", "sales_code", Kind::Text, 0, 110},
          {"現沽單金額", "inv_amt", Kind::Number, 2, 110},
          {"找贖金額", "change_amt", Kind::Number, 2, 100, true}});
    // Each number is a position in the list above, paired with the column to sort by. The two can
    // differ: position 2 shows type_name but sorts on type. Moving a list column means changing
    // its number here.
    sortOn({{0, "refno"}, {2, "type"}, {3, "cust_name"}, {4, "sales_code"}});

    Field member = lookup("C 會員編號", "cust_code", "select_customer",
                          [&db](const QString& from, int limit) { return members(db, from, limit); });
    Field seller = lookup("S 業務員", "sales_code", {}, [&db] { return users(db); });
    Grid g{
        {text("發票編號", "refno").readOnly().named("txtRefno"),
         computed("發票日期", "txtinv_date",
                  [](const Table& t) { return dates::toDisplayTime(dates::fromStoredTime(t.text("inv_date"))); })
             .width(Width::Medium),
         text("店舖編號", "shop").readOnly().named("txtshop")},
        {member.named("txtCust_CODE"), text("", "cust_name").max(40).named("txtCust_name").span(3)},
        {seller.named("txtsales_code")},
        {number("發票金額", "inv_amt", 1).readOnly().named("txtinv_amt"),
         number("P 現付金額", "paid1_amt", 1).named("txtpaid1_amt"),
         payType("付款方式", "paytype1", "txtpaytype1", db)},
        {computed("找贖金額", "txtchange_amt",
                  [](const Table& t) {
                      // Joins the currency and the change with two spaces, so HKD and 4.5 show as
                      // "HKD  4.50". The text is worked out from two columns, which is why
                      // recompute() has to ask for this field to be shown again.
                      return t.text("currency").trimmed() + QStringLiteral("  ") + t.decimal("change_amt").toDisplay(2);
                  }),
         number("", "paid2_amt", 1).named("txtpaid2_amt"), payType("", "paytype2", "txtpaytype2", db)},
        {check("已取消", "f_cancel").named("chkcancel"), ui::memo("備註", "remark").span(3).named("txtremark")},
    };

    // The scan row: quantity, barcode, the goods picker and the scale.
    auto* scanRow = new QWidget(this);
    auto* sr = new QHBoxLayout(scanRow);
    sr->setContentsMargins(0, 0, 0, 0);
    auto* qtyLabel = new QLabel(QStringLiteral("Q 數量"), scanRow);
    qtyLabel->setObjectName(QStringLiteral("lblqty"));
    qty_ = new QLineEdit(QStringLiteral("1"), scanRow);
    qty_->setObjectName(QStringLiteral("txtqty"));
    qty_->setMaximumWidth(90);
    qty_->setAlignment(Qt::AlignRight);
    qtyLabel->setBuddy(qty_);
    auto* codeLabel = new QLabel(QStringLiteral("Z 貨品條碼"), scanRow);
    codeLabel->setObjectName(QStringLiteral("lblbarcode"));
    barcode_ = new QLineEdit(scanRow);
    barcode_->setObjectName(QStringLiteral("txtbarcode"));
    barcode_->setMaxLength(20);
    codeLabel->setBuddy(barcode_);
    pick_ = new QPushButton(QStringLiteral("X"), scanRow);
    pick_->setObjectName(QStringLiteral("cmdpick"));
    weight_ = new QPushButton(QStringLiteral("W 讀取重量"), scanRow);
    weight_->setObjectName(QStringLiteral("cmdweight"));
    for (QWidget* w : std::initializer_list<QWidget*>{qtyLabel, qty_, codeLabel, barcode_, pick_, weight_})
        sr->addWidget(w);
    sr->addStretch(1);
    // The remark presets at the end of the row, where the header has no room for them.
    sr->addWidget(remarkPresets());
    qty_->setAccessibleName(qtyLabel->text());
    barcode_->setAccessibleName(codeLabel->text());
    pick_->setAccessibleName(QStringLiteral("選擇貨品"));

    layOut(g, nullptr, scanRow);
    // A cashier sees a few lines of the sale at once, not one.
    linesBox()->grid()->setMinimumHeight(170);
    // F8 in the barcode box opens the goods picker, as the "X" button does.
    barcode_->installEventFilter(this);
    // The tendered amounts first, then their payment methods.
    QWidget::setTabOrder(field("paid2_amt")->editor(), field("paytype1")->editor());
    // A line added by hand would have no goods, since prod_code can't be typed in the grid. Lines
    // come from scan() instead.
    linesBox()->addButton()->hide();

    // The quick search beside the list: "搜尋 " within the field "排序".
    auto* searchRow = new QWidget(this);
    auto* qs = new QHBoxLayout(searchRow);
    qs->setContentsMargins(0, 0, 0, 0);
    auto* sLabel = new QLabel(QStringLiteral("搜尋 "), searchRow);
    sLabel->setObjectName(QStringLiteral("lblsearch"));
    search_ = new QLineEdit(searchRow);
    search_->setObjectName(QStringLiteral("txtsearch"));
    sLabel->setBuddy(search_);
    auto* fLabel = new QLabel(QStringLiteral("排序"), searchRow);
    fLabel->setObjectName(QStringLiteral("lblsearchfield"));
    searchField_ = new QComboBox(searchRow);
    searchField_->setObjectName(QStringLiteral("cbosearch"));
    const QString lang = ctx.station.lang;
    // Each entry shows a translated label but carries a column name as its data. search() puts
    // that data straight into the SQL, so it must stay a column name fixed in code and never
    // become the label or typed text.
    searchField_->addItem(InLanguages{"現沽單編號", "Memo No.", "现沽单编号"}.in(lang), QStringLiteral("refno"));
    searchField_->addItem(InLanguages{"客戶名稱", "Member", "客户名称"}.in(lang), QStringLiteral("cust_code"));
    searchField_->addItem(InLanguages{" 業務員", " Salesperson", " 业务员"}.in(lang), QStringLiteral("sales_code"));
    fLabel->setBuddy(searchField_);
    search_->setAccessibleName(sLabel->text().trimmed());
    searchField_->setAccessibleName(fLabel->text());
    for (QWidget* w : std::initializer_list<QWidget*>{sLabel, search_, fLabel, searchField_})
        qs->addWidget(w);
    findBox()->hide();
    pages()->setCornerWidget(searchRow, Qt::TopRightCorner);
    searchRow->show();

    // editingFinished comes on Enter and also when the box loses the focus, so moving away from
    // the box searches too.
    connect(search_, &QLineEdit::editingFinished, this, [this] { guard([this] { search(); }); });
    // activated is sent only when the user picks an entry, not when code changes the index. The
    // old text belonged to another column, so it is cleared and the list goes back to all its
    // memos.
    connect(searchField_, &QComboBox::activated, this, [this] {
        search_->clear();
        guard([this] { search(); });
    });
    // setText() doesn't send textEdited, so putting the capitals back does not call this handler
    // again.
    connect(barcode_, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t != t.toUpper())
            barcode_->setText(t.toUpper());
    });
    connect(qty_, &QLineEdit::returnPressed, barcode_, [this] { barcode_->setFocus(); });
    connect(pick_, &QPushButton::clicked, this, [this] { pickGoods(); });
    connect(weight_, &QPushButton::clicked, this, [this] { guard([this] { readWeight(); }); });
    connect(field("cust_code"), &BoundField::edited, this, [this] { memberChosen(); });
    for (const char* c : {"paid1_amt", "paid2_amt"})
        connect(field(QString::fromLatin1(c)), &BoundField::edited, this, [this] { recompute(); });
    pages()->setCurrentIndex(1); // the memo opens on its detail page
}

// MAIN sees the memos of every shop; any other shop sees just its own, through a placeholder that
// the caller must bind.
QString MemoForm::baseFilter() const {
    // The type compared as text: nearly every bill is a memo, so the list reads in the order's own index
    // and the filter passes nearly every row; an index that leads with the type would read them all.
    return station().shop == QLatin1String("MAIN") ? QStringLiteral("type || '' = 'I'")
                                                   : QStringLiteral("type || '' = 'I' AND shop = ?");
}

void MemoForm::search() {
    // The memo's own rows stay the list under any search: a literal, case-sensitive part of the field.
    QVariantList params;
    if (station().shop != QLatin1String("MAIN"))
        params << station().shop;
    // Placeholders are filled in order of appearance. The shop's comes first in the base filter,
    // so its value is added before the search text; swapping them would compare the shop with the
    // typed text.
    QString where = baseFilter();
    const QString text = search_->text().trimmed();
    if (!text.isEmpty()) {
        const QString col = searchField_->currentData().toString(); // one of three names from code
        where += QStringLiteral(" AND instr(%1, ?) > 0").arg(col);
        params << text;
    }
    table().setFilter(where, params);
    table().first();
    // The list may not have its grid yet, so it is reloaded only when there is one.
    if (grid())
        grid()->reload();
    refreshForm();
}

// A changed quantity can move the line to another price, so it is priced again. A unit_qty of zero
// is replaced by 1; that set may come back through here, but the value is no longer zero, so it
// ends there.
void MemoForm::lineEdited(LinesModel& m, int row, const QString& column) {
    if (column == QLatin1String("qty"))
        price(row);
    else if (column == QLatin1String("unit_qty") && m.line(row).decimal("unit_qty").isZero())
        m.set(row, QStringLiteral("unit_qty"), dec(Decimal::fromInt(1)));
}

void MemoForm::fillNew(Table& t) {
    Station& st = station();
    // The key is drawn now, while refno holds only "*****" until the save gives the memo its
    // number.
    t.set(QStringLiteral("unicode"), memo::newKey(st));
    t.set(QStringLiteral("refno"), QStringLiteral("*****"));
    // The type "I" and the shop below are what baseFilter() selects on. Without them a stored memo
    // would be missing from its own list.
    t.set(QStringLiteral("type"), QStringLiteral("I"));
    t.set(QStringLiteral("type_name"), QStringLiteral("SALES MEMO"));
    t.set(QStringLiteral("currency"), st.currency);
    // A rate of 1 leaves amounts in the station's own currency; recompute() also falls back to 1
    // when the rate is zero.
    t.set(QStringLiteral("rate"), dec(Decimal::fromInt(1)));
    t.set(QStringLiteral("paytype1"), QStringLiteral("CASH"));
    t.set(QStringLiteral("shop"), st.shop);
    t.set(QStringLiteral("sales_code"), st.user);
    t.set(QStringLiteral("inv_date"), dates::toStoredTime(st.clock.now()));
}

// The chosen code is only placed in the barcode box. The user still presses Enter or Tab there to
// scan it, which leaves time to change the quantity. Closing the picker without a choice keeps
// what was typed.
void MemoForm::pickGoods() {
    if (!editing())
        return;
    const QString chosen = pick(QStringLiteral("select_goods")).toString();
    if (!chosen.isEmpty())
        barcode_->setText(chosen);
    barcode_->setFocus();
}

bool MemoForm::eventFilter(QObject* watched, QEvent* e) {
    if (watched != barcode_ || (e->type() != QEvent::ShortcutOverride && e->type() != QEvent::KeyPress))
        return TradeForm::eventFilter(watched, e);
    const int key = static_cast<QKeyEvent*>(e)->key();
    // Qt first offers the key as a ShortcutOverride; accepting it keeps F8 from being taken as a
    // shortcut, so that it arrives as a KeyPress. The picker opens on the KeyPress alone, or one
    // press would open it twice.
    if (key == Qt::Key_F8) {
        e->accept();
        if (e->type() == QEvent::KeyPress)
            pickGoods();
        return true;
    }
    // Leaving the box with a code in it scans it, and the focus stays for the next scan.
    const bool leaving = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab;
    // With an empty box the key goes on to the base class, so Tab still leaves the field. With a
    // code in it the event ends here, which stops Tab from moving the focus on.
    if (leaving && e->type() == QEvent::KeyPress && !barcode_->text().trimmed().isEmpty()) {
        guard([this] { scan(barcode_->text()); });
        barcode_->setFocus();
        return true;
    }
    return TradeForm::eventFilter(watched, e);
}

void MemoForm::add() {
    clearPole();
    TradeForm::add();
    // The base class may not have started a new memo, so the scan row is reset only when editing
    // has really begun.
    if (editing()) {
        qty_->setText(QStringLiteral("1"));
        barcode_->setFocus();
    }
}

void MemoForm::edit() {
    clearPole();
    TradeForm::edit();
}

// The pole is cleared last, so nothing shown while the base class cancels is left in front of the
// customer.
void MemoForm::cancel() {
    TradeForm::cancel();
    clearPole();
}

void MemoForm::print() {
    TradeForm::print();
}

void MemoForm::clearPole() {
    lcdDisp(station(), {}, {});
}

// Takes a code in any case, with or without blanks around it. The boxes are made ready for the
// next scan before the goods are looked up, so a code that isn't found or a refused quantity still
// leaves an empty barcode box and a quantity of 1.
void MemoForm::scan(const QString& text) {
    if (!editing())
        return;
    const QString typed = text.trimmed().toUpper();
    barcode_->clear();
    // The quantity has to be read before the box is set back to 1 on the next line.
    const Decimal typedQty = pricing::scanQuantity(parsed(qty_->text(), Decimal::fromInt(1)));
    qty_->setText(QStringLiteral("1"));
    barcode_->setFocus();
    if (typed.isEmpty())
        return;
    Record g = goodsByCode(station().db, typed);
    if (g.empty())
        return; // cleared without a message
    const bool byWeight = g.flag("weigmeasur");
    int row = -1;
    // Compares with the code of the goods found, not with the typed text, so a barcode and a goods
    // code for the same goods lead to the same line. The first match is taken.
    for (int i = 0; i < lines()->rowCount(); ++i)
        if (lines()->line(i).text("prod_code") == g.text("code")) {
            row = i;
            break;
        }
    // The quantity a line ends with stays within the till's bound; past it the scan changes nothing.
    const Decimal toQty = row < 0 ? typedQty : lines()->line(row).decimal("qty") + (byWeight ? Decimal() : typedQty);
    if (toQty > amounts::MaxQty || toQty < -amounts::MaxQty) {
        errMsg(QStringLiteral("errmsg.amount_too_great"));
        return;
    }
    if (row < 0) {
        row = lines()->append();
        lines()->set(row, QStringLiteral("prod_code"), g.text("code"));
        lines()->set(row, QStringLiteral("prod_name"), g.text("name"));
        lines()->set(row, QStringLiteral("unit"), g.text("unit"));
        // Goods sold by weight start with the typed quantity too, and keep it if the scale gives
        // zero.
        lines()->set(row, QStringLiteral("qty"), dec(typedQty));
    } else if (!byWeight) {
        lines()->set(row, QStringLiteral("qty"), dec(lines()->line(row).decimal("qty") + typedQty));
    }
    // Column 2 is qty in the order set by memoSetup(). The line must be made current before
    // readWeight(), which writes to the grid's current row and takes no row of its own.
    linesBox()->grid()->setCurrentIndex(lines()->index(row, 2));
    if (byWeight)
        readWeight();
    // Comes after the weight, so that the price fits the quantity the line ends with.
    price(row);
}

// Works on the grid's current line, whether called by the button or by scan(). A zero reading
// leaves the quantity as it was.
void MemoForm::readWeight() {
    if (!editing())
        return;
    const int row = linesBox()->grid()->currentIndex().row();
    if (row < 0 || row >= lines()->rowCount())
        return;
    weight_->setEnabled(false);
    const Decimal w = readScale(station());
    weight_->setEnabled(true);
    if (w.isZero())
        return;
    // Three places match the qty column, so 0.4562 is kept as 0.456.
    lines()->set(row, QStringLiteral("qty"), dec(w.rounded(3)));
}

// Looks up the price for the goods at the line's present quantity. When there is none, the line
// keeps its price and amount.
void MemoForm::price(int row) {
    const Record& l = lines()->line(row);
    auto p = pricing::priceOf(station().db, l.text("prod_code"), l.decimal("qty"));
    if (!p)
        return;
    // Setting qty again would reprice without end: the price columns are set, then the amount.
    auto onEdit = std::move(lines()->onEdit);
    lines()->set(row, QStringLiteral("unit_qty"), dec(p->unitQty));
    lines()->set(row, QStringLiteral("unit_price"), dec(p->unitPrice));
    priceLine(row);
    lines()->onEdit = std::move(onEdit);
}

void MemoForm::memberChosen() {
    if (!editing())
        return;
    // Reads the code as it stands in the box. An empty or unknown code changes nothing, so a
    // customer's name can be typed by hand without a member.
    const QString code = field("cust_code")->typed().toString().trimmed();
    if (code.isEmpty())
        return;
    const Record m = masters::activeMember(station().db, code);
    if (m.empty())
        return;
    put(QStringLiteral("cust_name"), m.text("name"));
    // Expiry is judged at the memo's own date, not today's, so correcting an older memo treats the
    // membership as it stood at the sale. An expired member's name is still filled in, but their
    // discount is not applied.
    const QDateTime at = dates::fromStoredTime(table().text("inv_date"));
    if (members::expired(m.text("expire_date"), at)) {
        errMsg(QStringLiteral("errmsg.membership_expire"));
    } else {
        put(QStringLiteral("disc_rate"), m.value("mb_disc"));
    }
    recompute();
}

void MemoForm::linesChanged() {
    recompute();
}

// Works out every header amount again from the lines and the tenders instead of adjusting the old
// figures, so it can run after any change and in any order. Outside editing it returns at once,
// which keeps browsing from altering a stored memo or the pole.
void MemoForm::recompute() {
    if (!editing())
        return;
    const Decimal sum = linesTotal();
    const Decimal paid1 = typedNumber(QStringLiteral("paid1_amt"));
    const Decimal paid2 = typedNumber(QStringLiteral("paid2_amt"));
    const Decimal rate = table().decimal("rate").isZero() ? Decimal::fromInt(1) : table().decimal("rate");
    auto t = pricing::memoTotals(sum, table().decimal("disc_rate"), rate, paid1, paid2);
    put(QStringLiteral("total_amt"), dec(t.totalAmt));
    put(QStringLiteral("disc_amt"), dec(t.discAmt));
    put(QStringLiteral("inv_amt"), dec(t.invAmt));
    put(QStringLiteral("rate_amt"), dec(t.rateAmt));
    put(QStringLiteral("change_amt"), dec(t.changeAmt));
    // Must follow the put of change_amt, which the computed field reads.
    showField(QStringLiteral("txtchange_amt"));
    for (const auto& [upper, lower] :
         pricing::poleTexts(table().text("currency"), t.rateAmt, paid1, paid2, t.changeAmt))
        lcdDisp(station(), upper, lower);
}

// The flag for a new memo is ignored, so a changed memo gets its receipt and opens the drawer as
// well. Answering no to the question skips only the receipt; the drawer opens all the same.
void MemoForm::stored(const documents::Saved& s, bool) {
    Station& st = station();
    // The receipt: printed on the receipt printer after the question, or shown.
    if (st.settings.autoPrint == 2) {
        if (yn(QStringLiteral("yn.print_receipt")))
            printReceipt(st, this, QStringLiteral("ar_invoice_c"), s.key, false);
    } else {
        printReceipt(st, this, QStringLiteral("ar_invoice_c"), s.key, true);
    }
    openCashDrawer(st);
}

void MemoForm::refreshForm() {
    // The base class refreshes first, and the memo's own rules are then laid over its result. The
    // scan row follows editing, the search works only while browsing so that the list can't move
    // under an open memo, and f_cancel needs the approve right as well.
    TradeForm::refreshForm();
    const bool on = editing();
    qty_->setEnabled(on);
    barcode_->setEnabled(on);
    pick_->setEnabled(on);
    weight_->setEnabled(on);
    search_->setEnabled(opcode() == Browsing);
    searchField_->setEnabled(opcode() == Browsing);
    if (BoundField* c = field("f_cancel"))
        c->setEditable(on && approve_);
}

AppForm* makeMemos(const FormContext& ctx) {
    return new MemoForm(ctx);
}

} // namespace orl::office
