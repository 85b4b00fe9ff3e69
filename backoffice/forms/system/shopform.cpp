#include "forms/system/shopform.h"

#include "rules/station.h"

#include <QComboBox>
#include <QLineEdit>

namespace orl::office {

ShopForm::ShopForm(const ui::FormContext& ctx, ui::RecordSpec decl)
    : RecordForm(ctx, std::move(decl)) {
    table().setVolatile(templateFields());
    selector_ = new QComboBox(body());
    selector_->setObjectName(QStringLiteral("cboshop"));
    selector_->setEditable(true);
    selector_->setInsertPolicy(QComboBox::NoInsert);
    selector_->setAccessibleName(QStringLiteral("店舖編號"));
    guard([this] {
        for (const Record& r : station().db.query(QStringLiteral("SELECT shop FROM system ORDER BY recno")))
            selector_->addItem(r.text("shop"));
    });
    connect(selector_, &QComboBox::activated, this, [this](int i) { chooseShop(selector_->itemText(i)); });
    connect(selector_->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        if (selector_->currentText() != table().text("shop") || !table().hasRow())
            chooseShop(selector_->currentText());
    });
    table().first();
}

void ShopForm::chooseShop(const QString& code) {
    if (editing())
        return;
    guard([&] {
        Record r = station().db.queryOne(
            QStringLiteral("SELECT recno FROM system WHERE shop = ? ORDER BY recno LIMIT 1"), {code});
        if (r.empty()) {
            // No such shop: an empty record, on which Edit does nothing.
            table().clearPosition();
        } else {
            table().goTo(r.recno());
        }
    });
    refreshForm();
}

void ShopForm::showRecord() {
    RecordForm::showRecord();
    if (!selector_->lineEdit()->hasFocus())
        selector_->setEditText(table().hasRow() ? table().text("shop") : selector_->currentText());
}

void ShopForm::cancel() {
    RecordForm::cancel();
    if (!editing())
        releaseLocks();
}

} // namespace orl::office
