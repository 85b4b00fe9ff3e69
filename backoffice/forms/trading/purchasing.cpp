/*
 * Runs purchase orders, supplier bills and purchase returns on one form, told apart by the
 * Purchase kind. describe(), lineColumns() and setupOf() turn the kind into the setup that the
 * TradeForm base is built from; the constructor then lays out the fields and connects them. During
 * editing, changes of supplier, currency, rate, copied order or lines lead to recompute(), which
 * writes the totals into the header. Bills and returns share their tables and differ by the type
 * column, so the type set in fillNew() has to match the filter in describe().
 */
#include "forms/trading/purchasing.h"
#include "ui/messages.h"

#include "base/dates.h"
#include "rules/masters.h"
#include "rules/purchasing.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace orl::ui;

namespace orl::office {
namespace {

// The members are plain pointers that own nothing, so they may point only at text that lives as
// long as the program, as string literals do.
struct Description {
    const char *name, *caption, *listCaption, *numberCaption, *dateCaption, *shopCaption, *print, *templ;
    const char* filter;
    int rights;
};

// The rows are built once and handed out by reference, so a caller may keep one. Whatever is
// neither order nor bill gets the return's row, so a new kind needs a case of its own here.
const Description& describe(Purchase k) {
    static const Description order{"AP_PO", "購貨單",  "A 購貨單列表", "購貨單號", "日期",
                                   "",      "p_ap_po", "fmt_po",       "",         19};
    static const Description bill{"AP_INVOICE", "帳單作業",     "A 帳單列表", "帳單編號",   "帳單日期",
                                  "入倉店舖 :", "p_ap_invoice", "fmt_ap",     "type = '1'", 20};
    static const Description ret{"AP_PR",      "購貨退貨單", "A 購貨退貨單列表", "參考編號",   "帳單日期",
                                 "出倉店舖 :", "p_ap_pr",    "fmt_pr",           "type = '2'", 21};
    return k == Purchase::Order ? order : k == Purchase::Bill ? bill : ret;
}

// The setup, the header field and fillNew() all take the name from here, so that the date is
// shown, typed and preset in the same column.
QString dateColumn(Purchase k) {
    return k == Purchase::Order ? QStringLiteral("date") : QStringLiteral("inv_date");
}

std::vector<LineColumn> lineColumns(Purchase k, Database& db) {
    std::vector<LineColumn> c;
    // The bill's order cell lists the orders of the supplier on screen (set by the screen).
    if (k == Purchase::Bill)
        c.push_back({.caption = "購貨單號", .column = "po_no", .width = 110, .maxLength = 20});
    // The goods cell: F8 opens the goods picker on orders and bills; a return's list has no picker.
    c.push_back(goodsCodeColumn(db, "貨品編號", k == Purchase::Return ? QString() : QStringLiteral("select_goods")));
    c.push_back({.caption = "貨品名稱", .column = "prod_name", .maxLength = 60});
    c.push_back({.caption = "數量", .column = "qty", .kind = Kind::Number, .places = 3, .width = 90});
    c.push_back({.caption = "單位", .column = "unit", .width = 60, .maxLength = 10});
    c.push_back({.caption = "單價", .column = "unit_price", .kind = Kind::Number, .places = 2, .width = 100});
    // Closed to typing, because the amount follows from quantity and price through lineAmount in
    // setupOf().
    c.push_back(
        {.caption = "金額", .column = "amt", .kind = Kind::Number, .places = 2, .width = 110, .editable = false});
    // Orders alone have these two columns, and both are closed to typing.
    if (k == Purchase::Order) {
        c.push_back({.caption = "Shipped",
                     .column = "shipped",
                     .kind = Kind::Number,
                     .places = 3,
                     .width = 80,
                     .editable = false});
        c.push_back({.caption = "Back Order",
                     .column = "back_order",
                     .kind = Kind::Number,
                     .places = 3,
                     .width = 90,
                     .editable = false});
    }
    return c;
}

TradeSetup setupOf(const FormContext& ctx, Purchase k) {
    const Description& d = describe(k);
    TradeSetup s =
        documentSetup({.name = d.name,
                       .caption = d.caption,
                       .table = k == Purchase::Order ? "ap_po" : "ap_invoice",
                       .print = d.print,
                       .dateColumn = dateColumn(k)},
                      d.listCaption, k == Purchase::Order ? "ap_potran" : "ap_invtran", lineColumns(k, ctx.station.db));
    // amountFrom names the two columns this function reads. If another column enters the amount,
    // both have to change together.
    s.lineAmount = [](const Record& l) { return purchasing::lineAmount(l.decimal("qty"), l.decimal("unit_price")); };
    s.amountFrom = {"qty", "unit_price"};
    // Keeps bills and returns apart within ap_invoice. Orders have a table of their own and an
    // empty filter.
    s.filter = d.filter;
    // Given by name and not by position, because on a bill the order number stands in front of the
    // goods code.
    s.firstCell = "prod_code";
    s.templateField = d.templ;
    // Bills and returns share a table but not their rules, so each kind must save and remove
    // through its own pair.
    if (k == Purchase::Order) {
        s.store = purchasing::saveOrder;
        s.erase = removedQuietly<purchasing::removeOrder>;
    } else if (k == Purchase::Bill) {
        s.store = purchasing::saveBill;
        s.erase = removedQuietly<purchasing::removeBill>;
    } else {
        s.store = purchasing::saveReturn;
        s.erase = removedQuietly<purchasing::removeReturn>;
    }
    return s;
}

} // namespace

// The base is built before kind_ is set, so setupOf() has to work from the argument.
PurchaseForm::PurchaseForm(const FormContext& ctx, Purchase kind)
    : TradeForm(ctx, setupOf(ctx, kind))
    , kind_(kind) {
    const Description& d = describe(kind);
    offer({true, true, true, true, false, false});
    Database& db = ctx.station.db;
    const bool order = kind == Purchase::Order;
    if (order)
        list({{"購貨單編號", "refno", Kind::Text, 0, 150},
              {"日期", "date", Kind::Date, 0, 110},
              {"供應商名稱", "vend_name"},
              {"金額", "inv_amt", Kind::Number, 2, 130}});
    else
        list({{kind == Purchase::Bill ? "帳單編號" : "購貨退貨單編號", "refno", Kind::Text, 0, 150},
              {"日期", "inv_date", Kind::Date, 0, 110},
              {"供應商名稱", "vend_name"},
              {"帳單金額", "inv_amt", Kind::Number, 2, 130},
              {"未付金額", "out_amt", Kind::Number, 2, 130}});
    // The numbers are positions in the list above: in both layouts 0 is the document number and 2
    // the supplier's name. A column put in before them would shift these.
    sortOn({{0, "refno"}, {2, "vend_name"}});

    // Three fields a row, so that the header leaves the lines room within 1024x768.
    Field refno = text(d.numberCaption, "refno").max(20).named("txtrefno");
    Field dated = date(d.dateCaption, dateColumn(kind));
    Grid g;
    if (order)
        g.push_back({refno, dated});
    else
        g.push_back({refno, dated, date("付款日期", "due_date")});
    // The lookups on this form capture db by reference. It refers to the station's database and
    // not to a local object, so the lambdas stay valid after the constructor ends, as long as that
    // database lives.
    g.push_back({lookup("供應商", "vend_code", "select_vendor",
                        [&db](const QString& from, int limit) { return vendorItems(db, from, limit); })
                     .named("txtvend_code"),
                 text("", "vend_name").max(40).named("txtvend_name").span(3)});
    g.push_back({text("地址", "address").span(5)});
    g.push_back({text("電話", "tel").max(20), text("傳真", "fax").max(20), text("聯絡", "contact").max(30)});
    Field currency = lookup("貨幣", "currency", {}, [&db] { return currencyItems(db); }).named("txtcurrency");
    // The rate is looked up by the currency code, so this cell may not be left blank.
    currency.allowEmpty = false;
    g.push_back({text("付款方式", "payment").max(30), currency, number("匯率", "rate", 4).named("txtrate")});
    // Built for every kind but placed on bills and returns only; an order has no shop field and an
    // empty caption for it.
    Field shop = lookup(d.shopCaption, "shop", {}, [&db] { return shopItems(db); }).named("txtshop").skipTab();
    if (kind == Purchase::Bill)
        g.push_back({text("供應商發票", "bill_no").max(20),
                     lookup("購貨單", "po_no", {},
                            [&db] {
                                // Asks for up to 500 recent orders without naming a supplier, so
                                // an order can be picked first and copyOrder() then brings the
                                // supplier in.
                                std::vector<LookupItem> out;
                                for (auto& [refno, vendor] : purchasing::recentOrders(db, 500))
                                    out.push_back({refno, vendor});
                                return out;
                            })
                         .named("txtpo_no")
                         .skipTab(),
                     shop});
    else if (kind == Purchase::Return)
        g.push_back({text("帳單編號", "bill_no").max(20), shop});
    g.push_back({memo("備註", "remark").span(5).named("txtremark")});
    if (order)
        g.push_back({number("總金額", "rate_amt").readOnly(), number("本金金額", "inv_amt").readOnly()});
    else
        g.push_back({number("總金額", "rate_amt").readOnly(), number("本金金額", "inv_amt").readOnly(),
                     number("未付金額", "rate_out").readOnly()});
    std::vector<Field> besideStamps;
    // The unpaid amount in the base currency goes beside the stamps and not in the grid; an order
    // has none.
    if (!order)
        besideStamps.push_back(number("本金未付金額", "out_amt").readOnly());
    layOut(g, nullptr, nullptr, std::move(besideStamps));
    linesBox()->addTool(remarkPresets());

    if (order) {
        // Page C: what the bills received of each line.
        auto* page = new QWidget(pages());
        auto* lay = new QVBoxLayout(page);
        auto* received = new QLabel(QStringLiteral("收貨詳表"), page);
        received->setObjectName(QStringLiteral("lblreceived"));
        lay->addWidget(received);
        // Works on the form's own lines model, so there is no second copy to keep up to date.
        // Editing is switched off, which leaves this grid for choosing a row.
        auto* upper = new LinesGrid(this, lines(), page);
        upper->setObjectName(QStringLiteral("grdreceived"));
        upper->setEditTriggers(QAbstractItemView::NoEditTriggers);
        lay->addWidget(upper, 1);
        // Created for orders alone, and showReceipts() relies on that. The headings must stay in
        // the order in which it fills the cells.
        receipts_ = new QTableWidget(0, 5, page);
        receipts_->setObjectName(QStringLiteral("grdbills"));
        receipts_->setHorizontalHeaderLabels({QStringLiteral("帳單#"), QStringLiteral("貨品編號"),
                                              QStringLiteral("貨品名稱"), QStringLiteral("數量"),
                                              QStringLiteral("單位")});
        receipts_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        receipts_->horizontalHeader()->setStretchLastSection(true);
        lay->addWidget(receipts_, 1);
        pages()->addTab(page, QStringLiteral("C 詳細入貨資料"));
        // The connection is to the present selection model. Setting another model on this grid
        // would bring a new one, and the bills below would no longer follow the row.
        connect(upper->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { showReceipts(); });
    }

    if (kind == Purchase::Bill)
        lines()->setSource(QStringLiteral("po_no"), [this] {
            std::vector<LookupItem> out;
            // Read each time the list is asked for, so a change of supplier changes the orders
            // offered.
            const QString vendor = field("vend_code")->typed().toString().trimmed();
            for (auto& [refno, name] : purchasing::ordersOf(station().db, vendor, 500))
                out.push_back({refno, name});
            return out;
        });
    connect(field("vend_code"), &BoundField::edited, this, [this] { supplierChosen(); });
    connect(field("currency"), &BoundField::edited, this, [this] {
        const QString code = field("currency")->typed().toString();
        // A code without a known rate leaves the rate field as it is; the totals are worked out
        // again either way.
        if (const auto rate = masters::currencyRate(station().db, code))
            put(QStringLiteral("rate"), dec(*rate));
        recompute();
    });
    connect(field("rate"), &BoundField::edited, this, [this] { recompute(); });
    // Only bills and returns have a due date to follow the document's date.
    if (!order)
        connect(field("inv_date"), &BoundField::edited, this, [this] { dueFromDate(); });
    if (kind == Purchase::Bill)
        connect(field("po_no"), &BoundField::edited, this, [this] {
            const QString po = field("po_no")->typed().toString().trimmed();
            // Emptying the cell copies nothing and takes no lines away.
            if (!po.isEmpty())
                copyOrder(po);
        });
}

void PurchaseForm::fillNew(Table& t) {
    const QString today = dates::toStored(station().clock.today());
    t.set(dateColumn(kind_), today);
    t.set(QStringLiteral("currency"), station().currency);
    // A new record starts in the station's currency at rate 1, until a supplier, a currency or a
    // copied order brings another.
    t.set(QStringLiteral("rate"), dec(Decimal::fromInt(1)));
    if (kind_ != Purchase::Order) {
        // The same values that the filters in describe() test. With the wrong one, the record
        // would fall under the other form's filter.
        t.set(QStringLiteral("type"), kind_ == Purchase::Bill ? QStringLiteral("1") : QStringLiteral("2"));
        t.set(QStringLiteral("shop"), station().shop);
    }
}

// Copies the supplier's details into the header. An unknown code changes nothing, so the name and
// address already there stay.
void PurchaseForm::supplierChosen() {
    if (!editing())
        return;
    Database& db = station().db;
    const Record v = masters::vendor(db, field("vend_code")->typed().toString().trimmed());
    if (v.empty())
        return;
    put(QStringLiteral("vend_name"), v.text("name"));
    for (const char* c : {"address", "tel", "fax", "contact"})
        put(QString::fromLatin1(c), v.text(QString::fromLatin1(c)));
    // On a bill or a return the payment terms stay as they are; a bill can get them from the order
    // it copies.
    if (kind_ == Purchase::Order)
        put(QStringLiteral("payment"), v.text("payment"));
    const QString currency = v.text("currency").trimmed();
    // Currency and rate change together or not at all. When the supplier's currency has no known
    // rate, the document keeps its present pair.
    if (const auto rate = masters::currencyRate(db, currency)) {
        put(QStringLiteral("currency"), currency);
        put(QStringLiteral("rate"), dec(*rate));
    }
    // Comes after the new rate is in its field, because the totals are worked out from it.
    recompute();
    if (kind_ != Purchase::Order)
        dueFromDate();
}

// The due date depends on the supplier and the document's date, so a change of either leads here.
// If the date cannot be read, or the rule gives no due date, the present one stays.
void PurchaseForm::dueFromDate() {
    if (!editing())
        return;
    const auto d = dates::parseTyped(field("inv_date")->typed().toString());
    if (!d)
        return;
    if (const auto due = purchasing::dueDate(station().db, field("vend_code")->typed().toString().trimmed(), *d))
        put(QStringLiteral("due_date"), dates::toStored(*due));
}

void PurchaseForm::copyOrder(const QString& poNo) {
    if (!editing())
        return;
    Database& db = station().db;
    const Record o = purchasing::order(db, poNo);
    // The order of the tests matters: the question is asked only when the order exists, so an
    // unknown number is passed over without a word.
    if (o.empty() || !yn(QStringLiteral("yn.from_po")))
        return;
    for (const char* c : {"vend_code", "vend_name", "address", "tel", "fax", "contact", "payment", "currency", "rate"})
        put(QString::fromLatin1(c), o.value(QString::fromLatin1(c)));
    // Replaces what was typed with the number as the order itself holds it.
    put(QStringLiteral("po_no"), o.text("refno"));
    // The order's lines go after those already on the bill, and nothing is removed first. Each
    // value is copied under its own column name.
    for (const Record& l : purchasing::orderLines(db, poNo)) {
        const int row = lines()->append();
        for (const auto& [col, v] : l.values())
            lines()->set(row, col, v);
    }
    // The header's totals are those of the lines now on the bill.
    recompute();
    linesBox()->grid()->setCurrentIndex(lines()->index(0, 0));
}

// Answers to the goods code alone; editing any other cell, such as the quantity, ends at the first
// test.
void PurchaseForm::lineEdited(LinesModel& m, int row, const QString& column) {
    if (column != QLatin1String("prod_code"))
        return;
    const Record g = takeGoods(row);
    // Orders and bills take the goods' cost as the price. A return does not, and an unknown code
    // leaves the price alone too.
    if (!g.empty() && kind_ != Purchase::Return)
        m.set(row, QStringLiteral("unit_price"), g.value("cost"));
}

void PurchaseForm::linesChanged() {
    recompute();
}

// Works from the lines and the rate as typed, so the header follows before anything is saved. The
// guard keeps mere viewing from changing a record's totals. Unpaid amounts are not written here.
void PurchaseForm::recompute() {
    if (!editing())
        return;
    const Decimal rate = typedNumber(QStringLiteral("rate"));
    auto t = purchasing::totals(linesTotal(), rate, kind_ == Purchase::Return);
    put(QStringLiteral("rate_amt"), dec(t.rateAmt));
    put(QStringLiteral("inv_amt"), dec(t.invAmt));
}

// Equal amounts mean that nothing has been settled: 500.00 with 500.00 unpaid opens freely, while
// 500.00 with 300.00 unpaid has a part paid. Orders skip the test, and a partly paid return is
// edited only if the user agrees.
bool PurchaseForm::mayEdit() {
    if (kind_ == Purchase::Order || table().decimal("inv_amt") == table().decimal("out_amt"))
        return true;
    if (kind_ == Purchase::Return)
        return yn(QStringLiteral("本帳單部分款項已付,修改後請重組資料!"));
    errMsg(QStringLiteral("errmsg.inv_already_pay"));
    return true;
}

bool PurchaseForm::mayRemove() {
    if (kind_ != Purchase::Order && table().decimal("inv_amt") != table().decimal("out_amt"))
        errMsg(QStringLiteral("errmsg.inv_already_pay"));
    return true;
}

void PurchaseForm::showRecord() {
    // The base goes first, because showReceipts() reads the record and the lines on screen.
    TradeForm::showRecord();
    showReceipts();
}

// Lists the bills that received the goods of the chosen order line. On bills and returns there is
// no such table and it returns at once.
void PurchaseForm::showReceipts() {
    if (!receipts_)
        return;
    // Emptied before the row is checked, so that without a chosen line no bills of an earlier one
    // remain.
    receipts_->setRowCount(0);
    // Found by the object name given in the constructor; renaming the grid there would leave this
    // list empty.
    auto* upper = findChild<LinesGrid*>(QStringLiteral("grdreceived"));
    const int row = upper ? upper->currentIndex().row() : -1;
    if (row < 0 || row >= lines()->rowCount())
        return;
    const Record& l = lines()->line(row);
    // Matched by order number and goods code, so two lines with the same goods show the same
    // bills. The limit is 500.
    const auto bills = purchasing::receiptsOf(station().db, table().text("refno"), l.text("prod_code"), 500);
    // The rows must exist before the cells are set, as setItem() does not add rows.
    receipts_->setRowCount(int(bills.size()));
    for (int i = 0; i < int(bills.size()); ++i) {
        const Record& b = bills[size_t(i)];
        const QString cells[] = {b.text("refno"), b.text("prod_code"), b.text("prod_name"),
                                 b.decimal("qty").toDisplay(2), b.text("unit")};
        for (int c = 0; c < 5; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c == 3)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The table takes ownership of the item, and the next setRowCount(0) deletes it.
            receipts_->setItem(i, c, item);
        }
    }
}

AppForm* makeOrders(const FormContext& ctx) {
    return new PurchaseForm(ctx, Purchase::Order);
}
AppForm* makeBills(const FormContext& ctx) {
    return new PurchaseForm(ctx, Purchase::Bill);
}
// Opens the same table as makeBills(); the kind passed here is what selects the other filter,
// texts and rules.
AppForm* makeReturns(const FormContext& ctx) {
    return new PurchaseForm(ctx, Purchase::Return);
}

} // namespace orl::office
