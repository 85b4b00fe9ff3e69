/*
 * Builds WHERE fragments that test with instr() whether typed words occur in a row's fields. The
 * caller splits the text with words(), then puts a condition's where and params into its statement
 * together, as each mark takes the next parameter. No words give an empty where.
 */
#include "store/search.h"

#include "store/sqlite_only.h"

#include <QRegularExpression>

namespace orl::search {

QStringList words(const QString& typed) {
    return typed.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

static Condition each(const QString& haystack, const QStringList& words) {
    Condition c;
    QStringList parts;
    for (const QString& w : words) {
        parts << sqlite_only::containsText(haystack);
        c.params << w;
    }
    c.where = parts.join(QStringLiteral(" AND "));
    return c;
}

Condition inJoined(const QStringList& columns, const QStringList& words) {
    QStringList trimmed;
    for (const QString& c : columns)
        trimmed << QStringLiteral("trim(%1)").arg(c);
    // A word may span two fields: AB and CD are found by BC.
    return each(QLatin1Char('(') + trimmed.join(QStringLiteral(" || ")) + QLatin1Char(')'), words);
}

Condition inPadded(const QString& key, int width, const QString& name, const QStringList& words) {
    // Key A12 at width 6 before Cola gives A12, three blanks, Cola; a longer key is cut to the
    // width.
    const QString hay = QStringLiteral("(substr(%1 || '%2', 1, %3) || %4)")
                            .arg(key, QString(width, QLatin1Char(' ')))
                            .arg(width)
                            .arg(name);
    return each(hay, words);
}

Condition inAnyIgnoringCase(const QStringList& columns, const QString& word) {
    Condition c;
    if (word.isEmpty())
        return c;
    QStringList parts;
    for (const QString& col : columns) {
        parts << sqlite_only::containsText(QStringLiteral("lower(%1)").arg(col));
        c.params << word.toLower();
    }
    // The brackets hold the ORs together when the caller adds conditions with AND.
    c.where = QLatin1Char('(') + parts.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    return c;
}

} // namespace orl::search
