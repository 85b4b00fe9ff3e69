/*
 * Binds the seven number-format columns of a `system` row to text boxes, and lets an edit pass
 * from one shop to another while nothing has been typed. The selector's pick is taken away from
 * the base class, whose handler works only outside an edit; here the selector is enabled only
 * during one. A save for the station's own shop also updates the formats held in its settings.
 */
#include "forms/system/preset_code.h"

#include "rules/shop.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

using namespace orl::ui;

namespace orl::office {

namespace {
// The same columns the constructor lays out: one left out here would be saved to the row but not
// copied to the station's settings.
const QStringList Edited{"fmt_ar", "fmt_order", "fmt_ap", "fmt_bp", "fmt_po", "fmt_pr", "fmt_adj"};
}

PresetCodeForm::PresetCodeForm(const FormContext& ctx)
    : ShopForm(ctx, {.name = "PRESET_CODE",
                     .caption = "單號格式設定",
                     .table = "system",
                     .cursor = "cboshop",
                     .save = SaveStyle::Generic,
                     .offers = {.edit = true},
                     .modal = false,
                     .functionKeys = false}) {
    auto* top = new QGridLayout;
    auto* shopLabel = new QLabel(QStringLiteral("店舖編號"), body());
    shopLabel->setObjectName("lblshop");
    shopLabel->setBuddy(selector_);
    top->addWidget(shopLabel, 0, 0, Qt::AlignRight);
    top->addWidget(selector_, 0, 1);
    top->setColumnStretch(1, 1);
    bodyLayout()->addLayout(top);
    bodyLayout()->addWidget(fields(Grid{
        {text("發票格式編號", "fmt_ar").max(20)},
        {text("訂單格式編號", "fmt_order").max(20)},
        {text("帳單格式編號", "fmt_ap").max(20)},
        {text("付款單格式編號", "fmt_bp").max(20)},
        {text("購貨單格式編號", "fmt_po").max(20)},
        {text("購貨退貨單格式編號", "fmt_pr").max(20)},
        {text("調整單格式編號", "fmt_adj").max(20)},
    }));
    addBottomRow(bar_);
    // ShopForm has already connected this signal to chooseShop, which returns at once during an
    // edit; dropping it leaves one handler for a pick.
    disconnect(selector_, &QComboBox::activated, nullptr, nullptr);
    connect(selector_, &QComboBox::activated, this, [this](int i) { chooseWhileEditing(selector_->itemText(i)); });
    setMinimumWidth(460);
}

void PresetCodeForm::edit() {
    ShopForm::edit();
    if (editing())
        selector_->setFocus();
}

void PresetCodeForm::chooseWhileEditing(const QString& code) {
    // Typed text belongs to the row in view, so once the record is dirty a pick no longer moves
    // it.
    if (!editing() || table().dirty())
        return;
    // The lock follows the row shown.
    const qint64 was = table().recno();
    const qint64 row = shop::recnoOf(station().db, code);
    if (row == 0 || row == was)
        return;
    // lockCurrent works on the row the table stands on, so the old lock goes first, then the table
    // moves, then the new lock is asked for.
    releaseLocks();
    table().goTo(row);
    if (!lockCurrent()) {
        errMsg(QStringLiteral("msg.record_in_use"));
        table().goTo(was);
        lockCurrent();
    }
    refreshForm();
}

void PresetCodeForm::showRecord() {
    ShopForm::showRecord();
    selector_->setEnabled(editing());
}

void PresetCodeForm::saved(bool) {
    // Only the current shop's templates are the program's own.
    if (table().text("shop") != station().shop)
        return;
    for (const QString& f : Edited)
        station().settings.templates[f] = table().text(f);
}

} // namespace orl::office
