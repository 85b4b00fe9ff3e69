#pragma once
// The sign-on screen `kavlogin` and the lock screen `relogin`: a password typed on an on-screen keypad
// of A–Z and 0–9 identifies the cashier alone. Both bear the form name KAVLOGIN.

#include "libs/touch.h"

class QLineEdit;
class QLabel;

namespace orl::fc {

class SignOn : public CounterForm {
    Q_OBJECT
public:
    enum Kind { Login, Relogin };
    SignOn(Counter& c, Kind kind, QWidget* parent = nullptr);
    // "INVOICE" after a sign-on, "EXIT" when the cashier left; "" on the lock screen.
    QString action() const { return action_; }
    QLineEdit* passwordBox() const { return box_; }
    void identify();

protected:
    void showEvent(QShowEvent* e) override;

private:
    Kind kind_;
    QLineEdit* box_;
    QLabel* clock_ = nullptr;
    QString action_;
};

// Opens the lock screen over every screen of the program, unless one shows already.
void lockCounter(Counter& c, QWidget* over);

} // namespace orl::fc
