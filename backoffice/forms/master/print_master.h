#pragma once
// The print launchers of the master and code tables: one design, a description each. A launcher works
// on its opener's table, puts it in code order at its first row, and prints from the first code to
// the last unless its range inputs say otherwise.

#include "libs/printform.h"

namespace orl::ui {
class LookupCombo;
}

namespace orl::office {

struct MasterPrintSetup {
    QString name;
    QString caption;
    QString report;
    QString table;
    QString fromLabel{}, toLabel{}; // empty: the launcher has no range inputs
    QString nameColumn{};           // the lists show names beside the codes; empty: codes only
    QString picker{};               // the picker F8 opens from the range inputs; empty: none
};

class MasterPrint : public PrintForm {
    Q_OBJECT
public:
    MasterPrint(const ui::FormContext& ctx, MasterPrintSetup decl);
    ui::LookupCombo* fromBox() const { return from_; }
    ui::LookupCombo* toBox() const { return to_; }

private:
    MasterPrintSetup msetup_;
    ui::LookupCombo* from_ = nullptr;
    ui::LookupCombo* to_ = nullptr;
};

ui::AppForm* makeCurrencyPrint(const ui::FormContext& ctx);
ui::AppForm* makeRemarkPrint(const ui::FormContext& ctx);
ui::AppForm* makeDepartmentPrint(const ui::FormContext& ctx);
ui::AppForm* makeStaffPrint(const ui::FormContext& ctx);
ui::AppForm* makeMemberPrint(const ui::FormContext& ctx);
ui::AppForm* makeVendorPrint(const ui::FormContext& ctx);
ui::AppForm* makeGoodsPrint(const ui::FormContext& ctx);
ui::AppForm* makeShortagePrint(const ui::FormContext& ctx);
ui::AppForm* makeProjectPrint(const ui::FormContext& ctx);

} // namespace orl::office
