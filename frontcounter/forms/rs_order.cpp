/*
 * Takes customer orders through the hooks of TillScreen and doubles as the way into the pack
 * break-down. breakDown_ decides where a touched item or an entered code goes: onto the order's
 * lines or to unpack. opcode_ steers the rest: in state 3 the screen is idle and can show, change
 * or cancel a stored order, and state 2 marks a stored order being changed. Placing runs from the
 * lines through the payment screen to orders::place, and only a saved order goes on to the
 * receipt, drawer and change display.
 */
#include "forms/rs_order.h"

#include "forms/keypads.h"
#include "forms/payment.h"
#include "forms/pickers.h"
#include "forms/touchpanel.h"
#include "forms/unpack.h"
#include "libs/counter.h"
#include "libs/messages.h"
#include "libs/receipt.h"
#include "rules/amounts.h"
#include "rules/orders.h"
#include "rules/stock.h"
#include "rules/touchmenu.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace orl::fc {

OrderScreen::OrderScreen(Counter& c, QWidget* parent)
    : TillScreen(c,
                 {.objectName = QStringLiteral("rs_order"),
                  .formName = QStringLiteral("RS_ORDER"),
                  .title = QStringLiteral("訂單"),
                  .commitCaption = QStringLiteral("落訂"),
                  .columns = {TillLinesModel::NameWithUnit, TillLinesModel::Stock, TillLinesModel::Qty,
                              TillLinesModel::UnitPrice, TillLinesModel::DiscountMask, TillLinesModel::Delete},
                  .columnWidths = {56, 56, 72, 58, 58},
                  .listName = QStringLiteral("訂單明細"),
                  .priceSwitch = &Counter::editOrderPrice},
                 parent) {
    bottomRow_->insertWidget(
        1, makeButton(QStringLiteral("轉換至拆貨操作"), QStringLiteral("cmdunpack"), [this] { switchMode(); }));
    bottomRow_->insertWidget(2, makeButton(QStringLiteral("發票"), QStringLiteral("Command6"),
                                           [this] { leave(QStringLiteral("INVOICE")); }));
    // Runs in this constructor because during TillScreen's own a virtual call would not reach this
    // class.
    newDocument();
}

void OrderScreen::switchMode() {
    breakDown_ = !breakDown_;
    button("cmdunpack")->setText(breakDown_ ? QStringLiteral("轉換至訂單操作") : QStringLiteral("轉換至拆貨操作"));
    title()->setText(breakDown_ ? QStringLiteral("拆貨") : QStringLiteral("訂單"));
    // Sets the state it already has, so that stateChanged sees the flipped flag and an idle screen
    // opens or closes its code box and panel at once.
    setState(opcode_);
}

void OrderScreen::stateChanged(int s) {
    // Idle, the code box and the panel serve the break-down only; "輸入" stays off in both modes.
    if (s == 3) {
        barcode_->setReadOnly(!breakDown_);
        panel_->setEnabled(breakDown_);
    }
}

void OrderScreen::newDocument() {
    // Back to taking orders first, so that a new order that fails to start is still an order.
    if (breakDown_)
        switchMode();
    startNew();
}

void OrderScreen::reloaded() {
    if (breakDown_)
        switchMode();
}

// orders::lineAmount settles the amount from the line alone, so the number of places a caller
// passes has no effect on this screen.
void OrderScreen::recompute(bills::Line& l, int) {
    l.amt = orders::lineAmount(l);
}

void OrderScreen::itemTouched(const MenuItemButton& item) {
    if (breakDown_) {
        // A button without a product name is dropped silently; unpack would answer an unknown code
        // with an error box.
        if (!item.prodName.trimmed().isEmpty())
            unpack(item.prodCode);
        return;
    }
    addItem(item);
}

void OrderScreen::enterCode(const QString& text) {
    // Emptied before any check, so that even an ignored code leaves the box ready for the next
    // scan. While idle, codes count in break-down mode only.
    barcode_->clear();
    barcode_->setFocus();
    if (text.trimmed().isEmpty() || (opcode_ == 3 && !breakDown_))
        return;
    Database& db = counter().db();
    // Exactly as typed or scanned: no padding, and no weight barcodes on this screen.
    auto g = touchmenu::goodsExact(db, text);
    if (!g)
        return;
    if (breakDown_) {
        unpack(g->code);
        return;
    }
    // Looked up trimmed, because the lines appended below store their code trimmed. A negative
    // index means that no live line has these goods.
    if (int i = liveLineOf(g->code.trimmed()); i >= 0) {
        // A scan raises the goods' line whatever its price and discount.
        if (raiseLine(i, Decimal::fromInt(1), 2))
            select(i);
        return;
    }
    // Goods without a live line start one with quantity 1 at their own price. stockQty is the
    // shop's figure at the moment of the scan.
    bills::Line l;
    l.prodCode = g->code.trimmed();
    l.prodName = touchmenu::itemName(db, g->code).value_or(g->name).trimmed();
    l.unit = g->unit;
    l.qty = Decimal::fromInt(1);
    l.unitPrice = g->price;
    l.unitQty = amounts::unitQtyOrOne(g->unitQty);
    l.stockQty = stock::shopQty(db, l.prodCode, counter().station.shop);
    recompute(l, 2);
    appendLine(l);
}

// The quantity keypad shows the line's unit alone.
TillScreen::QuantityPreset OrderScreen::quantityPreset(int) {
    return {};
}

// Prices and discounts on an order need the approve switch of B01.
void OrderScreen::editDiscount(int index) {
    Counter& c = counter();
    if (!priceAllowed())
        return;
    PricePad pad(c, lines_[index].discount, QStringLiteral("折扣%"), amounts::MaxPercent, this);
    execDialog(c, pad);
    // Leaving the pad without a result keeps the line's discount, which is also the value the pad
    // opened with.
    if (!pad.result())
        return;
    changeLine(
        index, [&](bills::Line& l) { l.discount = *pad.result(); }, 2);
}

void OrderScreen::commitDocument() {
    Counter& c = counter();
    if (opcode_ == 3)
        return;
    // Comes before the live-line check and the total, so that both see whatever the code box still
    // adds.
    takeCodeBox();
    if (!hasLiveLines()) {
        errMsg(c, this, QStringLiteral("此單沒有選擇任何產品, 不能落訂."));
        return;
    }
    PayScreen screen(c, PayScreen::Deposit, number_->text(), staff_->text(), orders::exactTotal(lines_), payment(),
                     this);
    execDialog(c, screen);
    // Back from the payment screen keeps the tenders and discount typed there, but not the deposit.
    const Payment& p = screen.payment();
    takePayment(p);
    if (screen.outcome() != 1) {
        devices::poleDisplay(c.pole, {}, {});
        return;
    }
    orders::PlaceInput in;
    in.header = header_;
    in.header.refno = number_->text();
    in.lines = lines_;
    in.orderAmt = p.payAmt;
    // State 2 changes the stored order named by refno. Otherwise a new order is placed, and the
    // template that comes back is kept in the counter for the next one.
    in.change = opcode_ == 2;
    in.templ = c.fmtOrder;
    bills::Outcome out = orders::place(c.db(), {c.station.user, c.station.shop, c.currency, c.now()}, in);
    // A failed save leaves the lines and the state as they are, so placing can be tried again.
    if (!saved(c, this, out))
        return;
    if (!in.change)
        c.fmtOrder = out.templ;
    number_->setText(out.refno);
    // Idle from here on: if printing or the drawer fails with an exception, another press stops at
    // the first check of commitDocument and the order is not placed twice.
    setState(3);
    // After the commit: receipt, drawer, change display and pole display.
    if (p.printReceipt == 1)
        printReceipt(c, this, out.refno, QStringLiteral("rs_order_c"));
    openCashDrawer(c);
    ChangeDisplay change(c, p.depositAmt, p.paid1 + p.paid2, p.settleAmt, this);
    execDialog(c, change);
    devices::poleDisplay(c.pole, {}, {});
    newDocument();
}

// An unknown number returns without touching the screen and without a sign to the caller, so the
// order shown before stays.
void OrderScreen::displaydoc(const QString& refno) {
    auto order = orders::load(counter().db(), refno, counter().station.shop);
    if (!order)
        return;
    loadDocument(*order);
    number_->setText(refno);
}

// The picked number comes back even when displaydoc found no order for it, so a non-empty result
// does not prove that one was loaded.
QString OrderScreen::pickOrder(QString* key) {
    InvoicePicker picker(counter(), InvoicePicker::OpenOrders, this);
    execDialog(counter(), picker);
    if (key)
        *key = picker.key();
    QString number = picker.number().trimmed();
    if (!number.isEmpty())
        displaydoc(number);
    return number;
}

void OrderScreen::showDocument() {
    if (opcode_ == 3)
        pickOrder(nullptr);
}

void OrderScreen::changeDocument() {
    if (opcode_ != 3)
        return;
    const QString number = pickOrder(nullptr);
    if (number.isEmpty() || number_->text().isEmpty())
        return;
    // Looked up once more because pickOrder does not tell whether the order was loaded. Without
    // this check, state 2 could be set over lines that belong to another number.
    if (!orders::load(counter().db(), number, counter().station.shop)) {
        errMsg(counter(), this, QStringLiteral("errmsg.no_record"));
        return;
    }
    setState(2);
    panel_->loadGroups(panel_->groupPage());
    refreshLines();
    barcode_->setFocus();
    // Has to follow setState(2): switchMode sets opcode_ again, so the order stays in state 2
    // while the screen returns to order mode.
    if (breakDown_)
        switchMode();
}

void OrderScreen::cancelDocument() {
    Counter& c = counter();
    if (opcode_ != 3)
        return;
    QString key;
    // The number brings the order onto the screen, but orders::cancel works by key, so both are
    // needed. pickOrder runs first and fills key before it is tested.
    if (pickOrder(&key).isEmpty() || key.isEmpty())
        return;
    if (!yn(c, this, QStringLiteral("要取消此訂單?")))
        return;
    if (!saved(c, this, orders::cancel(c.db(), key)))
        return;
    const QDateTime kept = header_.invDate; // the order's time is not cleared
    clearDocument();
    header_.invDate = kept;
}

// Checks the chain from the pack to the goods it breaks into, with a separate message for each
// gap. A pack A whose codeto is B opens the dialog only if both A and B are found.
void OrderScreen::unpack(const QString& code) {
    Counter& c = counter();
    auto pack = touchmenu::goodsByCode(c.db(), code);
    if (!pack) {
        errMsg(c, this, QStringLiteral("沒有此貨品."));
        return;
    }
    if (pack->codeto.trimmed().isEmpty()) {
        errMsg(c, this, QStringLiteral("此貨品沒有拆貨資料."));
        return;
    }
    if (!touchmenu::goodsByCode(c.db(), pack->codeto.trimmed())) {
        errMsg(c, this, QStringLiteral("此貨品之相關拆貨貨品不存在."));
        return;
    }
    // The screen's idle timer pauses while the dialog is the active window.
    BreakDownDialog dialog(c, pack->code, pack->codeto.trimmed(), this);
    execDialog(c, dialog);
}

} // namespace orl::fc
