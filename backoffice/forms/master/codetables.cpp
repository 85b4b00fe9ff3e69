/*
 * Describes three code tables for the shared CodeTableForm: the list columns, the sort choices,
 * the entry fields, and the checks on the code. Remarks and departments need no more than that and
 * are built by plain functions. Currencies have a class of their own, because saving a marked base
 * currency also touches the other rows and the station's current currency.
 */
#include "forms/master/codetables.h"

#include "rules/codelists.h"

using namespace orl::ui;

namespace orl::office {

CurrencyForm::CurrencyForm(const FormContext& ctx)
    : CodeTableForm(ctx, {.name = "CURRENCY",
                          .caption = "貨幣資料",
                          .table = "currency",
                          .order = {"code"},
                          .print = "p_currency",
                          .cursor = "txtcode"}) {
    list({{"貨幣編號", "code", Kind::Text, 0, 110},
          {"貨幣名稱", "name"},
          {"對換率(本金金額)", "rate", Kind::Number, 4, 150},
          {"本金", "df", Kind::Check, 0, 60}});
    // Pairs the position of a list column with the field it sorts by; the rate and the base mark
    // are not offered for sorting.
    sortOn({{0, "code"}, {1, "name"}});
    page(Grid{
        {text("貨幣編號", "code").max(3).named("txtcode"), text("貨幣名稱", "name").max(20).named("txtname")},
        {number("對換率", "rate", 4).named("txtrate"), check("本金貨幣", "df").named("Appcheckbox1")},
    });
    require("code", "errmsg.currency_code_no_blank");
    unique("code", "errmsg.currency_code_dup");
    logAs("code");
}

// A record being added has no number of its own yet, so 0 is passed in place of the row that keeps
// its mark. A save without the mark changes no other row.
void CurrencyForm::saving(Transaction& tx) {
    // At most one base currency: the mark leaves every other row in the same unit of work.
    if (table().flag("df"))
        codelists::clearBaseMarks(tx.db(), table().adding() ? 0 : table().recno());
}

// Gives the running station the code of the marked currency; saving an unmarked one leaves the
// station's value alone.
void CurrencyForm::saved(bool) {
    if (table().flag("df"))
        station().currency = table().text("code");
}

// Returns a new form that is ready to show. A blank code and a code already in use have separate
// messages.
AppForm* makeRemarks(const FormContext& ctx) {
    auto* f = new CodeTableForm(ctx, {.name = "REMARKS",
                                      .caption = "備註資料",
                                      .table = "remarks",
                                      .order = {"code"},
                                      .print = "p_remark",
                                      .cursor = "txtcode"});
    f->list({{"備註代碼", "code", Kind::Text, 0, 120}, {"備註", "remark"}});
    f->grid()->setRowHeight(46);
    f->sortOn({{0, "code"}});
    f->page(Grid{
        {text("備註代碼", "code").max(10).named("txtcode")},
        {memo("備註內容", "remark").named("txtremark")},
    });
    f->require("code", "errmsg.remarks_code_no_blank");
    f->unique("code", "errmsg.remarks_code_dup");
    f->logAs("code");
    return f;
}

// The same steps as for remarks, with the name as a second sort choice.
AppForm* makeDepartment(const FormContext& ctx) {
    auto* f = new CodeTableForm(ctx, {.name = "DEPARTMENT",
                                      .caption = "部門資料",
                                      .table = "department",
                                      .order = {"code"},
                                      .print = "p_department",
                                      .cursor = "txtcode"});
    f->list({{"部門編號", "code", Kind::Text, 0, 120}, {"部門名稱", "name"}});
    f->sortOn({{0, "code"}, {1, "name"}});
    f->page(Grid{
        {text("部門編號", "code").max(10).named("txtcode"), text("部門名稱", "name").max(40).named("txtname")},
    });
    f->require("code", "errmsg.dept_code_no_blank");
    f->unique("code", "errmsg.dept_code_dup");
    f->logAs("code");
    return f;
}

} // namespace orl::office
