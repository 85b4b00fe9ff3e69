/*
 * Reads goods for labels and keeps the marks that choose what gets printed. The pqty counts set on
 * goods are later turned into rows by fillWorkTable, while the customer ticks stand on their own.
 * Each writing function runs in its own transaction.
 */
#include "rules/labels.h"

namespace orl::labels {

// Pages by the last (code, recno) pair instead of an offset. With 4500 matching goods the slices
// hold 2000, 2000 and 500 rows, and the short one ends the loop; with exactly 4000 a third, empty
// slice does.
std::vector<Record> goodsInRange(Database& db, const QString& from, const QString& to, bool all) {
    std::vector<Record> out;
    QString lastCode;
    qint64 lastRecno = -1;
    constexpr int slice = 2000;
    for (;;) {
        // recno breaks ties: if goods sharing a code straddle two slices, comparing the code alone
        // would skip the rest of them.
        QString sql = QStringLiteral("SELECT code, name, barcode, category, unit_qty, unit, price, recno FROM goods "
                                     "WHERE code <> '' AND (code > ? OR (code = ? AND recno > ?))");
        QVariantList params{lastCode, lastCode, lastRecno};
        if (!all) {
            sql += QStringLiteral(" AND code >= ? AND code <= ?");
            params << from << to;
        }
        sql += QStringLiteral(" ORDER BY code, recno LIMIT %1").arg(slice);
        const std::vector<Record> rows = db.query(sql, params);
        out.insert(out.end(), rows.begin(), rows.end());
        if (int(rows.size()) < slice)
            return out;
        lastCode = rows.back().text(QStringLiteral("code"));
        lastRecno = rows.back().recno();
    }
}

void setWanted(Database& db, qint64 recno, qint64 count) {
    Transaction tx(db);
    db.exec(QStringLiteral("UPDATE goods SET pqty = ? WHERE recno = ?"), {count, recno});
    tx.commit();
}

// Both ends are included and codes compare as text, so A10 comes before A9. A range whose start
// lies after its end changes nothing.
void setWantedInRange(Database& db, const QString& from, const QString& to, qint64 count) {
    Transaction tx(db);
    db.exec(QStringLiteral("UPDATE goods SET pqty = ? WHERE code >= ? AND code <= ?"), {count, from, to});
    tx.commit();
}

void clearWanted(Database& db) {
    Transaction tx(db);
    db.exec(QStringLiteral("UPDATE goods SET pqty = 0 WHERE pqty <> 0"));
    tx.commit();
}

// Clearing and filling share one transaction, so a failure midway leaves the former rows in place.
// A start position of 4 puts three blank rows first; 1 or less puts none.
void fillWorkTable(Database& db, int startPosition) {
    Transaction tx(db);
    db.exec(QStringLiteral("DELETE FROM lb_file"));
    for (int i = 1; i < startPosition; ++i)
        db.exec(QStringLiteral("INSERT INTO lb_file DEFAULT VALUES"));
    const auto goods = db.query(QStringLiteral(
        "SELECT code, name, barcode, \"desc\", price, pqty FROM goods WHERE pqty > 0 ORDER BY code, recno"));
    // A goods with pqty 3 gives three identical rows, one per label.
    for (const Record& g : goods)
        for (qint64 n = 0; n < g.integer(QStringLiteral("pqty")); ++n)
            db.exec(QStringLiteral("INSERT INTO lb_file (code, name, barcode, \"desc\", price) VALUES (?, ?, ?, ?, ?)"),
                    {g.value(QStringLiteral("code")), g.value(QStringLiteral("name")),
                     g.value(QStringLiteral("barcode")), g.value(QStringLiteral("desc")),
                     g.value(QStringLiteral("price"))});
    tx.commit();
}

void setTick(Database& db, qint64 recno, bool on) {
    Transaction tx(db);
    db.exec(QStringLiteral("UPDATE customer SET label_tag = ? WHERE recno = ?"), {on ? 1 : 0, recno});
    tx.commit();
}

void tickRange(Database& db, const QString& column, const QString& from, const QString& to) {
    // The column name goes into the SQL text, so it is picked from two fixed words; whatever is
    // not "name" counts as code.
    const QString col = column == QLatin1String("name") ? QStringLiteral("name") : QStringLiteral("code");
    Transaction tx(db);
    // Ticks outside the range stay, so several ranges can be added up.
    db.exec(QStringLiteral("UPDATE customer SET label_tag = 1 WHERE %1 >= ? AND %1 <= ?").arg(col), {from, to});
    tx.commit();
}

void tickAll(Database& db, bool on) {
    Transaction tx(db);
    // Rows already in the wanted state are not rewritten.
    db.exec(QStringLiteral("UPDATE customer SET label_tag = ? WHERE label_tag <> ?"), {on ? 1 : 0, on ? 1 : 0});
    tx.commit();
}

} // namespace orl::labels
