/*
 * Keeps the rows of any table with `recno` and `orderno` columns in a display order and searches
 * their texts. The order is `orderno` with `recno` breaking ties, and renumber and neighbour must
 * agree on it. None of the functions opens a transaction, so a caller that combines steps has to
 * hold one.
 */
#include "rules/presets.h"

namespace orl::presets {

// Closes gaps and ties: orders 2, 2, 5 become 1, 2, 3 and the result is 4, the place after the
// last row. The row `skip` keeps its number and is not counted.
qint64 renumber(Database& db, const QString& table, qint64 skip) {
    const auto rows = db.query(
        QStringLiteral("SELECT recno, orderno FROM %1 WHERE recno <> ? ORDER BY orderno, recno").arg(table), {skip});
    qint64 n = 0;
    for (const Record& r : rows) {
        ++n;
        if (r.integer(QStringLiteral("orderno")) != n)
            db.exec(QStringLiteral("UPDATE %1 SET orderno = ? WHERE recno = ?").arg(table), {n, r.recno()});
    }
    return n + 1;
}

std::optional<qint64> neighbour(Database& db, const QString& table, qint64 recno, bool up) {
    const Record me = db.queryOne(QStringLiteral("SELECT orderno FROM %1 WHERE recno = ?").arg(table), {recno});
    if (me.empty())
        return std::nullopt;
    const qint64 o = me.integer(QStringLiteral("orderno"));
    // The recno condition lets a move step through rows of equal `orderno`: with recnos 4 and 7
    // both at 1, the row after 4 is 7. Without it they would be passed over.
    const QString sql = up ? QStringLiteral("SELECT recno FROM %1 WHERE orderno < ? OR (orderno = ? AND recno < ?) "
                                            "ORDER BY orderno DESC, recno DESC LIMIT 1")
                           : QStringLiteral("SELECT recno FROM %1 WHERE orderno > ? OR (orderno = ? AND recno > ?) "
                                            "ORDER BY orderno, recno LIMIT 1");
    const QVariant r = db.scalar(sql.arg(table), {o, o, recno});
    if (!r.isValid() || r.isNull())
        return std::nullopt;
    return r.toLongLong();
}

void exchange(Database& db, const QString& table, qint64 a, qint64 b) {
    QStringList cols;
    // The columns are taken from the table itself, so one added later is exchanged too. recno and
    // orderno stay, which is what makes the contents change places.
    for (const QString& c : db.columns(table))
        if (c != QLatin1String("recno") && c != QLatin1String("orderno"))
            cols << c;
    // Both rows are read before either is written, or the first update would destroy what the
    // second needs.
    const Record ra = db.queryOne(QStringLiteral("SELECT * FROM %1 WHERE recno = ?").arg(table), {a});
    const Record rb = db.queryOne(QStringLiteral("SELECT * FROM %1 WHERE recno = ?").arg(table), {b});
    QStringList sets;
    for (const QString& c : cols)
        sets << c + QStringLiteral(" = ?");
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE recno = ?").arg(table, sets.join(QStringLiteral(", ")));
    for (const auto& [from, to] : {std::pair{&rb, a}, std::pair{&ra, b}}) {
        QVariantList params;
        for (const QString& c : cols)
            params << from->value(c);
        params << to;
        db.exec(sql, params);
    }
}

std::optional<std::vector<qint64>> matching(Database& db, const QString& table, const QStringList& columns,
                                            const QString& text) {
    // Only the sought text is trimmed; case is folded on both sides.
    const QString wanted = text.trimmed().toCaseFolded();
    // A blank search gives nullopt, which differs from the empty list of a search without hits.
    if (wanted.isEmpty())
        return std::nullopt;
    std::vector<qint64> out;
    const auto rows = db.query(
        QStringLiteral("SELECT recno, %2 FROM %1 ORDER BY recno").arg(table, columns.join(QStringLiteral(", "))));
    for (const Record& r : rows)
        for (const QString& c : columns)
            if (r.text(c).toCaseFolded().contains(wanted)) {
                out.push_back(r.recno());
                // A row matching in several columns is listed once.
                break;
            }
    return out;
}

} // namespace orl::presets
