/*
 * Pins down how dates and times are typed, shown and stored, and which texts are refused. Typed
 * text gives an optional, so unreadable input differs from an empty box; stored text gives a plain
 * date or time that is invalid when it cannot be read. The language for times is a setting shared
 * by the process, so the test that changes it also puts it back.
 */
#include "base/dates.h"

#include <gtest/gtest.h>

using namespace orl;

TEST(Dates, TypedTextIsReadAsYearMonthDay) {
    EXPECT_EQ(*dates::parseTyped("2026.12.29"), QDate(2026, 12, 29));
    // A two-digit year counts from 2000, and month and day may lack their leading zero.
    EXPECT_EQ(*dates::parseTyped("26.1.5"), QDate(2026, 1, 5));
    EXPECT_EQ(*dates::parseTyped("2024-02-29"), QDate(2024, 2, 29));
    EXPECT_FALSE(dates::parseTyped("2026.02.30"));
    EXPECT_FALSE(dates::parseTyped("29/12/2026"));
    EXPECT_FALSE(dates::parseTyped("tomorrow"));
    // Empty text is accepted: the optional holds a value, and that value is an invalid date
    // meaning none was given. Text that cannot be read gives no value at all.
    EXPECT_FALSE(dates::parseTyped("")->isValid());
}

TEST(Dates, ShownAndStoredForms) {
    QDate d(2024, 3, 5);
    EXPECT_EQ(dates::toDisplay(d), "2024.03.05");
    EXPECT_EQ(dates::toStored(d), "2024-03-05");
    EXPECT_EQ(dates::fromStored("2024-03-05"), d);
    // No date is stored as empty text.
    EXPECT_EQ(dates::toStored(QDate()), "");
}

// Times in the user's language, and typed back in either; the signed-on user's language is the default.
TEST(Dates, TimesInTheUsersLanguage) {
    const QDate d(2024, 3, 5);
    struct Case {
        QTime at;
        const char* english;
        const char* chinese;
    };
    // The hours chosen are the ones a 12-hour clock gets wrong: midnight and noon both show as 12
    // and differ only in the marker, and 13 and 23 become 01 and 11.
    for (const Case& c : {Case{QTime(13, 5, 9), "2024.03.05 01:05:09 PM", "2024.03.05 下午 01:05:09"},
                          Case{QTime(0, 0, 1), "2024.03.05 12:00:01 AM", "2024.03.05 上午 12:00:01"},
                          Case{QTime(12, 0, 0), "2024.03.05 12:00:00 PM", "2024.03.05 下午 12:00:00"},
                          Case{QTime(23, 59, 59), "2024.03.05 11:59:59 PM", "2024.03.05 下午 11:59:59"}}) {
        const QDateTime t(d, c.at);
        EXPECT_EQ(dates::toDisplayTime(t, "E"), QString::fromUtf8(c.english));
        EXPECT_EQ(dates::toDisplayTime(t, "C"), QString::fromUtf8(c.chinese));
        // "S" shows the same text as "C".
        EXPECT_EQ(dates::toDisplayTime(t, "S"), QString::fromUtf8(c.chinese));
        EXPECT_EQ(dates::parseTypedTime(QString::fromUtf8(c.english)), t) << c.english;
        EXPECT_EQ(dates::parseTypedTime(QString::fromUtf8(c.chinese)), t) << c.chinese;
    }
    // Counts on Chinese still being the language in force when this test starts.
    EXPECT_EQ(dates::toDisplayTime(QDateTime(d, QTime(9, 30, 0))), "2024.03.05 上午 09:30:00");
    dates::showTimesIn("E");
    EXPECT_EQ(dates::toDisplayTime(QDateTime(d, QTime(9, 30, 0))), "2024.03.05 09:30:00 AM");
    // Puts the default back for tests that run later in the same process.
    dates::showTimesIn("C");

    EXPECT_EQ(dates::parseTypedTime("2024.03.05 13:05"), QDateTime(d, QTime(13, 5)));
    EXPECT_EQ(dates::parseTypedTime("2024.03.05"), QDateTime(d, QTime(0, 0)));
    // The marker may touch the time, and the seconds may be left out.
    EXPECT_EQ(dates::parseTypedTime("2024.03.05 下午01:05"), QDateTime(d, QTime(13, 5)));
    // With a marker the hour must lie in 1 to 12, so 13 and 00 are refused, and two markers at
    // once are refused too. Hour 25 and 30 February fail as they would without one.
    for (const char* bad : {"2024.03.05 下午 13:05:00", "2024.03.05 上午 00:30:00", "2024.03.05 下午 01:05:09 PM",
                            "2024.03.05 25:00", "2024.02.30 01:00:00 AM", "noon"})
        EXPECT_FALSE(dates::parseTypedTime(QString::fromUtf8(bad))) << bad;
}

TEST(Dates, EDateUsesEnglishMonths) {
    EXPECT_EQ(dates::eDate(QDate(2024, 3, 5)), "05-Mar-2024");
    EXPECT_EQ(dates::eDate(QDate(2026, 12, 31)), "31-Dec-2026");
    EXPECT_EQ(dates::eDate(QDate()), "");
}

// A date once stored as it is shown reads as that date.
TEST(Dates, TheShownFormReadsAsAStoredDate) {
    EXPECT_EQ(dates::fromStored("2027.01.03"), QDate(2027, 1, 3));
    EXPECT_FALSE(dates::fromStored("2027.13.03").isValid());
    // Stored text needs its full width, unlike typed text, where "26.1.5" is accepted.
    EXPECT_FALSE(dates::fromStored("2027.1.3").isValid());
}

// Stored dates and times are read by hand for speed; they mean what the general parser makes of them.
TEST(Dates, StoredFormsReadAsTheGeneralParserReadsThem) {
    for (const char* text : {"2026-12-29 10:30:05", "2024-02-29 00:00:00", "2026-02-30 10:00:00", "2026-12-29 25:00:00",
                             "2026-12-29 10:61:00", "2026-12-29", "", "2026/12/29 10:00:00", "2026-12-29T10:00:00",
                             "20x6-12-29 10:00:00", "2026-12-29 10:00:00 extra"}) {
        const QString s = QString::fromLatin1(text);
        const QDateTime general = QDateTime::fromString(s, "yyyy-MM-dd HH:mm:ss");
        // Validity is compared first, and values only where the general parser found one.
        EXPECT_EQ(dates::fromStoredTime(s).isValid(), general.isValid()) << text;
        if (general.isValid()) {
            EXPECT_EQ(dates::fromStoredTime(s), general) << text;
        }
        // The date is taken from the first ten characters whatever follows, so
        // "2026-12-29T10:00:00" still gives a date although its time is refused.
        EXPECT_EQ(dates::fromStored(s), QDate::fromString(s.left(10), "yyyy-MM-dd")) << text;
    }
}
