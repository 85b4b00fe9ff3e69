/*
 * Gives the till's dialogs their shared behaviour: touch buttons, centring, the idle lock and the
 * base form. ClickHook stamps lastClick on a press, and IdleTimer compares that stamp with the
 * clock at its ticks and calls the lock when the time is up. CounterForm translates, sizes and
 * places itself at its first show, and refuses to close by Esc.
 */
#include "libs/touch.h"

#include "libs/counter.h"
#include "rules/texts.h"
#include "ui/appform.h"
#include "ui/theme.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QStyle>

namespace orl::fc {

TouchButton::TouchButton(const QString& caption, QWidget* parent)
    : QPushButton(caption.trimmed(), parent) {
    setMinimumHeight(ui::TouchTarget);
    setMinimumWidth(ui::TouchTarget);
    setAutoDefault(false);
    setDefault(false);
    // Without focus or default state a button leaves the cursor in the entry field, and Enter does
    // not press it.
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setProperty("touch", true); // read out by the caption it shows, whatever the caption becomes
}

void TouchButton::setCaption(const QString& c) {
    setText(c.trimmed());
}

// Qt does not match property selectors again by itself, so call this after changing a property the
// style sheet tests.
void repolish(QWidget* w) {
    w->style()->unpolish(w);
    w->style()->polish(w);
}

void placeCentred(QWidget* w) {
    QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    QRect g = s->availableGeometry();
    // On a 1920 by 1080 area at the origin the centre is (959, 539), so a 400 by 200 window goes
    // to (759, 439).
    w->move(g.center() - QPoint(w->width() / 2, w->height() / 2));
}

// The limit itself is not yet due: with 180 seconds and a click at 10:00:00, the lock waits until
// after 10:03:00.
bool idleDue(const Counter& c) {
    return c.now() > c.lastClick.addSecs(c.idleSeconds);
}

// The timer is a child of the screen and ends with it, so screen_ does not outlive its widget.
IdleTimer::IdleTimer(Counter& c, QWidget* screen, bool pauseWhenInactive, std::function<void()> extra)
    : QObject(screen)
    , c_(c)
    , screen_(screen)
    , pause_(pauseWhenInactive)
    , extra_(std::move(extra)) {
    timer_.setInterval(c.tickMs);
    connect(&timer_, &QTimer::timeout, this, &IdleTimer::tick);
    timer_.start();
    if (pause_)
        screen->installEventFilter(this);
}

void IdleTimer::tick() {
    // A tick that fails (the menu's reload on a busy database) shows its message once; the next tick
    // waits until the message is answered.
    if (ticking_)
        return;
    // A message box or the lock screen runs its own event loop, in which this timer keeps firing;
    // the flag turns those ticks away.
    ticking_ = true;
    guard(c_, screen_, [this] {
        if (idleDue(c_) && !c_.locked && c_.lock)
            c_.lock(screen_);
        if (extra_)
            extra_();
    });
    ticking_ = false;
}

bool IdleTimer::eventFilter(QObject* o, QEvent* e) {
    if (o == screen_ && e->type() == QEvent::WindowDeactivate)
        timer_.stop();
    else if (o == screen_ && e->type() == QEvent::WindowActivate && !timer_.isActive())
        timer_.start(c_.tickMs);
    return false;
}

ClickHook::ClickHook(Counter& c)
    : c_(c) {}

// Installed on the application, it sees presses on any widget. Keys do not count as activity, and
// false lets the event travel on.
bool ClickHook::eventFilter(QObject*, QEvent* e) {
    if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::TouchBegin)
        c_.lastClick = c_.now();
    return false;
}

CounterForm::CounterForm(Counter& c, const QString& formName, QWidget* parent, bool translate)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , c_(c)
    , name_(formName)
    , translate_(translate) {
    setModal(true);
    // The style sheet's selectors are in lower case, while name_ keeps the given case for the
    // caption lookup.
    setObjectName(formName.toLower());
    setProperty("till", true);
}

// Captions come before the size, since a translated text may need more room. Later shows keep the
// position and texts they have.
void CounterForm::showEvent(QShowEvent* e) {
    if (first_) {
        first_ = false;
        if (translate_)
            guard(c_, this, [this] { translateCaptions(); });
        captionsTaken();
        if (full_ && screen()) {
            setGeometry(screen()->geometry());
        } else {
            adjustSize();
            placeCentred(this);
        }
    }
    QDialog::showEvent(e);
}

void CounterForm::translateCaptions() {
    const QString lang = c_.station.lang;
    // Language "C" keeps the captions built into the forms, so nothing is read for it.
    if (lang == QLatin1String("C") || !c_.textsOpen)
        return;
    ui::NameFollower names(this);
    for (const texts::CaptionKey& k : texts::captions(c_.db(), name_, lang, true))
        ui::applyCaptionKey(this, k.path, k.text);
    names.follow();
}

// F12 works as the close button, and just while that button could be touched. Esc is dropped
// before QDialog can act on it.
void CounterForm::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F12) {
        if (close_ && close_->isVisible() && close_->isEnabled())
            close_->click();
        return;
    }
    if (e->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(e);
}

// QDialog also sends a window close through reject, so an empty body keeps the form open; a form
// ends through done or accept.
void CounterForm::reject() {}

} // namespace orl::fc
