#include "forms/maintenance/runform.h"

#include <QApplication>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace orl::office {

RunForm::RunForm(const ui::FormContext& ctx, ui::FormSpec spec, const QString& startCaption)
    : AppForm(ctx, std::move(spec))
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
    connect(start_, &QPushButton::clicked, this, [this] {
        start_->setEnabled(false);
        run();
        start_->setEnabled(true);
    });
}

void RunForm::showPercent(int percent) {
    bar_->setValue(percent);
    percent_->setText(QString::number(percent) + QLatin1Char('%'));
    bar_->setAccessibleName(percent_->text());
    lastPaint_ = 0;
    keepPainting();
}

void RunForm::showStep(int done, int total) {
    bar_->setRange(0, total);
    bar_->setValue(done);
    percent_->setText(QString::number(done * 100 / total) + QLatin1Char('%'));
    bar_->setAccessibleName(percent_->text());
    lastPaint_ = 0;
    keepPainting();
}

void RunForm::keepPainting() {
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (now - lastPaint_ < 100)
        return;
    lastPaint_ = now;
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace orl::office
