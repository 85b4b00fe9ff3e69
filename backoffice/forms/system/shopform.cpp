/*
 * Ties an editable shop box to the row a record form shows. A code picked or typed goes through
 * chooseShop, which looks up its row, moves the table and refreshes the form; showRecord writes
 * the row's shop back into the box. During an edit chooseShop leaves the row alone.
 */
#include "forms/system/shopform.h"

#include "rules/shop.h"
#include "rules/station.h"

#include <QComboBox>
#include <QLineEdit>

namespace orl::office {

ShopForm::ShopForm(const ui::FormContext& ctx, ui::RecordSetup decl)
    : RecordForm(ctx, std::move(decl)) {
    table().setVolatile(templateFields());
    selector_ = new QComboBox(body());
    selector_->setObjectName(QStringLiteral("cboshop"));
    selector_->setEditable(true);
    selector_->setInsertPolicy(QComboBox::NoInsert);
    selector_->setAccessibleName(QStringLiteral("店舖編號"));
    guard([this] { selector_->addItems(shop::codes(station().db)); });
    connect(selector_, &QComboBox::activated, this, [this](int i) { chooseShop(selector_->itemText(i)); });
    // This signal also comes when the box merely loses focus, so a lookup is made only if the text
    // differs from the row's shop or there is no row.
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
        const qint64 row = shop::recnoOf(station().db, code);
        if (row == 0) {
            // No such shop: an empty record, on which Edit does nothing.
            table().clearPosition();
        } else {
            table().goTo(row);
        }
    });
    refreshForm();
}

void ShopForm::showRecord() {
    RecordForm::showRecord();
    // Text being typed is not overwritten, and with no row the unknown code stays in the box.
    if (!selector_->lineEdit()->hasFocus())
        selector_->setEditText(table().hasRow() ? table().text("shop") : selector_->currentText());
}

void ShopForm::cancel() {
    RecordForm::cancel();
    // If the base class leaves the edit running, the row must stay locked.
    if (!editing())
        releaseLocks();
}

} // namespace orl::office
