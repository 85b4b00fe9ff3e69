#pragma once
// The date-time picker `keytime`: a date on the month calendar and a time of day on a twelve-hour keypad.

#include "libs/touch.h"

#include <QDateTime>
#include <optional>

class QLineEdit;

namespace orl::fc {

class Calendar;

class TimePicker : public CounterForm {
    Q_OBJECT
public:
    // Starts from `at`, or from now without minutes when there is none.
    TimePicker(Counter& c, std::optional<QDateTime> at, QWidget* parent = nullptr);
    // The date and time chosen, seconds 0; invalid when the cashier cancelled.
    QDateTime result() const { return result_; }
    Calendar* calendar() const { return calendar_; }
    QLineEdit* hourBox() const { return hour_; }
    QLineEdit* minuteBox() const { return minute_; }
    QLineEdit* halfDayBox() const { return half_; }
    void press(const QString& key);
    void enterHours(bool hours);
    void confirm();

private:
    Calendar* calendar_;
    QLineEdit *hour_, *minute_, *half_;
    QPushButton *hoursButton_, *minutesButton_;
    bool hours_ = true;
    QDateTime result_;
};

} // namespace orl::fc
