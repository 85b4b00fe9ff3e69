/*
 * Sets up the shop, goods and vendor that the trading tests start from, and reads results back as
 * Decimal values. Stock, prices and costs sit in the tables as whole millionths, so the readers
 * convert them on the way out. Documents go the other way: rec turns text pairs into typed
 * columns, and doc joins a header and its lines for the save calls.
 */
#include "trading_fixture.h"

namespace orl::test {

// The text must be a valid number, since the parse result is dereferenced without a test.
Decimal D(const char* s) {
    return *Decimal::parse(QString::fromLatin1(s));
}

Trading::Trading() {
    // Without a WHERE clause this sets every row present, so it runs before SHOP2 is added, whose
    // row gets no templates here.
    db().exec("UPDATE system SET fmt_ap = 'AP000000', fmt_pr = 'PR000000', fmt_bp = 'BP000000', fmt_adj = 'ADJ00000', "
              "auto_cost = 1");
    db().exec("INSERT INTO system (shop, co_name) VALUES ('SHOP2', '分店')");
    // Price 10000000 is 10 and cost 5000000 is 5. Only 000101 has a cost and a barcode.
    db().exec("INSERT INTO goods (code, name, unit, unit_qty, price, cost, barcode) VALUES "
              "('000101', '白米', '包', 1000000, 10000000, 5000000, '4890000000101'), "
              "('000102', '花生油', '支', 1000000, 30000000, 0, ''), "
              "('000103', '砂糖', '包', 1000000, 8000000, 0, '')");
    db().exec("INSERT INTO vendor (code, name, currency, pay_days) VALUES ('V001', '永昌行', 'HK$', 30)");
    station().user = "ADMIN";
    station().settings.autoCost = true;
}

Decimal Trading::goodsQty(const char* code) {
    return Decimal::fromMillionths(db().scalar("SELECT qty FROM goods WHERE code = ?", {code}).toLongLong());
}

Decimal Trading::goodsCost(const char* code) {
    return Decimal::fromMillionths(db().scalar("SELECT cost FROM goods WHERE code = ?", {code}).toLongLong());
}

Decimal Trading::shopQty(const char* code, const char* shop) {
    return Decimal::fromMillionths(
        db().scalar("SELECT qty FROM goods_stock WHERE code = ? AND shop = ?", {code, shop}).toLongLong());
}

qint64 Trading::count(const QString& sql, const QVariantList& params) {
    return db().scalar(sql, params).toLongLong();
}

Record Trading::row(const QString& sql, const QVariantList& params) {
    return db().queryOne(sql, params);
}

Record rec(std::initializer_list<std::pair<const char*, const char*>> values) {
    Record r;
    for (const auto& [k, v] : values) {
        const QString text = QString::fromUtf8(v);
        auto number = Decimal::parse(text);
        // Numbers and dates of documents stay text: 000101 as prod_code keeps its zeros, while 20
        // as qty becomes a Decimal. Another column with digit-only codes would need adding here.
        const bool numeric = number && QString::fromLatin1(k) != QLatin1String("refno") &&
                             QString::fromLatin1(k) != QLatin1String("prod_code") &&
                             QString::fromLatin1(k) != QLatin1String("inv_no") &&
                             !QString::fromLatin1(k).contains("date");
        r.set(QString::fromLatin1(k), numeric ? dec(*number) : QVariant(text));
    }
    return r;
}

documents::Doc doc(Record header, std::vector<Record> lines, qint64 recno) {
    documents::Doc d;
    d.recno = recno;
    d.header = std::move(header);
    d.lines = std::move(lines);
    return d;
}

} // namespace orl::test
