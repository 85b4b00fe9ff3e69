#pragma once
// Dates and times as the system shows, types and stores them.
// Shown and typed: yyyy.mm.dd (a two-digit year reads as 20yy), 12-hour time with seconds, its half of the day
// in the user's language: "01:05:09 PM" in English, "下午 01:05:09" in Chinese.
// Stored: YYYY-MM-DD and YYYY-MM-DD HH:MM:SS (local); an empty date is "".

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace orl::dates {

QString toStored(const QDate& d);         // "" for a null date
QDate fromStored(const QString& s);       // null for "" or bad text; the shown form is read too
QString toStoredTime(const QDateTime& t); // "2026-12-29 13:05:09"
QDateTime fromStoredTime(const QString& s);

QString toDisplay(const QDate& d); // "2026.12.29", "" for a null date
// The language times are shown in, "C", "S" or "E": the signed-on user's ("C" until someone signs on).
void showTimesIn(const QString& lang);
QString timesLanguage();
QString toDisplayTime(const QDateTime& t); // "2026.12.29 下午 01:05:09" in Chinese, "2026.12.29 01:05:09 PM" in English
QString toDisplayTime(const QDateTime& t, const QString& lang);
// "2026.12.30 下午 01:05:09", "2026.12.30 01:05:09 PM", "2026.12.30 13:05", "2026.12.30" (midnight): the date and
// time typed, whichever language the half of the day is in; nothing when the text is not one.
std::optional<QDateTime> parseTypedTime(const QString& text);
// Typed text: "" gives an empty date; "2026.12.29", "26.12.29", "2026-12-29", "2026/12/29" are read.
// Returns nothing when the text is not a date.
std::optional<QDate> parseTyped(const QString& text);

// "05-Mar-2024" whatever the locale; "" for an empty date.
QString eDate(const QDate& d);

} // namespace orl::dates
