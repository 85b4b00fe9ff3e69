#pragma once
// The pickers of the masters and of the sales documents: one template, four descriptions; and the
// touch-menu item picker, which hands back a group and one of its items.

#include "ui/picker.h"

namespace orl::office {

ui::AppForm* makeSelectVendor(const ui::FormContext& ctx);
ui::AppForm* makeSelectCustomer(const ui::FormContext& ctx);
ui::AppForm* makeSelectGoods(const ui::FormContext& ctx);
ui::AppForm* makeSelectInvoice(const ui::FormContext& ctx);

// What `select_foods` hands back: the group's name and the item's code and name; all empty when the
// user left without a choice.
struct FoodChoice {
    QString group, code, name;
};
FoodChoice foodChoice(const QVariant& result);

} // namespace orl::office
