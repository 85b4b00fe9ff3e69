/*
 * Sells over the counter through the hooks of TillScreen and adds holding and recalling of
 * unfinished bills. opcode_ decides what is possible: 1 is a new bill, 2 a settled bill being
 * changed, and 3 idle, when a bill can be shown, changed, cancelled or recalled. A recalled bill
 * is tied to its stored row by heldKey_ and a lock in heldLocks_, and releaseHeld drops the two
 * together. Settling goes from the lines through the payment screen to bills::settle, and the held
 * row is let go only after the save has succeeded.
 */
#include "forms/rs_outdoor.h"

#include "forms/keypads.h"
#include "forms/payment.h"
#include "forms/pickers.h"
#include "forms/touchpanel.h"
#include "libs/counter.h"
#include "libs/messages.h"
#include "libs/receipt.h"
#include "rules/amounts.h"
#include "rules/touchmenu.h"
#include "ui/messages.h"

#include <QHBoxLayout>
#include <QLineEdit>

namespace orl::fc {

SalesScreen::SalesScreen(Counter& c, QWidget* parent)
    : TillScreen(c,
                 {.objectName = QStringLiteral("rs_outdoor"),
                  .formName = QStringLiteral("RS_INVOICE"),
                  .title = QStringLiteral("發票"),
                  .commitCaption = QStringLiteral("結帳"),
                  .columns = {TillLinesModel::Name, TillLinesModel::Qty, TillLinesModel::Price,
                              TillLinesModel::Discount, TillLinesModel::Amount, TillLinesModel::Delete},
                  .columnWidths = {52, 80, 50, 66, 58},
                  .listName = QStringLiteral("發票明細"),
                  .priceSwitch = &Counter::editInvoicePrice},
                 parent)
    , heldLocks_(c.station.folder.dataDir, QStringLiteral("arh_invoice")) {
    holdButton_ = makeButton(QStringLiteral("Hold 單"), QStringLiteral("Command4"), [this] { holdOrRecall(); });
    actionRow_->insertWidget(1, holdButton_, 1);
    // Comes last, because starting a bill changes the state and stateChanged uses holdButton_.
    newBill();
}

// A recalled bill that was left unfinished gives up its row lock here, so another counter can take
// it.
SalesScreen::~SalesScreen() {
    releaseHeld();
}

// The caption follows what holdOrRecall will do: hold a new bill in state 1, recall one in state
// 3. A settled bill under change can do neither, so the button is off in state 2.
void SalesScreen::stateChanged(int s) {
    holdButton_->setEnabled(s != 2);
    holdButton_->setText(s == 3 ? QStringLiteral("修改 Hold 單") : QStringLiteral("Hold 單"));
}

void SalesScreen::cleared() {
    releaseHeld();
}

// A set heldKey_ means a recalled bill is open, and the base class's activation step is then left
// out.
void SalesScreen::activated() {
    if (heldKey_.isEmpty())
        TillScreen::activated();
}

void SalesScreen::newDocument() {
    startNew();
}

void SalesScreen::recompute(bills::Line& l, int places) {
    // The one is written into the line itself, so it also goes along with the line when the bill
    // is settled or held.
    if (l.unitQty.isZero())
        l.unitQty = Decimal::fromInt(1);
    l.amt = amounts::lineAmount(l.qty, l.unitPrice, l.unitQty, l.discount, places);
}

void SalesScreen::enterCode(const QString& text) {
    const QString t = text.trimmed();
    barcode_->clear();
    barcode_->setFocus();
    if (t.isEmpty() || opcode_ == 3)
        return;
    Database& db = counter().db();
    std::optional<touchmenu::Goods> g;
    Decimal qty = Decimal::fromInt(1);
    QString name;
    int places = 2;
    // A weight barcode yields a goods code and grams: 450 g becomes 450 / 1000 = 0.45 as the
    // quantity. Goods not sold by weight keep quantity 1. A new line from such a code has its
    // amount worked out with 1 place, from a plain code with 2.
    if (auto w = touchmenu::weightCode(t)) {
        g = touchmenu::goodsByCode(db, w->code);
        if (!g)
            return;
        if (g->byWeight)
            qty = w->grams / Decimal::fromInt(1000);
        name = g->name;
        places = 1;
    } else {
        g = touchmenu::goodsForCode(db, t);
        if (!g)
            return;
        name = touchmenu::itemName(db, g->code).value_or(g->name);
    }
    // The first matching line ends the search, whether or not raiseLine accepts the quantity. If
    // goods priced 10 were changed to 8 on their line, a scan passes that line over and starts a
    // new one at 10.
    for (int i = 0; i < int(lines_.size()); ++i) {
        const bills::Line& l = lines_[i];
        // Unlike a touch, a scan raises only a line still at the goods' price without discount.
        if (!l.deleted && l.prodCode == g->code && l.unitPrice == g->price && l.discount.isZero()) {
            if (raiseLine(i, qty, 1))
                select(i);
            return;
        }
    }
    bills::Line l;
    l.unit = g->unit;
    l.prodCode = g->code.trimmed();
    l.prodName = name.trimmed();
    l.qty = qty;
    l.unitPrice = g->price;
    l.unitQty = amounts::unitQtyOrOne(g->unitQty);
    l.amt = amounts::lineAmount(l.qty, l.unitPrice, l.unitQty, {}, places);
    appendLine(l);
}

TillScreen::QuantityPreset SalesScreen::quantityPreset(int index) {
    Counter& c = counter();
    const bills::Line& l = lines_[index];
    // Without a value the keypad gets the product name alone. The scale is read only for goods
    // sold by weight, and when it sends nothing the line's present quantity is offered.
    QuantityPreset p{std::nullopt, l.prodName};
    auto g = touchmenu::goodsByCode(c.db(), l.prodCode);
    if (g && g->byWeight) {
        // Trimming only decides whether anything came: the frame's last CR must stay for the parse.
        QByteArray got = devices::read(c.scale, 500);
        p.value = got.trimmed().isEmpty() ? l.qty : devices::scaleWeight(got);
    }
    return p;
}

// Prices and discounts on a bill need the approve switch of B02.
void SalesScreen::editDiscount(int index) {
    Counter& c = counter();
    if (!priceAllowed())
        return;
    DiscountPicker picker(c, this);
    execDialog(c, picker);
    // No choice leaves the discount alone. The preset for no discount is a choice of 0, so it does
    // replace the old rate.
    if (!picker.choice())
        return;
    changeLine(
        index, [&](bills::Line& l) { l.discount = *picker.choice(); }, 2);
}

void SalesScreen::commitDocument() {
    Counter& c = counter();
    if (opcode_ == 3)
        return;
    takeCodeBox();
    // An empty bill can be settled, but only after a yes. Live lines that add up to zero, such as
    // free goods, pass without the question.
    if (bills::liveTotal(lines_).isZero() && !hasLiveLines() &&
        !yn(c, this, QStringLiteral("此單沒有選擇任何產品, 要結帳?")))
        return;
    PayScreen screen(c, number_->text(), staff_->text(), bills::liveTotal(lines_), payment(), this);
    execDialog(counter(), screen);
    const Payment& p = screen.payment();
    // Taken before the outcome is tested, so that going back to the bill does not lose what was
    // typed on the payment screen.
    takePayment(p);
    if (screen.outcome() != 1) {
        devices::poleDisplay(c.pole, {}, {});
        return;
    }
    bills::SettleInput in;
    in.header = header_;
    in.header.refno = number_->text();
    in.lines = lines_;
    in.payAmt = p.payAmt;
    in.oldDepositAmt = oldDepositAmt_;
    in.oldOrderNo = oldOrderNo_;
    // Only a new bill can stem from a held one, so a change in state 2 passes no key.
    in.heldKey = opcode_ == 1 ? heldKey_ : QString();
    in.change = opcode_ == 2;
    in.templ = c.fmtInvoice;
    bills::Outcome out = bills::settle(c.db(), {c.station.user, c.station.shop, c.currency, c.now()}, in);
    if (!saved(c, this, out))
        return;
    // Must wait for the save: a refused settle keeps both key and lock, and the cashier can try
    // again on the same held bill.
    releaseHeld();
    if (!in.change)
        c.fmtInvoice = out.templ;
    number_->setText(out.refno);
    // Idle before the devices are used, so a failure there cannot lead to the same bill being
    // settled twice.
    setState(3);
    // After the commit: receipt, drawer, change display and pole display.
    if (p.printReceipt == 1)
        printReceipt(c, this, out.refno, QStringLiteral("rs_settle_c"));
    openCashDrawer(c);
    ChangeDisplay change(c, p.payAmt.rounded(1), p.paid1 + p.paid2, p.settleAmt, this);
    execDialog(counter(), change);
    devices::poleDisplay(c.pole, {}, {});
    newBill();
}

void SalesScreen::holdOrRecall() {
    if (opcode_ == 1) {
        takeCodeBox();
        hold();
    } else if (opcode_ == 3)
        recall();
}

void SalesScreen::hold() {
    Counter& c = counter();
    if (!hasLiveLines()) {
        errMsg(c, this, QStringLiteral("此單沒有選擇任何產品, 不能 Hold 單."));
        return;
    }
    // heldKey_ is empty for a bill that was never recalled; otherwise it names the held bill being
    // put back.
    auto out = bills::hold(c.db(), {c.station.user, c.station.shop, c.currency, c.now()}, header_, lines_, heldKey_);
    // On failure the recalled bill keeps its row lock: no other counter can take it meanwhile.
    if (!saved(c, this, out))
        return;
    releaseHeld();
    setState(3);
    clearDocument();
    newBill();
}

void SalesScreen::recall() {
    Counter& c = counter();
    HeldPicker picker(c, this);
    // A key counts only when the dialog ended with 1; a row merely selected before leaving is not
    // recalled.
    const QString key = execDialog(counter(), picker) == 1 ? picker.key() : QString();
    if (key.isEmpty())
        return;
    // The picker gives a key while the lock works on record numbers, so the row has to be found
    // first.
    qint64 recno = bills::heldRow(c.db(), key);
    if (recno == 0)
        return; // settled or deleted elsewhere meanwhile
    if (!heldLocks_.lock(recno, c.station.lockWait)) {
        heldLocks_.unlockAll();
        errMsg(c, this, QStringLiteral("此 Hold 單正其他使用者修改中."));
        return;
    }
    // Read only once the lock is held, so that the screen shows what the counter that had the row
    // before has saved.
    auto bill = bills::loadHeld(c.db(), key);
    if (!bill) {
        heldLocks_.unlockAll();
        return;
    }
    try {
        newBill();
    } catch (...) {
        heldLocks_.unlockAll(); // the held bill was not taken: another counter may recall it
        throw;
    }
    loadDocument(*bill);
    // A held bill has no bill number yet. The key set below is what ties a later settle or hold to
    // its row.
    number_->clear();
    heldKey_ = key;
}

void SalesScreen::releaseHeld() {
    heldLocks_.unlockAll();
    heldKey_.clear();
}

// Returns the picked number even if the bill could not be loaded; oldOrderNo_ and the screen
// change only when it was. changeDocument therefore looks the bill up again.
QString SalesScreen::pickSettled(QString* key) {
    InvoicePicker picker(counter(), this);
    execDialog(counter(), picker);
    if (key)
        *key = picker.key();
    QString number = picker.number().trimmed();
    if (number.isEmpty())
        return {};
    if (auto b = bills::loadSettled(counter().db(), number)) {
        loadDocument(*b);
        number_->setText(number);
        oldOrderNo_ = b->header.orderNo;
    }
    return number;
}

void SalesScreen::showDocument() {
    if (opcode_ == 3)
        pickSettled(nullptr);
}

void SalesScreen::changeDocument() {
    if (opcode_ != 3)
        return;
    const QString number = pickSettled(nullptr);
    if (number.isEmpty() || number_->text().isEmpty())
        return;
    if (!bills::loadSettled(counter().db(), number)) {
        errMsg(counter(), this, QStringLiteral("errmsg.no_record"));
        return;
    }
    setState(2);
    panel_->loadGroups(panel_->groupPage());
    barcode_->setFocus();
}

void SalesScreen::cancelDocument() {
    Counter& c = counter();
    if (opcode_ != 3)
        return;
    QString key;
    // pickSettled runs first and fills key before the second test reads it. The cancel itself goes
    // by key, not by number.
    if (pickSettled(&key).isEmpty() || key.isEmpty())
        return;
    if (!yn(c, this, QStringLiteral("要取消此收據?")))
        return;
    auto out = bills::cancel(c.db(), {c.station.user, c.station.shop, c.currency, c.now()}, key, oldOrderNo_,
                             header_.depositAmt, oldDepositAmt_);
    if (!saved(c, this, out))
        return;
    clearDocument();
}

} // namespace orl::fc
