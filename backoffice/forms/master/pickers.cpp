/*
 * Describes four lookup dialogs as data and leaves their behaviour to PickerForm. Each factory
 * names a table, its columns, the key and the column that holds the name, and returns a new form
 * without keeping a pointer to it. The last function unpacks the list that the touch-menu item
 * picker sets as its result.
 */
#include "forms/master/pickers.h"

using namespace orl::ui;

namespace orl::office {

// The three strings of a column are its header, the field shown and the field the header orders
// by. Left empty, as for the date and amount of the invoice picker, the third makes a header that
// does not order.
AppForm* makeSelectVendor(const FormContext& ctx) {
    return new PickerForm(
        ctx, {.name = "select_vendor",
              .caption = "選擇供應商",
              .table = "vendor",
              .columns = {{"供應商編號", "code", "code", Kind::Text, 150}, {"供應商中文名稱", "name", "name"}},
              .key = "code",
              .keyWidth = 20,
              .nameColumn = "name"});
}

AppForm* makeSelectCustomer(const FormContext& ctx) {
    // Every member, disabled ones too.
    return new PickerForm(ctx,
                          {.name = "select_customer",
                           .caption = "選擇客戶",
                           .table = "customer",
                           .columns = {{"客戶編號", "code", "code", Kind::Text, 150}, {"客戶名稱", "name", "name"}},
                           .key = "code",
                           .keyWidth = 20,
                           .nameColumn = "name"});
}

AppForm* makeSelectGoods(const FormContext& ctx) {
    return new PickerForm(ctx,
                          {.name = "select_goods",
                           .caption = "Select Products",
                           .table = "goods",
                           .columns = {{"產品編號", "code", "code", Kind::Text, 110}, {"產品名稱", "name", "name"}},
                           .key = "code",
                           .keyWidth = 6,
                           .nameColumn = "name",
                           .spacedColons = true});
}

AppForm* makeSelectInvoice(const FormContext& ctx) {
    // Every sales document of every type; the date and amount headers do not order.
    return new PickerForm(ctx, {.name = "select_invoice",
                                .caption = "選擇發票",
                                .table = "ar_invoice",
                                .columns = {{"發票編號", "refno", "refno", Kind::Text, 120},
                                            {"客戶名稱", "cust_name", "cust_name"},
                                            {"日期", "inv_date", "", Kind::Time, 170},
                                            {"金額", "total_amt", "", Kind::Number, 110}},
                                .key = "refno",
                                .keyWidth = 20,
                                .nameColumn = "cust_name"});
}

// Expects the strings in the order group, item code, item name, the order in which SelectFoodsForm
// sets them.
FoodChoice foodChoice(const QVariant& result) {
    const QStringList r = result.toStringList();
    // Checked before indexing. An invalid variant converts to an empty list, so its size is 0 and
    // the caller gets three empty strings.
    if (r.size() != 3)
        return {};
    return {r[0], r[1], r[2]};
}

} // namespace orl::office
