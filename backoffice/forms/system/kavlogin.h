#pragma once
// The sign-on form `kavlogin`: user code and password, "Y 確定" and "Q 離開". Modeless, beside the menu.

#include "ui/appform.h"

class QLineEdit;
class QPushButton;

namespace orl::office {

class KavLogin : public ui::AppForm {
    Q_OBJECT
public:
    explicit KavLogin(const ui::FormContext& ctx);
    QLineEdit* codeBox() const { return code_; }
    QLineEdit* passwordBox() const { return password_; }

signals:
    void signedOn();
    void leaveRequested();

protected:
    void activated() override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    bool readyToClose() override { return false; } // only its two buttons close it

private:
    void signOn();

    QLineEdit* code_;
    QLineEdit* password_;
    QPushButton* ok_;
    QPushButton* leave_;
};

} // namespace orl::office
