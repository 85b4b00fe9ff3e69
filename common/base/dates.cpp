/*
 * Converts dates and times between the stored, shown and typed forms. Stored text goes through a
 * short path that reads ASCII digits at fixed places, and what that path does not recognise goes
 * to Qt's parser. Typed text is matched by patterns, and the time pattern hands its date part to
 * the date parser. The one piece of shared state is the language times are shown in, one value for
 * the whole process, which the one-argument time display reads.
 */
#include "base/dates.h"

#include <QRegularExpression>
#include <optional>

namespace orl::dates {
namespace {

// The number written by the ASCII digits s[from, from + n), or -1 when one of them is not a digit.
int digits(const QString& s, int from, int n) {
    // The caller has checked that s reaches from + n. "2026" builds up as 2, 20, 202, 2026; a sign
    // or a blank gives -1, where toInt would let it through.
    int v = 0;
    for (int i = from; i < from + n; ++i) {
        const char16_t c = s[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        v = v * 10 + (c - u'0');
    }
    return v;
}

// "YYYY-MM-DD" at the start of `s`, read by hand: lists and pickers read thousands of stored dates, and
// the general parser costs more than the rest of a row.
std::optional<QDate> storedDate(const QString& s) {
    // The length is tested first, so the two indexed reads stay inside the text. Text after the
    // tenth character is ignored, which lets a stored time use this for its date.
    if (s.size() < 10 || s[4] != u'-' || s[7] != u'-')
        return std::nullopt;
    const int y = digits(s, 0, 4), m = digits(s, 5, 2), d = digits(s, 8, 2);
    if (y < 0 || m < 0 || d < 0)
        return std::nullopt;
    // The digits may still name no real day: "2026-02-30" gives a present but invalid QDate, not
    // nullopt.
    return QDate(y, m, d);
}

} // namespace

QString toStored(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QDate fromStored(const QString& s) {
    if (s.isEmpty())
        return {};
    // Digits in the right places settle the matter here, even when the day does not exist; the
    // caller then gets an invalid date.
    if (auto d = storedDate(s))
        return *d;
    // Payment lines were once stored with the date as the box showed it, "2027.01.03".
    if (s.size() == 10 && s[4] == u'.' && s[7] == u'.') {
        const int y = digits(s, 0, 4), m = digits(s, 5, 2), d = digits(s, 8, 2);
        return y < 0 || m < 0 || d < 0 ? QDate() : QDate(y, m, d);
    }
    return QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd"));
}

QString toStoredTime(const QDateTime& t) {
    return t.isValid() ? t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
}

QDateTime fromStoredTime(const QString& s) {
    // The size test comes first because the indexed reads need all 19 characters.
    if (s.size() == 19 && s[10] == u' ' && s[13] == u':' && s[16] == u':') {
        const auto d = storedDate(s);
        const int h = digits(s, 11, 2), m = digits(s, 14, 2), sec = digits(s, 17, 2);
        const QTime t(h, m, sec);
        // A part that is not digits is -1 and an hour such as 25 makes t invalid; both fall
        // through to Qt's parser below.
        if (d && h >= 0 && m >= 0 && sec >= 0 && t.isValid())
            return QDateTime(*d, t);
    }
    return QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString toDisplay(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("yyyy.MM.dd")) : QString();
}

namespace {
QString& shownLanguage() {
    static QString lang = QStringLiteral("C");
    return lang;
}
} // namespace

void showTimesIn(const QString& lang) {
    // Blank text goes back to "C", so the stored language is never empty.
    shownLanguage() = lang.trimmed().isEmpty() ? QStringLiteral("C") : lang.trimmed();
}

QString timesLanguage() {
    return shownLanguage();
}

QString toDisplayTime(const QDateTime& t) {
    return toDisplayTime(t, shownLanguage());
}

QString toDisplayTime(const QDateTime& t, const QString& lang) {
    if (!t.isValid())
        return {};
    const int h = t.time().hour();
    // Hours 0 and 12 both show as 12: 00:30 gives "12:30:00" and 13:05 gives "01:05:00".
    const QString clock = QStringLiteral("%1:%2:%3")
                              .arg(h % 12 == 0 ? 12 : h % 12, 2, 10, QLatin1Char('0'))
                              .arg(t.time().minute(), 2, 10, QLatin1Char('0'))
                              .arg(t.time().second(), 2, 10, QLatin1Char('0'));
    const QString day = toDisplay(t.date()) + QLatin1Char(' ');
    // Any language other than "E" takes the Chinese form, with the half of the day before the
    // clock.
    if (lang == QLatin1String("E"))
        return day + clock + (h < 12 ? QStringLiteral(" AM") : QStringLiteral(" PM"));
    return day + (h < 12 ? QStringLiteral("上午 ") : QStringLiteral("下午 ")) + clock;
}

std::optional<QDateTime> parseTypedTime(const QString& text) {
    // Groups: 1 the date, 2 the Chinese half of the day, 3 hour, 4 minutes, 5 seconds, 6 the A or
    // P of the English half.
    static const QRegularExpression form(QStringLiteral(
        R"(^\s*(\S+)(?:\s+(?:(上午|下午)\s*)?(\d{1,2}):(\d{2})(?::(\d{2}))?(?:\s*([AaPp])\.?[Mm]\.?)?)?\s*$)"));
    const auto m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const auto day = parseTyped(m.captured(1));
    // parseTyped answers ".." with a present but null date, which is no moment in time, so both
    // cases are refused.
    if (!day || !day->isValid())
        return std::nullopt;
    if (m.captured(3).isEmpty())
        return QDateTime(*day, QTime(0, 0, 0));
    int h = m.captured(3).toInt();
    const int min = m.captured(4).toInt(), sec = m.captured(5).isEmpty() ? 0 : m.captured(5).toInt();
    const QString chinese = m.captured(2), english = m.captured(6).toUpper();
    if (!chinese.isEmpty() && !english.isEmpty())
        return std::nullopt;
    if (!chinese.isEmpty() || !english.isEmpty()) {
        // With a half of the day the hour must be 1 to 12, so "13:05 PM" is refused.
        if (h < 1 || h > 12)
            return std::nullopt;
        const bool afternoon = chinese == QStringLiteral("下午") || english == QLatin1String("P");
        // 12 counts as 0 before the half is added: 12 AM is 0, 12 PM is 12, 1 PM is 13.
        h = h % 12 + (afternoon ? 12 : 0);
    }
    const QTime t(h, min, sec);
    if (!t.isValid())
        return std::nullopt;
    return QDateTime(*day, t);
}

std::optional<QDate> parseTyped(const QString& text) {
    QString s = text.trimmed();
    // An empty entry is a present but null date, so callers can tell it from text that is not a
    // date.
    if (s.isEmpty() || s == QStringLiteral("..") || s == QStringLiteral("  .  .  "))
        return QDate();
    static const QRegularExpression re(QStringLiteral("^(\\d{2}|\\d{4})[./-](\\d{1,2})[./-](\\d{1,2})$"));
    auto m = re.match(s);
    if (!m.hasMatch())
        return std::nullopt;
    int y = m.captured(1).toInt();
    // Two digits land in this century: 26 is 2026 and 99 is 2099.
    if (m.captured(1).size() == 2)
        y += 2000;
    QDate d(y, m.captured(2).toInt(), m.captured(3).toInt());
    if (!d.isValid())
        return std::nullopt;
    return d;
}

QString eDate(const QDate& d) {
    // Fixed names keep the locale out of it. The validity test below must come before the table is
    // read, as an invalid date has month 0.
    static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    if (!d.isValid())
        return {};
    return QStringLiteral("%1-%2-%3")
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(QLatin1String(months[d.month() - 1]))
        .arg(d.year(), 4, 10, QLatin1Char('0'));
}

} // namespace orl::dates
