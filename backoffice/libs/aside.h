#pragma once
// Long work of the maintenance screens: run on a thread of its own while the screen keeps painting,
// and a wait window that names what is being done without waiting for a key.

#include <QFrame>
#include <functional>

class QLabel;

namespace orl::office {

// Runs `work` aside and returns when it is done; an exception it throws is thrown here. Until then
// the program paints, but takes no keys or clicks. `work` must not touch the station's own
// connection or any widget: it opens what it needs.
void runAside(const std::function<void()>& work);

// A small window over `owner` with one line of text; it needs no key press and closes with the object.
class WaitWindow : public QFrame {
    Q_OBJECT
public:
    explicit WaitWindow(QWidget* owner);
    void say(const QString& text);
    QString text() const;

private:
    QLabel* label_;
    QWidget* owner_;
};

} // namespace orl::office
