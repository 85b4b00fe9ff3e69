/*
 * Builds word filters and reads payables figures for enquiry screens. containsWords turns typed
 * text into an SQL condition with its bound values in matching order, snapshotBillLines copies the
 * bill lines into a temporary table, and ageing sums open amounts straight from the bills.
 */
#include "rules/enquiries.h"

#include "base/dates.h"

namespace orl::enquiries {

QStringList words(const QString& typed) {
    // Skipping empty parts keeps a double blank from producing an empty word.
    return typed.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Typing "red pen" gives two tests joined by AND, with "red" and "pen" as parameters. expr is used
// twice in a test but the word is bound once, so there is one parameter per word.
Condition containsWords(const QString& expr, const QString& typed) {
    Condition c;
    QStringList parts;
    for (const QString& w : words(typed)) {
        // replace() removes every occurrence of the word as plain text: the text changes only when it holds it.
        parts << QStringLiteral("replace(%1, ?, '') <> %1").arg(expr);
        c.params << w;
    }
    c.where = parts.join(QStringLiteral(" AND "));
    return c;
}

QString snapshotBillLines(Database& db) {
    QString table = QStringLiteral("vendor_enquiry_lines");
    // Dropping the table takes its indexes along, so their fixed names are free again below.
    db.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(table));
    db.exec(QStringLiteral("CREATE TEMP TABLE %1 AS SELECT * FROM AP_INVOICE_view").arg(table));
    db.exec(QStringLiteral("CREATE INDEX %1_vend ON %1 (vend_code, inv_date, refno)").arg(table));
    db.exec(QStringLiteral("CREATE INDEX %1_date ON %1 (inv_date, refno)").arg(table));
    return table;
}

// The limits are compared in stored form, which must therefore sort by date. For 31 March 2024
// they are 1 March and 31 January: a bill due 1 March or later, even in the future, counts in the
// first sum, one due 31 January to 29 February in the second, an older one in the third.
Ageing ageing(Database& db, const QDate& today, const QString* vendor) {
    const QString d30 = dates::toStored(today.addDays(-30)), d60 = dates::toStored(today.addDays(-60));
    const QString due = QStringLiteral("CASE WHEN due_date = '' THEN inv_date ELSE due_date END");
    const QString sql =
        QStringLiteral("SELECT coalesce(sum(CASE WHEN %1 >= ? THEN out_amt ELSE 0 END), 0) AS a, "
                       "coalesce(sum(CASE WHEN %1 < ? AND %1 >= ? THEN out_amt ELSE 0 END), 0) AS b, "
                       "coalesce(sum(CASE WHEN %1 < ? THEN out_amt ELSE 0 END), 0) AS c FROM ap_invoice "
                       // Settled bills add nothing: only the open ones are read, through their own index.
                       "WHERE out_amt <> 0")
            .arg(due);
    // The order follows the placeholders of sums a, b, b and c; the supplier code, when given,
    // comes after them.
    QVariantList params{d30, d30, d60, d60};
    Record r = vendor ? db.queryOne(sql + QStringLiteral(" AND vend_code = ?"), params << vendor->trimmed())
                      : db.queryOne(sql, params);
    return {r.decimal(QStringLiteral("a")), r.decimal(QStringLiteral("b")), r.decimal(QStringLiteral("c"))};
}

} // namespace orl::enquiries
