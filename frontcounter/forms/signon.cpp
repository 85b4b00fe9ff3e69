/*
 * Identifies a user by password alone and serves both as the sign-on and as the lock screen,
 * chosen by kind_. The on-screen keys and the real keyboard fill the same box, and identify checks
 * it against the database. A sign-on fills the station with user, language, skin and rights and
 * leaves the next step in action_, while an unlock stops after the user's own fields. lockCounter
 * runs the lock screen as a dialog and marks the counter as locked for as long as it is open.
 */
#include "forms/signon.h"

#include "base/dates.h"
#include "libs/capslock.h"
#include "libs/counter.h"
#include "libs/messages.h"
#include "rules/counter_users.h"
#include "rules/log.h"
#include "rules/users.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace orl::fc {

SignOn::SignOn(Counter& c, Kind kind, QWidget* parent)
    // Nobody is signed on yet at the sign-on, which shows its captions as they stand; the lock screen
    // speaks the language of the user who signed on.
    : CounterForm(c, QStringLiteral("KAVLOGIN"), parent, kind == Relogin)
    , kind_(kind) {
    setObjectName(kind == Login ? QStringLiteral("kavlogin") : QStringLiteral("relogin"));
    if (kind == Relogin)
        setWindowFlag(Qt::WindowStaysOnTopHint);
    setFullScreen(true); // covers every other screen of the program
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("signPanel"));
    panel->setMaximumWidth(760);
    auto* v = new QVBoxLayout(panel);
    v->setContentsMargins(32, 28, 32, 28);
    v->setSpacing(14);
    auto* heading = new QLabel(QStringLiteral("Orlenta管理系統"));
    heading->setObjectName(QStringLiteral("Label1"));
    heading->setProperty("role", "heading");
    heading->setAlignment(Qt::AlignCenter);
    v->addWidget(heading);
    if (kind == Login) {
        auto* version = new QLabel(QStringLiteral("1307224"));
        version->setObjectName(QStringLiteral("lblversion"));
        version->setAlignment(Qt::AlignCenter);
        version->setProperty("role", "faint");
        v->addWidget(version);
    } else {
        // clock_ exists on the lock screen only, which is why showEvent tests it before use.
        clock_ = new QLabel;
        clock_->setObjectName(QStringLiteral("lbldatetime"));
        clock_->setAlignment(Qt::AlignCenter);
        v->addWidget(clock_);
        auto* t = new QTimer(this);
        connect(t, &QTimer::timeout, this, [this] { clock_->setText(dateTimeText(counter().now())); });
        t->start(1000);
    }
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("使用者密碼"));
    label->setObjectName(QStringLiteral("Label2"));
    box_ = new QLineEdit;
    box_->setObjectName(QStringLiteral("txtpass"));
    box_->setEchoMode(QLineEdit::Password);
    box_->setAccessibleName(QStringLiteral("使用者密碼"));
    box_->setMinimumHeight(44);
    label->setBuddy(box_);
    row->addWidget(label);
    row->addWidget(box_, 1);
    v->addLayout(row);

    auto* keys = new QGridLayout;
    keys->setSpacing(6);
    const QString letters = QStringLiteral("1234567890QWERTYUIOPASDFGHJKLZXCVBNM");
    int i = 0;
    // i counts cells in rows of ten and moves on by the span: cell 23 is row 2, column 3.
    auto place = [&](QWidget* w, int span = 1) {
        keys->addWidget(w, i / 10, i % 10, 1, span);
        i += span;
    };
    for (QChar ch : letters) {
        // The digits and the first letter row fill cells 0 to 19, and A to L fill 20 to 28. The
        // blank at 29 then makes Z start a new row at cell 30.
        if (i == 29 || i == 39) // the rows of the keyboard end with a blank key
            place(new TouchButton);
        auto* b = new TouchButton(QString(ch));
        // The key's character is captured by value, because the loop variable is gone when the key
        // is pressed.
        connect(b, &QPushButton::clicked, this, [this, ch] { box_->setText(box_->text().trimmed() + ch); });
        place(b);
    }
    // M lands in cell 36, so this fills cells 37 to 39 and completes the row.
    while (i % 10 != 0 && i < 48)
        place(new TouchButton);
    auto* clear = new TouchButton(QStringLiteral("清除輸入"));
    clear->setObjectName(QStringLiteral("cmdclear"));
    connect(clear, &QPushButton::clicked, box_, &QLineEdit::clear);
    auto* ok = new TouchButton(kind == Login ? QStringLiteral("登入") : QStringLiteral("解除鎖定"));
    ok->setObjectName(kind == Login ? QStringLiteral("cmdlogin") : QStringLiteral("cmdunlock"));
    ok->setProperty("primary", true);
    auto* leave = new TouchButton(kind == Login ? QStringLiteral("離開系統") : QStringLiteral("前台收藏"));
    leave->setObjectName(kind == Login ? QStringLiteral("cmdexit") : QStringLiteral("cmdminimize"));
    // The last row starts at cell 40, and spans of 4, 3 and 3 fill its ten columns.
    i = 40;
    place(clear, 4);
    place(ok, 3);
    place(leave, 3);
    v->addLayout(keys);
    connect(ok, &QPushButton::clicked, this, [this] { guard(counter(), this, [this] { identify(); }); });
    connect(box_, &QLineEdit::returnPressed, this, [this] { guard(counter(), this, [this] { identify(); }); });
    connect(leave, &QPushButton::clicked, this, [this] {
        if (kind_ == Login) {
            action_ = QStringLiteral("EXIT");
            done(0);
        } else if (counter().mainWindow) {
            // This branch does not call done, so the counter stays locked while its windows are
            // minimised.
            counter().mainWindow->showMinimized();
            showMinimized();
        }
    });
    outer->addStretch();
    auto* centre = new QHBoxLayout;
    centre->addStretch();
    centre->addWidget(panel);
    centre->addStretch();
    outer->addLayout(centre);
    outer->addStretch();
}

void SignOn::showEvent(QShowEvent* e) {
    CounterForm::showEvent(e);
    // Passwords are case-sensitive to the keyboard state, so Caps Lock is switched off before
    // typing starts. The time left from an earlier showing is wiped below, and the timer writes
    // the current one within a second.
    capsLockOff();
    box_->setFocus();
    if (clock_)
        clock_->clear();
}

void SignOn::identify() {
    Counter& c = counter();
    auto who = counterusers::identify(c.db(), box_->text());
    // A wrong password and a user without rights to the counter get different messages, but both
    // empty the box and keep the screen open.
    if (who.answer != counterusers::Answer::Ok) {
        errMsg(c, this,
               who.answer == counterusers::Answer::Incorrect ? QStringLiteral("使用者密碼錯誤.")
                                                             : QStringLiteral("沒有前台操作權限."));
        box_->clear();
        return;
    }
    // Read before anything of the sign-on is taken, so that a failing read leaves nobody half signed on.
    const QByteArray rights = kind_ == Relogin ? c.station.rights : users::rightsOf(c.db(), who.key);
    Station& st = c.station;
    st.user = who.code;
    st.userKey = who.key;
    c.userName = who.name;
    c.editInvoicePrice = who.editInvoicePrice;
    c.editOrderPrice = who.editOrderPrice;
    // An unlock ends here: it changes neither skin nor language and writes no login row.
    if (kind_ == Relogin) {
        done(1);
        return;
    }
    st.skin = who.skin;
    st.lang = who.lang;
    // Takes the language just stored, so it has to follow that assignment.
    dates::showTimesIn(st.lang);
    try {
        // addlog receives the station, so the new user must already be in it for the row to be
        // written under that user.
        Transaction tx(c.db());
        addlog(st, QStringLiteral("KAVLOGIN"), QStringLiteral("login"));
        tx.commit();
    } catch (const StoreError&) {
        // The sign-on stands even when the log row cannot be written.
    }
    st.rights = rights;
    // Set only after the user, language and rights are in place, so signedOn never stands for a
    // half-filled station.
    st.signedOn = true;
    if (c.mainWindow)
        c.mainWindow->setWindowTitle(mainCaption(c));
    // The caller learns the next step from action_: INVOICE with result 1 here, EXIT with result 0
    // from the leave button.
    action_ = QStringLiteral("INVOICE");
    done(1);
}

void lockCounter(Counter& c, QWidget* over) {
    if (c.locked)
        return;
    // The dialog runs its own event loop, in which another request to lock can arrive. The flag
    // makes that call return at once instead of stacking a second lock screen.
    c.locked = true;
    SignOn screen(c, SignOn::Relogin, over);
    execDialog(c, screen);
    c.locked = false;
}

} // namespace orl::fc
