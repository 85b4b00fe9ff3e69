/*
 * Checks the typed day, takes the folder hold and deletes the older sales on a separate connection
 * through RunForm's runReporting. The hold is given back before the outcome is acted on: a failure
 * leaves the form open, a success shows a box and closes it. The start button and its locking come
 * from RunForm, which calls run.
 */
#include "forms/maintenance/purge.h"

#include "base/dates.h"
#include "libs/folderhold.h"
#include "rules/purge.h"
#include "ui/messages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orl::office {

PurgeForm::PurgeForm(const ui::FormContext& ctx)
    : RunForm(ctx, {"FILE_DEL", QStringLiteral("刪除發票及訂單")}, QStringLiteral("S 開始"))
    , date_(new QLineEdit(QStringLiteral("2003.01.01"), this)) {
    auto* row = new QHBoxLayout;
    auto* before = new QLabel(QStringLiteral("刪除日期"), this);
    before->setObjectName(QStringLiteral("lbldate"));
    auto* after = new QLabel(QStringLiteral("之前的資料"), this);
    after->setObjectName(QStringLiteral("lblafter"));
    date_->setObjectName(QStringLiteral("txtdate"));
    date_->setAccessibleName(before->text());
    date_->setMaxLength(10);
    date_->setFixedWidth(date_->fontMetrics().horizontalAdvance(QStringLiteral("0000.00.00")) + 24);
    row->addWidget(before);
    row->addWidget(date_);
    row->addWidget(after);
    row->addStretch(1);
    // Put at index 0 because the RunForm constructor has already added the progress row, and the
    // date belongs above it.
    bodyLayout()->insertLayout(0, row);
    startButton()->setShortcut(QKeySequence(Qt::ALT | Qt::Key_S));
}

void PurgeForm::run() {
    // An unreadable date ends the run before the hold is asked for, so nothing has been touched.
    const auto day = dates::parseTyped(date_->text().trimmed());
    if (!day) {
        errMsg(QStringLiteral("errmsg.date_invalid"));
        return;
    }
    auto hold = FolderHold::take(*this, inUseByKey());
    if (!hold)
        return;
    const QString path = station().db.path();
    const QDate before = *day;
    // The connection is a temporary that lives until oldSales returns, and so closes before the
    // hold is released.
    const bool done = guard(
        [&] {
            // On a connection of its own, so that the screen paints while a year of sales goes.
            runReporting([&](RunProgress&) { purge::oldSales(*Database::open(path), before); });
        },
        QStringLiteral("errmsg.delete_failed"));
    hold.reset();
    if (!done)
        return;
    // The work ignores its RunProgress, so the bar stays still during the purge and jumps to the
    // end here.
    showPercent(100);
    ui::plainBox(this, QString(), QStringLiteral("Delete Completed!"), ui::BoxIcon::None);
    accept();
}

} // namespace orl::office
