#pragma once
// The stock report launchers of the stock pad.

#include "libs/launcher.h"

namespace orl::office {

ui::AppForm* makeStockListPrint(const ui::FormContext& ctx);
ui::AppForm* makeGoodsSummaryPrint(const ui::FormContext& ctx);
ui::AppForm* makeStockInOutPrint(const ui::FormContext& ctx);

} // namespace orl::office
