#pragma once
// The screens that run one long piece of maintenance from a start button: the button, a progress bar
// between "0%" and "100%" and the percentage reached beside it. The screen keeps painting while the
// work runs and takes no keys or clicks until it is done.

#include "ui/appform.h"

#include <mutex>

class QLabel;
class QProgressBar;
class QPushButton;

namespace orl::office {

// What work running aside reports to its screen, from its own thread; the screen shows the latest of it
// a few times a second.
class RunProgress {
public:
    void percent(int p) { step(p, 100); }
    void step(int done, int total);
    // A text for the wait window.
    void say(const QString& text);

private:
    friend class RunForm;
    std::mutex m_;
    int done_ = -1, total_ = 100;
    QString text_;
    quint64 said_ = 0;
};

class RunForm : public ui::AppForm {
    Q_OBJECT
public:
    RunForm(const ui::FormContext& ctx, ui::FormSetup setup, const QString& startCaption);
    QPushButton* startButton() const { return start_; }
    QProgressBar* bar() const { return bar_; }
    QLabel* percentLabel() const { return percent_; }
    // Shows `percent` and paints it; cheap enough to call for every row.
    void showPercent(int percent);
    // Shows `done` of `total` steps: the bar at that part of its length, the label its whole percent.
    void showStep(int done, int total);
    // Lets the screen paint during work on this thread, a few times a second at most.
    void keepPainting();

protected:
    virtual void run() = 0;
    // Runs `work` on a thread of its own while the screen paints and shows the progress it reports;
    // `said` hears each new text on this thread. `work` must not touch the station's connection or any
    // widget: it opens a connection of its own. What it throws is thrown here, after the last progress
    // it reported has been shown.
    void runReporting(const std::function<void(RunProgress&)>& work,
                      const std::function<void(const QString&)>& said = {});

private:
    void display(int done, int total);
    QPushButton* start_;
    QProgressBar* bar_;
    QLabel* percent_;
    qint64 lastPaint_ = 0;
};

} // namespace orl::office
