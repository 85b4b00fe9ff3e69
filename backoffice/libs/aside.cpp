#include "libs/aside.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace orl::office {

void runAside(const std::function<void()>& work) {
    std::mutex m;
    std::condition_variable cv;
    bool done = false;
    std::exception_ptr failure;
    std::thread t([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        std::lock_guard<std::mutex> lock(m);
        done = true;
        cv.notify_all();
    });
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(m);
            if (cv.wait_for(lock, std::chrono::milliseconds(30), [&] { return done; }))
                break;
        }
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 30);
    }
    t.join();
    if (failure)
        std::rethrow_exception(failure);
}

WaitWindow::WaitWindow(QWidget* owner)
    : QFrame(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , label_(new QLabel(this))
    , owner_(owner) {
    setObjectName(QStringLiteral("waitWindow"));
    setFrameShape(QFrame::Box);
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(18, 12, 18, 12);
    label_->setObjectName(QStringLiteral("waitText"));
    label_->setMinimumWidth(320);
    row->addWidget(label_);
}

void WaitWindow::say(const QString& text) {
    label_->setText(text);
    setAccessibleName(text);
    adjustSize();
    // Placed explicitly over the centre of its screen: a frameless window is not placed by the
    // window manager reliably.
    const QWidget* over = owner_ ? owner_->window() : nullptr;
    const QRect area = over ? over->frameGeometry() : QApplication::primaryScreen()->availableGeometry();
    move(area.center() - rect().center());
    show();
    raise();
    repaint();
}

QString WaitWindow::text() const {
    return label_->text();
}

} // namespace orl::office
