#pragma once
// The screens that run one long piece of maintenance from a start button: the button, a progress bar
// between "0%" and "100%" and the percentage reached beside it. The screen keeps painting while the
// work runs and takes no keys or clicks until it is done.

#include "ui/appform.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace orl::office {

class RunForm : public ui::AppForm {
    Q_OBJECT
public:
    RunForm(const ui::FormContext& ctx, ui::FormSpec spec, const QString& startCaption);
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

private:
    QPushButton* start_;
    QProgressBar* bar_;
    QLabel* percent_;
    qint64 lastPaint_ = 0;
};

} // namespace orl::office
