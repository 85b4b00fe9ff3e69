/*
 * Turns touches on a keypad and a calendar into one QDateTime. The three read-only boxes are
 * themselves the state: buttons write text into them, and confirm() reads that text back together
 * with the calendar's date. Digits go to the hour or the minute box according to `hours_`, which
 * enterHours() switches. The form closes with 1 and a result, or with 0 and an invalid one.
 */
#include "forms/timepicker.h"

#include "forms/calendar.h"
#include "libs/counter.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace orl::fc {
namespace {

// Read-only and without focus, so a keyboard cannot bring in text that skipped the range check in
// press().
QLineEdit* box(const QString& name, const QString& accessible) {
    auto* e = new QLineEdit;
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setAlignment(Qt::AlignCenter);
    e->setMinimumSize(72, 48);
    e->setProperty("role", "entry");
    e->setAccessibleName(accessible);
    return e;
}

// Both captions and data: confirm() compares the box's text with Afternoon, so buttons,
// constructor and confirm() must share these constants.
const QString Morning = QStringLiteral("上午"), Afternoon = QStringLiteral("下午");

} // namespace

TimePicker::TimePicker(Counter& c, std::optional<QDateTime> at, QWidget* parent)
    : CounterForm(c, QStringLiteral("SELECT_CUSTOMER"), parent, false) {
    setObjectName(QStringLiteral("keytime"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(20, 18, 20, 18);
    h->setSpacing(16);
    calendar_ = new Calendar(c, this);
    h->addWidget(calendar_, 3);

    auto* right = new QVBoxLayout;
    auto* time = new QHBoxLayout;
    hour_ = box(QStringLiteral("txthour"), QStringLiteral("小時"));
    minute_ = box(QStringLiteral("txtminute"), QStringLiteral("分鐘"));
    half_ = box(QStringLiteral("txtampm"), QStringLiteral("上午/下午"));
    time->addWidget(hour_);
    time->addWidget(new QLabel(QStringLiteral(":")));
    time->addWidget(minute_);
    time->addWidget(half_);
    right->addLayout(time);
    auto button = [this](const QString& caption, const QString& name, std::function<void()> f) {
        auto* b = new TouchButton(caption);
        b->setObjectName(name);
        connect(b, &QPushButton::clicked, this, std::move(f));
        return b;
    };
    auto* halves = new QHBoxLayout;
    halves->addWidget(button(Morning, QStringLiteral("cmdam"), [this] { half_->setText(Morning); }));
    halves->addWidget(button(Afternoon, QStringLiteral("cmdpm"), [this] { half_->setText(Afternoon); }));
    right->addLayout(halves);
    auto* target = new QHBoxLayout;
    hoursButton_ = button(QStringLiteral("輸入小時"), QStringLiteral("cmdhour"), [this] { enterHours(true); });
    minutesButton_ = button(QStringLiteral("輸入分鐘"), QStringLiteral("cmdminute"), [this] { enterHours(false); });
    target->addWidget(hoursButton_);
    target->addWidget(minutesButton_);
    right->addLayout(target);
    auto* keys = new QGridLayout;
    const QStringList digits{"7", "8", "9", "4", "5", "6", "1", "2", "3", "0"};
    for (int i = 0; i < digits.size(); ++i) {
        // The digit is captured by value, as `digits` and `i` are gone by the time of a click.
        auto* b = button(digits[i], QStringLiteral("cmd") + digits[i], [this, k = digits[i]] { press(k); });
        b->setMinimumSize(64, 54);
        keys->addWidget(b, i / 3, i % 3);
    }
    keys->addWidget(
        button(QStringLiteral("清除"), QStringLiteral("cmdclear"), [this] { press(QStringLiteral("清除")); }), 3, 1, 1,
        2);
    right->addLayout(keys);
    auto* ends = new QHBoxLayout;
    auto* ok = button(QStringLiteral("確定"), QStringLiteral("cmdok"), [this] { confirm(); });
    ok->setProperty("primary", true);
    ends->addWidget(ok);
    ends->addWidget(button(QStringLiteral("取消"), QStringLiteral("cmdcancel"), [this] {
        result_ = QDateTime();
        done(0);
    }));
    right->addLayout(ends);
    right->addStretch();
    h->addLayout(right, 2);

    // Twelve-hour text: 0 to 11 as themselves in the morning, 12 as 12 and 13 to 23 as 1 to 11 after noon.
    const QDateTime from = at && at->isValid() ? *at : c.now();
    const int hour = from.time().hour();
    hour_->setText(QString::number(hour > 12 ? hour - 12 : hour));
    half_->setText(hour >= 12 ? Afternoon : Morning);
    // Without a valid `at` the minute box stays empty, which confirm() reads as 0. There is no
    // leading zero, so 15:05 opens as "3", "5" and 下午.
    if (at && at->isValid())
        minute_->setText(QString::number(from.time().minute()));
    calendar_->showDate(from.date());
    enterHours(true);
    new IdleTimer(c, this, true);
}

// Also called by the constructor, to mark the first button. The comparison is true for the hour
// button when `hours` is true and for the minute button when it is false; repolish() follows
// because a style sheet does not react to a changed property by itself.
void TimePicker::enterHours(bool hours) {
    hours_ = hours;
    for (QPushButton* b : {hoursButton_, minutesButton_}) {
        b->setProperty("chosen", (b == hoursButton_) == hours);
        repolish(b);
    }
}

void TimePicker::press(const QString& key) {
    QLineEdit* target = hours_ ? hour_ : minute_;
    if (key == QStringLiteral("清除")) {
        target->clear();
        return;
    }
    // A digit is taken only while the text stays a valid hour (1 to 12) or minute (0 to 59).
    const QString t = target->text().trimmed() + key;
    // A refused digit leaves the text alone: "1" then "3" would be 13, so "1" stays. An hour box
    // showing "12" therefore takes no digit until it is cleared.
    const int v = t.toInt();
    if (hours_ ? (v >= 1 && v <= 12) : (v >= 0 && v <= 59))
        target->setText(t);
}

void TimePicker::confirm() {
    const int hour = hour_->text().trimmed().toInt(), minute = minute_->text().trimmed().toInt();
    // Hour 12 counts as 0 within its half: 12:05 上午 gives 300 seconds (00:05), 12:30 下午 gives
    // 43200 + 1800 (12:30). An empty box counts as 0. The largest sum, 11:59 下午, is 86340, still
    // below a full day.
    int secs = (half_->text() == Afternoon ? 12 * 3600 : 0) + (hour == 12 ? 0 : hour * 3600) + minute * 60;
    result_ = QDateTime(calendar_->selectDate(), QTime(0, 0)).addSecs(secs);
    done(1);
}

} // namespace orl::fc
