#include "forms/system/kavlogin.h"

#include "rules/shop.h"
#include "rules/users.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orl::office {

KavLogin::KavLogin(const ui::FormContext& ctx)
    : AppForm(ctx, {QStringLiteral("KAVLOGIN"), QStringLiteral("系統登入"), false}) {
    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    form->setHorizontalSpacing(10);
    form->setVerticalSpacing(10);
    code_ = new QLineEdit(body());
    code_->setObjectName(QStringLiteral("txtuser"));
    code_->setMaxLength(12);
    code_->setAccessibleName(QStringLiteral("使用者"));
    password_ = new QLineEdit(body());
    password_->setObjectName(QStringLiteral("txtpass"));
    password_->setMaxLength(12);
    password_->setEchoMode(QLineEdit::Password);
    password_->setAccessibleName(QStringLiteral("密碼"));
    auto* userLabel = new QLabel(QStringLiteral("使用者"), body());
    userLabel->setObjectName(QStringLiteral("lbluser"));
    auto* passLabel = new QLabel(QStringLiteral("密碼"), body());
    passLabel->setObjectName(QStringLiteral("lblpass"));
    form->addRow(userLabel, code_);
    form->addRow(passLabel, password_);
    code_->setMinimumWidth(220);
    bodyLayout()->addLayout(form);

    ok_ = new QPushButton(QStringLiteral("Y 確定"), body());
    ok_->setObjectName(QStringLiteral("cmdok"));
    ok_->setProperty("primary", true);
    ok_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Y));
    ok_->setDefault(true);
    leave_ = new QPushButton(QStringLiteral("Q 離開"), body());
    leave_->setObjectName(QStringLiteral("cmdquit"));
    leave_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Q));
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(ok_);
    row->addWidget(leave_);
    bodyLayout()->addLayout(row);
    closeButton()->hide();
    password_->installEventFilter(this);

    connect(ok_, &QPushButton::clicked, this, &KavLogin::signOn);
    connect(leave_, &QPushButton::clicked, this, [this] {
        station().quitAtOnce = true;
        emit leaveRequested();
    });
    setMinimumWidth(380);
}

void KavLogin::activated() {
    // The head office is the shop a back-office user works for.
    station().shop = shop::rowOf(station().db, QStringLiteral("MAIN")).text("shop");
}

bool KavLogin::eventFilter(QObject* watched, QEvent* e) {
    // Enter in the password box signs on; elsewhere it moves on as in every screen.
    if (watched == password_ && e->type() == QEvent::KeyPress) {
        int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            signOn();
            return true;
        }
    }
    return AppForm::eventFilter(watched, e);
}

void KavLogin::signOn() {
    users::SignOn result = users::SignOn::Incorrect;
    if (!guard([&] { result = users::signOn(station(), code_->text(), password_->text(), formName()); }))
        return;
    switch (result) {
    case users::SignOn::Incorrect:
        errMsg(QStringLiteral("errmsg.password_incorrect"));
        password_->selectAll();
        password_->setFocus();
        return;
    case users::SignOn::ShopRefused:
        errMsg(QStringLiteral("errmsg.shop_error"));
        return;
    case users::SignOn::Ok:
        emit signedOn();
        done(QDialog::Accepted);
        return;
    }
}

} // namespace orl::office
