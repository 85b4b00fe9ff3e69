/*
 * Builds the print forms of the stock reports: goodsLauncher() gives each one a goods range, and
 * the factories add a shop list or dates where needed.
 */
#include "forms/trading/print_stock.h"

namespace orl::office {

namespace {

ReportLauncher* goodsLauncher(const ui::FormContext& ctx, const char* name, const char* caption, const char* report) {
    auto* f = new ReportLauncher(
        ctx, PrintSetup{QString::fromLatin1(name), QString::fromUtf8(caption), QString::fromLatin1(report), false});
    // Added before the form is returned, so a factory's own inputs come after the range.
    f->codeRange(QStringLiteral("goods"), QStringLiteral("name"), QStringLiteral("從貨品編號:"),
                 QStringLiteral("至貨品編號:"), QString());
    return f;
}

} // namespace

ui::AppForm* makeStockListPrint(const ui::FormContext& ctx) {
    auto* f = goodsLauncher(ctx, "P_STOCK_LIST", "列印盤點報表", "STOCK_list");
    f->shopList(&report::ReportState::printshop);
    return f;
}

// Takes the goods range alone, with no shop or date.
ui::AppForm* makeGoodsSummaryPrint(const ui::FormContext& ctx) {
    return goodsLauncher(ctx, "P_GOODS_SUMMARY", "列印庫存總表", "GOODS_SUMMARY");
}

ui::AppForm* makeStockInOutPrint(const ui::FormContext& ctx) {
    auto* f = goodsLauncher(ctx, "P_STOCK_IN_OUT", "列印貨品出入詳細列表", "STOCK_IN_OUT");
    f->todayDates();
    f->shopList(&report::ReportState::printshop, true);
    return f;
}

} // namespace orl::office
