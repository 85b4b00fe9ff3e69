// The trading screens driven as a user drives them: keys into their fields, lines into their grids,
// the bars' function keys; what they store is read back from the file.

#include "cups_server.h"
#include "forms/trading/adjustment.h"
#include "forms/trading/memo.h"
#include "forms/trading/payment.h"
#include "forms/trading/purchasing.h"
#include "report_fixture.h"
#include "store/locks.h"
#include "support/office.h"
#include "support/serial_wire.h"
#include "ui/listgrid.h"
#include "ui/lookup.h"
#include "ui/picker.h"
#include "ui/theme.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

using namespace orl;

namespace {

Decimal D(const char* s) {
    return *Decimal::parse(QString::fromLatin1(s));
}

struct Trade : test::Office {
    Trade() {
        Database& db = shop.db();
        db.exec("UPDATE system SET fmt_ap = 'AP0000', fmt_pr = 'PR0000', fmt_bp = 'BP0000', fmt_adj = 'AD0000', "
                "auto_cost = 1, auto_print = 2");
        db.exec("INSERT INTO system (shop, co_name) VALUES ('TST', '分店')");
        db.exec("INSERT INTO currency (code, name, rate, df) VALUES ('HK$', '港幣', 1000000, 1), "
                "('US$', '美元', 7800000, 0)");
        db.exec("INSERT INTO vendor (code, name, address, tel, currency, pay_days) VALUES "
                "('V001', '永昌行', '旺角', '2789 3311', 'US$', 30)");
        db.exec("INSERT INTO goods (code, name, unit, unit_qty, price, cost, barcode, weigmeasur) VALUES "
                "('000306', '可樂(罐)', '罐', 1000000, 10000000, 5000000, '4890008110155', 0), "
                "('000123', '燒鵝', 'kg', 1000000, 320000000, 0, '', 1)");
        db.exec("INSERT INTO goods_price (code, qty, amt) VALUES ('000306', 6000000, 50000000), "
                "('000306', 12000000, 90000000)");
        db.exec("INSERT INTO customer (code, name, mb_disc, expire_date) VALUES ('M01', '陳大文', 10000000, ''), "
                "('M02', '李四', 20000000, '2026-12-29')");
        signOn();
        shop.station().settings.autoCost = true;
        shop.station().settings.autoPrint = 2;
    }
    qint64 count(const char* sql) { return shop.db().scalar(sql).toLongLong(); }
    Record row(const char* sql) { return shop.db().queryOne(sql); }
};

// The text a list or lines grid shows in the column of that heading.
QString shown(const QAbstractItemModel* m, int row, const QString& heading) {
    for (int c = 0; c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal).toString().trimmed() == heading)
            return m->index(row, c).data().toString();
    ADD_FAILURE() << "no column " << heading.toStdString();
    return {};
}

} // namespace

TEST(TradingScreens, BillFromTheKeyboardPostsAndOpensThePayable) {
    Trade t;
    test::Boxes boxes;
    auto* f = t.open<office::PurchaseForm>("ap_invoice");
    f->pages()->setCurrentIndex(1);
    ASSERT_TRUE(f);
    test::press(f, Qt::Key_F2);
    ASSERT_EQ(f->opcode(), ui::Adding);
    EXPECT_EQ(f->table().text("refno"), "AP0000");
    EXPECT_EQ(f->table().text("type"), "1");
    // The supplier brings its name, address and currency with its rate, and the due date.
    f->field("vend_code")->put("V001");
    EXPECT_EQ(f->field("vend_name")->typed().toString(), "永昌行");
    EXPECT_EQ(f->field("currency")->typed().toString(), "US$");
    EXPECT_EQ(f->table().text("due_date"), "2027-01-28");
    // A line by barcode: the goods' code, name, unit and cost; the amounts follow the quantity.
    ui::LinesModel* m = f->lines();
    f->linesBox()->addButton()->click();
    ASSERT_EQ(m->rowCount(), 1);
    m->set(0, "prod_code", "4890008110155");
    EXPECT_EQ(m->line(0).text("prod_code"), "000306");
    EXPECT_EQ(m->line(0).decimal("unit_price"), D("5"));
    m->set(0, "qty", dec(D("10")));
    EXPECT_EQ(m->line(0).decimal("amt"), D("50"));
    EXPECT_EQ(f->table().decimal("rate_amt"), D("50"));
    EXPECT_EQ(f->table().decimal("inv_amt"), D("390"));
    test::press(f, Qt::Key_F6);
    EXPECT_EQ(f->opcode(), ui::Browsing) << boxes.last().toStdString();
    Record h = t.row("SELECT * FROM ap_invoice");
    EXPECT_EQ(h.text("refno"), "AP0000");
    EXPECT_EQ(h.decimal("out_amt"), D("390"));
    EXPECT_EQ(t.row("SELECT cost FROM goods WHERE code = '000306'").decimal("cost"), D("39"));
    EXPECT_EQ(t.count("SELECT count(*) FROM g_history WHERE inoutflag = 'I'"), 1);
    EXPECT_EQ(f->table().recno(), h.recno());

    // A second bill without a supplier name is refused and stays on the screen as typed.
    test::press(f, Qt::Key_F2);
    EXPECT_EQ(f->table().text("refno"), "AP0001");
    f->linesBox()->addButton()->click();
    m->set(0, "prod_code", "000306");
    m->set(0, "qty", dec(D("1")));
    boxes.clear();
    test::press(f, Qt::Key_F6);
    EXPECT_EQ(f->opcode(), ui::Adding);
    EXPECT_EQ(boxes.last(), "名稱不能空白");
    EXPECT_EQ(m->rowCount(), 1);
    EXPECT_EQ(t.count("SELECT count(*) FROM ap_invoice"), 1);
    f->close();
}

TEST(TradingScreens, RightsHoldOnEveryPath) {
    Trade t;
    test::Boxes boxes;
    Database& db = t.shop.db();
    db.exec("INSERT INTO ap_invoice (refno, unicode, type, inv_date, vend_name) VALUES ('AP9', 'K1', '1', "
            "'2026-12-29', '永昌行'), ('PR9', 'K6', '2', '2026-12-29', '永昌行')");
    db.exec("INSERT INTO ap_po (refno, unicode, date, vend_name) VALUES ('PO9', 'K2', '2026-12-29', '永昌行')");
    db.exec("INSERT INTO ap_pay (refno, unicode, date, vend_name) VALUES ('BP9', 'K3', '2026-12-29', '永昌行')");
    db.exec("INSERT INTO stock_adj (refno, unicode, date) VALUES ('AD9', 'K4', '2026-12-29')");
    db.exec("INSERT INTO ar_invoice (refno, unicode, type, inv_date, shop) VALUES ('INV9', 'K5', 'I', "
            "'2026-12-29 10:00:00', 'MAIN')");
    // Read and print only: Add, Edit, Delete and Save do nothing however they are reached.
    for (auto [screen, table] : {std::pair{"ap_po", "ap_po"}, std::pair{"ap_invoice", "ap_invoice"},
                                 std::pair{"ap_pr", "ap_invoice"}, std::pair{"ap_payment", "ap_pay"},
                                 std::pair{"stock_adj", "stock_adj"}, std::pair{"ar_invoice", "ar_invoice"}}) {
        SCOPED_TRACE(screen);
        const QString rows = QString("SELECT count(*) || '/' || max(e_time) FROM %1").arg(table);
        const QString before = db.scalar(rows).toString();
        auto* f = t.open<office::TradeForm>(screen, 1 | 16);
        f->pages()->setCurrentIndex(1);
        ASSERT_TRUE(f->table().hasRow());
        boxes.then(QMessageBox::Yes);
        for (int key : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F6}) {
            test::press(f, key);
            EXPECT_EQ(f->opcode(), ui::Browsing);
        }
        f->add();
        f->edit();
        f->remove();
        f->save();
        EXPECT_EQ(f->opcode(), ui::Browsing);
        EXPECT_EQ(db.scalar(rows).toString(), before);
        f->close();
    }
    // Without the visible right the zeroing button is not there.
    auto* a = t.open<office::AdjustmentForm>("stock_adj", 127 & ~32);
    a->add();
    EXPECT_FALSE(a->zeroButton()->isVisible());
    a->addZeroingLines();
    EXPECT_EQ(a->lines()->rowCount(), 0);
    a->close();
}

TEST(TradingScreens, PaymentCellRefusesMoreThanIsOpen) {
    Trade t;
    test::Boxes boxes;
    t.shop.db().exec("INSERT INTO ap_invoice (refno, unicode, type, vend_code, vend_name, currency, rate, rate_amt, "
                     "inv_amt, out_amt, rate_out) VALUES ('AP9', 'K9', '1', 'V001', '永昌行', 'HK$', 1000000, "
                     "100000000, 100000000, 100000000, 100000000)");
    auto* f = t.open<office::PaymentForm>("ap_payment");
    f->pages()->setCurrentIndex(1);
    test::press(f, Qt::Key_F2);
    f->field("vend_code")->put("V001");
    f->linesBox()->addButton()->click();
    ui::LinesModel* m = f->lines();
    m->set(0, "inv_no", "AP9");
    EXPECT_EQ(m->line(0).decimal("out_amt"), D("100"));
    EXPECT_EQ(m->line(0).decimal("r_amt"), D("100"));
    m->set(0, "r_amt", dec(D("100.01")));
    EXPECT_EQ(boxes.last(), "金額過大");
    EXPECT_EQ(m->line(0).decimal("r_amt"), D("100"));
    m->set(0, "r_amt", dec(D("60")));
    EXPECT_EQ(f->table().decimal("amount"), D("60"));
    test::press(f, Qt::Key_F6);
    EXPECT_EQ(f->opcode(), ui::Browsing) << boxes.last().toStdString();
    EXPECT_EQ(t.row("SELECT out_amt FROM ap_invoice").decimal("out_amt"), D("40"));
    // A number that is not the supplier's document, or not a document at all, is not taken.
    test::press(f, Qt::Key_F2);
    f->linesBox()->addButton()->click();
    m->set(0, "inv_no", "NOPE");
    EXPECT_EQ(m->line(0).text("inv_no"), "");
    f->close();
}

TEST(TradingScreens, MemoScansPricesAndSaves) {
    Trade t;
    test::Boxes boxes;
    t.shop.db().exec("INSERT INTO ar_invoice (refno, type, shop) VALUES ('ORDER1', 'O', 'MAIN')");
    auto* f = t.open<office::MemoForm>("ar_invoice");
    f->pages()->setCurrentIndex(1);
    test::press(f, Qt::Key_F2);
    ASSERT_EQ(f->opcode(), ui::Adding);
    EXPECT_EQ(f->table().text("refno"), "*****");
    // Seven cans by barcode: 50 for 6, 58.33; a code that matches nothing adds nothing.
    test::typeInto(f, "txtqty", "7");
    test::typeInto(f, "txtbarcode", "4890008110155");
    test::press(f, Qt::Key_Return);
    test::typeInto(f, "txtbarcode", "NOSUCH");
    test::press(f, Qt::Key_Return);
    ui::LinesModel* m = f->lines();
    ASSERT_EQ(m->rowCount(), 1);
    EXPECT_EQ(m->line(0).decimal("amt"), D("58.33"));
    EXPECT_EQ(f->qtyBox()->text(), "1");
    // Five more make twelve: 90 for the dozen.
    test::typeInto(f, "txtqty", "5");
    test::typeInto(f, "txtbarcode", "000306");
    test::press(f, Qt::Key_Return);
    EXPECT_EQ(m->line(0).decimal("amt"), D("90"));
    // An expired member keeps the rate; a valid one gives 10%.
    f->field("cust_code")->put("M02");
    EXPECT_EQ(boxes.last(), "會員資格已過期");
    EXPECT_EQ(f->table().decimal("disc_rate"), Decimal());
    f->field("cust_code")->put("M01");
    EXPECT_EQ(f->table().decimal("inv_amt"), D("81"));
    // Short payment is refused; the amount due exactly passes.
    f->field("paid1_amt")->put(dec(D("80")));
    boxes.clear();
    test::press(f, Qt::Key_F6);
    EXPECT_EQ(boxes.last(), "付款金額不足.");
    EXPECT_EQ(f->opcode(), ui::Adding);
    EXPECT_EQ(t.count("SELECT count(*) FROM ar_invoice"), 1);
    f->field("paid1_amt")->put(dec(D("81")));
    boxes.then(QMessageBox::No); // no receipt
    test::press(f, Qt::Key_F6);
    ASSERT_EQ(f->opcode(), ui::Browsing) << boxes.last().toStdString();
    Record h = t.row("SELECT * FROM ar_invoice WHERE type = 'I'");
    EXPECT_EQ(h.text("refno"), "INV00000000");
    EXPECT_EQ(h.decimal("change_amt"), Decimal());
    EXPECT_EQ(t.row("SELECT qty FROM goods WHERE code = '000306'").decimal("qty"), D("-12"));
    // The list shows the amounts as the pickers do, with two decimals.
    const QAbstractItemModel* list = f->findChild<ui::ListGrid*>()->model();
    EXPECT_EQ(shown(list, 0, "現沽單金額"), "81.00");
    EXPECT_EQ(shown(list, 0, "找贖金額"), "0.00");

    // The search stays within the memos: the customer order never shows, whatever is searched.
    f->pages()->setCurrentIndex(0);
    f->searchField()->setCurrentIndex(0);
    test::typeInto(f, "txtsearch", "O");
    f->search();
    EXPECT_EQ(f->table().count(), 0);
    test::typeInto(f, "txtsearch", "%");
    f->search();
    EXPECT_EQ(f->table().count(), 0);
    test::typeInto(f, "txtsearch", "INV");
    f->search();
    EXPECT_EQ(f->table().count(), 1);
    test::typeInto(f, "txtsearch", "inv"); // case counts
    f->search();
    EXPECT_EQ(f->table().count(), 0);
    f->close();
}

TEST(TradingScreens, AdjustmentTransfersAndRefusesTheSameShop) {
    Trade t;
    test::Boxes boxes;
    auto* f = t.open<office::AdjustmentForm>("stock_adj");
    f->pages()->setCurrentIndex(1);
    test::press(f, Qt::Key_F2);
    EXPECT_EQ(f->table().text("refno"), "AD0000");
    f->linesBox()->addButton()->click();
    ui::LinesModel* m = f->lines();
    m->set(0, "stock_out", "MAIN");
    m->set(0, "stock_in", "MAIN");
    m->set(0, "prod_code", "000306");
    m->set(0, "qty", dec(D("4")));
    test::press(f, Qt::Key_F6);
    EXPECT_EQ(boxes.last(), "出入倉店舖不能相同");
    EXPECT_EQ(f->opcode(), ui::Adding);
    m->set(0, "stock_in", "TST");
    test::press(f, Qt::Key_F6);
    ASSERT_EQ(f->opcode(), ui::Browsing) << boxes.last().toStdString();
    // Quantities with three decimals, as on every screen.
    EXPECT_EQ(shown(m, 0, "數量"), "4.000");
    EXPECT_EQ(shown(m, 0, "現貨量"), "0.000");
    EXPECT_EQ(t.row("SELECT qty FROM goods_stock WHERE code = '000306' AND shop = 'TST'").decimal("qty"), D("4"));
    EXPECT_EQ(t.row("SELECT qty FROM goods WHERE code = '000306'").decimal("qty"), Decimal());
    // Deleted: the movements go with it.
    boxes.then(QMessageBox::Yes);
    test::press(f, Qt::Key_F4);
    EXPECT_EQ(t.count("SELECT count(*) FROM g_history") + t.count("SELECT count(*) FROM stock_adj"), 0);
    f->close();
}

TEST(TradingScreens, MemoReadsTheScaleAndDrivesThePoleAndTheDrawer) {
    QTemporaryDir config;
    test::SerialWire pole(config.path(), 3), scale(config.path(), 2), drawer(config.path(), 4);
    Trade t;
    test::Boxes boxes;
    ShopSettings& s = t.shop.station().settings;
    s.panelCom = "3";
    s.panelPort = "9600,n,8,1";
    s.weightPort = 2;
    s.weightSettings = "9600,n,8,1";
    s.cashDrawerPort = 4;
    s.cashDrawerSettings = "9600,n,8,1";
    auto* f = t.open<office::MemoForm>("ar_invoice");
    test::press(f, Qt::Key_F2);
    EXPECT_TRUE(pole.take().startsWith("\x1b@")); // Add clears the display
    // Roast goose by weight: the scale's frame becomes the quantity. The scale repeats its frame, as a real
    // one does, so that one arrives whenever the screen opens the port.
    test::typeInto(f, "txtbarcode", "000123");
    std::atomic<bool> weighed{false};
    std::thread answer([&] {
        while (!weighed) {
            scale.send(QByteArray("@B\r0.750@B\r", 11));
            usleep(50 * 1000);
        }
    });
    test::press(f, Qt::Key_Return);
    weighed = true;
    answer.join();
    ASSERT_EQ(f->lines()->rowCount(), 1);
    EXPECT_EQ(f->lines()->line(0).decimal("qty"), D("0.75"));
    EXPECT_EQ(f->lines()->line(0).decimal("amt"), D("240"));
    EXPECT_TRUE(pole.take().endsWith(QByteArray("\x1b"
                                                "D") +
                                     QString("Total : HK$240.00").rightJustified(20).toLatin1()));
    f->field("paid1_amt")->put(dec(D("250")));
    const QByteArray shown = pole.take();
    EXPECT_TRUE(shown.contains(QString("Paid : HK$250.00").rightJustified(20).toLatin1()));
    EXPECT_TRUE(shown.endsWith(QString("Change : HK$10.00").rightJustified(20).toLatin1()));
    boxes.then(QMessageBox::No);
    test::press(f, Qt::Key_F6);
    ASSERT_EQ(f->opcode(), ui::Browsing) << boxes.last().toStdString();
    EXPECT_EQ(drawer.take(), QByteArray("0000000000"));
    f->close();
}

TEST(TradingScreens, ADocumentInUseAtAnotherStationIsNeitherEditedNorDeleted) {
    Trade t;
    test::Boxes boxes;
    Database& db = t.shop.db();
    db.exec("INSERT INTO ap_invoice (refno, unicode, type, inv_date, vend_name) VALUES ('AP9', 'K1', '1', "
            "'2026-12-29', '永昌行')");
    db.exec("INSERT INTO ap_po (refno, unicode, date, vend_name) VALUES ('PO9', 'K2', '2026-12-29', '永昌行')");
    db.exec("INSERT INTO ap_pay (refno, unicode, date, vend_name) VALUES ('BP9', 'K3', '2026-12-29', '永昌行')");
    db.exec("INSERT INTO stock_adj (refno, unicode, date) VALUES ('AD9', 'K4', '2026-12-29')");
    db.exec("INSERT INTO ar_invoice (refno, unicode, type, inv_date, shop) VALUES ('INV9', 'K5', 'I', "
            "'2026-12-29 10:00:00', 'MAIN')");
    const QString inUse = "記錄正由其他使用者使用中, 請稍後再試";
    for (auto [screen, table] :
         {std::pair{"ap_invoice", "ap_invoice"}, std::pair{"ap_po", "ap_po"}, std::pair{"ap_payment", "ap_pay"},
          std::pair{"stock_adj", "stock_adj"}, std::pair{"ar_invoice", "ar_invoice"}}) {
        SCOPED_TRACE(screen);
        auto* f = t.open<office::TradeForm>(screen);
        ASSERT_TRUE(f);
        f->pages()->setCurrentIndex(1);
        ASSERT_TRUE(f->table().hasRow());
        const QString rows = QString("SELECT count(*) FROM %1").arg(table);
        // Another station edits the document: this one can neither edit it nor delete it under that station.
        RecordLocks other(t.shop.station().folder.dataDir, table);
        ASSERT_TRUE(other.lock(f->table().recno(), std::chrono::milliseconds(0)));
        boxes.clear();
        test::press(f, Qt::Key_F3);
        EXPECT_EQ(f->opcode(), ui::Browsing);
        EXPECT_EQ(boxes.last(), inUse);
        boxes.clear();
        boxes.then(QMessageBox::Yes);
        test::press(f, Qt::Key_F4);
        EXPECT_EQ(boxes.last(), inUse);
        EXPECT_EQ(f->opcode(), ui::Browsing);
        EXPECT_EQ(db.scalar(rows).toLongLong(), 1);
        // Once that station is done, the delete goes through.
        other.unlockAll();
        boxes.clear();
        boxes.then(QMessageBox::Yes);
        test::press(f, Qt::Key_F4);
        EXPECT_EQ(db.scalar(rows).toLongLong(), 0) << boxes.last().toStdString();
        f->close();
    }
}

TEST(TradingScreens, MemoPricesAndTheCancelBoxNeedTheApproveRight) {
    // (rights, unit price and unit quantity typed, amount after a 10% line discount)
    for (auto [rights, approves, amount] : {std::tuple{127, true, "7.20"}, std::tuple{127 & ~64, false, "9.00"}}) {
        SCOPED_TRACE(rights);
        Trade t;
        test::Boxes boxes;
        auto* f = t.open<office::MemoForm>("ar_invoice", rights);
        test::press(f, Qt::Key_F2);
        test::typeInto(f, "txtbarcode", "000306");
        test::press(f, Qt::Key_Return);
        ui::LinesModel* m = f->lines();
        ASSERT_EQ(m->rowCount(), 1);
        EXPECT_EQ(m->setData(m->index(0, 4), "8"), approves);
        EXPECT_EQ(m->setData(m->index(0, 5), "1"), approves);
        EXPECT_TRUE(m->setData(m->index(0, 6), "10")); // the line discount is everyone's
        EXPECT_EQ(m->line(0).decimal("amt"), D(amount));
        EXPECT_EQ(f->field("f_cancel")->editor()->isEnabled(), approves);
        f->field("paid1_amt")->put(dec(D("10")));
        boxes.then(QMessageBox::No);
        test::press(f, Qt::Key_F6);
        ASSERT_EQ(f->opcode(), ui::Browsing) << boxes.last().toStdString();
        EXPECT_EQ(t.row("SELECT amt FROM ar_invtran").decimal("amt"), D(amount));
        f->close();
    }
}

TEST(TradingScreens, MemoPageControls) {
    Trade t;
    test::Boxes boxes;
    Database& db = t.shop.db();
    db.exec("INSERT INTO remarks (code, remark) VALUES ('R1', '走冰')");
    db.exec("INSERT INTO b_paytype (name) VALUES ('CASH'), ('OCTOPUS')");
    db.exec("INSERT INTO ar_invoice (refno, unicode, type, inv_date, shop, change_amt) VALUES ('INV7', 'K7', 'I', "
            "'2026-12-29 09:00:00', 'MAIN', -500000), ('ORD1', 'K8', 'O', '2026-12-29 09:30:00', 'MAIN', 0)");
    auto* f = t.open<office::MemoForm>("ar_invoice");
    // A change below zero shows red in the list; the customer order is not listed.
    ui::PagedModel* list = f->findChild<ui::ListGrid*>()->pagedModel();
    ASSERT_EQ(list->rowCount(), 1);
    EXPECT_EQ(list->data(list->index(0, 6), Qt::ForegroundRole).value<QColor>(), ui::Theme::Negative);
    EXPECT_FALSE(list->data(list->index(0, 5), Qt::ForegroundRole).isValid());

    test::press(f, Qt::Key_F2);
    // F8 in the barcode box picks the goods.
    QTimer::singleShot(0, [] {
        auto* picker = qobject_cast<ui::PickerForm*>(QApplication::activeModalWidget());
        ASSERT_NE(picker, nullptr);
        picker->findEdit()->setText("000306");
        picker->okButton()->click();
    });
    f->barcodeBox()->setFocus();
    QTest::keyClick(f->barcodeBox(), Qt::Key_F8);
    EXPECT_EQ(f->barcodeBox()->text(), "000306");
    test::press(f, Qt::Key_Return);
    ASSERT_EQ(f->lines()->rowCount(), 1);
    EXPECT_EQ(QApplication::focusWidget(), f->barcodeBox()); // ready for the next scan
    QTest::keyClicks(f->barcodeBox(), "000306");
    test::press(f, Qt::Key_Tab);
    EXPECT_EQ(f->lines()->line(0).decimal("qty"), D("2"));
    EXPECT_EQ(QApplication::focusWidget(), f->barcodeBox());
    // A remark preset is added to the remark.
    QComboBox* presets = f->remarkList();
    ASSERT_EQ(presets->count(), 1);
    presets->activated(0);
    EXPECT_EQ(f->field("remark")->typed().toString(), "走冰");
    // After the second tender comes the first payment method, a list of the payment methods.
    QWidget* paid2 = f->field("paid2_amt")->editor();
    EXPECT_EQ(paid2->nextInFocusChain(), f->field("paytype1")->editor());
    auto* methods = qobject_cast<QComboBox*>(f->field("paytype1")->editor());
    ASSERT_TRUE(methods);
    EXPECT_EQ(methods->count(), 2);
    f->field("paid1_amt")->put(dec(D("20")));
    boxes.then(QMessageBox::No);
    test::press(f, Qt::Key_F6);
    ASSERT_EQ(f->opcode(), ui::Browsing) << boxes.last().toStdString();
    EXPECT_EQ(t.row("SELECT remark FROM ar_invoice WHERE refno = 'INV00000000'").text("remark"), "走冰");

    // Edit, Delete and Print keep the list to the memos.
    test::press(f, Qt::Key_F3);
    EXPECT_EQ(f->opcode(), ui::Editing);
    boxes.then(QMessageBox::Yes);
    test::press(f, Qt::Key_F5);
    EXPECT_EQ(f->table().count(), 2);
    QString printed; // the caption of the print screen F7 opened
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (w && w != f && printed.isEmpty()) {
            printed = w->windowTitle();
            w->close();
        }
    });
    closer.start(20);
    test::press(f, Qt::Key_F7);
    closer.stop();
    EXPECT_EQ(printed, "列印發票");
    EXPECT_EQ(f->table().count(), 2);
    EXPECT_EQ(f->table().text("refno"), "INV00000000");
    boxes.then(QMessageBox::Yes);
    boxes.clear();
    test::press(f, Qt::Key_F4);
    EXPECT_EQ(f->table().count(), 1);

    EXPECT_EQ(f->table().text("type"), "I");
    f->close();
}

TEST(TradingScreens, MemoReceiptAndDrawerOnNamedPrinters) {
    test::CupsServer cups;
    ASSERT_TRUE(cups.ok()) << cups.problem().toStdString();
    Trade t;
    test::Boxes boxes;
    ShopSettings& s = t.shop.station().settings;
    s.receiptPrinter = cups.queue();
    s.cashDrawerPort = 0;
    s.drawerPrinter = cups.queue();
    auto* f = t.open<office::MemoForm>("ar_invoice");
    test::press(f, Qt::Key_F2);
    test::typeInto(f, "txtbarcode", "000306");
    test::press(f, Qt::Key_Return);
    f->field("paid1_amt")->put(dec(D("20")));
    boxes.then(QMessageBox::Yes); // the receipt, without a printer dialog
    test::press(f, Qt::Key_F6);
    ASSERT_EQ(f->opcode(), ui::Browsing) << boxes.last().toStdString();
    // Two jobs on the queue: the receipt, then the drawer's.
    QString texts;
    ASSERT_FALSE(cups.waitForOutput().isEmpty());
    for (int job = 0; job < 2; ++job) {
        const QString sent = cups.lastJobFile();
        ASSERT_FALSE(sent.isEmpty());
        texts += test::pdfText(sent);
        QFile::remove(sent);
    }
    EXPECT_TRUE(texts.contains("INV00000000")) << texts.toStdString();
    EXPECT_TRUE(texts.contains("可樂(罐)"));
    EXPECT_TRUE(texts.contains("開錢箱"));
    f->close();
}

TEST(TradingScreens, AMemoReceiptThePrinterRefusesIsSaid) {
    test::CupsServer cups;
    ASSERT_TRUE(cups.ok()) << cups.problem().toStdString();
    ASSERT_TRUE(cups.setAccepting(false));
    Trade t;
    test::Boxes boxes;
    t.shop.station().settings.receiptPrinter = cups.queue();
    auto* f = t.open<office::MemoForm>("ar_invoice");
    test::press(f, Qt::Key_F2);
    test::typeInto(f, "txtbarcode", "000306");
    test::press(f, Qt::Key_Return);
    f->field("paid1_amt")->put(dec(D("20")));
    boxes.then(QMessageBox::Yes);
    test::press(f, Qt::Key_F6);
    ASSERT_EQ(f->opcode(), ui::Browsing) << boxes.last().toStdString();
    EXPECT_EQ(boxes.last(), "未能列印：印表機不接受列印工作: " + cups.queue());
    EXPECT_EQ(t.shop.db().scalar("SELECT count(*) FROM ar_invoice").toInt(), 1);
    f->close();
}

TEST(TradingScreens, MemoEditsAFrontCounterBillRepricingOnlyTheLinesTouched) {
    Trade t;
    test::Boxes boxes;
    Database& db = t.shop.db();
    // A till's bill: its line amounts to the ten cents, as the till rounds them.
    db.exec("INSERT INTO ar_invoice (refno, unicode, type, type_name, inv_date, shop, currency, rate, total_amt, "
            "inv_amt, rate_amt, paid1_amt) VALUES ('INV5', 'K5', 'I', 'SALES MEMO', '2026-12-29 10:00:00', 'MAIN', "
            "'HK$', 1000000, 41000000, 41000000, 41000000, 100000000)");
    db.exec("INSERT INTO ar_invtran (refno, unicode, prod_code, prod_name, qty, unit_price, unit_qty, amt) VALUES "
            "('INV5', 'K5', '000306', '可樂(罐)', 3000000, 10330000, 1000000, 31000000), "
            "('INV5', 'K5', '000306', '可樂(罐)', 1000000, 10000000, 1000000, 10000000)");
    auto* f = t.open<office::MemoForm>("ar_invoice");
    ASSERT_EQ(f->table().text("refno"), "INV5");
    // The list shows the bill's time as the office shows times.
    auto* list = f->grid()->pagedModel();
    EXPECT_EQ(list->data(list->index(0, 1), Qt::DisplayRole).toString(), "2026.12.29 上午 10:00:00");
    test::press(f, Qt::Key_F3);
    ASSERT_EQ(f->opcode(), ui::Editing);
    // Seven cans on the second line take the break price; the first line keeps what the till charged.
    ui::LinesModel* m = f->lines();
    ASSERT_TRUE(m->setData(m->index(1, 2), "7"));
    EXPECT_EQ(m->line(1).decimal("amt"), D("58.33"));
    EXPECT_EQ(f->table().decimal("inv_amt"), D("89.3"));
    boxes.then(QMessageBox::No);
    test::press(f, Qt::Key_F6);
    ASSERT_EQ(f->opcode(), ui::Browsing) << boxes.last().toStdString();
    auto amounts = db.query("SELECT amt FROM ar_invtran WHERE unicode = 'K5' ORDER BY recno");
    ASSERT_EQ(amounts.size(), 2u);
    EXPECT_EQ(amounts[0].decimal("amt"), D("31"));
    EXPECT_EQ(amounts[1].decimal("amt"), D("58.33"));
    Record h = t.row("SELECT refno, inv_amt, change_amt FROM ar_invoice WHERE unicode = 'K5'");
    EXPECT_EQ(h.text("refno"), "INV5");
    EXPECT_EQ(h.decimal("inv_amt"), D("89.3"));
    EXPECT_EQ(h.decimal("change_amt"), D("10.7"));
    EXPECT_EQ(t.row("SELECT qty FROM goods WHERE code = '000306'").decimal("qty"), D("-10"));
    f->close();
}

// Each document screen fits 1024x768 with several of its lines in view and its audit boxes in full, the
// longest user code and an afternoon time included.
TEST(TradingScreens, EveryDocumentFitsWithItsLinesAndAuditBoxesInFull) {
    Trade t;
    Database& db = t.shop.db();
    const char* stamps = "'SUPERVISOR', '2026-12-04 23:59:59', 'SUPERVISOR', '2026-12-05 23:59:59'";
    db.exec(QString("INSERT INTO ap_invoice (refno, unicode, type, inv_date, c_man, c_time, e_man, e_time) VALUES "
                    "('AP9', 'K1', '1', '2026-12-29', %1), ('PR9', 'K6', '2', '2026-12-29', %1)")
                .arg(stamps));
    db.exec(QString("INSERT INTO ap_po (refno, unicode, date, c_man, c_time, e_man, e_time) VALUES "
                    "('PO9', 'K2', '2026-12-29', %1)")
                .arg(stamps));
    db.exec(QString("INSERT INTO ap_pay (refno, unicode, date, c_man, c_time, e_man, e_time) VALUES "
                    "('BP9', 'K3', '2026-12-29', %1)")
                .arg(stamps));
    db.exec(QString("INSERT INTO stock_adj (refno, unicode, date, c_man, c_time, e_man, e_time) VALUES "
                    "('AD9', 'K4', '2026-12-29', %1)")
                .arg(stamps));
    db.exec(QString("INSERT INTO ar_invoice (refno, unicode, type, inv_date, shop, c_man, c_time, e_man, e_time) "
                    "VALUES ('INV9', 'K5', 'I', '2026-12-29 10:00:00', 'MAIN', %1)")
                .arg(stamps));
    for (const char* screen : {"ap_po", "ap_invoice", "ap_pr", "ap_payment", "stock_adj", "ar_invoice"}) {
        SCOPED_TRACE(screen);
        auto* f = t.open(screen);
        f->findChild<QTabWidget*>()->setCurrentIndex(1);
        QApplication::processEvents();
        EXPECT_LE(f->width(), 1024);
        EXPECT_LE(f->height(), 768);
        auto* lines = f->findChild<QTableView*>("grdlines");
        ASSERT_NE(lines, nullptr);
        EXPECT_GE(lines->viewport()->height(), 4 * lines->verticalHeader()->defaultSectionSize());
        for (const char* name : {"c_stamp", "e_stamp"}) {
            auto* box = f->findChild<QLineEdit*>(name);
            ASSERT_NE(box, nullptr) << name;
            ASSERT_TRUE(box->text().startsWith("SUPERVISOR  2026.12.0")) << box->text().toStdString();
            EXPECT_LE(box->fontMetrics().horizontalAdvance(box->text()) + 14, box->width())
                << name << " " << box->text().toStdString();
        }
        delete f;
    }
}

// The goods cell of a bill's line is a list over the goods with the goods picker on F8, where a barcode typed
// stands for its goods; the order cell lists the orders of the supplier on screen only.
TEST(TradingScreens, BillLineCellsListTheGoodsAndTheSuppliersOrders) {
    Trade t;
    test::Boxes boxes;
    Database& db = t.shop.db();
    db.exec("INSERT INTO vendor (code, name, currency) VALUES ('V002', '大興', 'HK$')");
    db.exec("INSERT INTO ap_po (refno, unicode, vend_code, vend_name) VALUES ('PO1', 'K1', 'V001', '永昌行'), "
            "('PO2', 'K2', 'V002', '大興'), ('PO3', 'K3', 'V001', '永昌行')");
    auto* f = t.open<office::PurchaseForm>("ap_invoice");
    f->pages()->setCurrentIndex(1);
    test::press(f, Qt::Key_F2);
    f->field("vend_code")->put("V001");
    f->linesBox()->addButton()->click();
    ui::LinesGrid* grid = f->linesBox()->grid();
    ui::LinesModel* m = f->lines();
    const int goods = 1, order = 0;
    grid->editCell(0, "prod_code");
    auto* cell = qobject_cast<ui::LookupCombo*>(QApplication::focusWidget());
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->picker(), "select_goods");
    EXPECT_EQ(cell->itemData(0).toString(), "000123"); // the goods in code order
    cell->setFocus();
    cell->setEditText("4890008110155");
    QTest::keyClick(cell, Qt::Key_Tab);
    EXPECT_EQ(m->line(0).text("prod_code"), "000306");
    EXPECT_EQ(m->line(0).text("prod_name"), "可樂(罐)");
    EXPECT_EQ(grid->currentIndex().column(), goods + 1);
    // F8 in the cell: the picker's choice stays in the cell, whose editor outlives the picker's window.
    grid->editCell(0, "prod_code");
    cell = qobject_cast<ui::LookupCombo*>(QApplication::focusWidget());
    ASSERT_NE(cell, nullptr);
    QTimer::singleShot(0, [] {
        auto* picker = qobject_cast<ui::PickerForm*>(QApplication::activeModalWidget());
        ASSERT_NE(picker, nullptr);
        picker->findEdit()->setText("000123");
        picker->okButton()->click();
    });
    QPointer<ui::LookupCombo> alive(cell);
    QTest::keyClick(cell, Qt::Key_F8);
    QApplication::processEvents();
    ASSERT_TRUE(alive);
    test::show(*f); // back on the screen, the cell still open
    ASSERT_TRUE(alive);
    cell->setFocus();
    EXPECT_EQ(cell->value(), "000123");
    QTest::keyClick(cell, Qt::Key_Tab);
    EXPECT_EQ(m->line(0).text("prod_code"), "000123");
    EXPECT_EQ(m->line(0).text("prod_name"), "燒鵝");

    grid->editCell(0, "po_no");
    cell = qobject_cast<ui::LookupCombo*>(QApplication::focusWidget());
    ASSERT_NE(cell, nullptr);
    QStringList offered;
    for (int i = 0; i < cell->count(); ++i)
        offered << cell->itemData(i).toString();
    EXPECT_EQ(offered, (QStringList{"PO3", "PO1"}));
    cell->setEditText("PO1");
    QTest::keyClick(cell, Qt::Key_Tab);
    EXPECT_EQ(m->line(0).text("po_no"), "PO1");
    EXPECT_EQ(grid->currentIndex().column(), order + 1);
    test::press(f, Qt::Key_F5);
}

// A payment line's document cell lists the vendor's documents still open while adding.
TEST(TradingScreens, PaymentDocumentCellListsTheVendorsOpenDocuments) {
    Trade t;
    test::Boxes boxes;
    t.shop.db().exec(
        "INSERT INTO ap_invoice (refno, unicode, type, inv_date, vend_code, vend_name, currency, rate, "
        "inv_amt, rate_amt, out_amt, rate_out) VALUES "
        "('AP1', 'K1', '1', '2026-12-01', 'V001', '永昌行', 'HK$', 1000000, 100000000, 100000000, 100000000, "
        "100000000), "
        "('AP2', 'K2', '1', '2026-12-02', 'V002', '大興', 'HK$', 1000000, 50000000, 50000000, 50000000, 50000000), "
        "('AP3', 'K3', '1', '2026-12-03', 'V001', '永昌行', 'HK$', 1000000, 50000000, 50000000, 0, 0)");
    auto* f = t.open<office::PaymentForm>("ap_payment");
    f->pages()->setCurrentIndex(1);
    test::press(f, Qt::Key_F2);
    f->field("vend_code")->put("V001");
    f->linesBox()->addButton()->click();
    ui::LinesGrid* grid = f->linesBox()->grid();
    grid->editCell(0, "inv_no");
    auto* cell = qobject_cast<ui::LookupCombo*>(QApplication::focusWidget());
    ASSERT_NE(cell, nullptr);
    cell->showPopup();
    QStringList offered;
    for (int i = 0; i < cell->count(); ++i)
        offered << cell->itemText(i);
    cell->hidePopup();
    EXPECT_EQ(offered, QStringList{"AP1  2026.12.01  永昌行  HK$ 100.00"});
    cell->setEditText("AP1");
    QTest::keyClick(cell, Qt::Key_Tab);
    EXPECT_EQ(f->lines()->line(0).decimal("r_amt"), D("100"));
    EXPECT_EQ(f->table().decimal("amount"), D("100"));
    test::press(f, Qt::Key_F5);
}

// The goods cell of an adjustment line never takes a blank entry: the picker opens, and left without a choice
// the list drops down and the cell keeps the focus; a barcode typed then stands for its goods.
TEST(TradingScreens, AdjustmentGoodsCellRefusesABlankEntry) {
    Trade t;
    test::Boxes boxes;
    auto* f = t.open<office::AdjustmentForm>("stock_adj");
    f->pages()->setCurrentIndex(1);
    test::press(f, Qt::Key_F2);
    f->linesBox()->addButton()->click();
    ui::LinesGrid* grid = f->linesBox()->grid();
    ui::LinesModel* m = f->lines();
    m->set(0, "stock_in", "MAIN");
    grid->editCell(0, "prod_code");
    auto* cell = qobject_cast<ui::LookupCombo*>(QApplication::focusWidget());
    ASSERT_NE(cell, nullptr);
    bool pickerShown = false;
    QTimer::singleShot(0, [&pickerShown] {
        auto* picker = qobject_cast<ui::PickerForm*>(QApplication::activeModalWidget());
        pickerShown = picker != nullptr;
        if (picker)
            picker->quitButton()->click(); // left without a choice
    });
    QPointer<ui::LookupCombo> alive(cell);
    QTest::keyClick(cell, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_TRUE(pickerShown);
    ASSERT_TRUE(alive);
    EXPECT_TRUE(cell->view()->isVisible()); // the list dropped down
    cell->hidePopup();
    EXPECT_EQ(grid->indexWidget(m->index(0, 2)), cell); // the cell is still being edited
    EXPECT_EQ(m->line(0).text("prod_code"), "");
    cell->setFocus();
    cell->setEditText("999"); // begins no goods code
    QTest::keyClick(cell, Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_TRUE(alive);
    cell->hidePopup();
    EXPECT_EQ(grid->indexWidget(m->index(0, 2)), cell); // refused: the cell is still being edited
    EXPECT_EQ(m->line(0).text("prod_code"), "");
    cell->setFocus();
    cell->setEditText("4890008110155");
    QTest::keyClick(cell, Qt::Key_Tab);
    EXPECT_EQ(m->line(0).text("prod_code"), "000306");
    EXPECT_EQ(m->line(0).text("prod_name"), "可樂(罐)");
    QApplication::processEvents();
    // Tab passes over the name and the stock on hand, which cannot be typed into
    ASSERT_TRUE(grid->currentIndex().isValid());
    EXPECT_EQ(m->setup().columns[size_t(grid->currentIndex().column())].column, "qty");
    test::press(f, Qt::Key_F5);
}

// The memo takes quantities and prices within the till's bounds, from the quantity box, a repeated scan
// or a line's cells, and never stores or posts a memo larger than a bill holds.
TEST(TradingScreens, MemoQuantitiesAndPricesKeepTheTillsBounds) {
    Trade t;
    test::Boxes boxes;
    auto* f = t.open<office::MemoForm>("ar_invoice");
    test::press(f, Qt::Key_F2);
    ui::LinesModel* m = f->lines();
    auto scan = [&](const char* qty) {
        boxes.clear();
        test::typeInto(f, "txtqty", qty);
        test::typeInto(f, "txtbarcode", "000306");
        test::press(f, Qt::Key_Return);
    };
    scan("999999999");
    EXPECT_EQ(boxes.last(), "金額過大");
    EXPECT_EQ(m->rowCount(), 0);
    scan("99999.999");
    ASSERT_EQ(m->rowCount(), 1);
    EXPECT_EQ(boxes.last(), "");
    scan("1"); // one more would pass the bound
    EXPECT_EQ(boxes.last(), "金額過大");
    EXPECT_EQ(m->line(0).decimal("qty"), D("99999.999"));

    // Typed into the line's cells past the bounds: refused, the line as it was.
    ui::LinesGrid* grid = f->linesBox()->grid();
    auto typeCell = [&](const char* column, const char* text) {
        boxes.clear();
        grid->editCell(0, column);
        int c = 0;
        while (m->setup().columns[size_t(c)].column != QLatin1String(column))
            ++c;
        auto* e = qobject_cast<QLineEdit*>(grid->indexWidget(m->index(0, c)));
        ASSERT_NE(e, nullptr) << column;
        e->selectAll();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Tab);
        QApplication::processEvents();
    };
    typeCell("qty", "999999999");
    EXPECT_EQ(boxes.last(), "金額過大");
    EXPECT_EQ(m->line(0).decimal("qty"), D("99999.999"));
    typeCell("unit_price", "10000000");
    EXPECT_EQ(boxes.last(), "金額過大");
    EXPECT_EQ(m->line(0).decimal("unit_price"), D("90")); // the dozen's break price
    // Each within its bound, the line passes what a bill holds: the save refuses it and stores nothing.
    typeCell("unit_price", "9999999.99");
    EXPECT_EQ(m->line(0).decimal("amt"), D("83333332416.67")); // 99,999.999 × 9,999,999.99 ÷ 12
    f->field("paid1_amt")->put(dec(D("99999999")));
    boxes.clear();
    test::press(f, Qt::Key_F6);
    EXPECT_EQ(boxes.last(), "金額過大");
    EXPECT_EQ(f->opcode(), ui::Adding);
    EXPECT_EQ(t.count("SELECT count(*) FROM ar_invoice"), 0);
    EXPECT_EQ(t.count("SELECT count(*) FROM g_history"), 0);
    // Two cans again: priced from the goods, and stored.
    typeCell("qty", "2");
    EXPECT_EQ(m->line(0).decimal("amt"), D("20"));
    f->field("paid1_amt")->put(dec(D("20")));
    boxes.then(QMessageBox::No);
    test::press(f, Qt::Key_F6);
    ASSERT_EQ(f->opcode(), ui::Browsing) << boxes.last().toStdString();
    EXPECT_EQ(t.row("SELECT qty FROM goods WHERE code = '000306'").decimal("qty"), D("-2"));
    f->close();
}

// A text that is one goods' code and another goods' barcode brings the goods of that code to the memo
// and to a document's goods cell alike.
TEST(TradingScreens, ACodeThatIsAlsoAnotherGoodsBarcodeNamesItsOwnGoods) {
    Trade t;
    test::Boxes boxes;
    // Stored past the goods screen's checks, as a table update can: 000100's barcode is 000306's code.
    t.shop.db().exec("INSERT INTO goods (code, barcode, name, unit, unit_qty, price) VALUES "
                     "('000100', '000306', '別的貨品', '個', 1000000, 1000000)");
    auto* f = t.open<office::MemoForm>("ar_invoice");
    test::press(f, Qt::Key_F2);
    test::typeInto(f, "txtbarcode", "000306");
    test::press(f, Qt::Key_Return);
    ASSERT_EQ(f->lines()->rowCount(), 1);
    EXPECT_EQ(f->lines()->line(0).text("prod_code"), "000306");
    test::press(f, Qt::Key_F5);
    f->close();

    auto* adj = t.open<office::AdjustmentForm>("stock_adj");
    adj->pages()->setCurrentIndex(1);
    test::press(adj, Qt::Key_F2);
    adj->linesBox()->addButton()->click();
    adj->linesBox()->grid()->editCell(0, "prod_code");
    auto* cell = qobject_cast<ui::LookupCombo*>(QApplication::focusWidget());
    ASSERT_NE(cell, nullptr);
    cell->setEditText("000306");
    QTest::keyClick(cell, Qt::Key_Tab);
    EXPECT_EQ(adj->lines()->line(0).text("prod_code"), "000306");
    EXPECT_EQ(adj->lines()->line(0).text("prod_name"), "可樂(罐)");
    test::press(adj, Qt::Key_F5);
}
