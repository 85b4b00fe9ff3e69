#pragma once
// Long work of the maintenance screens: run on a thread of its own while the screen keeps painting,
// and a wait window that names what is being done without waiting for a key.

#include <QFrame>
#include <functional>

class QLabel;
class QProgressBar;

namespace orl::office {

// Runs `work` aside and returns when it is done; an exception it throws is thrown here. Until then
// the program paints, but takes no keys or clicks. `work` must not touch the station's own
// connection or any widget: it opens what it needs.
void runAside(const std::function<void()>& work);

// A small window over `owner` with one line of text, and a bar once there is progress to show; it
// needs no key press and closes with the object.
class WaitWindow : public QFrame {
    Q_OBJECT
public:
    explicit WaitWindow(QWidget* owner);
    void say(const QString& text);
    // `what` and its whole percent, and the bar at `done` of `total`.
    void progress(const QString& what, qint64 done, qint64 total);
    QString text() const;
    QProgressBar* bar() const { return bar_; }

private:
    QLabel* label_;
    QProgressBar* bar_;
    QWidget* owner_;
};

// What work running aside reports as it goes (bytes done of a total, and the file or step in hand).
using Reporter = std::function<void(qint64 done, qint64 total, const QString& what)>;
// Runs `work` as runAside does, showing in `wait` a few times a second the latest progress that
// `work` reports through the Reporter it is given (which may be called from any thread).
void runAsideShowing(WaitWindow& wait, const std::function<void(const Reporter&)>& work);

} // namespace orl::office
