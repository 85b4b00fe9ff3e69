/*
 * Runs a long job on a second thread while the calling thread keeps the windows painted. runAside
 * waits in short turns and lets Qt handle events between them. runAsideShowing adds values guarded
 * by a mutex, which the job writes through the Reporter and a timer on the calling thread copies
 * into the WaitWindow, so reporting touches no widget from the job's thread.
 */
#include "libs/aside.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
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
            // An exception leaving a thread's function would end the program, so it is kept and
            // rethrown after the join, which also makes reading `failure` without the lock
            // correct.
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
        // The lock is released by now, so the job can set `done` while events are handled.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 30);
    }
    t.join();
    if (failure)
        std::rethrow_exception(failure);
}

void runAsideShowing(WaitWindow& wait, const std::function<void(const Reporter&)>& work) {
    std::mutex m;
    qint64 done = -1, total = 0, shown = -2;
    QString what;
    const Reporter report = [&](qint64 d, qint64 t, const QString& w) {
        std::lock_guard<std::mutex> lock(m);
        done = d;
        total = t;
        what = w;
    };
    auto show = [&] {
        qint64 d = 0, t = 0;
        QString w;
        {
            std::lock_guard<std::mutex> lock(m);
            d = done;
            t = total;
            w = what;
        }
        // A count of -1 means nothing was reported yet, so a job that never reports leaves the
        // window as it is.
        if (d >= 0 && d != shown) {
            shown = d;
            wait.progress(w, d, t);
        }
    };
    QTimer tick;
    tick.setInterval(100);
    QObject::connect(&tick, &QTimer::timeout, &wait, show);
    tick.start();
    runAside([&] { work(report); });
    // Shows progress reported after the last tick.
    show();
}

WaitWindow::WaitWindow(QWidget* owner)
    : QFrame(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , label_(new QLabel(this))
    , bar_(new QProgressBar(this))
    , owner_(owner) {
    setObjectName(QStringLiteral("waitWindow"));
    setFrameShape(QFrame::Box);
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(18, 12, 18, 12);
    label_->setObjectName(QStringLiteral("waitText"));
    label_->setMinimumWidth(320);
    column->addWidget(label_);
    bar_->setObjectName(QStringLiteral("waitBar"));
    bar_->setRange(0, 1000);
    bar_->setTextVisible(false);
    bar_->hide();
    column->addWidget(bar_);
}

void WaitWindow::progress(const QString& what, qint64 done, qint64 total) {
    // In thousandths: 250 of 2000 gives 125, shown as 12%. A total of 0 gives 0, and more done
    // than the total stays at 1000.
    const int permille = total > 0 ? int(std::clamp<qint64>(done * 1000 / total, 0, 1000)) : 0;
    bar_->setValue(permille);
    bar_->setAccessibleName(QString::number(permille / 10) + QLatin1Char('%'));
    bar_->show();
    say(what + QStringLiteral("  ") + QString::number(permille / 10) + QLatin1Char('%'));
}

void WaitWindow::say(const QString& text) {
    label_->setText(text);
    setAccessibleName(text);
    // The size must fit the new text before the move, which centres by rect().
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
