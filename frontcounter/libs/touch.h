#pragma once
// The front counter's small pieces: touch buttons, its base form (modal, frameless, placed explicitly,
// F12 on its close button, captions translated once at the first activation), the idle timer and
// the hook that stamps every mouse click and touch.

#include <QDialog>
#include <QPushButton>
#include <QTimer>

namespace orl::fc {

struct Counter;

// A touch button: at least 44 px high, its caption stored trimmed.
class TouchButton : public QPushButton {
    Q_OBJECT
public:
    explicit TouchButton(const QString& caption = {}, QWidget* parent = nullptr);
    void setCaption(const QString& c);
};

// Applies the style sheet again after a property it selects on has changed.
void repolish(QWidget* w);

// Centres a frameless window on its screen (Qt 6.4 under X11 can lose track of it otherwise).
void placeCentred(QWidget* w);

// Starts the idle test on a screen: at every tick, when no click came for the shop's idle time, the lock
// screen opens; `extra` runs after the test. Paused while the screen is not the active window when
// `pauseWhenInactive` is set.
class IdleTimer : public QObject {
    Q_OBJECT
public:
    IdleTimer(Counter& c, QWidget* screen, bool pauseWhenInactive, std::function<void()> extra = {});
    void tick(); // one tick now (tests drive it)
    bool running() const { return timer_.isActive(); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    Counter& c_;
    QWidget* screen_;
    bool pause_;
    std::function<void()> extra_;
    QTimer timer_;
    bool ticking_ = false;
};

// The lock is due: no click for the idle time.
bool idleDue(const Counter& c);

// Stamps Counter::lastClick on every mouse press and touch anywhere in the program.
class ClickHook : public QObject {
public:
    explicit ClickHook(Counter& c);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    Counter& c_;
};

// Base of the counter's dialogs: form name for caption keys, translated once at the first showing
// for users whose language is not "C" (unless `translate` is false), F12 pressing the close button.
class CounterForm : public QDialog {
    Q_OBJECT
public:
    CounterForm(Counter& c, const QString& formName, QWidget* parent, bool translate = true);
    Counter& counter() const { return c_; }
    const QString& formName() const { return name_; }
    void setCloseButton(QAbstractButton* b) { close_ = b; }
    // The screen covers the whole display instead of taking its own size.
    void setFullScreen(bool on) { full_ = on; }

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void reject() override; // Esc does nothing; only the screen's own buttons close it
    void translateCaptions();
    // After the first showing's captions are in place: for what repeats a caption (an amount read out
    // with its caption, a box naming the column a list is sorted by).
    virtual void captionsTaken() {}

private:
    Counter& c_;
    QString name_;
    bool translate_;
    bool first_ = true;
    bool full_ = false;
    QAbstractButton* close_ = nullptr;
};

} // namespace orl::fc
