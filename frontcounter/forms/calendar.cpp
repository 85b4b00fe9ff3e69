/*
 * Draws one month on a fixed grid of touch buttons and keeps one selected date. Typing a year,
 * choosing a month or touching a month or year step goes through moved(), which redraws through
 * displayDays() and then calls both callbacks; a touch on a day calls only afterSelDay. oldYear_
 * and oldMonth_ hold the month on show: the steps count from them, and displayDays() uses them to
 * skip a needless redraw. The callbacks are optional, and showDate() changes the selection without
 * calling them.
 */
#include "forms/calendar.h"

#include "libs/counter.h"
#include "libs/touch.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orl::fc {

Calendar::Calendar(Counter& c, QWidget* parent)
    : QWidget(parent)
    , c_(c) {
    setObjectName(QStringLiteral("calendar"));
    auto* g = new QGridLayout(this);
    month_ = new QComboBox;
    month_->setObjectName(QStringLiteral("Cbomonth"));
    month_->addItems(
        {"一月", "二月", "三月", "四月", "五月", "六月", "七月", "八月", "九月", "十月", "十一月", "十二月"});
    month_->setAccessibleName(QStringLiteral("月"));
    year_ = new QLineEdit(QStringLiteral("0001"));
    year_->setObjectName(QStringLiteral("txtyear"));
    year_->setInputMask(QStringLiteral("9999"));
    year_->setAccessibleName(QStringLiteral("年"));
    day_ = new QLineEdit(QStringLiteral("01"));
    day_->setObjectName(QStringLiteral("txtday"));
    day_->setReadOnly(true);
    day_->setAccessibleName(QStringLiteral("日"));
    auto* top = new QHBoxLayout;
    top->addWidget(year_);
    top->addWidget(new QLabel(QStringLiteral("年")));
    top->addWidget(month_);
    top->addWidget(day_);
    top->addWidget(new QLabel(QStringLiteral("日")));
    g->addLayout(top, 0, 0, 1, 7);
    const char* heads[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    for (int i = 0; i < 7; ++i)
        g->addWidget(new QLabel(QLatin1String(heads[i])), 1, i, Qt::AlignCenter);
    for (int n = 1; n <= 37; ++n) {
        auto* b = new TouchButton;
        b->setObjectName(QStringLiteral("Calenderday%1").arg(n));
        connect(b, &QPushButton::clicked, this, [this, n] { touchDay(n); });
        // Rows 0 and 1 hold the fields and the weekday heads, so cell 1 lands in row 2, column 0
        // and cell 37 in row 7, column 1; row 8 is left for the step buttons.
        g->addWidget(b, 2 + (n - 1) / 7, (n - 1) % 7);
        cells_.push_back(b);
    }
    auto* nav = new QHBoxLayout;
    const std::pair<const char*, void (Calendar::*)()> steps[] = {{"上月", &Calendar::previousMonth},
                                                                  {"下月", &Calendar::nextMonth},
                                                                  {"上年", &Calendar::previousYear},
                                                                  {"下年", &Calendar::nextYear},
                                                                  {"今日", &Calendar::today}};
    int k = 1;
    for (const auto& [caption, step] : steps) {
        auto* b = new TouchButton(QString::fromUtf8(caption));
        b->setObjectName(QStringLiteral("Appcommandbutton%1").arg(k++));
        connect(b, &QPushButton::clicked, this, step);
        nav->addWidget(b);
    }
    g->addLayout(nav, 8, 0, 1, 7);
    // Neither signal fires when displayDays() writes the fields from code, so a redraw does not
    // come back into moved().
    connect(month_, &QComboBox::activated, this, [this](int index) { moved(year_->text().toInt(), index + 1); });
    connect(year_, &QLineEdit::editingFinished, this,
            [this] { moved(year_->text().toInt(), month_->currentIndex() + 1); });
    // No callback can be set yet, so a caller that needs the opening date reads selectDate().
    today();
}

void Calendar::displayDays(int year, int month) {
    // QDate has no year 0; a date in it would be invalid, with no days to draw.
    if (year == 0)
        year = 1;
    if (year == oldYear_ && month == oldMonth_)
        return;
    oldYear_ = year;
    oldMonth_ = month;
    year_->setText(QString::number(year).rightJustified(4, QLatin1Char('0')));
    month_->setCurrentIndex(month - 1);
    const QDate first(year, month, 1);
    const int w = first.dayOfWeek() % 7 + 1; // Sunday 1 .. Saturday 7
    const QDate now = c_.now().date();
    for (QPushButton* b : cells_) {
        b->setText({});
        b->setStyleSheet({});
    }
    for (int d = 1; d <= first.daysInMonth(); ++d) {
        // w is the cell of day 1, while cells_ counts from 0. A 31-day month that opens on a
        // Saturday has w = 7, so its last day takes index 7 + 31 - 2 = 36, the last of the 37
        // cells.
        QPushButton* b = cells_[w + d - 2];
        b->setText(QString::number(d));
        if (now == QDate(year, month, d))
            b->setStyleSheet(QStringLiteral("background: rgb(255,255,128);"));
    }
    selected_ = first;
    day_->setText(QStringLiteral("01"));
}

QString Calendar::cellCaption(int cell) const {
    return cells_[cell - 1]->text();
}

QString Calendar::dayText() const {
    return day_->text();
}

void Calendar::touchDay(int cell) {
    const QString t = cells_[cell - 1]->text().trimmed();
    // Cells before day 1 and after the month's end are blank and do nothing.
    if (t.isEmpty())
        return;
    const int y = year_->text().toInt(), m = month_->currentIndex() + 1, d = t.toInt();
    selected_ = QDate(y, m, d);
    day_->setText(QString::number(d).rightJustified(2, QLatin1Char('0')));
    if (afterSelDay)
        afterSelDay(y, m, d);
}

void Calendar::moved(int year, int month) {
    if (year == 0) {
        year = 1;
        year_->setText(QStringLiteral("0001"));
    }
    displayDays(year, month);
    if (afterChangeMonth)
        afterChangeMonth(year, month);
    if (afterSelDay)
        afterSelDay(year, month, 1);
}

// Stops at January of year 1, as nextMonth() stops at December of 9999, the largest year four
// digits hold; the callbacks are still called there.
void Calendar::previousMonth() {
    int y = oldYear_, m = oldMonth_;
    if (m > 1)
        --m;
    else if (y > 1)
        m = 12, --y;
    moved(y, m);
}

void Calendar::nextMonth() {
    int y = oldYear_, m = oldMonth_;
    if (m < 12)
        ++m;
    else if (y < 9999)
        m = 1, ++y;
    moved(y, m);
}

void Calendar::previousYear() {
    moved(std::max(1, oldYear_ - 1), oldMonth_);
}

void Calendar::nextYear() {
    moved(std::min(9999, oldYear_ + 1), oldMonth_);
}

void Calendar::showDate(const QDate& d) {
    displayDays(d.year(), d.month());
    // Set after displayDays(), which resets the selection to day 1 when the month changes.
    selected_ = d;
    day_->setText(QString::number(d.day()).rightJustified(2, QLatin1Char('0')));
}

void Calendar::today() {
    const QDate t = c_.now().date();
    displayDays(t.year(), t.month());
    selected_ = t;
    day_->setText(QString::number(t.day()).rightJustified(2, QLatin1Char('0')));
    if (afterChangeMonth)
        afterChangeMonth(t.year(), t.month());
    if (afterSelDay)
        afterSelDay(t.year(), t.month(), t.day());
}

} // namespace orl::fc
