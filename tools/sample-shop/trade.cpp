// The trading documents of the sample: four weeks of purchase orders, supplier bills copied from them,
// a return, payments, stock adjustments and transfers, and counter memos, all stored through the same
// rules as the screens, so that stock, cost and payables agree with the documents.

#include "rules/adjustments.h"
#include "rules/memo.h"
#include "rules/payables.h"
#include "rules/pricing.h"
#include "rules/purchasing.h"
#include "sample.h"

#include <QFileInfo>

namespace orl::sample {
namespace {

// cost is decimal text in Hong Kong dollars. It becomes the goods' cost, and from there the price
// on the purchase orders.
struct Stock {
    const char* code;
    const char* name;
    const char* unit;
    const char* cost;
    const char* category;
};

// Goods bought in: drinks sold as they come, and the kitchen's stores.
const Stock Bought[] = {
    {"000305", "維他檸檬茶", "盒", "4.2", "飲品"},  {"000306", "可樂(罐)", "罐", "4.8", "飲品"},
    {"000307", "蒸餾水", "支", "3.1", "飲品"},      {"000701", "絲苗白米(25kg)", "包", "268", "米糧"},
    {"000702", "花生油(18L)", "罐", "385", "雜貨"}, {"000703", "急凍雞髀(10kg)", "箱", "320", "凍肉"},
    {"000704", "生抽(5L)", "桶", "68", "雜貨"},     {"000705", "雞蛋(360隻)", "箱", "420", "雜貨"},
};

// payDays is the credit given, counted from the bill's date to its due date.
struct Supplier {
    const char *code, *name, *contact, *tel, *currency;
    int payDays;
};
const Supplier Suppliers[] = {
    {"V001", "永昌行飲品批發有限公司", "李先生", "2789 3311", "HK$", 30},
    {"V002", "大豐米業有限公司", "陳小姐", "2545 8800", "HK$", 30},
    {"V003", "新興凍肉貿易公司", "黃先生", "2408 6622", "HK$", 14},
    {"V004", "東京食品商事", "佐藤", "+81 3 5555 0101", "JPY", 60},
};

// Builds a record from pairs of column name and value, which lets the documents below be written
// as tables. Columns not named are left unset. The pairs are evaluated from left to right, and the
// bill headers rely on that.
Record row(std::initializer_list<std::pair<const char*, QVariant>> values) {
    Record r;
    for (const auto& [k, v] : values)
        r.set(QString::fromLatin1(k), v);
    return r;
}

// Used for quantities and exchange rates as well as money, since all of them are stored as
// decimals in one form. The text must be a valid decimal, because the parsed result is used
// without a test.
QVariant money(const char* text) {
    return dec(*Decimal::parse(QString::fromLatin1(text)));
}

} // namespace

// First stores goods, vendors and quantity breaks, then writes the documents through the rules
// with a clock that is set to each document's own time. The sections run by kind of document and
// not by date, so the clock also moves backwards. Later sections query what earlier ones stored:
// bills read their orders, payments read the bills.
void addTrade(Database& db, const Options& o) {
    {
        // The transaction covers only the basic rows and is committed at the end of this block.
        // The documents that follow are saved outside it, so an error there leaves the earlier
        // ones stored, and main then removes the whole folder.
        Transaction tx(db);
        for (const Stock& g : Bought) {
            // The three drinks exist already from addTill and are skipped, so only the kitchen's
            // stores are added, with a price of 0.
            db.exec("INSERT INTO goods (unicode, code, name, category, unit, unit_qty, price, cost, file_date) "
                    "SELECT ?, ?, ?, ?, ?, 1000000, 0, ?, ? WHERE NOT EXISTS (SELECT 1 FROM goods WHERE code = ?)",
                    {QString("TG") + g.code, g.code, QString::fromUtf8(g.name), QString::fromUtf8(g.category),
                     QString::fromUtf8(g.unit), money(g.cost), o.today.addDays(-40).toString("yyyy-MM-dd"), g.code});
            // Gives the drinks their cost, as addTill sets none. Without it the orders below would
            // ask for them at 0. A cost already entered is kept.
            db.exec("UPDATE goods SET cost = ? WHERE code = ? AND cost = 0", {money(g.cost), g.code});
        }
        for (const Supplier& v : Suppliers)
            db.exec("INSERT INTO vendor (code, name, contact, tel, currency, pay_days) SELECT ?, ?, ?, ?, ?, ? "
                    "WHERE NOT EXISTS (SELECT 1 FROM vendor WHERE code = ?)",
                    {v.code, QString::fromUtf8(v.name), QString::fromUtf8(v.contact), v.tel,
                     QString::fromUtf8(v.currency), v.payDays, v.code});
        // Quantity breaks on the canned drinks: six for 50, a dozen for 90.
        db.exec("INSERT INTO goods_price (code, qty, amt) VALUES ('000306', 6000000, 50000000), "
                "('000306', 12000000, 90000000)");
        tx.commit();
    }

    // Starts at the date of the first order, 28 days back; at() below sets it again before each
    // document.
    FixedClock clock(QDateTime(o.today.addDays(-28), QTime(10, 0)));
    // Going up twice from the database file gives the folder that holds DATA1: DIR/DATA1/file,
    // then DIR/DATA1, then DIR. That is the same folder main passes to DataFolder::at.
    Station st{.db = db, .folder = DataFolder::at(QFileInfo(QFileInfo(db.path()).path()).path()), .clock = clock};
    st.shop = "MAIN";
    st.user = "ADMIN";
    st.signedOn = true;
    st.settings.autoCost = true;
    // The same generator addTill drew from, so the quantities and prices here depend on how many
    // draws were made there.
    QRandomGenerator& rnd = *o.random;
    // Counts days backwards, so a negative number gives a date ahead: day(-55) is 55 days from
    // today.
    auto day = [&](int back) { return o.today.addDays(-back).toString("yyyy-MM-dd"); };
    // Call it before building a document. The date in the header is set separately with day(), and
    // the two should agree.
    auto at = [&](int back, int hour) { clock.set(QDateTime(o.today.addDays(-back), QTime(hour, 0))); };

    struct Weekly {
        const char* vendor;
        std::vector<std::pair<const char*, int>> lines; // goods and quantity
    };
    // V001 appears twice, so each week brings four orders from three vendors.
    const Weekly orders[] = {
        {"V001", {{"000305", 240}, {"000306", 480}, {"000307", 240}}},
        {"V002", {{"000701", 12}}},
        {"V003", {{"000703", 20}}},
        {"V001", {{"000704", 6}, {"000705", 4}, {"000702", 3}}},
    };
    // Both counters run through the whole function, which keeps the numbers unique: 16 orders,
    // then 16 bills and the yen bill as the 17th.
    int po = 0, bill = 0;
    for (int week = 4; week >= 1; --week) {
        for (const Weekly& w : orders) {
            // Orders are 28, 21, 14 and 7 days back, and their bills 26, 19, 12 and 5 days back.
            // The payments below pick their bills by these dates.
            const int back = week * 7;
            at(back, 9);
            Record v = db.queryOne("SELECT * FROM vendor WHERE code = ?", {w.vendor});
            // Padded to eight digits, so the first is PO00000001 and the numbers sort as text.
            const QString poNo = QString("PO%1").arg(++po, 8, 10, QChar('0'));
            std::vector<Record> lines;
            for (const auto& [code, qty] : w.lines) {
                // The cost is read again for each order, so an order uses whatever cost the
                // earlier bills have left on the goods.
                Record g = db.queryOne("SELECT name, unit, cost FROM goods WHERE code = ?", {code});
                lines.push_back(row({{"prod_code", code},
                                     {"prod_name", g.text("name")},
                                     {"unit", g.text("unit")},
                                     {"qty", dec(Decimal::fromInt(qty))},
                                     {"unit_price", g.value("cost")}}));
            }
            documents::Doc d;
            d.header = row({{"refno", poNo},
                            {"date", day(back)},
                            {"vend_code", v.text("code")},
                            {"vend_name", v.text("name")},
                            {"contact", v.text("contact")},
                            {"tel", v.text("tel")},
                            {"currency", "HK$"},
                            {"rate", money("1")},
                            {"payment", "月結"}});
            d.lines = lines;
            // The order must be stored before the bill is begun, because orderLines reads it back
            // by its number.
            purchasing::saveOrder(st, d);
            // The goods come two days later, most of it, at a price that moves a little.
            at(back - 2, 11);
            auto billLines = purchasing::orderLines(db, poNo);
            for (Record& l : billLines) {
                const Decimal ordered = l.decimal("qty");
                // Only the last week can fall short: with a chance of one in three a line receives
                // half, so 240 becomes 120, rounded to a whole piece. In the other weeks the test
                // stops at the week and takes no draw.
                const Decimal received =
                    week == 1 && rnd.bounded(3) == 0 ? (ordered * Decimal::fromMillionths(500000)).rounded(0) : ordered;
                l.set("qty", dec(received));
                // The factor runs from 0.95 to just under 1.05. A cost of 4.20 gives between 3.99
                // and 4.41, rounded to cents.
                const Decimal price = l.decimal("unit_price") * Decimal::fromMillionths(950000 + rnd.bounded(100000));
                l.set("unit_price", dec(price.rounded(2)));
            }
            // Emptied before it is used again, so that no field of the order is carried into the
            // bill.
            d = {};
            d.header =
                row({{"refno", QString("AP%1").arg(++bill, 8, 10, QChar('0'))},
                     {"inv_date", day(back - 2)},
                     {"due_date", o.today.addDays(-(back - 2) + int(v.integer("pay_days"))).toString("yyyy-MM-dd")},
                     {"vend_code", v.text("code")},
                     {"vend_name", v.text("name")},
                     {"contact", v.text("contact")},
                     {"tel", v.text("tel")},
                     {"po_no", poNo},
                     {"bill_no", QString("S%1").arg(70000 + bill * 13)},
                     {"currency", "HK$"},
                     {"rate", money("1")},
                     {"shop", "MAIN"},
                     {"payment", "月結"}});
            d.lines = billLines;
            purchasing::saveBill(st, d);
        }
    }
    // A bill in yen from Tokyo, not yet due.
    at(5, 15);
    {
        documents::Doc d;
        // The due date is 55 days ahead: five days ago plus the 60 days this vendor gives.
        d.header = row({{"refno", QString("AP%1").arg(++bill, 8, 10, QChar('0'))},
                        {"inv_date", day(5)},
                        {"due_date", day(-55)},
                        {"vend_code", "V004"},
                        {"vend_name", QString::fromUtf8("東京食品商事")},
                        {"currency", "JPY"},
                        {"rate", money("0.052")},
                        {"shop", "MAIN"},
                        {"bill_no", "TK-2291"}});
        // Prices are in the bill's currency. Ten at 1,300 yen make 13,000 yen, which at 0.052 is
        // 676 Hong Kong dollars, or 67.60 each against the listed cost of 68.
        d.lines = {row({{"prod_code", "000704"},
                        {"prod_name", QString::fromUtf8("生抽(5L)")},
                        {"unit", QString::fromUtf8("桶")},
                        {"qty", money("10")},
                        {"unit_price", money("1300")}})};
        purchasing::saveBill(st, d);
    }
    // Two damaged boxes of chicken go back.
    at(12, 16);
    {
        // Dated the day V003's third bill came in, but five hours later, so the goods are in stock
        // before they go back.
        documents::Doc d;
        d.header = row({{"refno", "PR00000001"},
                        {"inv_date", day(12)},
                        {"vend_code", "V003"},
                        {"vend_name", QString::fromUtf8("新興凍肉貿易公司")},
                        {"currency", "HK$"},
                        {"rate", money("1")},
                        {"shop", "MAIN"},
                        {"bill_no", "RT-118"}});
        // Quantity and price are written as positive numbers; it is saveReturn that makes the
        // document a return.
        d.lines = {row({{"prod_code", "000703"},
                        {"prod_name", QString::fromUtf8("急凍雞髀(10kg)")},
                        {"unit", QString::fromUtf8("箱")},
                        {"qty", money("2")},
                        {"unit_price", money("320")}})};
        purchasing::saveReturn(st, d);
    }
    // Payments a week ago: every document of the first three weeks in full (the return set off against the
    // meat supplier's bills), and later half of one bill of the last week.
    int pay = 0;
    // One payment for each supplier, with a line for each document it settles.
    for (const Supplier& v : Suppliers) {
        at(8, 17);
        documents::Doc d;
        d.header = row({{"refno", QString("BP%1").arg(++pay, 8, 10, QChar('0'))},
                        {"date", day(8)},
                        {"vend_code", v.code},
                        {"vend_name", QString::fromUtf8(v.name)},
                        {"remark", QString::fromUtf8("支票付款")}});
        // The limit of 10 days falls between the bills of 12 and of 5 days back, so the last week
        // stays unpaid. Testing for not zero, and not for above zero, lets a return with a
        // negative balance into the payment. Dates are stored as year, month, day, so they compare
        // correctly as text.
        for (const Record& b :
             db.query("SELECT refno, inv_date, vend_name, bill_no, currency, rate, rate_out FROM "
                      "ap_invoice WHERE vend_code = ? AND out_amt <> 0 AND inv_date <= ? ORDER BY refno",
                      {v.code, day(10)}))
            d.lines.push_back(row({{"inv_no", b.text("refno")},
                                   {"date", day(8)},
                                   {"desc", b.text("vend_name")},
                                   {"bill_no", b.text("bill_no")},
                                   {"out_amt", b.value("rate_out")},
                                   {"r_amt", b.value("rate_out")},
                                   {"currency", b.text("currency")},
                                   {"rate", b.value("rate")},
                                   {"co_code", v.code}}));
        // V004 has only the yen bill of five days ago, so its list is empty and no payment is
        // saved. Its number has been taken by then, so the part payment below is BP00000005.
        if (!d.lines.empty())
            payables::savePayment(st, d);
    }
    {
        at(3, 17);
        // The other side of the same 10-day limit: the lowest number among the last week's bills
        // that still has something to pay.
        Record b = db.queryOne("SELECT refno, vend_code, vend_name, bill_no, currency, rate, rate_out FROM ap_invoice "
                               "WHERE type = '1' AND inv_date > ? AND out_amt > 0 ORDER BY refno LIMIT 1",
                               {day(10)});
        documents::Doc d;
        d.header = row({{"refno", QString("BP%1").arg(++pay, 8, 10, QChar('0'))},
                        {"date", day(3)},
                        {"vend_code", b.text("vend_code")},
                        {"vend_name", b.text("vend_name")},
                        {"remark", QString::fromUtf8("部分付款")}});
        // out_amt shows the whole balance and r_amt half of it, rounded to cents, so the bill
        // stays partly open.
        d.lines = {row({{"inv_no", b.text("refno")},
                        {"date", day(3)},
                        {"desc", b.text("vend_name")},
                        {"bill_no", b.text("bill_no")},
                        {"out_amt", b.value("rate_out")},
                        {"r_amt", dec((b.decimal("rate_out") * Decimal::fromMillionths(500000)).rounded(2))},
                        {"currency", b.text("currency")},
                        {"rate", b.value("rate")},
                        {"co_code", b.text("vend_code")}})};
        payables::savePayment(st, d);
    }
    // Stores move to the branch each week; the stock count finds a few cans short. Each line is filled as
    // the screen fills it when its goods is chosen: name, unit and the stock on hand.
    auto saveAdjustment = [&](documents::Doc& d) {
        // The lines are changed in place, and so is the caller's document. A line of the stock
        // count names one shop, either in or out, while a transfer names both.
        for (Record& line : d.lines) {
            const Record g = db.queryOne("SELECT name, unit FROM goods WHERE code = ?", {line.text("prod_code")});
            line.set("prod_name", g.text("name"));
            line.set("unit", g.text("unit"));
            // Read just before saving, so the figure includes all adjustments saved so far.
            // Filling it in earlier would show stock that a previous save has since moved.
            line.set("qty_org", dec(adjustments::onHand(db, line.text("prod_code"), line.text("stock_in"),
                                                        line.text("stock_out"))));
        }
        adjustments::save(st, d);
    };
    int adj = 0;
    for (int week = 3; week >= 1; --week) {
        // The transfers are 18, 11 and 4 days back, in the evening, each one day after a week's
        // goods came in, so that the head office has stock to send.
        at(week * 7 - 3, 18);
        documents::Doc d;
        d.header = row({{"refno", QString("ADJ%1").arg(++adj, 7, 10, QChar('0'))},
                        {"date", day(week * 7 - 3)},
                        {"desc", QString::fromUtf8("轉倉往尖沙咀分店")}});
        for (const char* code : {"000305", "000306", "000701"})
            d.lines.push_back(row({{"stock_out", "MAIN"},
                                   {"stock_in", "TST"},
                                   {"prod_code", code},
                                   {"qty", dec(Decimal::fromInt(code[5] == '1' ? 2 : 48))}}));
        saveAdjustment(d);
    }
    // Yesterday evening, after the last transfer, so the count works on the stock as it stands
    // after all of them.
    at(1, 20);
    {
        documents::Doc d;
        d.header = row({{"refno", QString("ADJ%1").arg(++adj, 7, 10, QChar('0'))},
                        {"date", day(1)},
                        {"desc", QString::fromUtf8("月底盤點")}});
        // A line with only stock_out takes goods away, here seven cans, and one with only stock_in
        // adds them, here three bottles.
        d.lines = {row({{"stock_out", "MAIN"},
                        {"prod_code", "000306"},
                        {"qty", money("7")},
                        {"remark", QString::fromUtf8("凹罐報廢")}}),
                   row({{"stock_in", "MAIN"},
                        {"prod_code", "000307"},
                        {"qty", money("3")},
                        {"remark", QString::fromUtf8("點算多出")}})};
        saveAdjustment(d);
    }
    // Counter memos at the office: drinks by the dozen for the neighbours.
    for (int back = 20; back >= 1; back -= 3) {
        at(back, 14);
        // From 6 to 15 cans, so each memo reaches the quantity break at six and those of 12 or
        // more the one at a dozen.
        const Decimal qty = Decimal::fromInt(6 + rnd.bounded(10));
        auto price = pricing::priceOf(db, "000306", qty).value();
        // The amount is worked out from the unit price together with the quantity that price is
        // for, so both go on the line below as well.
        const Decimal amt = pricing::lineAmount(qty, price.unitPrice, price.unitQty, Decimal());
        documents::Doc d;
        // The date holds the time too, taken from the clock, unlike the purchase documents above.
        // The cash paid is the amount plus 10, rounded to whole dollars, so that there is change
        // to give: 90 is paid with 100.
        d.header = row({{"shop", "MAIN"},
                        {"inv_date", clock.now().toString("yyyy-MM-dd HH:mm:ss")},
                        {"cust_name", QString::fromUtf8("隔鄰寫字樓")},
                        {"sales_code", "ADMIN"},
                        {"currency", "HK$"},
                        {"rate", money("1")},
                        {"paytype1", "CASH"},
                        {"unicode", memo::newKey(st)},
                        {"paid1_amt", dec((amt + Decimal::fromInt(10)).rounded(0))}});
        d.lines = {row({{"prod_code", "000306"},
                        {"prod_name", QString::fromUtf8("可樂(罐)")},
                        {"unit", QString::fromUtf8("罐")},
                        {"qty", dec(qty)},
                        {"unit_price", dec(price.unitPrice)},
                        {"unit_qty", dec(price.unitQty)},
                        {"amt", dec(amt)}})};
        memo::save(st, d, true);
    }
}

} // namespace orl::sample
