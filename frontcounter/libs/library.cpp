#include "libs/library.h"

#include <QStringList>

namespace orl::fc {

QString trimZero(Decimal n, int places) {
    QString s = n.toDisplay(places);
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    return s;
}

QString eDate(const QDate& d) {
    static const char* months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    if (!d.isValid())
        return {};
    return QStringLiteral("%1-%2-%3")
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(QLatin1String(months[d.month() - 1]))
        .arg(d.year(), 4, 10, QLatin1Char('0'));
}

QString eDate2(const QDate& d) {
    if (!d.isValid())
        return {};
    return QStringLiteral("%1-%2-%3").arg(d.year()).arg(d.month()).arg(d.day());
}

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
            int cut = int(rest.left(width + 1).lastIndexOf(QLatin1Char(' ')));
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
