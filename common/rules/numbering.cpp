/*
 * Turns a number template into the next free document number and stores the station's templates.
 * smartCode reads a template from the shop's row and lets next() count upwards until the database
 * reports a candidate unused. Nothing is reserved by that test, so the caller has to store the
 * number in the same transaction.
 */
#include "rules/numbering.h"

#include "rules/shop.h"

namespace orl::numbering {
namespace {

bool allNines(const QString& s) {
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c != QLatin1Char('9'))
            return false;
    return true;
}

} // namespace

// The template itself is the first candidate: "A007" gives A007, or A008 when that is taken. "INV"
// has no digits and starts at INV01.
QString next(const QString& templ, const std::function<bool(const QString&)>& exists) {
    const QString t = templ.trimmed();
    if (t.isEmpty())
        return {};
    qsizetype n = 0;
    // Digits of other scripts count as prefix.
    while (n < 8 && n < t.size() && t[t.size() - 1 - n].isDigit() && t[t.size() - 1 - n].unicode() < 128)
        ++n;
    QString prefix = t.left(t.size() - n);
    QString counter = t.right(n);
    int w = int(n);
    if (counter.isEmpty()) {
        counter = QStringLiteral("01");
        w = 2;
    } else if (allNines(counter)) {
        counter += QStringLiteral("001");
        w += 3;
    }
    for (;;) {
        QString candidate = prefix + counter;
        if (candidate.size() > 20)
            return {};
        if (!exists(candidate))
            return candidate;
        qint64 v = counter.toLongLong() + 1;
        counter = QString::number(v).rightJustified(w, QLatin1Char('0'));
        w = int(counter.size());
        // A counter of nines is lengthened, not carried over: after A98 comes A99001, and A99
        // itself is never tried.
        if (allNines(counter)) {
            counter += QStringLiteral("001");
            w += 3;
        }
    }
}

QString smartCode(Station& st, const QString& field, const QString& table, const QString& column) {
    // The field name goes into the SQL text, where a name cannot be bound, so only known template
    // fields pass.
    if (!templateFields().contains(field))
        return {};
    Record r = st.db.queryOne(
        QStringLiteral("SELECT %1 AS t FROM system WHERE shop = ? ORDER BY recno LIMIT 1").arg(field), {st.shop});
    if (r.empty())
        return {};
    const QString sql = QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?").arg(table, column);
    return next(r.text("t"), [&](const QString& c) { return st.db.scalar(sql, {c}).toLongLong() > 0; });
}

void writeBack(Station& st) {
    QStringList sets;
    QVariantList params;
    for (const QString& f : templateFields()) {
        if (f == QLatin1String("fmt_sr"))
            continue;
        sets << f + QStringLiteral(" = ?");
        params << st.settings.templates[f];
    }
    // Back into the row they were read from: the head office's templates never land in another shop's row,
    // whether or not the sign-on was refused after they were read.
    if (st.settings.templatesRow == 0)
        return;
    // Bound last, for the WHERE after all the SET columns.
    params << st.settings.templatesRow;
    Transaction tx(st.db);
    st.db.exec(QStringLiteral("UPDATE system SET %1 WHERE recno = ?").arg(sets.join(QStringLiteral(", "))), params);
    tx.commit();
}

} // namespace orl::numbering
