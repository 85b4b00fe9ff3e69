#include "rules/purge.h"

namespace orl::purge {

int oldSales(Database& db, const QDate& before) {
    if (!before.isValid())
        return 0;
    // A date and time before the day's start compares below the day's own text, a date alone likewise.
    const QString day = before.toString(Qt::ISODate);
    const QString purged =
        QStringLiteral("inv_date < ? AND inv_date <> '' AND (type = 'I' OR (type = 'O' AND f_cmp = 1))");
    Transaction tx(db);
    db.exec(
        QStringLiteral("DELETE FROM ar_invtran WHERE unicode IN (SELECT unicode FROM ar_invoice WHERE %1)").arg(purged),
        {day});
    const int n = db.exec(QStringLiteral("DELETE FROM ar_invoice WHERE %1").arg(purged), {day});
    tx.commit();
    return n;
}

} // namespace orl::purge
