/*
 * Forms a document number by cutting a template into prefix, counter and suffix, filling in the
 * date tokens and counting up until a candidate is free. next does this through callbacks alone,
 * and draw supplies them as queries on a table's refno column. resume first jumps past the highest
 * stored number, which spares the loop a probe per number already issued. Nothing here reserves a
 * number: it counts as taken only once the caller has stored a row with it.
 */
#include "rules/counter_numbering.h"

#include "store/database.h"

namespace orl::counternumbers {
namespace {

bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool allDigits(const QString& s) {
    for (QChar c : s)
        if (!isDigit(c))
            return false;
    return !s.isEmpty();
}

// The counter to start from: `counter`, or the one after the highest stored number of the same prefix
// and suffix when that is as high or higher. Each width is one read: an all-nines counter goes on to the
// next. A stored number that does not have the template's shape leaves the start to the probe.
QString resume(QString counter, const QString& prefix, const QString& suffix, const Highest& highest) {
    // With 99 as the highest stored number the counter becomes 100, so the next pass looks from
    // 100 to 999; if 150 is found there, 151 is returned. After four widths the probing in next
    // takes over.
    for (int widths = 0; widths < 4; ++widths) {
        const qsizetype w = counter.size();
        const QString low = prefix + QString(w, QLatin1Char('0')) + suffix;
        const QString top = highest(low, prefix + QString(w, QLatin1Char('9')) + suffix, suffix);
        // An empty answer, meaning nothing is stored in the range, fails the size test and also
        // ends here.
        if (top.size() != low.size() || !top.startsWith(prefix) || !top.endsWith(suffix))
            return counter;
        const QString digits = top.mid(prefix.size(), w);
        // Both texts have the same width, so comparing them as text orders them as numbers. A
        // template that is ahead of the stored numbers keeps its counter.
        if (!allDigits(digits) || digits < counter)
            return counter;
        counter = nextCounter(digits);
        if (counter.size() == w)
            return counter;
    }
    return counter;
}

} // namespace

// The last run of digits is the counter: "INV24-0099/A" gives "INV24-", "0099" and "/A". Without a
// digit the whole text becomes the prefix, and next refuses the empty counter.
Parts split(const QString& templ) {
    const QString t = templ.trimmed();
    qsizetype last = -1;
    for (qsizetype i = t.size() - 1; i >= 0; --i)
        if (isDigit(t[i])) {
            last = i;
            break;
        }
    if (last < 0)
        return {t, {}, {}};
    qsizetype first = last;
    while (first > 0 && isDigit(t[first - 1]))
        --first;
    return {t.left(first), t.mid(first, last - first + 1), t.mid(last + 1)};
}

bool hasDateTokens(const QString& text) {
    return text.contains(QLatin1String("yy")) || text.contains(QLatin1String("mm"));
}

QString replaceDateTokens(QString text, const QDate& today) {
    static const char* months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    // Longer tokens go first; otherwise "yy" would match twice inside "yyyy" and "mm" inside
    // "mmm". Each replacement is as long as its token, which keepAfter relies on.
    text.replace(QLatin1String("yyyy"), QString::number(today.year()).rightJustified(4, QLatin1Char('0')));
    text.replace(QLatin1String("mmm"), QLatin1String(months[today.month() - 1]));
    text.replace(QLatin1String("mm"), QString::number(today.month()).rightJustified(2, QLatin1Char('0')));
    text.replace(QLatin1String("yy"), QString::number(today.year() % 100).rightJustified(2, QLatin1Char('0')));
    return text;
}

QString nextCounter(const QString& counter) {
    QString c = counter;
    qsizetype i = c.size() - 1;
    for (; i >= 0; --i) {
        // A nine turns to zero and carries to the left, so 0199 becomes 0200. Only when every
        // digit was a nine does the loop run out, and 99 becomes 100.
        if (c[i] == QLatin1Char('9')) {
            c[i] = QLatin1Char('0');
            continue;
        }
        c[i] = QChar(c[i].unicode() + 1);
        return c;
    }
    return QLatin1Char('1') + c;
}

Drawn next(const QString& templ, const QDate& today, const std::function<bool(const QString&)>& taken, int width,
           const Highest& highest) {
    const QString t = templ.trimmed();
    if (t.isEmpty())
        return {{}, QStringLiteral("Insufficient Arguments to smart_code()")};
    Parts p = split(t);
    if (p.counter.isEmpty())
        return {{}, QStringLiteral("Please correct document format: ") + t};
    const bool tokens = hasDateTokens(p.prefix) || hasDateTokens(p.suffix);
    QString prefix = hasDateTokens(p.prefix) ? replaceDateTokens(p.prefix, today) : p.prefix;
    QString suffix = hasDateTokens(p.suffix) ? replaceDateTokens(p.suffix, today) : p.suffix;
    // With date tokens the template's digits give only the width, so 0057 starts at 0001. Without
    // them the template's own counter is the first candidate, passed over only if it is taken.
    QString counter = tokens ? QStringLiteral("1").rightJustified(p.counter.size(), QLatin1Char('0')) : p.counter;
    if (highest)
        counter = resume(counter, prefix, suffix, highest);
    for (;;) {
        QString candidate = prefix + counter + suffix;
        // This also bounds the loop: the counter keeps growing, so it either meets a free number
        // or exceeds the width.
        if (candidate.size() > width)
            return {{}, QStringLiteral("Document number overflowed: ") + candidate};
        if (!taken(candidate))
            return {candidate, {}};
        counter = nextCounter(counter);
    }
}

Drawn draw(Database& db, const QString& table, const QString& templ, const QDate& today) {
    const QString probe = QStringLiteral("SELECT 1 FROM %1 WHERE refno = ? LIMIT 1").arg(table);
    // Within the index's range of the width, the first from the top that has the suffix: numbers of
    // another period (a suffix "/24" beside "/25") are passed over in the index, never read from the table.
    const QString top = QStringLiteral("SELECT refno FROM %1 WHERE refno >= ? AND refno <= ? AND length(refno) = ? "
                                       "AND substr(refno, ?) = ? ORDER BY refno DESC LIMIT 1")
                            .arg(table);
    return next(
        templ, today, [&](const QString& c) { return !db.queryOne(probe, {c}).empty(); }, 20,
        [&](const QString& low, const QString& high, const QString& suffix) {
            // SQL substr counts from 1: for "INV0000/25" with suffix "/25" the start is 10 - 3 + 1
            // = 8.
            return db
                .queryOne(top, {low, high, qlonglong(low.size()), qlonglong(low.size() - suffix.size() + 1), suffix})
                .text(QStringLiteral("refno"));
        });
}

QString keepAfter(const QString& templ, const QString& number) {
    const QString t = templ.trimmed();
    QString n = number.trimmed();
    Parts p = split(t);
    if (!(hasDateTokens(p.prefix) || hasDateTokens(p.suffix)))
        return n;
    // The digits are found by the template's own prefix length, as filled tokens keep their
    // length: "yymm-0001" and "2503-0042" give "yymm-0042".
    QString digits = n.mid(p.prefix.size(), p.counter.size()).rightJustified(p.counter.size(), QLatin1Char('0'));
    return p.prefix + digits + p.suffix;
}

} // namespace orl::counternumbers
