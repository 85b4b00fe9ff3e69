#pragma once
// The report launchers of the trading pads: one design, a description each. A launcher states its
// inputs, each on a row of its own, and which report value each sets; the template fills in the
// defaults, keeps the values as they are typed or chosen, and refuses a date it cannot read before a
// report runs.
//
//   auto* f = new ReportLauncher(ctx, {"P_TOP_PRODUCT", "列印貨品銷售排行表", "top_product"});
//   f->monthDates();
//   f->shopList(&report::ReportState::printfrom);

#include "libs/printform.h"

#include <QDateTime>
#include <functional>
#include <vector>

class QComboBox;
class QLineEdit;
class QCheckBox;
class QRadioButton;

namespace orl::ui {
class LookupCombo;
}

namespace orl::office {

class ReportLauncher : public PrintForm {
    Q_OBJECT
public:
    using Text = QString report::ReportState::*;

    ReportLauncher(const ui::FormContext& ctx, PrintSetup decl);

    // "從日期:" and "至日期:", from the first to the last day of this month; each change sets its date.
    void monthDates();
    // The same two boxes from 1990.01.01 to today, or both at today.
    void datesFromStart();
    void todayDates();
    // Two boxes of a date and a time, today from 00:00:00 to 23:59:59. `whenLeft`: a box sets its value
    // when it is left (and the defaults at once), instead of on every change.
    void dayTimes(const QString& fromLabel, const QString& toLabel, bool whenLeft);

    // "店舖:". For the head office every shop in stored order and "ALL", which is chosen; for another shop
    // only that shop, unless `branchSeesAll` (then every shop and "ALL", with its own shop chosen).
    QComboBox* shopList(Text target, bool branchSeesAll = false);
    // "從業務員編號:" and "至業務員編號:", the users by code without a picker, from the first to the last;
    // a change of either sets both ends of the range.
    void userRange();
    // Two lookup lists of a code table (goods, vendors), from its first code to its last; a change of
    // either sets both ends. `picker` names the screen F8 opens ("" for none).
    void codeRange(const QString& table, const QString& nameColumn, const QString& fromLabel, const QString& toLabel,
                   const QString& picker);
    // One lookup of a code table, allowed empty and starting empty; leaving it sets `target` to its text.
    ui::LookupCombo* oneCode(const QString& table, const QString& nameColumn, const QString& label,
                             const QString& picker, Text target);
    // A fixed list named `name` whose choice sets `target` to the value of the text chosen.
    QComboBox* choice(const QString& label, const QString& name, const QStringList& texts, const QStringList& values,
                      Text target);

    // A row of the selections grid: a caption and a control.
    void addRow(const QString& label, QWidget* control, const QString& name);

    // The boxes of the dates, for tests and the screens that read them.
    QLineEdit* fromDateBox() const { return fromDate_; }
    QLineEdit* toDateBox() const { return toDate_; }

    void preview() override;
    void printReport() override;
    void exportReport() override;

protected:
    // Runs before every preview, print and export; false when a report must not run (a message was shown).
    virtual bool prepare();

private:
    void dateBoxes(const QDate& from, const QDate& to);
    void keepDates();

    QLineEdit* fromDate_ = nullptr;
    QLineEdit* toDate_ = nullptr;
    bool withTime_ = false;
    int row_ = 0;
};

} // namespace orl::office
