#include "base/dates.h"

#include <QRegularExpression>

namespace orl::dates {

QString toStored(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QDate fromStored(const QString& s) {
    if (s.isEmpty())
        return {};
    return QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd"));
}

QString toStoredTime(const QDateTime& t) {
    return t.isValid() ? t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
}

QDateTime fromStoredTime(const QString& s) {
    return QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString toDisplay(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("yyyy.MM.dd")) : QString();
}

QString toDisplayTime(const QDateTime& t) {
    if (!t.isValid())
        return {};
    int h = t.time().hour();
    int h12 = h % 12 == 0 ? 12 : h % 12;
    return toDisplay(t.date()) + QLatin1Char(' ') +
           QStringLiteral("%1:%2:%3 %4")
               .arg(h12, 2, 10, QLatin1Char('0'))
               .arg(t.time().minute(), 2, 10, QLatin1Char('0'))
               .arg(t.time().second(), 2, 10, QLatin1Char('0'))
               .arg(h < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

std::optional<QDate> parseTyped(const QString& text) {
    QString s = text.trimmed();
    if (s.isEmpty() || s == QStringLiteral("..") || s == QStringLiteral("  .  .  "))
        return QDate();
    static const QRegularExpression re(QStringLiteral("^(\\d{2}|\\d{4})[./-](\\d{1,2})[./-](\\d{1,2})$"));
    auto m = re.match(s);
    if (!m.hasMatch())
        return std::nullopt;
    int y = m.captured(1).toInt();
    if (m.captured(1).size() == 2)
        y += 2000;
    QDate d(y, m.captured(2).toInt(), m.captured(3).toInt());
    if (!d.isValid())
        return std::nullopt;
    return d;
}

QString eDate(const QDate& d) {
    static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    if (!d.isValid())
        return {};
    return QStringLiteral("%1-%2-%3")
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(QLatin1String(months[d.month() - 1]))
        .arg(d.year(), 4, 10, QLatin1Char('0'));
}

} // namespace orl::dates
