// The large sample for the benchmark: 50,000 goods and 500,000 bills of three lines each, one in five
// rung up for one of 20,000 members, their stock posted as the counter's settles post it.

#include "base/decimal.h"
#include "sample.h"

namespace orl::sample {

namespace {

// The bills' stock, as their settles would have posted it bill by bill (bills::postBill): each line
// with a quantity of goods that exist moves out of the bill's shop, in number and line order (the bills
// are stored in number order); the goods and their shop rows lose what moved. Three statements over the
// whole set instead of millions, inside the caller's transaction.
void postStock(Database& db, qint64 firstBill) {
    const qint64 after = db.scalar("SELECT coalesce(max(recno), 0) FROM g_history").toLongLong();
    db.exec("INSERT INTO g_history (refno, all_refno, date, \"desc\", prod_code, qty, amount, inoutflag, shop, size, "
            "color) "
            "SELECT h.unicode, h.refno, substr(h.inv_date, 1, 10), h.cust_name, trim(l.prod_code), l.qty, l.amt, 'O', "
            "h.shop, '', '' FROM ar_invoice h JOIN ar_invtran l ON l.unicode = h.unicode "
            "WHERE h.recno >= ? AND h.f_cancel = 0 AND l.qty <> 0 "
            "AND EXISTS (SELECT 1 FROM goods g WHERE g.code = trim(l.prod_code)) "
            "ORDER BY h.recno, l.recno",
            {firstBill});
    db.exec("INSERT INTO goods_stock (code, shop, size, color, qty) "
            "SELECT prod_code, shop, '', '', -sum(qty) FROM g_history WHERE recno > ? "
            "GROUP BY prod_code, shop ORDER BY min(recno) "
            "ON CONFLICT (code, shop) DO UPDATE SET qty = goods_stock.qty + excluded.qty",
            {after});
    db.exec("UPDATE goods SET qty = goods.qty - m.moved "
            "FROM (SELECT prod_code, sum(qty) AS moved FROM g_history WHERE recno > ? GROUP BY prod_code) AS m "
            "WHERE goods.code = m.prod_code AND goods.recno = (SELECT min(g.recno) FROM goods g WHERE g.code = "
            "m.prod_code)",
            {after});
}

} // namespace

void addLarge(Database& db, const Options& o) {
    static const char* const dishes[] = {"叉燒飯", "燒鵝飯", "油雞飯", "燒肉飯", "星洲炒米", "乾炒牛河",
                                         "餐蛋麵", "凍檸茶", "熱奶茶", "菠蘿包", "蛋撻",     "西多士",
                                         "雲吞麵", "魚蛋粉", "豬扒包", "鴛鴦"};
    const int goodsCount = 50000 / o.shrink, bills = 500000 / o.shrink, members = 20000;
    Transaction tx(db);
    for (int i = 0; i < goodsCount; ++i) {
        const QString code = QString::number(100000 + i);
        const qint64 price = (18 + o.random->bounded(80)) * Decimal::Scale;
        db.exec(
            "INSERT INTO goods (unicode, code, name, category, unit, price, cost) VALUES (?, ?, ?, '飯類', '份', ?, ?)",
            {"LG" + code, code, QString::fromUtf8(dishes[i % 16]) + QString::number(i), price, price / 2});
    }
    const QDate start = o.today.addDays(-364);
    qint64 number = db.scalar("SELECT count(*) FROM ar_invoice").toLongLong() + 1;
    const qint64 firstBill = db.scalar("SELECT coalesce(max(recno), 0) FROM ar_invoice").toLongLong() + 1;
    QString last;
    for (int b = 0; b < bills; ++b, ++number) {
        const QString refno = "INV" + QString::number(number).rightJustified(8, '0');
        const QString key = "LB" + QString::number(b);
        // Settled between 07:00 and 22:00, as the counter stamps them.
        const QString day = start.addDays(b * 365 / bills).toString("yyyy-MM-dd") +
                            QTime(7, 0).addSecs(b % 1370 * 39).toString(" HH:mm:ss");
        qint64 total = 0;
        for (int l = 0; l < 3; ++l) {
            const int g = int(o.random->bounded(goodsCount));
            const qint64 price = (18 + (g % 80)) * Decimal::Scale;
            const qint64 qty = (1 + o.random->bounded(3)) * Decimal::Scale;
            const qint64 amt = (Decimal::fromMillionths(price) * Decimal::fromMillionths(qty)).rounded(2).millionths();
            total += amt;
            db.exec(
                "INSERT INTO ar_invtran (unicode, refno, prod_code, prod_name, qty, unit, unit_price, unit_qty, amt) "
                "VALUES (?, ?, ?, ?, ?, '份', ?, 1000000, ?)",
                {key, refno, QString::number(100000 + g), QString::fromUtf8(dishes[g % 16]), qty, price, amt});
        }
        const qint64 due = Decimal::fromMillionths(total).rounded(1).millionths();
        const QString member = b % 5 == 0 ? "L" + QString::number(100000 + b / 5 % members) : QString();
        db.exec("INSERT INTO ar_invoice (refno, unicode, type, inv_date, date, shop, sales_code, currency, total_amt, "
                "inv_amt, rate_amt, paytype1, paid1_amt, cust_code) "
                "VALUES (?, ?, 'I', ?, ?, 'MAIN', 'ADMIN', 'HK$', ?, ?, ?, 'CASH', ?, ?)",
                {refno, key, day, day.left(10), total, due, due, due, member});
        last = refno;
    }
    db.exec("UPDATE system SET fmt_ar = ? WHERE shop = 'MAIN'", {last});
    postStock(db, firstBill);
    tx.commit();
}

} // namespace orl::sample
