/*
 * Fills one table that maps a screen's name to a function making its form for a given context, so
 * the menu can open screens by string and needs no form headers. No form is constructed while the
 * table is filled; that happens when a factory is called. MainMenu uses the same strings twice: it
 * asks the table whether a name exists before it enables a gated entry, and it opens the chosen
 * entry through the table. startUp keeps the result in Running, next to the window that is given
 * it.
 */
#include "libs/screens.h"

#include "forms/maintenance/backup.h"
#include "forms/maintenance/purge.h"
#include "forms/maintenance/rebuild.h"
#include "forms/maintenance/transfer.h"
#include "forms/maintenance/trial_bal.h"
#include "forms/maintenance/upload.h"
#include "forms/master/basic_file.h"
#include "forms/master/codetables.h"
#include "forms/master/foodmenu.h"
#include "forms/master/labels.h"
#include "forms/master/masters.h"
#include "forms/master/pickers.h"
#include "forms/master/presets.h"
#include "forms/master/print_master.h"
#include "forms/master/select_foods.h"
#include "forms/master/staff.h"
#include "forms/system/company.h"
#include "forms/system/enterpassword.h"
#include "forms/system/interface.h"
#include "forms/system/kavlogin.h"
#include "forms/system/logfile.h"
#include "forms/system/preset_code.h"
#include "forms/trading/adjustment.h"
#include "forms/trading/enquiries.h"
#include "forms/trading/memo.h"
#include "forms/trading/payment.h"
#include "forms/trading/print_payables.h"
#include "forms/trading/print_sales.h"
#include "forms/trading/print_stock.h"
#include "forms/trading/print_trading.h"
#include "forms/trading/purchasing.h"

namespace orl::office {

// Builds a fresh table at each call and returns it by value. A name must be spelled as in
// MenuEntry::screen: a gated entry whose name is missing here stays disabled whatever the user's
// rights are. Many names, such as department, project and about, have no menu entry, so the menu
// alone does not show which names are in use.
ui::ScreenTable backOfficeScreens() {
    using ui::FormContext;
    ui::ScreenTable t;
    // startUp makes its sign-on form with new KavLogin and not through this entry, so a change to
    // how that form is constructed has to be made in both places.
    t.add("kavlogin", [](const FormContext& c) { return new KavLogin(c); });
    t.add("company", [](const FormContext& c) { return new CompanyForm(c); });
    t.add("enterpassword", [](const FormContext& c) { return new EnterPasswordForm(c); });
    t.add("preset_code", [](const FormContext& c) { return new PresetCodeForm(c); });
    t.add("currency", [](const FormContext& c) { return new CurrencyForm(c); });
    // A make function is registered as it stands and is handed the same context as the lambdas.
    t.add("remarks", makeRemarks);
    t.add("department", makeDepartment);
    t.add("basic_file", [](const FormContext& c) { return new BasicFileForm(c); });
    t.add("p_currency", makeCurrencyPrint);
    t.add("logfile", [](const FormContext& c) { return new LogFileForm(c); });
    t.add("about", makeAbout);
    t.add("interface", [](const FormContext& c) { return new InterfaceForm(c); });
    t.add("p_remark", makeRemarkPrint);
    t.add("p_department", makeDepartmentPrint);
    t.add("goods", [](const FormContext& c) { return new GoodsForm(c); });
    t.add("customer", [](const FormContext& c) { return new CustomerForm(c); });
    t.add("vendor", [](const FormContext& c) { return new VendorForm(c); });
    t.add("project", [](const FormContext& c) { return new ProjectForm(c); });
    t.add("select_vendor", makeSelectVendor);
    t.add("select_customer", makeSelectCustomer);
    t.add("select_goods", makeSelectGoods);
    t.add("select_invoice", makeSelectInvoice);
    t.add("select_foods", [](const FormContext& c) { return new SelectFoodsForm(c); });
    t.add("kav_backup", [](const FormContext& c) { return new BackupForm(c); });
    t.add("kav_restore", [](const FormContext& c) { return new RestoreForm(c); });
    // The menu gives this name position 0, so it opens without a rights value, unlike kav_backup
    // (position 40) and kav_restore (41).
    t.add("kav_upload", [](const FormContext& c) { return new UploadForm(c); });
    // Some names differ from their classes: b_index, menu position 39, makes RebuildForm, and
    // file_del makes PurgeForm.
    t.add("b_index", [](const FormContext& c) { return new RebuildForm(c); });
    t.add("file_del", [](const FormContext& c) { return new PurgeForm(c); });
    t.add("data_refill", [](const FormContext& c) { return new RefillForm(c); });
    t.add("p_trial_bal", [](const FormContext& c) { return new TrialBalancePrint(c); });
    t.add("file_update", [](const FormContext& c) { return new FileUpdateForm(c); });
    // The four transfer screens share TransferForm and differ only in these options; a flag left
    // out keeps its default. Designated initializers must follow the order in which the members
    // are declared, so import is written before goods.
    t.add("kav_export", [](const FormContext& c) {
        return new TransferForm(c, {.name = "KAV_EXPORT", .caption = QStringLiteral("匯出資料")});
    });
    t.add("goods_export", [](const FormContext& c) {
        // Both exports carry the same caption; the name and the goods flag tell this one from
        // kav_export.
        return new TransferForm(c, {.name = "GOODS_EXPORT", .caption = QStringLiteral("匯出資料"), .goods = true});
    });
    t.add("kav_import", [](const FormContext& c) {
        return new TransferForm(c, {.name = "KAV_IMPORT", .caption = QStringLiteral("匯入資料"), .import = true});
    });
    t.add("goods_import", [](const FormContext& c) {
        // The one variant with both flags: import as in kav_import, goods as in goods_export.
        return new TransferForm(
            c, {.name = "GOODS_IMPORT", .caption = QStringLiteral("匯入資料"), .import = true, .goods = true});
    });
    t.add("setqty", makeQuantityPresets);
    t.add("setpdiscr", makeDiscountPresets);
    t.add("setremark", makeRemarkPresets);
    // The name sales stands for staff here: it makes StaffForm, and p_sales calls makeStaffPrint.
    // Sales reports have longer names, such as p_product_sales.
    t.add("sales", [](const FormContext& c) { return new StaffForm(c); });
    t.add("p_sales", makeStaffPrint);
    t.add("p_customer", makeMemberPrint);
    t.add("p_vendor", makeVendorPrint);
    t.add("p_goods", makeGoodsPrint);
    t.add("p_goodsless", makeShortagePrint);
    t.add("p_project", makeProjectPrint);
    // The p_ prefix does not always mean a print class: p_lb makes GoodsLabelForm, while p_lb_cust
    // makes MemberLabelPrint.
    t.add("p_lb", [](const FormContext& c) { return new GoodsLabelForm(c); });
    t.add("foodmenu", [](const FormContext& c) { return new FoodMenuForm(c); });
    t.add("lb_goods", [](const FormContext& c) { return new LabelQuantityForm(c); });
    t.add("lb_cust", [](const FormContext& c) { return new MemberLabelForm(c); });
    t.add("p_lb_cust", [](const FormContext& c) { return new MemberLabelPrint(c); });
    t.add("p_ar_inv_record", makeArInvRecordPrint);
    t.add("p_sales_inv", makeSalesInvPrint);
    t.add("p_product_sales", makeProductSalesPrint);
    t.add("p_rs_fmenu", [](const FormContext& c) { return new CategorySalesPrint(c); });
    t.add("p_daily_report", makeDailyReportPrint);
    t.add("p_top_product", makeTopProductPrint);
    t.add("p_top_sales", makeTopSalesPrint);
    t.add("p_receipt", makeReceiptPrint);
    t.add("p_pl_product", makePlProductPrint);
    t.add("p_pl_invoice", makePlInvoicePrint);
    // The factories use other words than the names: ap_po is orders, ap_invoice bills and ap_pr
    // returns. p_ap_po, p_ap_invoice and p_ap_pr pair up the same way.
    t.add("ap_po", makeOrders);
    t.add("ap_invoice", makeBills);
    t.add("ap_pr", makeReturns);
    t.add("ap_payment", [](const FormContext& c) { return new PaymentForm(c); });
    t.add("stock_adj", [](const FormContext& c) { return new AdjustmentForm(c); });
    t.add("ar_invoice", makeMemos);
    t.add("goods_enquiry", [](const FormContext& c) { return new GoodsEnquiry(c); });
    t.add("vendor_enquiry", [](const FormContext& c) { return new VendorEnquiry(c); });
    t.add("ap_enquiry", [](const FormContext& c) { return new PayablesEnquiry(c); });
    t.add("p_stock_list", makeStockListPrint);
    t.add("p_goods_summary", makeGoodsSummaryPrint);
    t.add("p_stock_in_out", makeStockInOutPrint);
    t.add("p_ap_inv_record", makeApInvRecordPrint);
    t.add("p_ap_pay_record", makeApPayRecordPrint);
    t.add("p_apctrl", makeApctrlPrint);
    t.add("p_apctrl_summary", makeApctrlSummaryPrint);
    t.add("p_ap_statement", makeApStatementPrint);
    t.add("p_ap_po", makeOrderPrint);
    t.add("p_ap_invoice", makeBillPrint);
    t.add("p_ap_pr", makeReturnPrint);
    t.add("p_ap_payment", makePaymentPrint);
    t.add("p_stock_adj", makeAdjustmentPrint);
    t.add("p_ar_invoice", makeMemoPrint);
    return t;
}

} // namespace orl::office
