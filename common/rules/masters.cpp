#include "rules/masters.h"

#include "base/text.h"

namespace orl::masters {

QString goodsCode(const QString& typed) {
    return typed.trimmed().rightJustified(6, QLatin1Char('0'));
}

bool goodsCodeUsed(Database& db, const QString& code, const QString& unicode) {
    return db
        .queryOne(
            QStringLiteral("SELECT recno FROM goods WHERE code = ? AND unicode <> ? "
                           "UNION ALL SELECT recno FROM goods WHERE barcode = ? AND barcode <> '' AND unicode <> ? "
                           "LIMIT 1"),
            {code, unicode, code, unicode})
        .has(QStringLiteral("recno"));
}

bool goodsBarcodeUsed(Database& db, const QString& barcode, const QString& unicode) {
    return goodsCodeUsed(db, barcode, unicode);
}

void renameMenuItem(Database& db, const QString& code, const QString& name, int width) {
    db.exec(QStringLiteral("UPDATE fsubmnu SET name = ? WHERE recno = "
                           "(SELECT recno FROM fsubmnu WHERE code = ? ORDER BY code, recno LIMIT 1)"),
            {text::rtrim(name.left(width)), code});
}

void removeGoodsRows(Database& db, const QString& code) {
    for (const char* t : {"goods_stock", "goods_vendor", "goods_price"})
        db.exec(QStringLiteral("DELETE FROM %1 WHERE code = ?").arg(QLatin1String(t)), {code});
}

static CodeList pairs(Database& db, const QString& sql, const QVariantList& params = {}) {
    CodeList out;
    for (const Record& r : db.query(sql, params))
        out.emplace_back(r.text(QStringLiteral("c")), r.text(QStringLiteral("n")));
    return out;
}

CodeList categories(Database& db) {
    return pairs(db, QStringLiteral("SELECT name AS c, '' AS n FROM category ORDER BY name, recno"));
}

CodeList memberTypes(Database& db) {
    CodeList out;
    for (const Record& r : db.query(QStringLiteral("SELECT name, disc FROM mb_type ORDER BY name, recno")))
        out.emplace_back(r.text(QStringLiteral("name")),
                         r.decimal(QStringLiteral("disc")).toDisplay(2) + QLatin1Char('%'));
    return out;
}

std::optional<Decimal> memberTypeDiscount(Database& db, const QString& name) {
    Record r = db.queryOne(QStringLiteral("SELECT disc FROM mb_type WHERE name = ? ORDER BY recno LIMIT 1"), {name});
    if (r.empty())
        return std::nullopt;
    return r.decimal(QStringLiteral("disc"));
}

QStringList userCodes(Database& db) {
    QStringList out;
    for (const Record& r :
         db.query(QStringLiteral("SELECT user_code FROM pw WHERE user_code <> '' ORDER BY user_code, recno")))
        out << r.text(QStringLiteral("user_code"));
    return out;
}

CodeList vendors(Database& db, const QString& from, int limit) {
    return pairs(db,
                 QStringLiteral("SELECT code AS c, name AS n FROM vendor WHERE code >= ? ORDER BY code, recno LIMIT ?"),
                 {from, limit});
}

CodeList currencies(Database& db) {
    return pairs(db, QStringLiteral("SELECT code AS c, name AS n FROM currency ORDER BY code, recno"));
}

CodeList members(Database& db, const QString& from, int limit) {
    return pairs(
        db, QStringLiteral("SELECT code AS c, name AS n FROM customer WHERE code >= ? ORDER BY code, recno LIMIT ?"),
        {from, limit});
}

CodeList activeMembers(Database& db, const QString& from, int limit) {
    return pairs(db,
                 QStringLiteral("SELECT code AS c, name AS n FROM customer WHERE code >= ? AND status = 0 "
                                "ORDER BY code, recno LIMIT ?"),
                 {from, limit});
}

QString vendorName(Database& db, const QString& code) {
    return db.queryOne(QStringLiteral("SELECT name FROM vendor WHERE code = ? ORDER BY recno LIMIT 1"), {code})
        .text(QStringLiteral("name"));
}

QString memberName(Database& db, const QString& code) {
    return db.queryOne(QStringLiteral("SELECT name FROM customer WHERE code = ? ORDER BY recno LIMIT 1"), {code})
        .text(QStringLiteral("name"));
}

Record vendor(Database& db, const QString& code) {
    return db.queryOne(QStringLiteral("SELECT * FROM vendor WHERE code = ? ORDER BY recno LIMIT 1"), {code});
}

Record activeMember(Database& db, const QString& code) {
    return db.queryOne(QStringLiteral("SELECT * FROM customer WHERE code = ? AND status = 0 ORDER BY recno LIMIT 1"),
                       {code});
}

std::optional<Decimal> currencyRate(Database& db, const QString& code) {
    const Record c =
        db.queryOne(QStringLiteral("SELECT rate FROM currency WHERE code = ? ORDER BY recno LIMIT 1"), {code});
    if (c.empty())
        return std::nullopt;
    return c.decimal(QStringLiteral("rate"));
}

Record goodsForLine(Database& db, const QString& code) {
    return db.queryOne(QStringLiteral("SELECT code, name, unit, cost, price, unit_qty, size, color, weigmeasur FROM "
                                      "goods WHERE code = ? ORDER BY recno LIMIT 1"),
                       {code});
}

CodeList users(Database& db) {
    return pairs(db, QStringLiteral("SELECT user_code AS c, user_name AS n FROM pw ORDER BY user_code, recno"));
}

QStringList categoryNames(Database& db) {
    QStringList out;
    for (const Record& r : db.query(QStringLiteral("SELECT name FROM category WHERE name <> '' ORDER BY name, recno")))
        out << r.text(QStringLiteral("name"));
    return out;
}

QStringList payTypes(Database& db) {
    QStringList out;
    for (const Record& r : db.query(QStringLiteral("SELECT name FROM b_paytype ORDER BY recno LIMIT 500")))
        out << r.text(QStringLiteral("name"));
    return out;
}

qint64 lastSalesLine(Database& db) {
    return db.scalar(QStringLiteral("SELECT coalesce(max(recno), 0) FROM ar_invtran")).toLongLong();
}

Decimal historyTotal(Database& db, const QString& memberCode, qint64 lastLine) {
    if (memberCode.isEmpty())
        return {};
    return Decimal::fromMillionths(
        db.scalar(
              QStringLiteral("SELECT coalesce(sum(amt), 0) FROM ar_invoice_view1 WHERE cust_code = ? AND recno <= ?"),
              {memberCode, lastLine})
            .toLongLong());
}

} // namespace orl::masters
