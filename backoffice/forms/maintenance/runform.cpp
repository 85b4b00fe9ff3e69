/*
 * Gives maintenance screens their start button, progress bar and a way to run work aside. The
 * worker writes its latest progress into a RunProgress under a mutex, and a timer on the screen's
 * thread copies it out and updates the widgets. Work that stays on the screen's thread uses
 * showStep, showPercent and keepPainting instead.
 */
#include "forms/maintenance/runform.h"

#include "libs/aside.h"

#include <QApplication>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace orl::office {

RunForm::RunForm(const ui::FormContext& ctx, ui::FormSetup setup, const QString& startCaption)
    : AppForm(ctx, std::move(setup))
    , start_(new QPushButton(startCaption, this))
    , bar_(new QProgressBar(this))
    , percent_(new QLabel(QStringLiteral("0%"), this)) {
    auto* row = new QHBoxLayout;
    auto* zero = new QLabel(QStringLiteral("0%"), this);
    zero->setObjectName(QStringLiteral("lblzero"));
    auto* full = new QLabel(QStringLiteral("100%"), this);
    full->setObjectName(QStringLiteral("lblfull"));
    bar_->setObjectName(QStringLiteral("bar"));
    bar_->setRange(0, 100);
    bar_->setValue(0);
    bar_->setTextVisible(false);
    bar_->setMinimumWidth(360);
    bar_->setAccessibleName(QStringLiteral("0%"));
    percent_->setObjectName(QStringLiteral("lblpercent"));
    percent_->setMinimumWidth(48);
    percent_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(zero);
    row->addWidget(bar_, 1);
    row->addWidget(full);
    row->addSpacing(12);
    row->addWidget(percent_);
    bodyLayout()->addLayout(row);
    start_->setObjectName(QStringLiteral("cmdstart"));
    start_->setAccessibleName(startCaption);
    start_->setAutoDefault(false);
    addBottomRow(start_);
    // Off while run is busy, because events are still handled during the work and a second click
    // could start it again.
    connect(start_, &QPushButton::clicked, this, [this] {
        start_->setEnabled(false);
        run();
        start_->setEnabled(true);
    });
}

void RunProgress::step(int done, int total) {
    std::lock_guard<std::mutex> lock(m_);
    done_ = done;
    total_ = total;
}

// The counter marks a new text even when it equals the last one. Texts that follow each other
// between two looks of the screen replace one another, so only the latest is shown.
void RunProgress::say(const QString& text) {
    std::lock_guard<std::mutex> lock(m_);
    text_ = text;
    ++said_;
}

// `total` must not be 0, as it divides. The percentage is cut, not rounded: 7 of 45 gives 700 / 45
// = 15%.
void RunForm::display(int done, int total) {
    bar_->setRange(0, total);
    bar_->setValue(done);
    percent_->setText(QString::number(done * 100 / total) + QLatin1Char('%'));
    bar_->setAccessibleName(percent_->text());
}

void RunForm::showPercent(int percent) {
    showStep(percent, 100);
}

// Clearing lastPaint_ makes keepPainting paint at once instead of waiting out its interval.
void RunForm::showStep(int done, int total) {
    display(done, total);
    lastPaint_ = 0;
    keepPainting();
}

void RunForm::runReporting(const std::function<void(RunProgress&)>& work,
                           const std::function<void(const QString&)>& said) {
    RunProgress progress;
    // These match a RunProgress that has heard nothing, so the bar is left alone until the work
    // reports a step.
    int shownDone = -1, shownTotal = 0;
    quint64 shownSaid = 0;
    auto show = [&] {
        int done = 0, total = 0;
        quint64 n = 0;
        QString text;
        {
            // The lock covers the copying alone; the widgets are updated after it, so the worker
            // does not wait for the screen.
            std::lock_guard<std::mutex> lock(progress.m_);
            done = progress.done_;
            total = progress.total_;
            n = progress.said_;
            text = progress.text_;
        }
        if (done >= 0 && (done != shownDone || total != shownTotal)) {
            shownDone = done;
            shownTotal = total;
            display(done, total);
        }
        if (n != shownSaid) {
            shownSaid = n;
            if (said)
                said(text);
        }
    };
    QTimer tick;
    tick.setInterval(100);
    connect(&tick, &QTimer::timeout, this, show);
    tick.start();
    try {
        runAside([&] { work(progress); });
    } catch (...) {
        // Shows what was reported since the last tick before the exception travels on; the call
        // after the block does the same for a normal end.
        show();
        throw;
    }
    show();
}

void RunForm::keepPainting() {
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (now - lastPaint_ < 100)
        return;
    lastPaint_ = now;
    // Leaves keys and clicks unhandled, so no other action can begin in the middle of the work.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace orl::office
