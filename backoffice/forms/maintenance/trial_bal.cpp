/*
 * Offers the accounting periods as a read-only list and turns the highlighted row into the
 * report's selections. The constructor reads the periods once into periods_ and fills the table in
 * the same order, so a table row number is also an index into periods_. A change of the current
 * cell goes through choose(), which writes the period into the print state and refreshes the form.
 */
#include "forms/maintenance/trial_bal.h"

#include "base/dates.h"
#include "rules/ledger.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

namespace orl::office {

TrialBalancePrint::TrialBalancePrint(const ui::FormContext& ctx)
    : PrintForm(ctx, {"P_TRIAL_BAL", QStringLiteral("列印試算表"), QStringLiteral("TRIAL_BAL")})
    , list_(new QTableWidget(this)) {
    auto* label = new QLabel(QStringLiteral("請選擇報表月份:"), this);
    label->setObjectName(QStringLiteral("lblperiod"));
    list_->setObjectName(QStringLiteral("lstperiod"));
    list_->setAccessibleName(label->text());
    list_->setColumnCount(4);
    list_->setHorizontalHeaderLabels(
        {QStringLiteral("期      間"), QStringLiteral("由"), QStringLiteral("至"), QString()});
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->verticalHeader()->hide();
    list_->horizontalHeader()->setStretchLastSection(true);
    list_->setMinimumSize(420, 220);
    selections()->addWidget(label, 0, 0);
    selections()->addWidget(list_, 1, 0, 1, 2);
    // A read that fails inside the guard leaves periods_ empty: the list then has no rows and no
    // period is chosen.
    guard([this] { periods_ = ledger::periods(station().db); });
    list_->setRowCount(int(periods_.size()));
    for (int r = 0; r < int(periods_.size()); ++r) {
        const ledger::Period& p = periods_[r];
        auto* code = new QTableWidgetItem(QString::number(p.code));
        code->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        list_->setItem(r, 0, code);
        list_->setItem(r, 1, new QTableWidgetItem(dates::toDisplay(p.from)));
        list_->setItem(r, 2, new QTableWidgetItem(dates::toDisplay(p.to)));
        list_->setItem(r, 3, new QTableWidgetItem(p.desc));
    }
    list_->resizeColumnsToContents();
    // the headings follow the user's language as the screen is shown: the columns follow them
    connect(list_->model(), &QAbstractItemModel::headerDataChanged, list_,
            [this] { list_->resizeColumnsToContents(); });
    connect(list_, &QTableWidget::currentCellChanged, this, [this](int row) { choose(row); });
    if (!periods_.empty()) {
        const int start = ledger::defaultPeriod(periods_, station().clock.today());
        list_->setCurrentCell(start, 0);
        // Called outright as well, because currentCellChanged comes only when the current cell
        // really changes.
        choose(start);
    }
}

void TrialBalancePrint::choose(int row) {
    // Qt gives row -1 when no cell is current; the selections made before then stay as they are.
    if (row < 0 || row >= int(periods_.size()))
        return;
    const ledger::Period& p = periods_[row];
    // The state holds the two days both as display text and as dates, so all four are set
    // together.
    state().printfrom = dates::toDisplay(p.from);
    state().printto = dates::toDisplay(p.to);
    state().datefrom = p.from;
    state().dateto = p.to;
    state().periodno = p.code;
    refreshForm();
}

} // namespace orl::office
