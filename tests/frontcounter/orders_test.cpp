/*
 * Drives the order screen and its payment, picker and break-down dialogs as a cashier would, then
 * checks the screen, the database and the bytes sent to the devices. Dialogs open inside the touch
 * that causes them, so each answer is queued with t.then beforehand, and an answer to a dialog
 * opened from another dialog is queued inside the first one's handler. allAnswered at the end of a
 * test tells that no expected dialog failed to appear. The screen's state is 1 for a new order, 2
 * while a stored one is changed and 3 when idle.
 */
#include "cups_server.h"
#include "frontcounter/forms/payment.h"
#include "frontcounter/forms/pickers.h"
#include "frontcounter/forms/rs_order.h"
#include "frontcounter/forms/touchpanel.h"
#include "frontcounter/forms/unpack.h"
#include "frontcounter/libs/messages.h"
#include "report_fixture.h"
#include "support/serial_wire.h"
#include "support/store_faults.h"
#include "till.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace orl;
using test::D;

namespace {

// The till with a party tray, a pack of cans and its units, and an order template.
struct OrderTill : test::Till {
    // Quantities, prices and rates are stored in millionths: 250000000 is 250.00, and a unit_rate
    // of 12000000 makes twelve cans to a pack. The tray names no goods to break down into and
    // 000600 names a code not inserted here, which gives the break-down its two refusals.
    OrderTill() {
        db().exec("INSERT INTO goods (code, barcode, name, unit, unit_qty, price, codeto, unit_rate) VALUES "
                  "('000400', '', '派對拼盤', '盤', 1000000, 250000000, '', 0), "
                  "('000500', '4890000000500', '可樂(箱)', '箱', 1000000, 96000000, '000501', 12000000), "
                  "('000501', '', '可樂', '罐', 1000000, 8000000, '', 0), "
                  "('000600', '', '雜錦盒', '盒', 1000000, 50000000, '009999', 1000000)");
        // The tray's stock differs between the shops, 3 here and 8 in SHOP2, so a figure read from
        // the wrong shop shows. The single can gets no row, so the 36 found later come from the
        // break-down.
        db().exec("INSERT INTO goods_stock (code, shop, qty) VALUES ('000400', 'MAIN', 3000000), "
                  "('000500', 'MAIN', 5000000), ('000400', 'SHOP2', 8000000)");
        // The number template is set in the table and in the counter's own copy, so both start
        // from the same value.
        db().exec("UPDATE system SET fmt_order = 'P000'");
        counter().fmtOrder = "P000";
        counter().editOrderPrice = true;
    }
    // Gives an empty record when there is no such order; callers check that before reading fields.
    Record order(const char* refno) { return db().queryOne("SELECT * FROM ar_invoice WHERE refno = ?", {refno}); }
};

struct Wire : test::SerialWire {
    Wire(QTemporaryDir& config, int n)
        : SerialWire(config.path(), n) {}
    QByteArray take() { return SerialWire::take(50); }
};

// Reads the text as the cashier sees it. columnOf turns the logical column into its position in
// this screen's list.
QString cell(fc::OrderScreen& s, int row, fc::TillLinesModel::Column c) {
    auto* m = static_cast<fc::TillLinesModel*>(s.lineList()->model());
    return m->data(m->index(row, m->columnOf(c)), Qt::DisplayRole).toString();
}

// Touching a price, discount or quantity cell can open a keypad, so its answer must be queued
// before this is called.
void touchCell(fc::OrderScreen& s, int row, fc::TillLinesModel::Column c) {
    auto* m = static_cast<fc::TillLinesModel*>(s.lineList()->model());
    s.touchCell(row, m->columnOf(c));
}

// Joins the label texts in the order Qt finds them and collapses the blanks, so empty labels leave
// no trace in the result.
QString labels(QDialog* d) {
    QString out;
    for (QLabel* l : d->findChildren<QLabel*>())
        out += l->text() + " ";
    return out.simplified();
}

} // namespace

TEST(OrderScreen, LinesFromExactCodesAndTheMenuWithTheShopsStock) {
    OrderTill t;
    fc::OrderScreen s(t.counter());
    s.show();
    ASSERT_EQ(s.state(), 1);
    EXPECT_EQ(s.title()->text(), "訂單");
    EXPECT_EQ(s.staffBox()->text(), "ADMIN");
    QStringList heads;
    for (int c = 0; c < s.lineList()->model()->columnCount(); ++c)
        heads << s.lineList()->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(heads, (QStringList{"描述", "存量", "數量", "單價", "折扣%", ""}));

    // The blank before the last code is not trimmed away either.
    for (const char* missing : {"400", "123", "200040010500000000", " 000400"})
        s.enterCode(missing); // no padding, no weight barcodes: found nowhere
    EXPECT_TRUE(s.lines().empty());
    QTest::keyClicks(s.codeBox(), "000400");
    QTest::keyClick(s.codeBox(), Qt::Key_Return);
    ASSERT_EQ(s.lines().size(), 1u);
    EXPECT_EQ(cell(s, 0, fc::TillLinesModel::NameWithUnit), "派對拼盤(盤)");
    EXPECT_EQ(cell(s, 0, fc::TillLinesModel::Stock), "3"); // this shop's, not SHOP2's
    EXPECT_EQ(cell(s, 0, fc::TillLinesModel::UnitPrice), "250.00");
    EXPECT_EQ(cell(s, 0, fc::TillLinesModel::DiscountMask), "0.00");
    EXPECT_TRUE(s.codeBox()->text().isEmpty());
    s.enterCode("4890008100309"); // a barcode
    EXPECT_EQ(s.lines().at(1).prodCode, "000123");
    EXPECT_EQ(s.lines().at(1).prodName, "燒肉"); // the menu item's name

    // A changed price or discount does not stop a scan raising the line.
    t.then([&](QDialog* pad) {
        test::touch(pad, "2");
        test::touch(pad, "0");
        test::touch(pad, "0");
        test::touch(pad, "確定");
    });
    touchCell(s, 0, fc::TillLinesModel::UnitPrice);
    s.enterCode("000400");
    ASSERT_EQ(s.lines().size(), 2u);
    // The second scan raised the line to 2 and left the typed price alone; no third line appeared.
    EXPECT_EQ(s.lines().at(0).qty, D("2"));
    EXPECT_EQ(s.lines().at(0).unitPrice, D("200"));

    // From the panel: the goods' price, the shop's stock not read.
    QTest::mouseClick(s.panel()->itemButton(0), Qt::LeftButton);
    EXPECT_EQ(s.lines().at(2).prodCode, "000101");
    EXPECT_EQ(cell(s, 2, fc::TillLinesModel::Stock), "0");
    // The panel's quantity button acts on the line just added, taking it from 1 to 2.
    QTest::mouseClick(s.panel()->qtyButton(0), Qt::LeftButton);
    EXPECT_EQ(s.lines().at(2).qty, D("2"));

    // The quantity keypad shows the unit alone; 0 from it leaves the line.
    t.then([&](QDialog* pad) {
        EXPECT_EQ(pad->findChild<QLabel*>("lblunit")->text(), "碗");
        EXPECT_EQ(pad->findChild<QLabel*>("lblname")->text(), "");
        test::touch(pad, "離開");
    });
    touchCell(s, 2, fc::TillLinesModel::Qty);
    EXPECT_EQ(s.lines().at(2).qty, D("2"));
    touchCell(s, 1, fc::TillLinesModel::Delete);
    // A deleted line stays in the list with a mark, so the indexes of the others do not move.
    EXPECT_TRUE(s.lines().at(1).deleted);
    EXPECT_EQ(s.currentLine(), 0);
}

TEST(OrderScreen, PriceAndDiscountNeedTheApproveSwitchOfB01) {
    OrderTill t;
    fc::OrderScreen s(t.counter());
    s.show();
    s.enterCode("000300");
    // The discount uses the same keypad as the price, told apart by its caption.
    t.then([&](QDialog* pad) {
        EXPECT_EQ(pad->objectName(), "keyprice");
        EXPECT_EQ(pad->findChild<QLabel*>("lblcaption")->text(), "折扣%");
        test::touch(pad, "1");
        test::touch(pad, "5");
        test::touch(pad, "確定");
    });
    touchCell(s, 0, fc::TillLinesModel::DiscountMask);
    EXPECT_EQ(s.lines().at(0).discount, D("15"));
    // Cancelling keeps the 15 already there.
    t.then([&](QDialog* pad) { test::touch(pad, "取消"); });
    touchCell(s, 0, fc::TillLinesModel::DiscountMask);
    EXPECT_EQ(s.lines().at(0).discount, D("15"));
    // A confirmed 0 is a value like any other and removes the discount, unlike cancelling.
    t.then([&](QDialog* pad) {
        test::touch(pad, "0");
        test::touch(pad, "確定");
    });
    touchCell(s, 0, fc::TillLinesModel::DiscountMask);
    EXPECT_EQ(s.lines().at(0).discount, Decimal());

    t.counter().editOrderPrice = false; // the take-away switch does not count here
    ASSERT_TRUE(t.counter().editInvoicePrice);
    touchCell(s, 0, fc::TillLinesModel::UnitPrice); // nothing opens
    touchCell(s, 0, fc::TillLinesModel::DiscountMask);
    // The quantity stays open to change while price and discount are locked. This is the first
    // answer queued since the switch went off, so a keypad opened by either touch above would have
    // had none.
    t.then([&](QDialog* pad) {
        test::touch(pad, "3");
        test::touch(pad, "確定");
    });
    touchCell(s, 0, fc::TillLinesModel::Qty);
    EXPECT_EQ(s.lines().at(0).qty, D("3"));
}

TEST(OrderScreen, PlacingStoresTheOrderThenDrawerChangeAndPole) {
    OrderTill t;
    QTemporaryDir config;
    // Two wires, so the drawer's bytes and the pole's can be checked apart.
    Wire pole(config, 3), drawer(config, 4);
    fc::Counter& c = t.counter();
    c.pole = {3, "9600,n,8,1"};
    c.drawer = {4, "9600,n,8,1"};
    fc::OrderScreen s(c);
    s.show();
    QString said;
    // One answer is queued for an empty order: the message.
    t.then(test::box(&said));
    test::touch(&s, "落訂");
    EXPECT_EQ(said, "此單沒有選擇任何產品, 不能落訂."); // and no payment screen opened

    s.enterCode("000400");
    QString shown;
    t.then([&](QDialog* d) {
        auto* pay = qobject_cast<fc::PayScreen*>(d);
        ASSERT_TRUE(pay);
        EXPECT_EQ(pay->objectName(), "rs_ordpay");
        EXPECT_EQ(pay->total()->text(), "250.00");
        EXPECT_EQ(pay->due()->text(), "250.00");
        // The deposit starts empty, not at the total, and the first tender is empty with it.
        EXPECT_EQ(pay->deposit()->text(), "");
        EXPECT_EQ(pay->tenderAmount(1)->text(), "");
        EXPECT_EQ(pay->change()->text(), "0.00");
        for (const char* k : {"1", "0", "0"})
            test::touch(d, k); // the deposit, with tender 1 following it
        EXPECT_EQ(pay->deposit()->text(), "100");
        EXPECT_EQ(pay->tenderAmount(1)->text(), "100.00");
        // Typing into tender 1 directly ends its following of the deposit. Change is reckoned
        // against the deposit and not the total: 200 paid on a deposit of 100 gives 100 back,
        // though 250 is due.
        QTest::mouseClick(pay->tenderAmount(1), Qt::LeftButton);
        for (const char* k : {"2", "0", "0"})
            test::touch(d, k);
        EXPECT_EQ(pay->change()->text(), "100.00");
        // The change display opens while the pay button is still being handled, so its answer is
        // queued just before that touch.
        t.then([&](QDialog* change) {
            shown = labels(change);
            test::touch(change, "確定");
        });
        test::touch(d, "付款不印單");
    });
    test::touch(&s, "落訂");
    EXPECT_EQ(shown, "收據 : $100.00 現付 : $200.00 找贖 : $100.00");
    Record h = t.order("P000");
    ASSERT_FALSE(h.empty());
    EXPECT_EQ(h.text("type"), "O");
    EXPECT_EQ(h.decimal("inv_amt"), D("250"));
    EXPECT_EQ(h.decimal("deposit_amt"), D("100"));
    EXPECT_EQ(h.decimal("rate_amt"), D("100"));
    EXPECT_EQ(h.decimal("paid1_amt"), D("200"));
    EXPECT_EQ(h.decimal("change_amt"), D("100"));
    // The whole quantity of 1 is still to be delivered, and placing the order writes no goods
    // history.
    EXPECT_EQ(t.count("SELECT back_order FROM ar_invtran WHERE refno = 'P000'"), 1000000);
    EXPECT_EQ(t.count("SELECT count(*) FROM g_history"), 0);
    // The first order takes the template's own number, so the template reads the same before and
    // after. Whether an order was stored has to be told from the rows, not from this value.
    EXPECT_EQ(c.fmtOrder, "P000");
    EXPECT_EQ(s.state(), 1);
    EXPECT_TRUE(s.lines().empty());
    EXPECT_TRUE(s.numberBox()->text().isEmpty());
    EXPECT_EQ(drawer.take(), QByteArray("0000000000"));
    // The total is shown while paying, then deposit and change on the two lines, with the display
    // cleared between and after. The lower line's code is split off because D would otherwise be
    // read as part of the hex escape.
    EXPECT_EQ(pole.take(), QByteArray("\x1b@") + "\x1bU  Total :     250.00" + "\x1b@" + "\x1bU Deposit:     100.00" +
                               "\x1b" + "D Change :     100.00" + "\x1b@");

    // "返回" after typing a deposit: the order keeps its deposit of before, but the tenders typed.
    s.enterCode("000400");
    // The 5 goes to the deposit and tender 1 follows it. Going back drops the deposit but keeps
    // the tender, hence 0 and 5 in the header below.
    t.then([&](QDialog* d) {
        test::touch(d, "5");
        test::touch(d, "返回");
    });
    test::touch(&s, "落訂");
    EXPECT_EQ(s.header().depositAmt, Decimal());
    EXPECT_EQ(s.header().paid1, D("5"));
    // Leaving the payment screen clears the total from the pole.
    EXPECT_EQ(pole.take(), QByteArray("\x1b@") + "\x1bU  Total :     250.00" + "\x1b@");

    // No number from the template: the plain message, nothing stored, the order stays.
    c.fmtOrder.clear();
    t.then([&](QDialog* d) {
        t.then([&](QDialog* box) {
            EXPECT_EQ(qobject_cast<QMessageBox*>(box)->text(), "Insufficient Arguments to smart_code()");
            box->done(0);
        });
        test::touch(d, "付款不印單");
    });
    test::touch(&s, "落訂");
    // The one row is the order placed at the start of the test.
    EXPECT_EQ(t.count("SELECT count(*) FROM ar_invoice"), 1);
    EXPECT_EQ(s.state(), 1);
    EXPECT_EQ(s.lines().size(), 1u);
    EXPECT_TRUE(t.allAnswered());
}

// Placing an order while other stations keep the database busy, or on a damaged file: the guard says
// which, and the order, its template and the screen stay as they were with nothing stored.
TEST(OrderScreen, ABusyOrDamagedStoreWhenPlacingKeepsTheOrder) {
    OrderTill t;
    fc::Counter& c = t.counter();
    fc::OrderScreen s(c);
    s.show();
    s.enterCode("000400");
    ASSERT_EQ(s.lines().size(), 1u);
    // Tries to place the order on the screen and returns the message that came up. The handlers
    // refer to the local text, which works because they run inside the touch, before this returns.
    auto place = [&] {
        QString said;
        t.then([&](QDialog* pay) {
            for (const char* k : {"1", "0", "0"})
                test::touch(pay, k);
            t.then(test::box(&said));
            test::touch(pay, "付款不印單");
        });
        test::touch(&s, "落訂");
        return said;
    };
    // What must hold after a refused placing: the line, the number template and a database without
    // orders.
    auto unchanged = [&] {
        EXPECT_EQ(s.lines().size(), 1u);
        EXPECT_EQ(c.fmtOrder, "P000");
        EXPECT_EQ(t.count("SELECT count(*) FROM ar_invoice WHERE type = 'O'"), 0);
    };
    {
        auto other = t.otherStation();
        // A short wait makes the busy case fail quickly.
        t.db().setBusyWait(std::chrono::milliseconds(50));
        // The update changes no value but still holds the write lock while its transaction is
        // open. The scope ends it before the next case, which must fail for another reason.
        Transaction blocker(*other);
        other->exec("UPDATE goods SET name = name");
        EXPECT_EQ(place(), "儲存操作失敗. 請重試.");
        unchanged();
    }
    // The order lines are damaged and not the headers, so the check afterwards can still count
    // orders.
    test::damageTable(t.db().path(), "ar_invtran");
    EXPECT_EQ(place(), "資料檔已損壞, 請由備份還原: " + t.db().path());
    unchanged();
    EXPECT_TRUE(t.allAnswered());
}

TEST(OrderScreen, ShowChangeAndCancelAStoredOrder) {
    OrderTill t;
    fc::Counter& c = t.counter();
    // Three open orders with a total of 250.00 and a deposit of 50.00 each, taken by MAY, so the
    // staff shown can be told from ADMIN, who is at the till.
    for (const char* n : {"P012", "P120", "P300"})
        t.db().exec("INSERT INTO ar_invoice (refno, unicode, type, total_amt, deposit_amt, paytype1, sales_code) "
                    "VALUES (?, ?, 'O', 250000000, 50000000, 'CASH', 'MAY')",
                    {n, QString("K") + n});
    // P120 alone gets a line, tied to its header by the number and by the unicode value KP120.
    t.db().exec("INSERT INTO ar_invtran (refno, unicode, prod_code, prod_name, qty, unit_price, unit) VALUES "
                "('P120', 'KP120', '000400', '派對拼盤', 1000000, 250000000, '盤')");
    // Neither may be listed: the first is cancelled and the second is not an order. Both contain
    // 12, so the narrowed list would show them too.
    t.db().exec("INSERT INTO ar_invoice (refno, type, f_cancel) VALUES ('P121', 'O', 1), ('P122', 'I', 0)");
    fc::OrderScreen s(c);
    s.show();
    test::touch(&s, "取消修改");
    ASSERT_EQ(s.state(), 3);

    // The picker: open orders only, highest first, narrowed by the keypad.
    t.then([&](QDialog* d) {
        auto* p = qobject_cast<fc::InvoicePicker*>(d);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->objectName(), "select_rsorder");
        EXPECT_EQ(p->list()->rowCount(), 3);
        EXPECT_EQ(p->list()->item(0, 0)->text(), "P300");
        // 12 is looked for anywhere in the number, which leaves P012 and P120.
        test::touch(d, "1");
        test::touch(d, "2");
        EXPECT_EQ(p->list()->rowCount(), 2);
        test::touch(d, "清除");
        EXPECT_EQ(p->list()->rowCount(), 3);
        p->sortAscending();
        EXPECT_EQ(p->list()->item(0, 0)->text(), "P012");
        // In ascending order the rows are P012, P120, P300, so row 1 is P120.
        p->list()->setCurrentCell(1, 0);
        test::touch(d, "選擇");
    });
    test::touch(&s, "單號");
    EXPECT_EQ(s.state(), 3);
    EXPECT_EQ(s.numberBox()->text(), "P120");
    EXPECT_EQ(s.staffBox()->text(), "MAY");
    ASSERT_EQ(s.lines().size(), 1u);
    // The stock is not part of the stored line; it is read again for this shop.
    EXPECT_EQ(s.lines().at(0).stockQty, D("3"));
    s.enterCode("000400"); // idle in order mode: the code box does nothing
    EXPECT_EQ(s.lines().at(0).qty, D("1"));

    // Change it: one more tray; its deposit stays selected and tender 1 is proposed from it.
    t.then([&](QDialog* d) {
        // 20 occurs in P120 alone, so the choice needs no row to be set.
        QTest::keyClick(qobject_cast<fc::InvoicePicker*>(d)->search(), Qt::Key_2);
        QTest::keyClick(qobject_cast<fc::InvoicePicker*>(d)->search(), Qt::Key_0);
        test::touch(d, "選擇");
    });
    test::touch(&s, "改單");
    ASSERT_EQ(s.state(), 2);
    s.enterCode("000400");
    // The total is now 500, but the proposal follows the stored deposit of 50.
    t.then([&](QDialog* d) {
        auto* pay = qobject_cast<fc::PayScreen*>(d);
        EXPECT_EQ(pay->deposit()->text(), "50.00");
        EXPECT_EQ(pay->tenderAmount(1)->text(), "50.00");
        t.then([&](QDialog* change) { test::touch(change, "確定"); });
        test::touch(d, "付款不印單");
    });
    test::touch(&s, "落訂");
    Record h = t.order("P120");
    EXPECT_EQ(h.decimal("total_amt"), D("500"));
    // The user who changed the order is recorded.
    EXPECT_EQ(h.text("e_man"), "ADMIN");
    // The stored line was replaced and not added to: one header, and one line with the quantity 2.
    EXPECT_EQ(t.count("SELECT qty FROM ar_invtran WHERE refno = 'P120'"), 2000000);
    EXPECT_EQ(t.count("SELECT count(*) FROM ar_invoice WHERE refno = 'P120'"), 1);

    // Cancel one: asked first; "否" keeps it.
    test::touch(&s, "取消修改");
    QString said;
    // No row is picked, so the choice falls on the first in the list, P300, the highest number.
    t.then([&](QDialog* d) {
        t.then(test::box(&said, "否"));
        test::touch(d, "選擇");
    });
    test::touch(&s, "取消單");
    EXPECT_EQ(said, "要取消此訂單?");
    EXPECT_FALSE(t.order("P300").flag("f_cancel"));
    t.then([&](QDialog* d) {
        t.then(test::box(&said, "是"));
        test::touch(d, "選擇");
    });
    test::touch(&s, "取消單");
    EXPECT_TRUE(t.order("P300").flag("f_cancel"));
    // Cancelling marks the order and leaves its deposit on record; the picker below then lists the
    // two that remain open.
    EXPECT_EQ(t.order("P300").decimal("deposit_amt"), D("50"));
    EXPECT_TRUE(s.numberBox()->text().isEmpty());
    EXPECT_EQ(s.state(), 3);
    t.then([&](QDialog* d) {
        EXPECT_EQ(qobject_cast<fc::InvoicePicker*>(d)->list()->rowCount(), 2);
        test::touch(d, "離開");
    });
    test::touch(&s, "單號");
    EXPECT_TRUE(t.allAnswered());
}

TEST(OrderScreen, BreakDownModeOpensTheBreakDown) {
    OrderTill t;
    fc::Counter& c = t.counter();
    fc::OrderScreen s(c);
    s.show();
    test::touch(&s, "轉換至拆貨操作");
    EXPECT_EQ(s.title()->text(), "拆貨");
    ASSERT_TRUE(test::findButton(&s, "轉換至訂單操作"));
    QString said;
    // Three refusals, each with its own message: goods that name nothing to break down into, goods
    // that name a code which does not exist, and a code that is unknown itself. None of them
    // leaves a line behind.
    t.then(test::box(&said));
    s.enterCode("000400");
    EXPECT_EQ(said, "此貨品沒有拆貨資料.");
    t.then(test::box(&said));
    s.enterCode("000600");
    EXPECT_EQ(said, "此貨品之相關拆貨貨品不存在.");
    t.then(test::box(&said));
    s.unpack("999998");
    EXPECT_EQ(said, "沒有此貨品.");
    EXPECT_TRUE(s.lines().empty());

    // Idle, the code box still serves the break-down; a barcode finds the pack.
    test::touch(&s, "取消修改");
    ASSERT_EQ(s.state(), 3);
    EXPECT_FALSE(s.codeBox()->isReadOnly());
    EXPECT_FALSE(test::findButton(&s, "輸入"));
    t.then([&](QDialog* d) {
        auto* b = qobject_cast<fc::BreakDownDialog*>(d);
        ASSERT_TRUE(b);
        EXPECT_EQ(labels(d).contains("拆貨數量(箱)"), true);
        EXPECT_EQ(labels(d).contains("入貨數量(罐)"), true);
        // Confirming with no quantity gives a message and leaves the dialog open for the steps
        // that follow.
        t.then(test::box(&said));
        test::touch(d, "確定");
        EXPECT_EQ(said, "拆貨數量必須大於零.");
        // Digits are appended and the adding key adds: 1 and 2 make 12, and +5 makes 17. The back
        // key then takes off one digit.
        test::touch(d, "1");
        test::touch(d, "2");
        test::touch(d, "+5");
        EXPECT_EQ(b->quantity()->text(), "17");
        test::touch(d, "<-");
        EXPECT_EQ(b->quantity()->text(), "1");
        // The box holds 1, so five of the eight nines fit and the rest are dropped.
        for (int i = 0; i < 8; ++i)
            test::touch(d, "9");
        EXPECT_EQ(b->quantity()->text(), "199999"); // six digits at most
        test::touch(d, "清除");
        for (int i = 0; i < 6; ++i)
            test::touch(d, "9");
        test::touch(d, "+1"); // nor does an adding key make a seventh digit
        EXPECT_EQ(b->quantity()->text(), "999999");
        test::touch(d, "清除");
        test::touch(d, "+10");
        test::touch(d, "<-");
        EXPECT_EQ(b->quantity()->text(), "1"); // a keypad digit was pressed since the box took the focus
        test::touch(d, "清除");
        test::touch(d, "3");
        // Three packs at twelve cans each.
        EXPECT_EQ(b->targetQuantity()->text(), "36");
        test::touch(d, "確定");
    });
    s.enterCode("4890000000500");
    // One adjustment is stored under the template's own number, so the template reads SA00000001
    // afterwards as well.
    EXPECT_EQ(t.count("SELECT count(*) FROM stock_adj WHERE refno = 'SA00000001'"), 1);
    EXPECT_EQ(t.count("SELECT qty FROM goods_stock WHERE code = '000501' AND shop = 'MAIN'"), 36000000);
    EXPECT_EQ(c.fmtAdj, "SA00000001");

    // Keyboard typing then "<-" empties the box; a busy database keeps the dialog open with its quantity.
    auto other = t.otherStation();
    t.then([&](QDialog* d) {
        auto* b = qobject_cast<fc::BreakDownDialog*>(d);
        b->quantity()->setFocus();
        QTest::keyClicks(b->quantity(), "45");
        test::touch(d, "<-");
        EXPECT_EQ(b->quantity()->text(), "");
        test::touch(d, "2");
        // The lock is taken once the dialog is open, so it meets the write and not the reads that
        // open the dialog. It sits in an optional so that it can be released inside the handler.
        t.db().setBusyWait(std::chrono::milliseconds(50));
        std::optional<Transaction> blocker;
        blocker.emplace(*other);
        other->exec("UPDATE goods SET name = name");
        t.then(test::box(&said));
        test::touch(d, "確定");
        blocker.reset();
        EXPECT_EQ(said, "儲存操作失敗. 請重試.");
        // After the failure the cashier can try again with the same quantity; cancelling here
        // shows that nothing was stored by the attempt.
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(b->quantity()->text(), "2");
        test::touch(d, "取消");
    });
    s.unpack("000500");
    // Still the one adjustment made before, and the number was not used up.
    EXPECT_EQ(t.count("SELECT count(*) FROM stock_adj"), 1);
    EXPECT_EQ(c.fmtAdj, "SA00000001");

    // A touch on the panel opens the break-down too; the next periodic reload returns to order mode.
    t.then(test::box(&said));
    QTest::mouseClick(s.panel()->itemButton(0), Qt::LeftButton);
    EXPECT_EQ(said, "此貨品沒有拆貨資料.");
    // A minute on the till's clock makes the next tick reload the menu.
    t.clock().advanceSecs(60);
    s.tick();
    EXPECT_FALSE(s.breakDownMode());
    EXPECT_EQ(s.title()->text(), "訂單");
    // The screen was left idle, and in order mode an idle code box takes no input, while
    // break-down mode kept it open.
    EXPECT_TRUE(s.codeBox()->isReadOnly());
    EXPECT_TRUE(t.allAnswered());
}

TEST(OrderScreen, LeavingAsksOnlyWithLines) {
    OrderTill t;
    {
        fc::OrderScreen s(t.counter());
        s.show();
        QString said;
        t.then(test::box(&said, "否"));
        test::touch(&s, "重設選單"); // asked on an empty order too
        EXPECT_EQ(said, "確定重設選單?");
        // No answer is queued for this touch: an order without lines is left without a question.
        test::touch(&s, "發票");
        EXPECT_EQ(s.action(), "INVOICE");
        EXPECT_FALSE(s.isVisible());
    }
    fc::OrderScreen s(t.counter());
    s.show();
    s.enterCode("000400");
    QString said;
    t.then(test::box(&said, "否"));
    test::touch(&s, "離開");
    // The expected text comes from the same message lookup, so a change of its wording does not
    // break the test.
    EXPECT_EQ(said, fc::langText(&t.db(), "yn.abandon", "C"));
    EXPECT_TRUE(s.isVisible());
    EXPECT_EQ(s.lines().size(), 1u);
    t.then(test::box(&said, "是"));
    test::touch(&s, "離開");
    EXPECT_EQ(s.action(), "EXIT");
    EXPECT_FALSE(s.isVisible());
}

TEST(OrderScreen, ReceiptOnTheReceiptPrinter) {
    test::CupsServer cups;
    ASSERT_TRUE(cups.ok()) << cups.problem().toStdString();
    OrderTill t;
    fc::Counter& c = t.counter();
    // Sends the receipt to the queue of the local CUPS server, where the finished job can be read
    // back.
    c.printSet = 2;
    c.receiptPrinter = cups.queue();
    fc::OrderScreen s(c);
    s.show();
    s.enterCode("000300");
    s.enterCode("000300");
    t.then([&](QDialog* d) {
        auto* pay = qobject_cast<fc::PayScreen*>(d);
        // 2 × 12.34 less 10 %: the total unrounded, the order amount to 1 decimal.
        pay->selectField("TXTDISC_RATE");
        test::touch(d, "1");
        test::touch(d, "0");
        EXPECT_EQ(pay->discountAmount()->text(), "2.47");
        EXPECT_EQ(pay->due()->text(), "22.20");
        pay->selectField("TXTDEPOSIT_AMT");
        test::touch(d, "2");
        test::touch(d, "0");
        t.then([&](QDialog* change) { test::touch(change, "確定"); });
        test::touch(d, "付款及印單");
    });
    test::touch(&s, "落訂");
    // Printing runs apart from the screen, so the output is awaited before the job's file is
    // looked up.
    ASSERT_FALSE(cups.waitForOutput().isEmpty());
    const QString sent = cups.lastJobFile();
    ASSERT_FALSE(sent.isEmpty());
    const QString text = test::pdfText(sent);
    EXPECT_TRUE(text.contains("P000")) << text.toStdString();
    EXPECT_TRUE(text.contains("凍檸"));
    EXPECT_TRUE(text.contains("預付訂金"));
    EXPECT_TRUE(text.contains("20.00"));
    EXPECT_TRUE(text.contains("24.70")) << text.toStdString(); // the total 24.68, rounded to 1 decimal
}

TEST(DepositPayScreen, DiscountBothWaysTendersFollowingTheDepositAndExact) {
    OrderTill t;
    // The screen is built by itself with 40 already in tender 2, so the deposit's tender has
    // something to leave out.
    fc::Payment in;
    in.paid2 = D("40");
    in.paytype2 = "VISA";
    fc::PayScreen p(t.counter(), fc::PayScreen::Deposit, {}, "ADMIN", D("250"), in);
    p.show();
    EXPECT_EQ(p.focusField(), "TXTDEPOSIT_AMT");
    p.touchPayType("八達通"); // the deposit is selected: no tender takes it
    EXPECT_EQ(p.tenderType(1)->text(), "CASH");
    for (const char* k : {"1", "0", "0"})
        p.press(k);
    EXPECT_EQ(p.tenderAmount(1)->text(), "60.00"); // the deposit less tender 2
    p.press("EXACT");                              // with the deposit selected, tender 2 takes what tender 1 leaves
    EXPECT_EQ(p.tenderAmount(2)->text(), "40.00");
    // With 30 in tender 1, tender 2 has to fill up the deposit of 100 and takes 70.
    p.select(1);
    p.press("3");
    p.press("0");
    p.select(2);
    p.press("EXACT");
    EXPECT_EQ(p.tenderAmount(2)->text(), "70.00");

    // An amount sets the rate: 30 of 250 is 12 %, which leaves 220 due.
    p.selectField("TXTDISC_AMT");
    p.press("3");
    p.press("0");
    EXPECT_EQ(p.discountRate()->text(), "12.00");
    EXPECT_EQ(p.due()->text(), "220.00");
    p.press("EXACT"); // nothing while a discount field is selected
    EXPECT_EQ(p.tenderAmount(2)->text(), "70.00");

    // A deposit above the order amount is taken.
    p.selectField("TXTDEPOSIT_AMT");
    for (const char* k : {"3", "0", "0"})
        p.press(k);
    p.select(1);
    // Cleared first, because the adding keys add to what is there: 200, 50 and 50 make 300.
    p.press("清除");
    p.press("+200");
    p.press("+50");
    p.press("+50");
    p.pay(2); // no message: a message box would find nothing to answer it
    EXPECT_EQ(p.outcome(), 1);
    EXPECT_EQ(p.payment().depositAmt, D("300"));
    EXPECT_EQ(p.payment().discAmt, D("30"));
    EXPECT_EQ(p.payment().payAmt, D("220"));
    // Tenders of 300 and 70 against a deposit of 300 leave 70 over.
    EXPECT_EQ(p.payment().settleAmt, D("70"));

    // A stored order shown again unchanged keeps its discount amount; on a total of 0 the rate is 0.
    fc::Payment stored;
    stored.discRate = D("10");
    stored.discAmt = D("24");
    stored.oldTotAmt = D("250");
    stored.oldDiscRate = D("10");
    fc::PayScreen again(t.counter(), fc::PayScreen::Deposit, "P1", "MAY", D("250"), stored);
    EXPECT_EQ(again.discountAmount()->text(), "24.00");
    EXPECT_EQ(again.due()->text(), "226.00");
    fc::PayScreen empty(t.counter(), fc::PayScreen::Deposit, {}, "ADMIN", Decimal(), {});
    empty.selectField("TXTDISC_AMT");
    empty.press("5"); // more than the total of 0: ignored
    EXPECT_EQ(empty.discountAmount()->text(), "");
    // The rate would be 0 divided by 0, and Decimal throws on a zero divisor, so this case needs
    // an answer of its own.
    empty.press("0");
    EXPECT_EQ(empty.discountRate()->text(), "0.00");
}

// The discount amount stops at the order's total, as its rate stops at 100%: no key makes the order's
// amount negative, and the order placed is stored with the amount shown.
TEST(DepositPayScreen, TheDiscountAmountStopsAtTheTotal) {
    OrderTill t;
    fc::OrderScreen s(t.counter());
    s.show();
    s.enterCode("000400"); // 250.00
    t.then([&](QDialog* d) {
        auto* pay = static_cast<fc::PayScreen*>(d);
        QTest::mouseClick(pay->discountAmount(), Qt::LeftButton);
        for (const char* k : {"9", "9", "9", "9", "9", "9", "9", "9"})
            test::touch(d, k);
        EXPECT_EQ(pay->discountAmount()->text(), "99"); // 999 would pass the total
        // 99, 199, 249: each key is taken while the sum stays within 250. The +5 that follows
        // would make 254 and is refused whole, not cut down to the total, while +1 reaches 250
        // exactly.
        test::touch(d, "+100");
        test::touch(d, "+50");
        EXPECT_EQ(pay->discountAmount()->text(), "249.00");
        test::touch(d, "+5");
        EXPECT_EQ(pay->discountAmount()->text(), "249.00");
        test::touch(d, "+1");
        EXPECT_EQ(pay->discountAmount()->text(), "250.00");
        test::touch(d, "+1");
        EXPECT_EQ(pay->discountAmount()->text(), "250.00");
        EXPECT_EQ(pay->discountRate()->text(), "100.00");
        EXPECT_EQ(pay->due()->text(), "0.00");
        // An order with nothing due still goes through the change display.
        t.then([&](QDialog* change) { test::touch(change, "確定"); });
        test::touch(d, "付款不印單");
    });
    test::touch(&s, "落訂");
    Record h = t.order("P000");
    ASSERT_FALSE(h.empty());
    EXPECT_EQ(h.decimal("disc_amt"), D("250"));
    EXPECT_EQ(h.decimal("inv_amt"), Decimal());
    EXPECT_TRUE(t.allAnswered());
}

// The store failing at each read that starts the next order, while the change display of the order
// just placed is up: the placed order leaves the screen, the message shows, and an empty order follows.
TEST(OrderScreen, AFailedReadAsTheNextOrderStartsLeavesAnEmptyOrder) {
    for (const char* table : {"foodmenu", "fsubmnu", "goods", ""}) {
        OrderTill t;
        fc::OrderScreen s(t.counter());
        s.show();
        s.enterCode("000400");
        s.enterCode("000501");
        // A table name means that table is damaged in this round; the round without one has
        // another station hold the database instead.
        const bool busy = *table == '\0';
        const char* what = busy ? "busy" : table;
        t.db().setBusyWait(std::chrono::milliseconds(50));
        // Declared outside the handlers, so the lock lasts beyond the dialogs, until it is
        // released below.
        std::unique_ptr<test::ExclusiveHolder> other;
        QString said;
        t.then([&](QDialog* pay) {
            for (const char* k : {"1", "0", "0"})
                test::touch(pay, k);
            // By now the order is stored, so the fault can hit only the reads for the next one.
            // Striking any earlier would make the placing itself fail.
            t.then([&](QDialog* change) {
                if (busy)
                    other = std::make_unique<test::ExclusiveHolder>(t.db().path());
                else
                    test::damageTable(t.db().path(), table);
                // The message opens while the change display is closing, so its answer is queued
                // before that touch.
                t.then(test::box(&said));
                test::touch(change, "確定");
            });
            test::touch(pay, "付款不印單");
        });
        if (busy)
            test::touch(&s, "轉換至拆貨操作"); // placed from the break-down mode, the next is an order all the same
        test::touch(&s, "落訂");
        EXPECT_EQ(said, busy ? "儲存操作失敗. 請重試." : "資料檔已損壞, 請由備份還原: " + t.db().path()) << what;
        EXPECT_EQ(s.title()->text(), "訂單") << what;
        EXPECT_EQ(s.state(), 1) << what;
        EXPECT_TRUE(s.lines().empty()) << what;
        // The list on the screen is checked as well as the lines behind it, since a reload that
        // stops halfway could leave the two apart.
        EXPECT_EQ(s.lineList()->model()->rowCount(), 0) << what;
        EXPECT_TRUE(s.numberBox()->text().isEmpty()) << what;
        EXPECT_TRUE(t.allAnswered()) << what;
        if (!busy)
            continue;
        // Once the other station lets go, the next order is taken as usual.
        other.reset();
        s.enterCode("000400");
        ASSERT_EQ(s.lineList()->model()->rowCount(), 1);
        // Still 3 although a tray was just ordered: placing an order takes nothing from stock.
        EXPECT_EQ(cell(s, 0, fc::TillLinesModel::Stock), "3");
        // The order placed before the fault kept both its lines.
        EXPECT_EQ(t.count("SELECT count(*) FROM ar_invtran WHERE refno = 'P000'"), 2);
    }
}

// Placing is one unit of work: whatever write fails, nothing of the order is stored, the order stays on
// the screen and the template where it was; the placing that gets through stores the change of both
// tenders less the deposit.
TEST(OrderScreen, PlacingStoresTheWholeOrderOrNothing) {
    OrderTill t;
    fc::Counter& c = t.counter();
    fc::OrderScreen s(c);
    s.show();
    s.enterCode("000400");
    s.enterCode("000501");
    ASSERT_EQ(s.lines().size(), 2u);
    // The first function attempts the placing and tells whether it got through; the second checks
    // what a failed attempt must leave behind. The attempts repeat on the same screen, so each
    // starts from what the last one left.
    const int writes = test::failEachWrite(
        t.db(),
        [&] {
            QString said;
            t.then([&](QDialog* pay) {
                auto* p = qobject_cast<fc::PayScreen*>(pay);
                EXPECT_TRUE(p);
                if (!p)
                    return;
                // Clears the deposit, so the digits give 100 whatever an earlier attempt left in
                // the field.
                test::touch(pay, "清除");
                for (const char* k : {"1", "0", "0"})
                    test::touch(pay, k); // the deposit
                QTest::mouseClick(p->tenderAmount(1), Qt::LeftButton);
                for (const char* k : {"1", "2", "0"})
                    test::touch(pay, k);
                QTest::mouseClick(p->tenderAmount(2), Qt::LeftButton);
                // Tender 2 is selected at this point, so it takes the payment type; with the
                // deposit selected the touch would change nothing.
                p->touchPayType("八達通");
                for (const char* k : {"3", "0"})
                    test::touch(pay, k);
                // 120 and 30 paid, less the deposit of 100.
                EXPECT_EQ(p->change()->text(), "50.00");
                // A message when the store fails, else the change display.
                t.then([&](QDialog* next) {
                    if (auto* b = qobject_cast<fc::MsgBox*>(next))
                        said = b->text();
                    test::touch(next, "確定");
                });
                test::touch(pay, "付款不印單");
            });
            test::touch(&s, "落訂");
            // Success needs both signs: no message, and an order that has left the screen.
            return said.isEmpty() && s.lines().empty();
        },
        [&] {
            EXPECT_EQ(s.lines().size(), 2u);
            EXPECT_EQ(c.fmtOrder, "P000");
        });
    // Guards against a run in which hardly any write was made to fail, which would prove little.
    EXPECT_GE(writes, 3);
    Record h = t.order("P000");
    ASSERT_FALSE(h.empty());
    EXPECT_EQ(h.decimal("deposit_amt"), D("100"));
    EXPECT_EQ(h.decimal("paid1_amt"), D("120"));
    EXPECT_EQ(h.decimal("paid2_amt"), D("30"));
    EXPECT_EQ(h.text("paytype2"), "八達通");
    EXPECT_EQ(h.decimal("change_amt"), D("50"));
    // Two lines and no more, so the failed attempts left none behind.
    EXPECT_EQ(t.count("SELECT count(*) FROM ar_invtran WHERE refno = 'P000'"), 2);
    EXPECT_TRUE(t.allAnswered());
}

// The break-down moves what its dialog showed: a ratio another station changes meanwhile is not taken.
TEST(OrderScreen, TheBreakDownMovesTheRatioItShowed) {
    OrderTill t;
    fc::OrderScreen s(t.counter());
    s.show();
    test::touch(&s, "轉換至拆貨操作");
    auto other = t.otherStation();
    t.then([&](QDialog* d) {
        auto* b = qobject_cast<fc::BreakDownDialog*>(d);
        ASSERT_TRUE(b);
        // Halves the ratio from 12 to 6 while the dialog is open. Three packs would then give 18
        // cans, so the 36 expected below shows which ratio was used.
        other->exec("UPDATE goods SET unit_rate = 6000000 WHERE code = '000500'");
        test::touch(d, "3");
        EXPECT_EQ(b->targetQuantity()->text(), "36");
        test::touch(d, "確定");
    });
    s.enterCode("000500");
    EXPECT_EQ(t.count("SELECT qty FROM goods_stock WHERE code = '000501' AND shop = 'MAIN'"), 36000000);
    // Five packs less the three broken down.
    EXPECT_EQ(t.count("SELECT qty FROM goods_stock WHERE code = '000500' AND shop = 'MAIN'"), 2000000);
    EXPECT_TRUE(t.allAnswered());
}
