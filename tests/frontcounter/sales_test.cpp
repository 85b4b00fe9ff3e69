#include "cups_server.h"
#include "devices/devices.h"
#include "frontcounter/forms/calendar.h"
#include "frontcounter/forms/keypads.h"
#include "frontcounter/forms/payment.h"
#include "frontcounter/forms/pickers.h"
#include "frontcounter/forms/rs_outdoor.h"
#include "frontcounter/forms/signon.h"
#include "frontcounter/forms/touchpanel.h"
#include "frontcounter/libs/backup.h"
#include "frontcounter/libs/library.h"
#include "frontcounter/libs/messages.h"
#include "frontcounter/libs/receipt.h"
#include "report/preview/preview.h"
#include "report_fixture.h"
#include "support/serial_wire.h"
#include "support/store_faults.h"
#include "till.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <thread>
#include <unistd.h>

using namespace orl;
using test::D;

namespace {

// A pseudo-terminal on port n; the test reads what the till sends.
struct Wire : test::SerialWire {
    Wire(QTemporaryDir& config, int n)
        : SerialWire(config.path(), n) {}
    QByteArray take() { return SerialWire::take(50); }
};

const bills::Line& line(fc::SalesScreen& s, int i) {
    return s.lines().at(i);
}

// A touch on a cell of the line list, as the cashier makes it.
void touchCell(fc::SalesScreen& s, int row, int column) {
    QTableView* v = s.lineList();
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(row, column)).center());
}

// Deletes the first held bill through the held-bill picker, answering its question with Yes; the message
// the deletion was refused with.
QString deleteHeldRefused(test::Till& t, fc::SalesScreen& s) {
    QString refused;
    t.then([&](QDialog* picker) {
        t.then(test::box(nullptr, "是"));
        t.then(test::box(&refused));
        test::touch(picker, "刪除");
        test::touch(picker, "離開");
    });
    test::touch(&s, "修改 Hold 單");
    return refused;
}

} // namespace

TEST(SignOnScreen, IdentifiesByPasswordAloneAndLogs) {
    test::Till t;
    fc::Counter& c = t.counter();
    c.station.user.clear();
    t.addUser("BEN", "nofront", 1, false);
    fc::SignOn s(c, fc::SignOn::Login);
    s.show();
    QString said;
    for (QChar ch : QString("WRONG"))
        test::touch(&s, QString(ch));
    t.then(test::box(&said));
    test::touch(&s, "登入");
    EXPECT_EQ(said, "使用者密碼錯誤.");
    EXPECT_TRUE(s.passwordBox()->text().isEmpty());
    s.passwordBox()->setText("nofront");
    t.then(test::box(&said));
    test::touch(&s, "登入");
    EXPECT_EQ(said, "沒有前台操作權限.");
    for (QChar ch : QString("MAY1"))
        test::touch(&s, QString(ch)); // the keypad has capitals only; letters match in either case
    test::touch(&s, "登入");
    EXPECT_EQ(s.action(), "INVOICE");
    EXPECT_EQ(c.station.user, "MAY");
    EXPECT_EQ(c.userName, "陳小美");
    EXPECT_FALSE(c.editInvoicePrice);
    EXPECT_EQ(
        t.count("SELECT count(*) FROM logfile WHERE user_id = 'MAY' AND prog_name = 'KAVLOGIN' AND action = 'login'"),
        1);
    EXPECT_EQ(fc::mainCaption(c), "Orlenta前台 -::::::::: [測試公司] :::::::::- [User: MAY]");
}

TEST(SalesScreen, LinesFromTouchesCodesAndWeightBarcodes) {
    test::Till t;
    fc::SalesScreen s(t.counter());
    QAbstractItemModelTester tester(s.lineList()->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    s.show();
    ASSERT_EQ(s.state(), 1);
    fc::MenuPanel* p = s.panel();
    EXPECT_EQ(p->itemButton(0)->text(), "叉燒飯");
    EXPECT_EQ(p->itemButton(1)->text(), "燒肉(kg)");
    QTest::mouseClick(p->itemButton(0), Qt::LeftButton);
    EXPECT_EQ(line(s, 0).amt, D("12.35")); // a new line: 2 decimals
    QTest::mouseClick(p->itemButton(0), Qt::LeftButton);
    EXPECT_EQ(line(s, 0).qty, D("2"));
    EXPECT_EQ(line(s, 0).amt, D("24.7")); // a raised line: 1 decimal
    QTest::mouseClick(p->itemButton(0), Qt::LeftButton);
    EXPECT_EQ(line(s, 0).amt, D("37.1"));                // 37.05 to one decimal, not to two
    QTest::mouseClick(p->itemButton(2), Qt::LeftButton); // goods missing: grey and inert
    EXPECT_EQ(s.lines().size(), 1u);

    QTest::keyClicks(s.codeBox(), "300");
    QTest::keyClick(s.codeBox(), Qt::Key_Return);
    EXPECT_EQ(line(s, 1).prodCode, "000300");
    EXPECT_EQ(line(s, 1).prodName, "凍檸"); // the menu item's name
    s.enterCode("000300");
    EXPECT_EQ(line(s, 1).amt, D("24.7"));
    s.enterCode("0000300"); // seven characters: a barcode, found nowhere
    s.enterCode("NOSUCHCODE");
    EXPECT_EQ(s.lines().size(), 2u);
    EXPECT_TRUE(s.codeBox()->text().isEmpty());
    s.enterCode("200");
    EXPECT_EQ(line(s, 2).amt, D("6")); // 12.00 for two units

    s.enterCode("200012301500000000"); // weight barcode: 1.5 kg at 80.00
    EXPECT_EQ(line(s, 3).qty, D("1.5"));
    EXPECT_EQ(line(s, 3).amt, D("120"));
    EXPECT_EQ(line(s, 3).prodName, "燒肉");
    s.enterCode("200010101500000000"); // not sold by weight: quantity 1, raising its line
    EXPECT_EQ(line(s, 0).qty, D("4"));
    s.enterCode("299999901500000000");
    EXPECT_EQ(s.lines().size(), 4u);

    // Quantity presets act on the current line; the delete button takes it off.
    QTest::mouseClick(p->qtyButton(1), Qt::LeftButton);
    EXPECT_EQ(line(s, 0).qty, D("3"));
    EXPECT_EQ(s.currentLine(), 0);
    s.touchCell(1, fc::TillLinesModel::Delete);
    EXPECT_TRUE(line(s, 1).deleted);
    EXPECT_EQ(s.currentLine(), 0);
    EXPECT_EQ(s.lineList()->model()->rowCount(), 3);
}

TEST(SalesScreen, PriceAndDiscountNeedTheApproveSwitch) {
    test::Till t;
    fc::SalesScreen s(t.counter());
    s.show();
    s.enterCode("300");
    s.enterCode("300");
    // Discount preset 九折 on 2 × 12.34: 22.21; then a quantity of 3 from the keypad: 33.3.
    t.then([&](QDialog* d) { test::touch(d, "九折"); });
    s.touchCell(0, fc::TillLinesModel::Discount);
    EXPECT_EQ(line(s, 0).discount, D("10"));
    EXPECT_EQ(line(s, 0).amt, D("22.21"));
    t.then([&](QDialog* d) {
        test::touch(d, "3");
        test::touch(d, "確定");
    });
    s.touchCell(0, fc::TillLinesModel::Qty);
    EXPECT_EQ(line(s, 0).amt, D("33.3"));
    t.then([&](QDialog* d) {
        test::touch(d, "1");
        test::touch(d, "0");
        test::touch(d, "確定");
    });
    s.touchCell(0, fc::TillLinesModel::Price);
    EXPECT_EQ(line(s, 0).unitPrice, D("10"));
    EXPECT_EQ(line(s, 0).amt, D("27"));

    t.counter().editInvoicePrice = false;      // a cashier without B02: the cells do nothing
    s.touchCell(0, fc::TillLinesModel::Price); // nothing opens: no dialog is expected
    s.touchCell(0, fc::TillLinesModel::Discount);
    EXPECT_EQ(line(s, 0).unitPrice, D("10"));
}

TEST(SalesScreen, SettleStoresTheBillThenDrawerChangeAndPole) {
    test::Till t;
    QTemporaryDir config;
    Wire pole(config, 3), drawer(config, 4);
    fc::Counter& c = t.counter();
    c.pole = {3, "9600,n,8,1"};
    c.drawer = {4, "9600,n,8,1"};
    fc::SalesScreen s(c);
    s.show();
    s.enterCode("101");
    s.enterCode("101");
    s.enterCode("300"); // 24.7 + 12.34 = 37.04, due 37.0
    QString amounts;
    t.then([&](QDialog* pay) {
        auto* screen = qobject_cast<fc::PayScreen*>(pay);
        EXPECT_EQ(screen->tenderType(1)->text(), "CASH");
        EXPECT_EQ(screen->tenderAmount(1)->text(), "37.00");
        test::touch(pay, "5");
        test::touch(pay, "0"); // the first digit replaces the proposal
        EXPECT_EQ(screen->change()->text(), "13.00");
        t.then([&](QDialog* change) {
            for (QLabel* l : change->findChildren<QLabel*>())
                amounts += l->text() + " ";
            test::touch(change, "確定");
        });
        test::touch(pay, "付款不印單");
    });
    test::touch(&s, "結帳");
    EXPECT_EQ(amounts.simplified(), "收據 : $37.00 現付 : $50.00 找贖 : $13.00");
    Record h = t.db().queryOne("SELECT * FROM ar_invoice");
    EXPECT_EQ(h.text("refno"), "INV0000");
    EXPECT_EQ(h.decimal("inv_amt"), D("37"));
    EXPECT_EQ(h.decimal("change_amt"), D("13"));
    EXPECT_EQ(h.decimal("total_amt"), D("37.04"));
    EXPECT_EQ(t.count("SELECT count(*) FROM ar_invtran"), 2);
    EXPECT_EQ(t.count("SELECT qty FROM goods WHERE code = '000101'"), -2000000);
    EXPECT_EQ(c.fmtInvoice, "INV0000");
    EXPECT_EQ(s.state(), 1); // a new bill
    EXPECT_TRUE(s.lines().empty());
    EXPECT_EQ(drawer.take(), QByteArray("0000000000"));
    EXPECT_EQ(pole.take(), QByteArray("\x1b@") + "\x1bU  Total :      37.00" +
                               "\x1b"
                               "D Change :      13.00" +
                               "\x1b@");

    // The next settle with an empty template changes nothing and keeps the bill.
    c.fmtInvoice.clear();
    s.enterCode("101");
    t.then([&](QDialog* pay) {
        t.then([&](QDialog* box) { box->done(0); }); // "Insufficient Arguments to smart_code()"
        test::touch(pay, "付款不印單");
    });
    test::touch(&s, "結帳");
    EXPECT_EQ(t.count("SELECT count(*) FROM ar_invoice"), 1);
    EXPECT_EQ(s.lines().size(), 1u);
}

TEST(SalesScreen, HoldRecallLockAndReopen) {
    test::Till t;
    fc::Counter& c = t.counter();
    fc::SalesScreen s(c);
    s.show();
    QString said;
    t.then(test::box(&said));
    test::touch(&s, "Hold 單");
    EXPECT_EQ(said, "此單沒有選擇任何產品, 不能 Hold 單.");
    s.enterCode("101");
    test::touch(&s, "Hold 單");
    EXPECT_EQ(t.count("SELECT count(*) FROM arh_invoice"), 1);
    EXPECT_EQ(s.state(), 1);
    EXPECT_TRUE(s.lines().empty());

    // Another counter holds the row lock of the held bill: the recall is refused.
    test::touch(&s, "取消修改");
    ASSERT_EQ(s.state(), 3);
    qint64 recno = t.count("SELECT recno FROM arh_invoice");
    {
        test::OtherStationLock other(c.station.folder.dataDir, "arh_invoice", recno);
        ASSERT_TRUE(other.held());
        t.then([&](QDialog* picker) {
            t.then(test::box(&said));
            test::touch(picker, "選擇");
        });
        test::touch(&s, "修改 Hold 單");
        EXPECT_EQ(said, "此 Hold 單正其他使用者修改中.");
        EXPECT_EQ(s.state(), 3);
    }
    t.then([&](QDialog* picker) { test::touch(picker, "選擇"); });
    test::touch(&s, "修改 Hold 單");
    ASSERT_EQ(s.state(), 1);
    ASSERT_EQ(s.lines().size(), 1u);
    EXPECT_FALSE(test::OtherStationLock(c.station.folder.dataDir, "arh_invoice", recno).held()); // locked here
    // Settling the recalled bill removes it from the held bills in the same save.
    int receiptPages = 0;
    t.then([&](QDialog* pay) {
        t.then([&](QDialog* preview) { // the receipt, previewed as the shop's print setting asks
            receiptPages = qobject_cast<report::PreviewWindow*>(preview)->document().pageCount();
            preview->done(0);
        });
        t.then([&](QDialog* change) { test::touch(change, "確定"); });
        test::touch(pay, "付款及印單");
    });
    test::touch(&s, "結帳");
    EXPECT_EQ(receiptPages, 1);
    EXPECT_EQ(t.count("SELECT count(*) FROM arh_invoice") + t.count("SELECT count(*) FROM arh_invtran"), 0);
    EXPECT_EQ(t.count("SELECT count(*) FROM ar_invoice"), 1);
    EXPECT_TRUE(test::OtherStationLock(c.station.folder.dataDir, "arh_invoice", recno).held()); // released

    // Reopen, change and cancel the settled bill.
    test::touch(&s, "取消修改");
    t.then([&](QDialog* picker) { test::touch(picker, "選擇"); });
    test::touch(&s, "改單");
    ASSERT_EQ(s.state(), 2);
    s.enterCode("101");
    t.then([&](QDialog* pay) {
        t.then([&](QDialog* change) { test::touch(change, "確定"); });
        test::touch(pay, "付款不印單");
    });
    test::touch(&s, "結帳");
    EXPECT_EQ(t.count("SELECT qty FROM ar_invtran"), 2000000);
    EXPECT_EQ(t.count("SELECT qty FROM goods WHERE code = '000101'"), -2000000);
    test::touch(&s, "取消修改");
    t.then([&](QDialog* picker) {
        t.then(test::box(&said, "是"));
        test::touch(picker, "選擇");
    });
    test::touch(&s, "取消單");
    EXPECT_EQ(said, "要取消此收據?");
    EXPECT_EQ(t.count("SELECT f_cancel FROM ar_invoice"), 1);
    EXPECT_EQ(t.count("SELECT qty FROM goods WHERE code = '000101'"), 0);
    EXPECT_EQ(t.count("SELECT count(*) FROM g_history"), 0);
}

TEST(PayScreen, TheAmountDueIsRoundedToOneDecimalAndShownWithTwo) {
    test::Till t;
    fc::PayScreen p(t.counter(), {}, "ADMIN", D("45.55"), fc::Payment{});
    p.show();
    EXPECT_EQ(p.due()->text(), "45.60");
    EXPECT_EQ(p.tenderAmount(1)->text(), "45.60");
}

// The receipt names when, by whom and for whom the bill was settled and puts the bill discount, and the
// deposit of the customer order that the bill collects, between the total and the amount due; counted goods
// show whole quantities, weighed goods their three decimals.
TEST(Receipt, TheBillsTimeCashierMemberDiscountAndDeposit) {
    test::Till t;
    fc::Counter& c = t.counter();
    t.db().exec("INSERT INTO ar_invoice (refno, unicode, type, inv_date, sales_code, cust_code, cust_name, total_amt, "
                "disc_rate, disc_amt, inv_amt, paytype1, paid1_amt, change_amt) VALUES "
                "('INV0001', 'K1', 'I', '2026-12-29 10:30:15', 'MAY', 'M001', '陳大文', 52700000, 10000000, 5270000, "
                "47400000, 'CASH', 50000000, 2600000), "
                "('INV0002', 'K2', 'I', '2026-12-29 10:40:00', 'ADMIN', '', '', 12350000, 0, 0, 12400000, 'CASH', "
                "12400000, 0)");
    t.db().exec("INSERT INTO ar_invoice (refno, unicode, type, inv_date, sales_code, order_no, total_amt, deposit_amt, "
                "inv_amt, paytype1, paid1_amt, change_amt) VALUES ('INV0003', 'K3', 'I', '2026-12-29 11:00:00', "
                "'ADMIN', 'ORD0001', 304000000, 100000000, 204000000, 'CASH', 204000000, 0)");
    t.db().exec("INSERT INTO ar_invtran (unicode, prod_name, qty, unit_price, amt) VALUES "
                "('K1', '叉燒飯', 2000000, 12350000, 24700000), ('K1', '燒肉', 350000, 80000000, 28000000), "
                "('K2', '叉燒飯', 1000000, 12350000, 12350000), ('K3', '生日蛋糕', 1000000, 304000000, 304000000)");
    auto printed = [&](const QString& refno) {
        QStringList lines;
        t.then([&](QDialog* preview) {
            const report::Document& doc = qobject_cast<report::PreviewWindow*>(preview)->document();
            doc.forEachBand([&](const report::Band& b) {
                QString line = b.label;
                for (size_t i = 0; i < b.values.size(); ++i)
                    line += QLatin1Char('|') + doc.cellText(int(i), b.values[i]);
                lines << line;
            });
            preview->done(0);
        });
        EXPECT_TRUE(fc::printReceipt(c, nullptr, refno, "rs_settle_c"));
        return lines;
    };
    EXPECT_EQ(printed("INV0001"),
              (QStringList{"2026.12.29 10:30:15  收銀員 MAY", "會員 M001 陳大文", "|叉燒飯|2|12.35|24.70",
                           "|燒肉|0.350|80.00|28.00", "合計||||52.70", "折扣||||5.27", "應付金額||||47.40",
                           "已付 (CASH)||||50.00", "找贖||||2.60"}));
    // Without a member or a discount, neither line.
    EXPECT_EQ(printed("INV0002"),
              (QStringList{"2026.12.29 10:40:00  收銀員 ADMIN", "|叉燒飯|1|12.35|12.35", "合計||||12.35",
                           "應付金額||||12.40", "已付 (CASH)||||12.40", "找贖||||0.00"}));
    EXPECT_EQ(printed("INV0003"),
              (QStringList{"2026.12.29 11:00:00  收銀員 ADMIN", "|生日蛋糕|1|304.00|304.00", "合計||||304.00",
                           "預付訂金||||100.00", "應付金額||||204.00", "已付 (CASH)||||204.00", "找贖||||0.00"}));
}

// A recalled bill stays locked here until a save of it is known to have been stored: a failed re-hold
// and a failed settle keep the lock, the number template and the held bill; a held bill another counter
// has recalled cannot be deleted.
TEST(SalesScreen, ARecalledBillKeepsItsLockUntilItIsStored) {
    test::Till t;
    fc::Counter& c = t.counter();
    fc::SalesScreen s(c);
    s.show();
    s.enterCode("101");
    test::touch(&s, "Hold 單");
    test::touch(&s, "取消修改");
    const qint64 recno = t.count("SELECT recno FROM arh_invoice");
    auto lockedHere = [&] { return !test::OtherStationLock(c.station.folder.dataDir, "arh_invoice", recno).held(); };
    t.then([&](QDialog* picker) { test::touch(picker, "選擇"); });
    test::touch(&s, "修改 Hold 單");
    ASSERT_EQ(s.lines().size(), 1u);
    ASSERT_TRUE(lockedHere());

    s.enterCode("300");
    t.db().exec("CREATE TEMP TRIGGER spoil BEFORE INSERT ON arh_invtran BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    QString held, settled;
    t.then(test::box(&held));
    test::touch(&s, "Hold 單");
    EXPECT_FALSE(held.isEmpty());
    EXPECT_EQ(s.lines().size(), 2u);
    EXPECT_EQ(t.count("SELECT count(*) FROM arh_invtran"), 1);
    EXPECT_TRUE(lockedHere());

    t.db().exec("DROP TRIGGER spoil");
    t.db().exec("CREATE TEMP TRIGGER spoil BEFORE INSERT ON goods_stock BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    t.then([&](QDialog* pay) {
        t.then(test::box(&settled));
        test::touch(pay, "付款不印單");
    });
    test::touch(&s, "結帳");
    EXPECT_FALSE(settled.isEmpty());
    EXPECT_EQ(s.state(), 1);
    EXPECT_EQ(s.lines().size(), 2u);
    EXPECT_EQ(c.fmtInvoice, "INV0000");
    EXPECT_EQ(t.count("SELECT count(*) FROM ar_invoice"), 0);
    EXPECT_EQ(t.count("SELECT count(*) FROM arh_invoice"), 1);
    EXPECT_TRUE(lockedHere());
    t.db().exec("DROP TRIGGER spoil");

    // Left unsaved, the bill is let go; held at another counter, the picker's delete is refused.
    t.then(test::box(nullptr, "是"));
    test::touch(&s, "取消修改");
    EXPECT_FALSE(lockedHere());
    {
        test::OtherStationLock other(c.station.folder.dataDir, "arh_invoice", recno);
        ASSERT_TRUE(other.held());
        EXPECT_EQ(deleteHeldRefused(t, s), "此 Hold 單正其他使用者修改中.");
        EXPECT_EQ(t.count("SELECT count(*) FROM arh_invoice") + t.count("SELECT count(*) FROM arh_invtran"), 2);
    }
    t.then([&](QDialog* picker) {
        t.then(test::box(nullptr, "是"));
        test::touch(picker, "刪除");
        test::touch(picker, "離開");
    });
    test::touch(&s, "修改 Hold 單");
    EXPECT_EQ(t.count("SELECT count(*) FROM arh_invoice") + t.count("SELECT count(*) FROM arh_invtran"), 0);
    EXPECT_TRUE(t.allAnswered());
}

// Tools read each amount out with its value: the payment screen's boxes by their caption and value, the change
// display's amounts with their captions, in the user's language.
TEST(PayScreen, AmountsAreReadOutWithTheirValues) {
    test::Till t;
    auto read = [](QWidget* w, QAccessible::Text what) {
        QAccessibleInterface* a = w ? QAccessible::queryAccessibleInterface(w) : nullptr;
        return a ? a->text(what) : QString();
    };
    fc::Payment in;
    in.discRate = D("10");
    fc::PayScreen p(t.counter(), {}, "ADMIN", D("45"), in);
    p.show();
    EXPECT_EQ(read(p.due(), QAccessible::Name), "付款金額");
    EXPECT_EQ(read(p.due(), QAccessible::Value), "40.50");
    EXPECT_EQ(read(p.tenderAmount(1), QAccessible::Value), "40.50");
    EXPECT_EQ(read(p.change(), QAccessible::Name), "找贖金額");
    EXPECT_EQ(read(p.change(), QAccessible::Value), "0.00");

    fc::ChangeDisplay c(t.counter(), D("40.5"), D("50"), D("9.5"));
    c.show();
    EXPECT_EQ(read(c.findChild<QLabel*>("lblamt1"), QAccessible::Name), "收據 $40.50");
    EXPECT_EQ(read(c.findChild<QLabel*>("lblamt3"), QAccessible::Name), "找贖 $9.50");
    t.counter().station.lang = "E";
    fc::ChangeDisplay e(t.counter(), D("40.5"), D("50"), D("9.5"));
    e.show();
    EXPECT_EQ(read(e.findChild<QLabel*>("lblamt2"), QAccessible::Name), "Tendered $50.00");
    EXPECT_EQ(read(e.findChild<QLabel*>("lblamt3"), QAccessible::Name), "Change $9.50");
}

TEST(PayScreen, KeysTendersAndChecks) {
    test::Till t;
    fc::Payment in;
    in.discRate = D("10");
    fc::PayScreen p(t.counter(), {}, "ADMIN", D("45"), in);
    p.show();
    EXPECT_EQ(p.due()->text(), "40.50"); // a member's 10 % on 45.00, with the two decimals of the mask
    EXPECT_EQ(p.tenderAmount(1)->text(), "40.50");
    p.press("+50"); // adds to the proposal
    EXPECT_EQ(p.tenderAmount(1)->text(), "90.50");
    p.press("1"); // still replaces
    EXPECT_EQ(p.tenderAmount(1)->text(), "1");
    p.press(".");
    p.press(".");
    EXPECT_EQ(p.tenderAmount(1)->text(), "1.");
    p.select(2);
    p.press("<-");
    EXPECT_EQ(p.tenderAmount(2)->text(), "");
    for (int i = 0; i < 12; ++i)
        p.press("9"); // past what a tender field holds: the last keys are ignored
    EXPECT_EQ(p.tenderAmount(2)->text(), "99999999");
    p.press("清除");
    p.press("EXACT");
    EXPECT_EQ(p.tenderAmount(2)->text(), "39.50");
    EXPECT_EQ(p.change()->text(), "0.00");
    p.touchPayType("");
    QString said;
    t.then(test::box(&said));
    p.pay(2);
    EXPECT_EQ(said, "請選擇付款方式.");
    test::touch(&p, "八達通");
    p.select(1);
    p.press("清除");
    t.then(test::box(&said));
    p.pay(1);
    EXPECT_EQ(said, "付款金額不足.");
    p.select(1);
    p.press("EXACT");
    p.pay(1);
    EXPECT_EQ(p.outcome(), 1);
    EXPECT_EQ(p.payment().paytype2, "八達通");
    EXPECT_EQ(p.payment().paid1, D("1"));
    EXPECT_EQ(p.payment().discAmt, D("4.5"));
    EXPECT_EQ(p.payment().printReceipt, 1);

    // A bill that ships an order: its deposit comes off too, then the rounding to ten cents.
    fc::Payment shipped;
    shipped.discRate = D("10");
    shipped.depositAmt = D("12.34");
    fc::PayScreen q(t.counter(), {}, "ADMIN", D("45"), shipped);
    q.show();
    EXPECT_EQ(q.due()->text(), "28.20"); // 45.00 - 4.50 - 12.34 = 28.16
    EXPECT_EQ(q.tenderAmount(1)->text(), "28.20");
}

TEST(Keypads, NumberPriceAndText) {
    test::Till t;
    fc::NumberPad n(t.counter(), "kg", D("0.35"), "燒肉");
    EXPECT_EQ(n.field()->text(), "0.350");
    n.press("1");
    n.press("+ / -");
    EXPECT_EQ(n.field()->text(), "-1.000");
    n.press("清除");
    n.press("確定");
    EXPECT_EQ(n.message()->text(), "請輸入數目");
    n.press("+ / -");
    n.press("2");
    n.press("確定");
    EXPECT_EQ(n.result(), D("-2"));

    fc::PricePad p(t.counter(), D("12.5"), "單價", D("9999999.99"));
    p.press("<-");
    EXPECT_EQ(p.field()->text(), "12.5");
    p.press("+5");
    EXPECT_EQ(p.field()->text(), "17.50");
    p.press("清除");
    p.press("確定");
    EXPECT_EQ(p.result(), Decimal());
    fc::PricePad q(t.counter(), D("12.5"), "單價", D("9999999.99"));
    q.press(".");
    EXPECT_EQ(q.field()->text(), "0.");
    q.press("取消");
    EXPECT_FALSE(q.result());

    // At the bound a key is taken; one digit past it is ignored, on either side of zero.
    fc::NumberPad most(t.counter(), "kg", std::nullopt, "燒肉");
    for (const char* key : {"9", "9", "9", "9", "9", "9", ".", "9", "9", "9", "9"})
        most.press(key);
    EXPECT_EQ(most.field()->text(), "99999.999");
    most.press("確定");
    EXPECT_EQ(most.result(), D("99999.999"));
    fc::NumberPad least(t.counter(), "kg", std::nullopt, "燒肉");
    for (const char* key : {"+ / -", "9", "9", "9", "9", "9", "9"})
        least.press(key);
    EXPECT_EQ(least.field()->text(), "-99999");
    fc::PricePad top(t.counter(), std::nullopt, "單價", D("9999999.99"));
    for (const char* key : {"9", "9", "9", "9", "9", "9", "9", "9", ".", "9", "9", "9", "+1"})
        top.press(key);
    EXPECT_EQ(top.field()->text(), "9999999.99");
    top.press("確定");
    EXPECT_EQ(top.result(), D("9999999.99"));
    // A whole text at once (pasted, or from an input method) past what the type holds is refused too.
    fc::PricePad pasted(t.counter(), std::nullopt, "單價", D("9999999.99"));
    pasted.field()->insert("99999999999999");
    EXPECT_TRUE(pasted.field()->text().isEmpty()) << pasted.field()->text().toStdString();

    fc::TextPad k(t.counter(), "產品編號/條碼");
    for (int i = 0; i < 25; ++i)
        k.press(QString(QChar('A' + i % 26)));
    k.press("確定");
    EXPECT_EQ(k.result(), "ABCDEFGHIJKLMNOPQRST");
}

TEST(MemberPicker, SearchesAndTheExpiryRule) {
    test::Till t;
    t.db().exec("INSERT INTO customer (code, name, mb_disc, expire_date, status, tel_home, tel_mobile) VALUES "
                "('M1', '李大文', 10000000, '', 0, '(852) 2345-6789', ''), "
                "('M2', '過期', 20000000, '2026-12-29', 0, '2222 0000', ''), "
                "('M3', '停用', 30000000, '', 1, '3333 0000', '')");
    fc::MemberPicker p(t.counter(), {"", "", D("0"), t.clock().now(), 1});
    EXPECT_EQ(p.members()->rowCount(), 2); // a new bill lists no disabled member
    p.phoneBox()->setText("2345-");
    p.searchPhone();
    EXPECT_EQ(p.members()->rowCount(), 1);
    p.nameBox()->setText("過期");
    p.searchName(); // an expired member keeps the rate chosen before
    EXPECT_EQ(p.messageLine()->text(), "此會員會藉已過期");
    p.confirm();
    EXPECT_EQ(p.result().code, "M2");
    EXPECT_EQ(p.result().rate, D("10"));
    fc::MemberPicker q(t.counter(), {"M1", "李大文", D("10"), t.clock().now(), 2});
    q.nameBox()->setText("ZZZ");
    q.searchName();
    q.confirm();
    EXPECT_EQ(q.result().code, "");
    EXPECT_EQ(q.result().rate, Decimal());
}

TEST(IdleLock, OneLockScreenAndTheUnlockingCashierTakesOver) {
    test::Till t;
    fc::Counter& c = t.counter();
    int opened = 0;
    c.lock = [&](QWidget* over) {
        ++opened;
        fc::lockCounter(c, over);
    };
    fc::SalesScreen s(c);
    s.show();
    t.clock().advanceSecs(179);
    fc::IdleTimer idle(c, &s, false);
    idle.tick();
    EXPECT_EQ(opened, 0);
    t.clock().advanceSecs(2);
    t.then([&](QDialog* lock) {
        idle.tick(); // a second tick while it shows opens nothing more
        auto* screen = qobject_cast<fc::SignOn*>(lock);
        screen->passwordBox()->setText("may1");
        test::touch(lock, "解除鎖定");
    });
    idle.tick();
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(c.locked);
    EXPECT_EQ(c.station.user, "MAY");
    EXPECT_EQ(c.userName, "陳小美");
}

TEST(Backup, ArchivesOfOneSecondGetTwoNames) {
    test::Till t;
    QTemporaryDir into;
    const QDateTime at(QDate(2024, 3, 15), QTime(9, 30, 5));
    QString a = fc::writeBackup(t.db(), t.station().folder.dataDir, into.path(), at);
    QString b = fc::writeBackup(t.db(), t.station().folder.dataDir, into.path(), at);
    EXPECT_TRUE(a.endsWith("/DATA1_240315_093005.zip"));
    EXPECT_TRUE(b.endsWith("/DATA1_240315_093006.zip"));
    EXPECT_EQ(QDir(into.path()).entryList(QDir::Files | QDir::Hidden).size(), 2); // nothing partial left
    EXPECT_EQ(fc::archiveName(QDateTime(QDate(2024, 3, 15), QTime(23, 59, 59)), 1),
              "DATA1_240315_235960.zip"); // raised as a number, not as a time
    EXPECT_EQ(fc::writeBackup(t.db(), t.station().folder.dataDir, into.path() + "/missing", at), "");
}

TEST(Texts, LookupIsExactAndFollowsTheLanguage) {
    test::Till t;
    t.db().exec("INSERT INTO lang_file (code, chinese_t, chinese_s, english) VALUES ('x.key', '繁', '简', '')");
    EXPECT_EQ(fc::langText(&t.db(), "x.key  ", "S"), "简");
    EXPECT_EQ(fc::langText(&t.db(), "x.key", "E"), "");
    EXPECT_EQ(fc::langText(&t.db(), "X.Key", "C"), "X.Key");
    EXPECT_EQ(fc::langText(&t.db(), "  x.key", "C"), "x.key");
    EXPECT_EQ(fc::langText(nullptr, "x.key", "C"), "x.key");
    EXPECT_EQ(fc::timeText(QDateTime(QDate(2024, 3, 15), QTime(0, 0))), "上午 12 : 00");
    EXPECT_EQ(fc::timeText(QDateTime(QDate(2024, 3, 15), QTime(13, 5))), "下午 01 : 05");
    EXPECT_EQ(fc::dateTimeText(QDateTime(QDate(2024, 3, 15), QTime(9, 30))), "2024 年 3 月 15 日 星期五 上午 09 : 30");
}

TEST(SalesScreen, TheScaleReadIntoAWeightLinesQuantity) {
    test::Till t;
    QTemporaryDir config;
    Wire scale(config, 2);
    fc::Counter& c = t.counter();
    c.scale = {2, "9600,n,8,1"};
    fc::SalesScreen s(c);
    s.show();
    s.enterCode("123");
    std::thread answer([&] {
        usleep(100 * 1000);
        scale.send(QByteArray("@B\r0.4567@B\r", 12));
    });
    QString preset;
    t.then([&](QDialog* pad) {
        preset = qobject_cast<fc::NumberPad*>(pad)->field()->text();
        test::touch(pad, "確定");
    });
    s.touchCell(0, fc::TillLinesModel::Qty);
    answer.join();
    EXPECT_EQ(preset, "0.457");
    EXPECT_EQ(line(s, 0).qty, D("0.457"));
    EXPECT_EQ(line(s, 0).amt, D("36.6")); // 0.457 × 80.00 = 36.56
    // A silent scale presets the line's quantity.
    t.then([&](QDialog* pad) {
        preset = qobject_cast<fc::NumberPad*>(pad)->field()->text();
        test::touch(pad, "離開");
    });
    s.touchCell(0, fc::TillLinesModel::Qty);
    EXPECT_EQ(preset, "0.457");
}

TEST(SalesScreen, FunctionKeysAndCaptionsForOtherLanguages) {
    test::Till t;
    fc::SalesScreen s(t.counter());
    s.show();
    QTest::keyClick(&s, Qt::Key_F2); // 新單 is not offered on a new bill
    EXPECT_EQ(s.state(), 1);
    QTest::keyClick(&s, Qt::Key_F5); // an empty bill is dropped without a question
    EXPECT_EQ(s.state(), 3);
    QTest::keyClick(&s, Qt::Key_F2);
    EXPECT_EQ(s.state(), 1);

    t.db().exec("INSERT INTO lang_file (code, chinese_t, chinese_s, english) VALUES "
                "('SELECT_CUSTOMER.lblmsg.Caption', '', '', 'Enter a number'), "
                "('SELECT_CUSTOMER.nosuchmember.Caption', '', '', 'x')");
    t.counter().station.lang = "E";
    fc::NumberPad pad(t.counter(), "kg", {}, "燒肉");
    pad.show();
    EXPECT_EQ(pad.message()->text(), "Enter a number");
}

TEST(Library, CanWriteNeverTouchesTheNamedFile) {
    QTemporaryDir dir;
    QFile f(dir.filePath("kept.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("data");
    f.close();
    EXPECT_TRUE(fc::canWrite(f.fileName()));
    EXPECT_TRUE(fc::canWrite(dir.filePath("new.txt")));
    EXPECT_FALSE(fc::canWrite(dir.filePath("missing/new.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("data"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

TEST(SalesScreen, TheMenuIsReadAgainAMinuteAfterItWasLoaded) {
    test::Till t;
    fc::SalesScreen s(t.counter());
    s.show();
    t.db().exec("UPDATE goods SET price = 13000000 WHERE code = '000101'");
    t.db().exec("UPDATE fsubmnu SET name = '叉燒飯(大)' WHERE code = '000101'");
    t.clock().advanceSecs(59);
    s.tick();
    EXPECT_EQ(s.panel()->itemButton(0)->text(), "叉燒飯");
    t.clock().advanceSecs(1);
    s.tick();
    EXPECT_EQ(s.panel()->itemButton(0)->text(), "叉燒飯(大)");
    EXPECT_EQ(s.panel()->item(0).price, D("13"));
    EXPECT_EQ(s.panel()->groupKey(), "G1"); // the cashier's group stays
}

TEST(SalesScreen, ReceiptAndDrawerOnNamedPrinters) {
    test::CupsServer cups;
    ASSERT_TRUE(cups.ok()) << cups.problem().toStdString();
    test::Till t;
    fc::Counter& c = t.counter();
    c.printSet = 2; // print at once, no preview
    c.receiptPrinter = cups.queue();
    c.drawer = {0, "9600,n,8,1"};
    c.drawerPrinter = cups.queue();
    fc::SalesScreen s(c);
    s.show();
    s.enterCode("101");
    t.then([&](QDialog* pay) {
        t.then([&](QDialog* change) { test::touch(change, "確定"); });
        test::touch(pay, "付款及印單");
    });
    test::touch(&s, "結帳");
    // Two jobs on the queue: the receipt, then the drawer's; the documents as the till sent them.
    QString texts;
    ASSERT_FALSE(cups.waitForOutput().isEmpty());
    for (int job = 0; job < 2; ++job) {
        const QString sent = cups.lastJobFile();
        ASSERT_FALSE(sent.isEmpty());
        texts += test::pdfText(sent);
        QFile::remove(sent);
    }
    EXPECT_TRUE(texts.contains("INV0000")) << texts.toStdString();
    EXPECT_TRUE(texts.contains("叉燒飯"));
    // After the total: the amount due, what was tendered and the change.
    EXPECT_TRUE(texts.contains("應付金額")) << texts.toStdString();
    EXPECT_TRUE(texts.contains("已付 (CASH)"));
    EXPECT_TRUE(texts.contains("找贖"));
    EXPECT_TRUE(texts.contains("開錢箱"));
}

// A receipt printer that refuses jobs: the bill is stored, and the cashier is told the receipt did not print.
TEST(SalesScreen, AReceiptThePrinterRefusesIsSaid) {
    test::CupsServer cups;
    ASSERT_TRUE(cups.ok()) << cups.problem().toStdString();
    ASSERT_TRUE(cups.setAccepting(false));
    test::Till t;
    fc::Counter& c = t.counter();
    c.printSet = 2;
    c.receiptPrinter = cups.queue();
    fc::SalesScreen s(c);
    s.show();
    s.enterCode("101");
    QString said;
    t.then([&](QDialog* pay) {
        t.then(test::box(&said));
        t.then([&](QDialog* change) { test::touch(change, "確定"); });
        test::touch(pay, "付款及印單");
    });
    test::touch(&s, "結帳");
    EXPECT_TRUE(t.allAnswered());
    EXPECT_EQ(said, "未能列印：印表機不接受列印工作: " + cups.queue());
    EXPECT_EQ(t.count("SELECT count(*) FROM ar_invoice"), 1);
}

TEST(Calendar, DaysInTheirWeekdayCellsAndTheEndsOfTheYears) {
    test::Till t;
    fc::Calendar cal(t.counter());
    std::vector<QDate> chosen;
    cal.afterSelDay = [&](int y, int m, int d) { chosen.push_back(QDate(y, m, d)); };
    cal.displayDays(2021, 5); // May 2021 begins on a Saturday
    EXPECT_EQ(cal.cellCaption(7), "1");
    EXPECT_EQ(cal.cellCaption(37), "31");
    EXPECT_EQ(cal.cellCaption(6), "");
    cal.displayDays(2024, 2);
    EXPECT_EQ(cal.cellCaption(5 + 28), "29"); // Thursday the 1st: cell 5
    cal.displayDays(9999, 12);
    ASSERT_EQ(cal.cellCaption(34), "31"); // a Wednesday the 1st
    cal.touchDay(34);
    cal.nextMonth(); // December 9999 does not move, and still reports day 1
    EXPECT_EQ(chosen.back(), QDate(9999, 12, 1));
    EXPECT_EQ(cal.selectDate(), QDate(9999, 12, 31));
    cal.touchDay(1); // an empty cell does nothing
    EXPECT_EQ(cal.selectDate(), QDate(9999, 12, 31));
    cal.today();
    EXPECT_EQ(cal.selectDate(), QDate(2026, 12, 29));
    EXPECT_EQ(cal.dayText(), "29");
}

// What the start-up reads of the shop fails as a store error, which it shows before leaving: a file
// without the till's tables, or with a damaged shop table.
TEST(StartUp, AFileWithoutItsTablesOrWithADamagedOneIsAStoreError) {
    {
        test::TempShop shop;
        shop.db().exec("DROP TABLE system");
        fc::Counter c(Station{shop.db(), DataFolder::at(shop.root()), shop.clock(), nullptr});
        EXPECT_THROW(fc::loadShop(c), StoreError);
    }
    test::TempShop shop;
    fc::Counter c(Station{shop.db(), DataFolder::at(shop.root()), shop.clock(), nullptr});
    test::damageTable(shop.db().path(), "system");
    EXPECT_THROW(fc::loadShop(c), DamagedError);
}

TEST(Library, TextHelpers) {
    EXPECT_EQ(fc::trimZero(D("1234.50")), "1,234.5");
    EXPECT_EQ(fc::trimZero(D("12")), "12");
    EXPECT_EQ(fc::eDate(QDate(2024, 3, 5)), "05-MAR-2024");
    EXPECT_EQ(fc::eDate(QDate()), "");
    EXPECT_EQ(fc::eDate2(QDate(2024, 3, 5)), "2024-3-5");
    EXPECT_EQ(fc::memoLine("one two three", 7, 2), "three");
    EXPECT_EQ(fc::memoLine("one two three", 7, 3), "");
    EXPECT_TRUE(fc::isAn(QChar('-')));
    EXPECT_FALSE(fc::isAn(QChar('/')));
}

TEST(SalesScreen, ABusyStoreMeetsTheGuardInScansTouchesAndTheMinutesReload) {
    test::Till t;
    fc::SalesScreen s(t.counter());
    s.show();
    QTest::mouseClick(s.panel()->itemButton(0), Qt::LeftButton);
    ASSERT_EQ(s.lines().size(), 1u);
    t.db().setBusyWait(std::chrono::milliseconds(50));
    test::ExclusiveHolder other(t.db().path());
    ASSERT_TRUE(other.held());
    const QString busy = "儲存操作失敗. 請重試.";
    QString scanned, grouped, ticked;
    t.then(test::box(&scanned));
    QTest::keyClicks(s.codeBox(), "300");
    QTest::keyClick(s.codeBox(), Qt::Key_Return);
    EXPECT_EQ(scanned, busy);
    EXPECT_EQ(s.lines().size(), 1u);
    // Another group of the menu, then the idle timer's minute reload of the menu.
    t.then(test::box(&grouped));
    QTest::mouseClick(s.findChild<QPushButton*>("cmdmenu2"), Qt::LeftButton);
    EXPECT_EQ(grouped, busy);
    EXPECT_EQ(s.panel()->groupKey(), "G1");
    t.clock().advanceSecs(61);
    t.then(test::box(&ticked));
    s.findChild<fc::IdleTimer*>()->tick();
    EXPECT_EQ(ticked, busy);
    EXPECT_EQ(s.panel()->itemButton(0)->text(), "叉燒飯");
    EXPECT_TRUE(t.allAnswered());
}

// A store failure in a settle, a hold or a held bill's deletion goes to the guard: a database that other
// stations keep busy says so in the till's one sentence whatever the language, a damaged one names its
// file; the bill, its number template and the screen stay as they were, and nothing is stored.
TEST(SalesScreen, ABusyOrDamagedStoreInASettleOrAHoldKeepsTheBill) {
    test::Till t;
    fc::Counter& c = t.counter();
    fc::SalesScreen s(c);
    s.show();
    s.enterCode("101");
    ASSERT_EQ(s.lines().size(), 1u);
    auto settle = [&] {
        QString said;
        t.then([&](QDialog* pay) {
            t.then(test::box(&said));
            test::touch(pay, "付款不印單");
        });
        test::touch(&s, "結帳");
        return said;
    };
    auto hold = [&] {
        QString said;
        t.then(test::box(&said));
        test::touch(&s, "Hold 單");
        return said;
    };
    auto unchanged = [&](const char* lang) {
        EXPECT_EQ(s.state(), 1) << lang;
        EXPECT_EQ(s.lines().size(), 1u) << lang;
        EXPECT_EQ(c.fmtInvoice, "INV0000") << lang;
        EXPECT_EQ(t.count("SELECT count(*) FROM ar_invoice") + t.count("SELECT count(*) FROM arh_invoice"), 0) << lang;
    };
    {
        // Another station writes and keeps its transaction open past the wait: reads go on, writes wait.
        auto other = t.otherStation();
        t.db().setBusyWait(std::chrono::milliseconds(50));
        Transaction blocker(*other);
        other->exec("UPDATE goods SET name = name");
        for (const char* lang : {"C", "E"}) {
            c.station.lang = lang;
            EXPECT_EQ(settle(), "儲存操作失敗. 請重試.") << lang;
            unchanged(lang);
            EXPECT_EQ(hold(), "儲存操作失敗. 請重試.") << lang;
            unchanged(lang);
        }
        c.station.lang = "C";
    }
    test::damageTable(t.db().path(), "goods_stock");
    EXPECT_EQ(settle(), "資料檔已損壞, 請由備份還原: " + t.db().path());
    unchanged("C");

    // A hold touches no stock, so it goes through; deleting the held bill meets its damaged lines.
    test::touch(&s, "Hold 單");
    test::touch(&s, "取消修改");
    ASSERT_EQ(t.count("SELECT count(*) FROM arh_invoice"), 1);
    test::damageTable(t.db().path(), "arh_invtran");
    EXPECT_EQ(deleteHeldRefused(t, s), "資料檔已損壞, 請由備份還原: " + t.db().path());
    EXPECT_EQ(t.count("SELECT count(*) FROM arh_invoice"), 1);
    EXPECT_TRUE(t.allAnswered());
}

TEST(SalesScreen, KeyboardAndScannerKeepTheKeypadsBoundsAndAnOversizedBillIsRefused) {
    test::Till t;
    t.db().exec("INSERT INTO goods (code, barcode, name, unit, unit_qty, price) VALUES "
                "('000785', '4899990000123', '豆漿', '杯', 1000000, 7850000)");
    fc::SalesScreen s(t.counter());
    s.show();
    s.enterCode("4899990000123");
    ASSERT_EQ(s.lines().size(), 1u);
    // The quantity pad is open when the scanner reads the code again: its digits stop at the pad's bound.
    t.then([&](QDialog* d) {
        QLineEdit* f = static_cast<fc::NumberPad*>(d)->field();
        QTest::keyClicks(f, "4899990000123");
        EXPECT_EQ(f->text(), "48999");
        test::touch(d, "確定");
    });
    touchCell(s, 0, fc::TillLinesModel::Qty);
    EXPECT_EQ(line(s, 0).qty, D("48999"));
    EXPECT_EQ(line(s, 0).amt, D("384642.2")); // 48,999 × 7.85 to one decimal

    // Typed prices: ten digits stop at 9,999,999; fourteen likewise, never read as 0.
    for (const char* typed : {"9999999999", "99999999999999"}) {
        t.then([&](QDialog* d) {
            QLineEdit* f = static_cast<fc::PricePad*>(d)->field();
            f->clear();
            QTest::keyClicks(f, typed);
            EXPECT_EQ(f->text(), "9999999") << typed;
            test::touch(d, "確定");
        });
        // 48,999 × 9,999,999 passes what a bill can hold: refused, and the line keeps its price.
        QString said;
        t.then(test::box(&said));
        touchCell(s, 0, fc::TillLinesModel::Price);
        EXPECT_EQ(said, "金額過大") << typed;
        EXPECT_EQ(line(s, 0).unitPrice, D("7.85"));
    }

    // At the quantity bound a repeat scan or a +1 preset changes nothing; a price of 1000 makes the
    // line 99,999,999.0, and a new line that would take the bill past 99,999,999.99 is refused.
    t.then([&](QDialog* d) {
        QTest::keyClicks(static_cast<fc::NumberPad*>(d)->field(), "99999.999");
        test::touch(d, "確定");
    });
    touchCell(s, 0, fc::TillLinesModel::Qty);
    s.enterCode("4899990000123");
    s.addQuantity(D("1"));
    EXPECT_EQ(line(s, 0).qty, D("99999.999"));
    EXPECT_EQ(s.lines().size(), 1u);
    t.then([&](QDialog* d) {
        static_cast<fc::PricePad*>(d)->field()->clear();
        QTest::keyClicks(static_cast<fc::PricePad*>(d)->field(), "1000");
        test::touch(d, "確定");
    });
    touchCell(s, 0, fc::TillLinesModel::Price);
    EXPECT_EQ(line(s, 0).amt, D("99999999"));
    QString said;
    t.then(test::box(&said));
    QTest::keyClicks(s.codeBox(), "300");
    QTest::keyClick(s.codeBox(), Qt::Key_Return);
    EXPECT_EQ(said, "金額過大");
    EXPECT_EQ(s.lines().size(), 1u);
    EXPECT_TRUE(t.allAnswered());
}

TEST(PayScreen, ExactKeepsTheTendersBound) {
    test::Till t;
    fc::Payment in;
    in.paid2 = D("-99999999.99");
    fc::PayScreen p(t.counter(), {}, "ADMIN", D("45"), in);
    p.show();
    // The rest of 45.00 beside a second tender of -99,999,999.99 passes what a tender holds: ignored.
    p.select(1);
    p.press("清除");
    p.press("EXACT");
    EXPECT_EQ(p.tenderAmount(1)->text(), "");
    p.select(2);
    p.press("清除");
    p.select(1);
    p.press("EXACT");
    EXPECT_EQ(p.tenderAmount(1)->text(), "45.00");
    // +N at the bound: 99,999,949.99 + 50 reaches it exactly; + 1 more is ignored.
    p.press("清除");
    for (const char* k : {"9", "9", "9", "9", "9", "9", "4", "9", ".", "9", "9"})
        p.press(k);
    p.press("+50");
    EXPECT_EQ(p.tenderAmount(1)->text(), "99999999.99");
    p.press("+1");
    EXPECT_EQ(p.tenderAmount(1)->text(), "99999999.99");

    // The screen's own proposal keeps the bound too: the rest beside a negative second tender would pass it.
    in.paid2 = D("-50");
    fc::PayScreen rest(t.counter(), {}, "ADMIN", D("99999999"), in);
    EXPECT_EQ(rest.tenderAmount(1)->text(), "");
    in.paid2 = D("-0.99");
    fc::PayScreen within(t.counter(), {}, "ADMIN", D("99999999"), in);
    EXPECT_EQ(within.tenderAmount(1)->text(), "99999999.99");
}

TEST(SalesScreen, ACodeTypedWithoutEnterBelongsToTheBillThatIsPaidOrHeld) {
    test::Till t;
    fc::SalesScreen s(t.counter());
    s.show();
    s.enterCode("101");
    s.codeBox()->setFocus();
    QTest::keyClicks(s.codeBox(), "300"); // typed, Enter not pressed
    QString due;
    t.then([&](QDialog* d) {
        due = static_cast<fc::PayScreen*>(d)->due()->text();
        test::touch(d, "返回");
    });
    test::touch(&s, "結帳");
    EXPECT_EQ(due, "24.70"); // 12.35 + 12.34, rounded to one decimal
    EXPECT_EQ(s.lines().size(), 2u);
    EXPECT_TRUE(s.codeBox()->text().isEmpty());
    // Hold 單: the pending code goes with the held bill, never onto the next customer's.
    QTest::keyClicks(s.codeBox(), "200");
    test::touch(&s, "Hold 單");
    EXPECT_EQ(t.count("SELECT count(*) FROM arh_invtran"), 3);
    EXPECT_TRUE(s.lines().empty());
    EXPECT_TRUE(s.codeBox()->text().isEmpty());
    EXPECT_TRUE(t.allAnswered());
}

// The store failing at each read that starts the next bill, while the change display of the bill just
// paid is up: the paid bill leaves the screen, the message shows, and the till goes on from an empty bill.
TEST(SalesScreen, AFailedReadAsTheNextBillStartsLeavesAnEmptyBill) {
    auto settleAndFail = [](test::Till& t, fc::SalesScreen& s, const std::function<void()>& fault) {
        QString said;
        t.then([&](QDialog* pay) {
            t.then([&](QDialog* change) {
                fault();
                t.then(test::box(&said));
                test::touch(change, "確定");
            });
            test::touch(pay, "付款不印單");
        });
        test::touch(&s, "結帳");
        return said;
    };
    auto emptyBill = [](fc::SalesScreen& s, const char* what) {
        EXPECT_EQ(s.state(), 1) << what;
        EXPECT_TRUE(s.lines().empty()) << what;
        EXPECT_EQ(s.lineList()->model()->rowCount(), 0) << what;
        EXPECT_TRUE(s.numberBox()->text().isEmpty()) << what;
        EXPECT_EQ(s.staffBox()->text(), "ADMIN") << what;
    };
    // The menu's groups, the first group's items and their goods, each read failing in turn.
    for (const char* table : {"foodmenu", "fsubmnu", "goods"}) {
        test::Till t;
        fc::SalesScreen s(t.counter());
        s.show();
        s.enterCode("101");
        s.enterCode("300");
        const QString said = settleAndFail(t, s, [&] { test::damageTable(t.db().path(), table); });
        EXPECT_EQ(said, "資料檔已損壞, 請由備份還原: " + t.db().path()) << table;
        EXPECT_EQ(t.count("SELECT count(*) FROM ar_invtran"), 2) << table;
        emptyBill(s, table);
        EXPECT_TRUE(t.allAnswered()) << table;
    }
    // A held bill recalled as the menu fails to read: not taken, and free for another counter to recall.
    {
        test::Till t;
        fc::SalesScreen s(t.counter());
        s.show();
        s.enterCode("101");
        test::touch(&s, "Hold 單");
        test::touch(&s, "取消修改");
        const qint64 recno = t.count("SELECT recno FROM arh_invoice");
        QString said;
        t.then([&](QDialog* picker) {
            test::damageTable(t.db().path(), "foodmenu");
            t.then(test::box(&said));
            test::touch(picker, "選擇");
        });
        test::touch(&s, "修改 Hold 單");
        EXPECT_EQ(said, "資料檔已損壞, 請由備份還原: " + t.db().path());
        emptyBill(s, "recall");
        EXPECT_TRUE(test::OtherStationLock(t.counter().station.folder.dataDir, "arh_invoice", recno).held());
        EXPECT_TRUE(t.allAnswered());
    }
    // Another station holding the whole database: once it lets go, the till rings up the next bill.
    test::Till t;
    fc::SalesScreen s(t.counter());
    s.show();
    s.enterCode("101");
    t.db().setBusyWait(std::chrono::milliseconds(50));
    std::unique_ptr<test::ExclusiveHolder> other;
    const QString said = settleAndFail(t, s, [&] {
        other = std::make_unique<test::ExclusiveHolder>(t.db().path());
        ASSERT_TRUE(other->held());
    });
    EXPECT_EQ(said, "儲存操作失敗. 請重試.");
    emptyBill(s, "busy");
    other.reset();
    QTest::mouseClick(s.panel()->itemButton(0), Qt::LeftButton);
    s.enterCode("300");
    ASSERT_EQ(s.lines().size(), 2u);
    EXPECT_EQ(s.lineList()->model()->rowCount(), 2);
    t.then([&](QDialog* pay) {
        t.then([&](QDialog* change) { test::touch(change, "確定"); });
        test::touch(pay, "付款不印單");
    });
    test::touch(&s, "結帳");
    EXPECT_EQ(t.count("SELECT count(*) FROM ar_invoice"), 2);
    EXPECT_EQ(t.count("SELECT count(*) FROM ar_invtran WHERE refno = 'INV0001'"), 2);
    emptyBill(s, "after");
    EXPECT_TRUE(t.allAnswered());
}

// Deleting a line counts like every other change of a bill: taking off a refund that kept two lines at
// the bound within what a bill holds is refused, and the bill stays as it was.
TEST(SalesScreen, DeletingARefundLineKeepsTheBillsBound) {
    test::Till t;
    t.db().exec("INSERT INTO goods (code, barcode, name, unit, unit_qty, price) VALUES "
                "('000785', '', '豆漿', '杯', 1000000, 7850000)");
    fc::SalesScreen s(t.counter());
    s.show();
    auto setLine = [&](int row, const char* qty, bool refund) {
        t.then([&](QDialog* d) {
            QTest::keyClicks(static_cast<fc::NumberPad*>(d)->field(), qty);
            if (refund)
                test::touch(d, "+ / -");
            test::touch(d, "確定");
        });
        touchCell(s, row, fc::TillLinesModel::Qty);
        t.then([&](QDialog* d) {
            static_cast<fc::PricePad*>(d)->field()->clear();
            QTest::keyClicks(static_cast<fc::PricePad*>(d)->field(), "1000");
            test::touch(d, "確定");
        });
        touchCell(s, row, fc::TillLinesModel::Price);
    };
    s.enterCode("101");
    setLine(0, "99999.999", true); // a refund of -99,999,999.0
    s.enterCode("300");
    setLine(1, "99999.999", false);
    s.enterCode("785");
    setLine(2, "99999.999", false);
    ASSERT_EQ(s.lines().size(), 3u);
    EXPECT_EQ(bills::liveTotal(s.lines()), D("99999999"));
    QString said;
    t.then(test::box(&said));
    touchCell(s, 0, fc::TillLinesModel::Delete);
    EXPECT_EQ(said, "金額過大");
    EXPECT_FALSE(line(s, 0).deleted);
    EXPECT_EQ(s.lineList()->model()->rowCount(), 3);
    EXPECT_EQ(bills::liveTotal(s.lines()), D("99999999"));
    // A line whose going keeps the bill within the bound goes.
    touchCell(s, 2, fc::TillLinesModel::Delete);
    EXPECT_TRUE(line(s, 2).deleted);
    EXPECT_EQ(bills::liveTotal(s.lines()), Decimal());
    EXPECT_TRUE(t.allAnswered());
}

// A line deleted from the bill counts nowhere: not in the amount due, nor in the total stored or the stock
// moved.
TEST(SalesScreen, ADeletedLineIsNotCountedInTheTotal) {
    test::Till t;
    fc::SalesScreen s(t.counter());
    s.show();
    s.enterCode("101"); // 12.35
    s.enterCode("300"); // 12.34
    s.enterCode("200"); // 6.00
    auto* m = static_cast<fc::TillLinesModel*>(s.lineList()->model());
    s.touchCell(1, m->columnOf(fc::TillLinesModel::Delete));
    ASSERT_TRUE(s.lines()[1].deleted);
    t.then([&](QDialog* pay) {
        auto* p = qobject_cast<fc::PayScreen*>(pay);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->due()->text(), "18.40"); // 12.35 + 6.00
        t.then([&](QDialog* change) { test::touch(change, "確定"); });
        test::touch(pay, "付款不印單");
    });
    test::touch(&s, "結帳");
    Record h = t.db().queryOne("SELECT * FROM ar_invoice");
    EXPECT_EQ(h.decimal("total_amt"), D("18.35"));
    EXPECT_EQ(h.decimal("inv_amt"), D("18.4"));
    EXPECT_EQ(t.count("SELECT count(*) FROM ar_invtran"), 2);
    EXPECT_EQ(t.count("SELECT count(*) FROM g_history WHERE prod_code = '000300'"), 0);
    EXPECT_TRUE(t.allAnswered());
}
