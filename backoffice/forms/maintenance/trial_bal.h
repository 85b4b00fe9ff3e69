#pragma once
// `p_trial_bal` ("列印試算表"): the trial balance of a period chosen from the period table. Choosing a
// row makes its first and last day and its number the report's selections; at opening the period
// that has not ended yet is chosen, or the first.

#include "libs/printform.h"
#include "rules/ledger.h"

class QTableWidget;

namespace orl::office {

class TrialBalancePrint : public PrintForm {
    Q_OBJECT
public:
    explicit TrialBalancePrint(const ui::FormContext& ctx);
    QTableWidget* periodList() const { return list_; }

private:
    void choose(int row);
    QTableWidget* list_;
    std::vector<ledger::Period> periods_;
};

} // namespace orl::office
