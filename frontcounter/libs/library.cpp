/*
 * Formats numbers and dates and wraps memo text for the counter, in plain functions that keep no
 * state.
 */
#include "libs/library.h"

#include "base/dates.h"

#include <QStringList>

namespace orl::fc {

QString trimZero(Decimal n, int places) {
    QString s = n.toDisplay(places);
    // Zeros go just after a point, so 12.50 becomes 12.5 and 12.00 becomes 12, but 100 stays 100.
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    return s;
}

// The counter's form of the date has its month in capitals: 05-MAR-2024.
QString eDate(const QDate& d) {
    return dates::eDate(d).toUpper();
}

QString eDate2(const QDate& d) {
    if (!d.isValid())
        return {};
    return QStringLiteral("%1-%2-%3").arg(d.year()).arg(d.month()).arg(d.day());
}

// An empty paragraph counts as one blank line; a line past the end gives an empty string.
QString memoLine(const QString& text, int width, int n) {
    if (width <= 0 || n <= 0)
        return {};
    QStringList lines;
    for (const QString& para : text.split(QLatin1Char('\n'))) {
        QString rest = para;
        do {
            if (rest.size() <= width) {
                lines << rest;
                break;
            }
            // One character more than the width is searched, so a word that ends exactly at the
            // edge stays whole: "hello world" at width 5 cuts at 5.
            int cut = int(rest.left(width + 1).lastIndexOf(QLatin1Char(' ')));
            // Without a usable blank the word is split at the width, which also keeps the loop
            // moving.
            if (cut <= 0)
                cut = width;
            lines << rest.left(cut).trimmed();
            rest = rest.mid(cut).trimmed();
        } while (!rest.isEmpty());
    }
    return n <= lines.size() ? lines[n - 1] : QString();
}

bool isAn(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char(',') || c == QLatin1Char('.');
}

} // namespace orl::fc
