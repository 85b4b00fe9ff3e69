#pragma once
// The payables report launchers of the purchasing pad.

#include "libs/launcher.h"

class QCheckBox;

namespace orl::office {

ui::AppForm* makeApInvRecordPrint(const ui::FormContext& ctx);
ui::AppForm* makeApPayRecordPrint(const ui::FormContext& ctx);
ui::AppForm* makeApctrlPrint(const ui::FormContext& ctx);
ui::AppForm* makeApctrlSummaryPrint(const ui::FormContext& ctx);
ui::AppForm* makeApStatementPrint(const ui::FormContext& ctx);

} // namespace orl::office
