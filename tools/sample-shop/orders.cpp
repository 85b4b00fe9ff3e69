// The customer orders of the sample: packs of drinks with their unit goods and an opening stock,
// one break-down, and orders with deposits that are open, shipped by an invoice, or cancelled.

#include "rules/orders.h"
#include "base/dates.h"
#include "base/keys.h"
#include "rules/amounts.h"
#include "rules/breakdown.h"
#include "rules/stock.h"
#include "sample.h"

namespace orl::sample {
namespace {

// units is the code of the goods inside the pack and rate is how many the pack holds: one 000801
// holds 24 of 000306. They are stored as codeto and unit_rate.
struct Pack {
    const char *code, *name, *unit, *price, *units, *rate;
};

const Pack Packs[] = {
    {"000801", "可樂(24罐箱)", "箱", "190", "000306", "24"},
    {"000802", "蒸餾水(12支裝)", "打", "72", "000307", "12"},
    {"000803", "維他檸檬茶(6盒裝)", "排", "45", "000305", "6"},
};

// Builds a line from the goods row, so the goods must be in the table already. The discount is a
// percentage. amt is left unset here; the collecting bill further down fills it in before it adds
// up its lines.
bills::Line line(Database& db, const char* code, const char* qty, const char* discount = "0") {
    Record g = db.queryOne("SELECT name, unit, price FROM goods WHERE code = ?", {code});
    bills::Line l;
    l.prodCode = code;
    l.prodName = g.text("name");
    l.unit = g.text("unit");
    l.qty = *Decimal::parse(qty);
    l.unitPrice = g.decimal("price");
    l.unitQty = Decimal::fromInt(1);
    l.discount = *Decimal::parse(discount);
    return l;
}

} // namespace

// Needs the shop row, the members and the till's goods. It continues the bill numbers from where
// addTill left them in fmt_ar and leaves the templates for adjustments, bills and orders up to
// date for shop MAIN.
void addOrders(Database& db, const Options& o) {
    Transaction tx(db);
    const QString today = dates::toStored(o.today);
    for (const Pack& p : Packs)
        db.exec("INSERT INTO goods (unicode, code, name, category, unit, unit_qty, price, codeto, unit_rate, "
                "file_date, c_man, c_time) VALUES (?, ?, ?, '飲品', ?, 1000000, ?, ?, ?, ?, 'ADMIN', ?)",
                {keys::newKey(QDateTime::currentDateTime()), p.code, p.name, p.unit, dec(*Decimal::parse(p.price)),
                 p.units, dec(*Decimal::parse(p.rate)), today, today + " 09:00:00"});

    // The packs' opening stock at the head office, as a stock adjustment posted in.
    const QDateTime opening(o.today.addDays(-7), QTime(9, 0, 0));
    // One key joins the adjustment's header, its lines and the stock posting.
    const QString key = breakdown::newKey(opening);
    const QString openingDate = dates::toStored(opening.date());
    db.exec("INSERT INTO stock_adj (unicode, refno, date, \"desc\", c_man, c_time) VALUES (?, 'SA00000000', ?, "
            "'開倉存貨', 'ADMIN', ?)",
            {key, openingDate, dates::toStoredTime(opening)});
    // The document rows and the stock movements are written separately, so the quantity stands
    // twice: 20000000 in the SQL and 20 in the movement. Change both together.
    std::vector<stock::Movement> moves;
    for (const Pack& p : Packs) {
        db.exec("INSERT INTO stock_adjtran (unicode, stock_in, prod_code, prod_name, unit, qty) VALUES "
                "(?, 'MAIN', ?, ?, ?, 20000000)",
                {key, p.code, p.name, p.unit});
        moves.push_back({p.code, Decimal::fromInt(20), {}, 'I', "MAIN", {}, {}});
    }
    stock::post(db, {key, "SA00000000", openingDate, "開倉存貨"}, moves);

    // Two cartons of cola broken into cans at the counter, numbered as the counter numbers them.
    const QDateTime broken(o.today.addDays(-1), QTime(10, 15, 0));
    // The opening stock is dated seven days back and this one day back, so the cartons are there
    // before they are broken. Two cartons at a rate of 24 make 48 cans.
    auto b = breakdown::breakDown(db, {"MAY", "MAIN", "HK$", broken},
                                  {"000801", "000306", Decimal::fromInt(2), "SA00000001"});
    db.exec("UPDATE system SET fmt_adj = ? WHERE shop = 'MAIN'", {b.templ});

    // Orders: two open, one shipped by an invoice, one cancelled.
    QString templ = "ORD0001";
    // Places one order and moves templ on to what place returns, so the next order takes the next
    // number. A null member means a customer without a record, and the header then keeps no code
    // or name.
    auto place = [&](std::vector<bills::Line> lines, const char* member, const char* rate, const char* deposit,
                     const char* paid, const QDateTime& at) {
        orders::PlaceInput in;
        in.lines = std::move(lines);
        in.templ = templ;
        if (member) {
            in.header.custCode = member;
            in.header.custName = db.scalar("SELECT name FROM customer WHERE code = ?", {member}).toString();
        }
        const Decimal total = orders::exactTotal(in.lines);
        in.header.discRate = *Decimal::parse(rate);
        // The discount is rounded to cents and the order amount to ten cents. The first order is
        // 10 x 62 + 10 x 18 = 800; 10 per cent is 80, which leaves 720.
        in.header.discAmt = (total * in.header.discRate / Decimal::fromInt(100)).rounded(2);
        in.orderAmt = (total - in.header.discAmt).rounded(1);
        in.header.depositAmt = *Decimal::parse(deposit);
        in.header.paid1 = *Decimal::parse(paid);
        in.header.paytype1 = "CASH";
        auto out = orders::place(db, {"MAY", "MAIN", "HK$", at}, in);
        templ = out.templ;
        return out;
    };
    const QDateTime earlier(o.today.addDays(-2), QTime(15, 20, 0)), now(o.today, QTime(11, 40, 0));
    place({line(db, "000108", "10"), line(db, "000301", "10")}, "M0001", "10", "200", "200", now);
    place({line(db, "000123", "2.5"), line(db, "000111", "6", "5")}, nullptr, "0", "300", "500", now);
    // The collecting bill below repeats these two goods, the quantity of 4, the member and the
    // deposit of 100, so a change here must be made there too.
    auto shipped = place({line(db, "000102", "4"), line(db, "000303", "4")}, "M0003", "0", "100", "100", earlier);
    auto cancelled = place({line(db, "000201", "8")}, nullptr, "0", "50", "50", earlier);
    orders::cancel(db, cancelled.unicode);

    // The shipped order collected today: a bill naming it, with the deposit taken off what was due, and
    // what that shipping writes on the order (its lines shipped, the deposit paid, the order complete).
    bills::SettleInput in;
    for (const char* code : {"000102", "000303"}) {
        bills::Line l = line(db, code, "4");
        // liveTotal is taken from the lines further down, so the amount has to be set first.
        l.amt = amounts::lineAmount(l.qty, l.unitPrice, l.unitQty, {}, 2);
        in.lines.push_back(l);
    }
    in.header.depositAmt = Decimal::fromInt(100);
    in.header.custCode = "M0003";
    in.header.custName = db.scalar("SELECT name FROM customer WHERE code = 'M0003'").toString();
    // Four at 58 and four at 18 make 304; less the deposit of 100, the customer pays 204.
    in.payAmt = (bills::liveTotal(in.lines) - in.header.depositAmt).rounded(1);
    in.header.paid1 = in.payAmt;
    // Read from the shop row and not started afresh, because addTill has already used up numbers.
    in.templ = db.scalar("SELECT fmt_ar FROM system WHERE shop = 'MAIN'").toString();
    auto bill = bills::settle(db, {"MAY", "MAIN", "HK$", QDateTime(o.today, QTime(12, 30, 0))}, in);
    // If the bill is not settled, the order stays open and the stored bill number does not move.
    if (bill.result == bills::Result::Done) {
        db.exec("UPDATE system SET fmt_ar = ? WHERE shop = 'MAIN'", {bill.templ});
        db.exec("UPDATE ar_invoice SET order_no = ? WHERE unicode = ?", {shipped.refno, bill.unicode});
        db.exec("UPDATE ar_invtran SET order_no = ? WHERE unicode = ?", {shipped.refno, bill.unicode});
        // Orders and bills share the ar_ tables, and the key tells them apart: bill.unicode above
        // is the invoice, shipped.unicode is the order.
        db.exec("UPDATE ar_invtran SET shipped = qty, back_order = 0 WHERE unicode = ?", {shipped.unicode});
        // 100000000 is the deposit of 100 in millionths.
        db.exec("UPDATE ar_invoice SET deposit_paid = 100000000, f_cmp = 1 WHERE unicode = ?", {shipped.unicode});
    }
    // Replaces the order template that addOffice gave the shop.
    db.exec("UPDATE system SET fmt_order = ? WHERE shop = 'MAIN'", {templ});
    tx.commit();
}

} // namespace orl::sample
