#pragma once
// The month calendar (`calendar`) of 37 day cells, Sunday first, with month and year steps and today;
// the date-time picker places it.

#include <QDate>
#include <QWidget>
#include <functional>
#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace orl::fc {

struct Counter;

class Calendar : public QWidget {
    Q_OBJECT
public:
    Calendar(Counter& c, QWidget* parent = nullptr);

    void displayDays(int year, int month);
    void touchDay(int cell); // 1..37
    void previousMonth();
    void nextMonth();
    void previousYear();
    void nextYear();
    void today();
    // Shows the month of `d` with `d` selected.
    void showDate(const QDate& d);

    QDate selectDate() const { return selected_; }
    QString cellCaption(int cell) const; // 1..37
    QString dayText() const;
    std::function<void(int year, int month, int day)> afterSelDay;
    std::function<void(int year, int month)> afterChangeMonth;

private:
    void moved(int year, int month);
    Counter& c_;
    int oldYear_ = 0, oldMonth_ = 0;
    QDate selected_;
    std::vector<QPushButton*> cells_;
    QComboBox* month_;
    QLineEdit* year_;
    QLineEdit* day_;
};

} // namespace orl::fc
