/*
 * Drives the remark and time pickers by touching their buttons, then checks the text boxes and the
 * final result. Each test builds its own till, whose counter is passed to the dialogs it opens. A
 * picker is set up from the passed value, shown, touched, and read after 確定 or 取消. The touches
 * build on one another, so the order of the steps matters.
 */
#include "frontcounter/forms/calendar.h"
#include "frontcounter/forms/remarkpicker.h"
#include "frontcounter/forms/timepicker.h"
#include "till.h"

#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace orl;

TEST(RemarkPicker, PagesOf28AndTapsJoinedByCommas) {
    test::Till t;
    // orderno runs against the number in the name: 備註30 gets 1 and 備註1 gets 30. Page 1 therefore
    // holds 備註30 down to 備註3, and page 2 the last two.
    for (int i = 1; i <= 30; ++i)
        t.db().exec("INSERT INTO setremark (name, orderno) VALUES (?, ?)", {QString("備註%1").arg(i), 31 - i});
    fc::RemarkPicker p(t.counter(), "");
    p.show();
    EXPECT_EQ(p.preset(0)->text(), "備註30"); // by display order
    EXPECT_EQ(p.preset(27)->text(), "備註3");
    test::touch(&p, "下頁");
    EXPECT_EQ(p.preset(0)->text(), "備註2");
    EXPECT_EQ(p.preset(1)->text(), "備註1");
    EXPECT_EQ(p.preset(2)->text(), "");
    test::touch(&p, "下頁"); // the last page again
    EXPECT_EQ(p.currentPage(), 2);
    EXPECT_EQ(p.preset(0)->text(), "備註2");
    test::touch(&p, "上頁");
    test::touch(&p, "上頁");
    EXPECT_EQ(p.currentPage(), 1);

    test::touch(&p, "確定");
    EXPECT_EQ(p.messageLine()->text(), "請輸入備註");
    EXPECT_TRUE(p.isVisible());
    p.tap(0);
    EXPECT_TRUE(p.messageLine()->text().isEmpty());
    p.tap(1);
    EXPECT_EQ(p.remarkBox()->text(), "備註30, 備註29");
    // An earlier tap does not count once the box is emptied: 確定 goes by the text in the box.
    p.remarkBox()->clear();
    test::touch(&p, "確定");
    EXPECT_TRUE(p.isVisible());
    p.remarkBox()->setText("  少甜 ");
    test::touch(&p, "確定");
    EXPECT_TRUE(p.confirmed());
    EXPECT_EQ(p.remark(), "少甜");

    fc::RemarkPicker passed(t.counter(), "走冰");
    passed.show();
    passed.tap(0);
    EXPECT_EQ(passed.remarkBox()->text(), "走冰, 備註30");
    test::touch(&passed, "取消");
    EXPECT_FALSE(passed.confirmed());
    // Cancelling also drops the remark that was passed in, so an empty remark() alone does not
    // mean that 走冰 was removed.
    EXPECT_EQ(passed.remark(), "");

    t.db().exec("DELETE FROM setremark");
    fc::RemarkPicker empty(t.counter(), "");
    empty.show();
    test::touch(&empty, "下頁");
    EXPECT_EQ(empty.preset(0)->text(), "");
    empty.tap(0); // a blank button does nothing
    EXPECT_EQ(empty.remarkBox()->text(), "");
}

TEST(TimePicker, TwelveHourKeysAndTheResult) {
    test::Till t;
    // This must be the date of the fixture's clock, as the picker opened without a time is
    // expected to return it.
    const QDate day(2026, 12, 29);
    struct Case {
        QTime passed;
        const char *hour, *half, *minute;
    } cases[] = {
        {QTime(12, 30), "12", "下午", "30"}, {QTime(0, 5), "0", "上午", "5"}, {QTime(18, 45), "6", "下午", "45"}};
    // Opening and confirming must give back the same time: 18:45 shows as 6 下午 and returns as
    // 18:45.
    for (const Case& c : cases) {
        fc::TimePicker p(t.counter(), QDateTime(day, c.passed));
        p.show();
        EXPECT_EQ(p.hourBox()->text(), c.hour);
        EXPECT_EQ(p.halfDayBox()->text(), c.half);
        EXPECT_EQ(p.minuteBox()->text(), c.minute);
        test::touch(&p, "確定");
        EXPECT_EQ(p.result(), QDateTime(day, c.passed)) << c.hour;
    }

    // Opened without a time at 10:30 (the fixture's clock): the hour, no minutes; confirming gives 10:00.
    fc::TimePicker now(t.counter(), std::nullopt);
    now.show();
    EXPECT_EQ(now.hourBox()->text(), "10");
    EXPECT_EQ(now.minuteBox()->text(), "");
    test::touch(&now, "確定");
    EXPECT_EQ(now.result(), QDateTime(day, QTime(10, 0)));

    fc::TimePicker p(t.counter(), QDateTime(day, QTime(9, 0)));
    p.show(); // the digit keys by name: the calendar has buttons "1" to "31" too
    test::touch(&p, "清除");
    test::touch(&p, "cmd0"); // no hour starts with 0
    EXPECT_EQ(p.hourBox()->text(), "");
    test::touch(&p, "cmd1");
    test::touch(&p, "cmd3"); // 13 is no hour on this keypad
    EXPECT_EQ(p.hourBox()->text(), "1");
    test::touch(&p, "cmd2");
    // The box already holds 12, and a further 1 would make 121, so the key is ignored.
    test::touch(&p, "cmd1");
    EXPECT_EQ(p.hourBox()->text(), "12");
    test::touch(&p, "上午"); // 12 in the morning is midnight
    test::touch(&p, "輸入分鐘");
    EXPECT_EQ(p.minuteBox()->text(), "0");
    // From here 清除 and the digits act on the minutes; the hour stays 12.
    test::touch(&p, "清除");
    test::touch(&p, "cmd6");
    test::touch(&p, "cmd0"); // 60 is no minute
    EXPECT_EQ(p.minuteBox()->text(), "6");
    p.calendar()->nextMonth(); // a month shown without a day touched: its 1st
    test::touch(&p, "確定");
    EXPECT_EQ(p.result(), QDateTime(QDate(2027, 1, 1), QTime(0, 6)));

    fc::TimePicker cancelled(t.counter(), QDateTime(day, QTime(9, 0)));
    cancelled.show();
    test::touch(&cancelled, "取消");
    // An invalid result marks the cancel, although 9:00 was passed in.
    EXPECT_FALSE(cancelled.result().isValid());
}
