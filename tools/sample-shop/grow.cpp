// A shop grown to years of trade: its bills and their lines copied by SQL, each copy moved back a year
// and numbered after the highest number stored, so that one year of the large sample becomes ten and
// 500,000 bills become five million. Month reports stay the size they were; whole-history reads grow.

#include "sample.h"

namespace orl::sample {

namespace {

// Every column of `table` but its row number, for copies that name what they change and take the rest.
QStringList copied(Database& db, const QString& table) {
    QStringList out = db.columns(table);
    out.removeAll(QStringLiteral("recno"));
    return out;
}

// The select list of a copy: `changed` replaces the columns it names, the rest are taken as they stand.
QString selectList(const QStringList& cols, const std::map<QString, QString>& changed) {
    QStringList out;
    for (const QString& c : cols) {
        const auto it = changed.find(c);
        out << (it == changed.end() ? c : it->second);
    }
    return out.join(QStringLiteral(", "));
}

} // namespace

void growBills(Database& db, int times) {
    if (times < 2)
        return;
    const QStringList bills = copied(db, QStringLiteral("ar_invoice"));
    const QStringList lines = copied(db, QStringLiteral("ar_invtran"));
    const qint64 lastBill = db.scalar("SELECT coalesce(max(recno), 0) FROM ar_invoice").toLongLong();
    const qint64 lastLine = db.scalar("SELECT coalesce(max(recno), 0) FROM ar_invtran").toLongLong();
    for (int k = 1; k < times; ++k) {
        Transaction tx(db);
        const QString back = QStringLiteral("'-%1 years'").arg(k);
        // New numbers follow the highest stored, in the order of the bills copied.
        const qint64 next =
            db.scalar("SELECT coalesce(max(CAST(substr(refno, 4) AS INTEGER)), 0) FROM ar_invoice WHERE refno LIKE "
                      "'INV%'")
                .toLongLong();
        const QString number =
            QStringLiteral("CASE WHEN refno = '' THEN '' WHEN refno LIKE 'INV%' THEN printf('INV%08d', %1 + recno) "
                           "ELSE refno || '/' || %2 END")
                .arg(next)
                .arg(k);
        const QString key = QStringLiteral("'Y%1' || unicode").arg(k);
        const QString moved = QStringLiteral("CASE WHEN %2 = '' THEN '' ELSE datetime(%2, %1) END");
        const QString movedDay = QStringLiteral("CASE WHEN %2 = '' THEN '' ELSE date(%2, %1) END");
        db.exec(QStringLiteral("INSERT INTO ar_invoice (%1) SELECT %2 FROM ar_invoice WHERE recno <= ? ORDER BY recno")
                    .arg(bills.join(QStringLiteral(", ")),
                         selectList(bills, {{QStringLiteral("refno"), number},
                                            {QStringLiteral("unicode"), key},
                                            {QStringLiteral("inv_date"), moved.arg(back, QStringLiteral("inv_date"))},
                                            {QStringLiteral("date"), movedDay.arg(back, QStringLiteral("date"))}})),
                {lastBill});
        // A line takes its bill's new number through the old one: the copied bill of the same key.
        const QString lineNumber =
            QStringLiteral("coalesce((SELECT h.refno FROM ar_invoice h WHERE h.unicode = 'Y%1' || ar_invtran.unicode "
                           "LIMIT 1), refno)")
                .arg(k);
        db.exec(QStringLiteral("INSERT INTO ar_invtran (%1) SELECT %2 FROM ar_invtran WHERE recno <= ? ORDER BY recno")
                    .arg(lines.join(QStringLiteral(", ")),
                         selectList(lines, {{QStringLiteral("unicode"), key}, {QStringLiteral("refno"), lineNumber}})),
                {lastLine});
        tx.commit();
    }
}

} // namespace orl::sample
