#include "rules/maintenance.h"

namespace orl::maintenance {

const QStringList& rebuildTables() {
    static const QStringList t{
        "ac_cht",        "ac_detail",  "ac_group",    "ap_invoice",  "ap_invtran",  "ap_pay",       "ap_paytran",
        "ap_po",         "ap_potran",  "arh_invoice", "arh_invtran", "ar_invoice",  "ar_invtran",   "ar_pay",
        "ar_paytran",    "attendance", "bonus",       "bonusfree",   "bonustran",   "b_paytype",    "category",
        "currency",      "customer",   "goods",       "goods_price", "goods_stock", "goods_vendor", "g_history",
        "history",       "journal",    "jourtran",    "logfile",     "mb_type",     "pay_history",  "period",
        "project",       "pw",         "pwtran",      "remarks",     "qa",          "sales_temp",   "stock_adj",
        "stock_adjtran", "system",     "vendor",      "foodmenu",    "fsubmnu",     "setqty",       "setremark",
        "pdiscrset"};
    return t;
}

const QStringList& updateTables() {
    static const QStringList t{"ac_cht",       "ac_detail",  "ac_group",      "ap_invoice",  "ap_invtran",
                               "ap_pay",       "ap_paytran", "ap_po",         "ap_potran",   "ar_invoice",
                               "ar_invtran",   "ar_pay",     "ar_paytran",    "attendance",  "bonus",
                               "bonusfree",    "bonustran",  "b_paytype",     "category",    "currency",
                               "customer",     "department", "goods",         "goods_price", "goods_stock",
                               "goods_vendor", "g_history",  "history",       "journal",     "jourtran",
                               "logfile",      "mb_type",    "pay_history",   "period",      "project",
                               "pw",           "pwtran",     "remarks",       "qa",          "sales",
                               "sales_temp",   "stock_adj",  "stock_adjtran", "system",      "vendor"};
    return t;
}

} // namespace orl::maintenance
