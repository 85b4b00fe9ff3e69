// Each save and delete of a document or an item is one unit of work: a write that fails at any point of it
// leaves the file as it was and the screen with what the user entered, and the next try stores it whole.

#include "forms/master/masters.h"
#include "forms/trading/adjustment.h"
#include "forms/trading/memo.h"
#include "forms/trading/purchasing.h"
#include "rules/purchasing.h"
#include "support/office.h"
#include "support/store_faults.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>
#include <thread>

using namespace orl;

namespace {

Decimal D(const char* s) {
    return *Decimal::parse(QString::fromLatin1(s));
}

struct Shop : test::Office {
    test::Boxes boxes;
    Shop() {
        Database& db = shop.db();
        db.exec("UPDATE system SET fmt_ap = 'AP0000', fmt_po = 'PO0000', fmt_adj = 'AD0000', fmt_ar = 'M0001', "
                "auto_cost = 1, auto_print = 2");
        db.exec("INSERT INTO system (shop, co_name) VALUES ('TST', '分店')");
        db.exec("INSERT INTO currency (code, name, rate, df) VALUES ('HK$', '港幣', 1000000, 1)");
        db.exec("INSERT INTO vendor (code, name, currency) VALUES ('V001', '永昌行', 'HK$')");
        db.exec("INSERT INTO goods (unicode, code, name, unit, unit_qty, price, cost, qty, barcode) VALUES "
                "('G1', '000306', '可樂(罐)', '罐', 1000000, 10000000, 5000000, 20000000, '4890008110155'), "
                "('G2', '000401', '檸檬茶', '包', 1000000, 6000000, 3000000, 0, '')");
        db.exec("INSERT INTO goods_stock (code, shop, qty) VALUES ('000306', 'MAIN', 20000000)");
        signOn();
        shop.station().settings.autoCost = true;
        shop.station().settings.autoPrint = 2;
        shop.station().lockWait = std::chrono::milliseconds(0);
    }
    Database& db() { return shop.db(); }
    qint64 count(const QString& sql) { return db().scalar(sql).toLongLong(); }
    // The save of a screen in the middle of adding or editing: it got through when the screen is browsing.
    std::function<bool()> saveOf(ui::RecordForm* f) {
        return [this, f] {
            boxes.clear();
            test::press(f, Qt::Key_F6);
            if (f->opcode() == ui::Browsing)
                return true;
            EXPECT_FALSE(boxes.texts().isEmpty()) << "a failed save said nothing";
            return false;
        };
    }
};

// One line as the lines grid takes it.
void addLine(office::TradeForm* f, std::initializer_list<std::pair<const char*, QVariant>> cells) {
    f->linesBox()->addButton()->click();
    const int row = f->lines()->rowCount() - 1;
    for (const auto& [column, value] : cells)
        f->lines()->set(row, QString::fromLatin1(column), value);
}

} // namespace

// A new memo: header, two lines, their stock movements, the number template and the log row. The
// template the station holds follows only the save that got through.
TEST(UnitsOfWork, AMemoSaveIsStoredWholeOrNotAtAll) {
    Shop t;
    Station& st = t.shop.station();
    t.db().exec("INSERT INTO ar_invoice (refno, unicode, type, shop) VALUES ('M0001', 'K1', 'I', 'MAIN')");
    auto* f = t.open<office::MemoForm>("ar_invoice");
    test::press(f, Qt::Key_F2);
    ASSERT_EQ(f->opcode(), ui::Adding);
    for (const char* code : {"000306", "000401"}) {
        test::typeInto(f, "txtqty", "2");
        test::typeInto(f, "txtbarcode", code);
        test::press(f, Qt::Key_Return);
    }
    ASSERT_EQ(f->lines()->rowCount(), 2);
    f->field("paid1_amt")->put(dec(D("40")));
    ASSERT_EQ(st.settings.templates["fmt_ar"], "M0001");
    const int writes = test::failEachWrite(t.db(), t.saveOf(f), [&] {
        EXPECT_EQ(st.settings.templates["fmt_ar"], "M0001");
        EXPECT_EQ(f->opcode(), ui::Adding);
        EXPECT_EQ(f->lines()->rowCount(), 2);
    });
    EXPECT_GE(writes, 9);
    Record h = t.db().queryOne("SELECT refno, unicode, inv_amt FROM ar_invoice WHERE refno = 'M0002'");
    EXPECT_EQ(h.decimal("inv_amt"), D("32"));
    EXPECT_EQ(st.settings.templates["fmt_ar"], "M0002");
    EXPECT_EQ(t.count("SELECT count(*) FROM ar_invtran WHERE unicode = '" + h.text("unicode") + "'"), 2);
    EXPECT_EQ(t.db().scalar("SELECT qty FROM goods WHERE code = '000306'").toLongLong(), 18000000);
    EXPECT_EQ(t.count("SELECT count(*) FROM g_history"), 2);
    f->close();
}

// An edit rewrites the header and lines and moves the stock back and forth; the document keeps its own
// number although the number template has moved past it.
TEST(UnitsOfWork, AnAdjustmentEditIsStoredWholeOrNotAtAllUnderItsOwnNumber) {
    Shop t;
    auto* f = t.open<office::AdjustmentForm>("stock_adj");
    f->pages()->setCurrentIndex(1);
    for (const char* qty : {"4", "1"}) {
        test::press(f, Qt::Key_F2);
        addLine(f, {{"stock_out", "MAIN"}, {"stock_in", "TST"}, {"prod_code", "000306"}, {"qty", dec(D(qty))}});
        test::press(f, Qt::Key_F6);
        ASSERT_EQ(f->opcode(), ui::Browsing) << t.boxes.last().toStdString();
    }
    f->moveFirst();
    ASSERT_EQ(f->table().text("refno"), "AD0000");
    test::press(f, Qt::Key_F3);
    ASSERT_EQ(f->opcode(), ui::Editing);
    f->lines()->set(0, "qty", dec(D("6")));
    addLine(f, {{"stock_out", ""}, {"stock_in", "MAIN"}, {"prod_code", "000401"}, {"qty", dec(D("3"))}});
    test::failEachWrite(t.db(), t.saveOf(f), [&] { EXPECT_EQ(f->opcode(), ui::Editing); });
    EXPECT_EQ(f->table().text("refno"), "AD0000");
    EXPECT_EQ(t.count("SELECT count(*) FROM stock_adj"), 2);
    EXPECT_EQ(t.count("SELECT count(*) FROM stock_adj WHERE refno = 'AD0000'"), 1);
    EXPECT_EQ(t.shop.station().settings.templates["fmt_adj"], "AD0001");
    auto qty = [&](const char* code, const char* shop) {
        return Decimal::fromMillionths(
            t.db().scalar("SELECT qty FROM goods_stock WHERE code = ? AND shop = ?", {code, shop}).toLongLong());
    };
    EXPECT_EQ(qty("000306", "MAIN"), D("13")); // 20 - 6 - 1
    EXPECT_EQ(qty("000306", "TST"), D("7"));
    EXPECT_EQ(qty("000401", "MAIN"), D("3"));
    f->close();
}

// A supplier bill received against an order: its delete takes back the stock, deletes header
// and lines and recounts the order line, all at once.
TEST(UnitsOfWork, ABillDeleteTakesEverythingBackOrNothing) {
    Shop t;
    Station& st = t.shop.station();
    documents::Doc order;
    order.header.set("refno", "PO0001");
    order.header.set("vend_code", "V001");
    order.header.set("vend_name", "永昌行");
    order.header.set("date", "2026-12-29");
    Record ol;
    for (auto [c, v] : {std::pair{"prod_code", "000306"}, {"prod_name", "可樂(罐)"}, {"unit", "罐"}})
        ol.set(c, QString::fromUtf8(v));
    ol.set("qty", dec(D("10")));
    ol.set("unit_price", dec(D("4")));
    order.lines = {ol};
    ASSERT_TRUE(purchasing::saveOrder(st, order).ok());
    documents::Doc bill;
    for (const char* c : {"vend_code", "vend_name"})
        bill.header.set(c, order.header.value(c));
    bill.header.set("refno", "AP0001");
    bill.header.set("inv_date", "2026-12-29");
    bill.header.set("shop", "MAIN");
    bill.header.set("rate", dec(D("1")));
    Record bl = ol;
    bl.set("po_no", "PO0001");
    bl.set("qty", dec(D("6")));
    bill.lines = {bl};
    ASSERT_TRUE(purchasing::saveBill(st, bill).ok());
    ASSERT_EQ(t.db().scalar("SELECT shipped FROM ap_potran").toLongLong(), 6000000);

    auto* f = t.open<office::PurchaseForm>("ap_invoice");
    f->pages()->setCurrentIndex(1);
    ASSERT_TRUE(f->table().hasRow());
    test::failEachWrite(t.db(), [&] {
        t.boxes.clear();
        t.boxes.then(QMessageBox::Yes);
        test::press(f, Qt::Key_F4);
        return t.boxes.texts().size() == 1 && t.count("SELECT count(*) FROM ap_invoice") == 0;
    });
    EXPECT_EQ(t.count("SELECT count(*) FROM ap_invtran"), 0);
    EXPECT_EQ(t.db().scalar("SELECT shipped FROM ap_potran").toLongLong(), 0);
    EXPECT_EQ(t.db().scalar("SELECT qty FROM goods WHERE code = '000306'").toLongLong(), 20000000);
    f->close();
}

// A goods item's save renames its touch-menu button with it; its supplier rows are stored when the
// screen closes, together or not at all, the screen staying open with them while they are not.
TEST(UnitsOfWork, AGoodsSaveAndItsSupplierRowsAreEachOneUnit) {
    Shop t;
    t.db().exec("INSERT INTO vendor (code, name) VALUES ('V002', '大昌')");
    t.db().exec("INSERT INTO fsubmnu (unicode, punicode, code, name) VALUES ('M1', 'P1', '000306', '可樂(罐)')");
    auto* f = t.open<office::GoodsForm>("goods");
    ASSERT_EQ(f->table().text("code"), "000306");
    test::press(f, Qt::Key_F3);
    ASSERT_EQ(f->opcode(), ui::Editing);
    test::typeInto(f, "name", "可口可樂(罐)");
    f->pages()->setCurrentIndex(2);
    for (const char* vendor : {"V001", "V002"}) {
        f->vendorBox()->addButton()->click();
        const int row = f->vendorRows()->rowCount() - 1;
        QApplication::processEvents();
        ASSERT_TRUE(f->vendorRows()->setData(f->vendorRows()->index(row, 0), vendor));
        ASSERT_TRUE(f->vendorRows()->setData(f->vendorRows()->index(row, 2), "4.5"));
    }
    test::failEachWrite(t.db(), t.saveOf(f), [&] { EXPECT_EQ(f->opcode(), ui::Editing); });
    EXPECT_EQ(t.db().scalar("SELECT name FROM fsubmnu").toString(), "可口可樂(罐)");
    EXPECT_EQ(t.db().scalar("SELECT name FROM goods WHERE code = '000306'").toString(), "可口可樂(罐)");
    EXPECT_EQ(t.count("SELECT count(*) FROM goods_vendor"), 0); // pending until the screen closes

    test::failEachWrite(
        t.db(),
        [&] {
            t.boxes.clear();
            test::press(f, Qt::Key_F12);
            return !f->isVisible();
        },
        [&] {
            EXPECT_TRUE(f->isVisible());
            EXPECT_EQ(f->vendorRows()->rowCount(), 2);
        });
    EXPECT_EQ(t.count("SELECT count(*) FROM goods_vendor WHERE code = '000306'"), 2);
}

// Another station sets out to store the same code or barcode after this station's checks have looked and
// before its row is written, and has waited long enough to have the next write turn. The checks and the
// write are one unit: that station's write waits for this save and is then refused by the file, and this
// one stores.
TEST(UnitsOfWork, TheCodeChecksAndTheWriteAreOneUnitAgainstAnotherStation) {
    struct Case {
        const char *code, *barcode, *theirs;
    } cases[] = {
        {"7", "", "INSERT INTO goods (unicode, code, name) VALUES ('X', '000007', 'Theirs')"},
        {"8", "4711", "INSERT INTO goods (unicode, code, name, barcode) VALUES ('X', '000009', 'Theirs', '4711')"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Shop t;
        auto other = t.shop.otherStation();
        auto* f = t.open<office::GoodsForm>("goods");
        std::thread station;
        QString theirs;
        // The last check of the save, after those of the code and the barcode.
        f->verify("name", [&](Transaction&) {
            if (!station.joinable()) {
                station = std::thread([&] {
                    try {
                        Transaction tx(*other);
                        other->exec(QString::fromLatin1(c.theirs));
                        tx.commit();
                        theirs = "stored";
                    } catch (const StoreError&) {
                        theirs = "refused";
                    }
                });
                std::this_thread::sleep_for(std::chrono::milliseconds(60));
            }
            return QString();
        });
        test::press(f, Qt::Key_F2);
        test::typeInto(f, "txtCode", c.code);
        test::typeInto(f, "txtbarcode", c.barcode);
        test::typeInto(f, "name", "Ours");
        test::press(f, Qt::Key_F6);
        station.join();
        EXPECT_EQ(f->opcode(), ui::Browsing) << t.boxes.texts().join("|").toStdString();
        EXPECT_EQ(theirs, "refused");
        EXPECT_EQ(t.count("SELECT count(*) FROM goods WHERE name = 'Theirs'"), 0);
        EXPECT_EQ(t.count("SELECT count(*) FROM goods WHERE name = 'Ours'"), 1);
        f->close();
    }
}

// An item with a barcode is its own: saved again unchanged, its barcode does not count against it.
TEST(UnitsOfWork, AGoodsItemWithABarcodeSavesAgainUnchanged) {
    Shop t;
    auto* f = t.open<office::GoodsForm>("goods");
    ASSERT_EQ(f->table().text("barcode"), "4890008110155");
    test::press(f, Qt::Key_F3);
    test::press(f, Qt::Key_F6);
    EXPECT_EQ(f->opcode(), ui::Browsing) << t.boxes.texts().join("|").toStdString();
    EXPECT_TRUE(t.boxes.texts().isEmpty());
    EXPECT_EQ(t.db().scalar("SELECT e_man FROM goods WHERE code = '000306'").toString(), "ADMIN");
    f->close();
}
