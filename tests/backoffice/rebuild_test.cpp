/*
 * Runs the maintenance screens that rebuild the tables, refill the stock figures and purge old
 * documents, each opened on a MaintenanceOffice and started by its button. What happened is read
 * back from three places: the message boxes, the percent label and the database itself. Boxes pile
 * up over a test, so they are cleared between two runs whose messages are compared as a whole
 * list. Forms opened for a run are deleted before the office goes out of scope. The last test
 * looks at the main menu instead and ties one entry to one rights position.
 */
#include "forms/maintenance/purge.h"
#include "forms/maintenance/rebuild.h"
#include "menus/main_menu.h"
#include "support/office.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace orl;
using namespace orl::test;

namespace {

using Maintenance = MaintenanceOffice;

} // namespace

TEST(Rebuild, GivesTheSpaceOfDeletedRowsBackAndRebuildsEveryTableTwicePerHundred) {
    Maintenance m;
    Database& db = m.shop.db();
    {
        // One transaction for all the rows, as SQLite would otherwise commit each insert by
        // itself. The 200-character addresses make the table fill enough pages for the delete to
        // leave free ones behind.
        Transaction tx(db);
        for (int i = 0; i < 2000; ++i)
            db.exec("INSERT INTO customer (code, name, address) VALUES (?, ?, ?)",
                    {QString("C%1").arg(i), QString("會員 %1").arg(i), QString(200, QChar('x'))});
        tx.commit();
    }
    db.exec("DELETE FROM customer WHERE code <> 'C7'");
    // Without free pages at this point, the later check for zero would pass even if the rebuild
    // gave nothing back.
    ASSERT_GT(db.freePages(), 0);
    auto* f = m.open<office::RebuildForm>("b_index");
    EXPECT_FALSE(f->bar()->isVisible());
    EXPECT_EQ(f->percentLabel()->text(), "0%");
    std::vector<int> seen;
    // QProgressBar emits valueChanged only when the value really changes, so each entry is a
    // distinct step. Fifty steps to a hundred means two at a time: seen[1] is 4 and seen[24] is
    // 50.
    QObject::connect(f->bar(), &QProgressBar::valueChanged, [&](int v) { seen.push_back(v); });
    f->startButton()->click();
    EXPECT_TRUE(m.boxes.texts().isEmpty()) << m.boxes.last().toStdString();
    EXPECT_EQ(db.freePages(), 0);
    EXPECT_EQ(db.scalar("SELECT name FROM customer").toString(), "會員 7");
    EXPECT_EQ(f->percentLabel()->text(), "100%");
    ASSERT_EQ(seen.size(), 50u);
    EXPECT_EQ(seen[1], 4);
    EXPECT_EQ(seen[24], 50);
    EXPECT_TRUE(f->bar()->isVisible());
    EXPECT_TRUE(f->startButton()->isEnabled());
    // Again from the same screen; the station is back on its shared hold afterwards.
    seen.clear();
    // The bar stands at 100 from the first run. Fifty values again means that going back to the
    // start adds no value of its own to the list.
    f->startButton()->click();
    EXPECT_EQ(seen.size(), 50u);
    // The temporary takes a shared hold on the data folder and drops it at once. It would throw if
    // the rebuild still kept the folder to itself.
    EXPECT_NO_THROW(Presence(m.shop.station().folder.dataDir));
    delete f;
}

// The bar is hidden until the first run but keeps its place: the screen opens at the size it runs at,
// wide enough for its whole title in every language.
TEST(Rebuild, OpensAtTheSizeItRunsAtWithItsWholeTitle) {
    Maintenance m;
    m.shop.station().lang = "E";
    auto* f = m.open<office::RebuildForm>("b_index");
    auto* title = f->findChild<QLabel*>("formCaption");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "Rebuild Indexes");
    // Compares the room inside the label with the width of the text in the label's own font; a
    // smaller width would cut the title off.
    EXPECT_GE(title->contentsRect().width(), title->fontMetrics().horizontalAdvance(title->text()));
    const QSize opened = f->size();
    EXPECT_GE(f->bar()->width(), 360);
    f->startButton()->click();
    EXPECT_TRUE(f->bar()->isVisible());
    EXPECT_EQ(f->size(), opened);
    delete f;
}

TEST(Rebuild, RefusedWhileAnotherStationRunsOrATableIsMissing) {
    Maintenance m;
    auto* f = m.open<office::RebuildForm>("b_index");
    {
        // Stands in for a second station on the same data folder. The block ends its hold, so the
        // next attempt fails for the missing table and not for this.
        Presence other(m.shop.station().folder.dataDir);
        f->startButton()->click();
        EXPECT_EQ(m.boxes.texts(),
                  QStringList{"系統仍被其他使用者或程序使用中. 所有使用者必須離開本系統才可以進行此項工作."});
    }
    m.boxes.clear();
    m.shop.db().exec("DROP TABLE bonusfree");
    f->startButton()->click();
    EXPECT_EQ(m.boxes.texts(), QStringList{"資料庫缺少資料表, 不能重建索引: bonusfree"});
    // The missing table is found before any progress is shown, and the button stays enabled so
    // that the run can be tried again.
    EXPECT_EQ(f->percentLabel()->text(), "0%");
    EXPECT_TRUE(f->startButton()->isEnabled());
    delete f;
}

TEST(Refill, TheScreenRunsOnceNamesTheDocumentsAndCloses) {
    Maintenance m;
    Database& db = m.shop.db();
    // The stock figure starts at 99 (quantities are in millionths) and matches no document. The
    // refill has to work it out afresh from the one sale of 2, giving -2000000; taking the sale
    // off the old figure would give 97000000.
    db.exec("INSERT INTO goods (code, name, qty) VALUES ('000001', '叉燒飯', 99000000)");
    db.exec("INSERT INTO ar_invoice (refno, unicode, type, inv_date, shop) VALUES ('INV9', 'K9', 'I', '2026-12-29 "
            "09:00:00', 'MAIN')");
    db.exec("INSERT INTO ar_invtran (unicode, refno, prod_code, qty, amt) VALUES ('K9', 'INV9', '000001', 2000000, "
            "70000000)");
    // Any other open screen is enough to refuse the run; the message names it by its title. The
    // stock is checked after the refusal to show that nothing was posted yet.
    auto* numbers = m.open("preset_code");
    auto* f = m.open<office::RefillForm>("data_refill");
    f->startButton()->click();
    EXPECT_EQ(m.boxes.texts(), QStringList{"請先關閉以下畫面: 單號格式設定"});
    EXPECT_EQ(db.scalar("SELECT qty FROM goods").toLongLong(), 99000000);
    delete numbers;
    m.boxes.clear();
    f->startButton()->click();
    EXPECT_EQ(m.boxes.texts(), QStringList{"資料重組完成"});
    EXPECT_EQ(f->lastDocument(), "AR INVOICE :INV9");
    EXPECT_EQ(f->percentLabel()->text(), "100%");
    EXPECT_FALSE(f->isVisible()); // one run per opening
    EXPECT_EQ(db.scalar("SELECT qty FROM goods").toLongLong(), -2000000);
    delete f;
}

TEST(Purge, OldMemosAndCompletedOrdersGoWithTheirLinesAndNothingElse) {
    Maintenance m;
    Database& db = m.shop.db();
    // The cutoff typed below is 2026.01.01, and that day itself is kept. I1 goes, one second
    // before it, and I2 stays, at its first moment. I3 goes although cancelled, and O1 goes as a
    // completed order. O2 stays because it is not completed, and X1 because its type is empty,
    // however old they are.
    db.exec("INSERT INTO ar_invoice (refno, unicode, type, inv_date, f_cmp, f_cancel) VALUES "
            "('I1', 'K1', 'I', '2025-12-31 23:59:59', 0, 0), ('I2', 'K2', 'I', '2026-01-01 00:00:00', 0, 0), "
            "('I3', 'K3', 'I', '2025-06-01', 0, 1), ('O1', 'K4', 'O', '2025-01-01 10:00:00', 1, 0), "
            "('O2', 'K5', 'O', '2024-01-01 10:00:00', 0, 0), ('X1', 'K6', '', '2024-01-01', 0, 0)");
    for (const char* key : {"K1", "K2", "K3", "K4", "K5", "K6"})
        db.exec("INSERT INTO ar_invtran (unicode, prod_code, qty) VALUES (?, '000001', 1000000)", {key});
    // Belongs to K1, whose memo is purged. The row must survive, because the purge leaves the
    // stock history alone.
    db.exec("INSERT INTO g_history (refno, prod_code, qty, inoutflag) VALUES ('K1', '000001', 1000000, 'O')");
    auto* f = m.open<office::PurgeForm>("file_del");
    EXPECT_EQ(f->dateBox()->text(), "2003.01.01");
    // There is no month 13, so the run stops with a message before anything is deleted and the
    // screen stays usable for a second try.
    typeInto(f, "txtdate", "2026.13.01");
    f->startButton()->click();
    EXPECT_EQ(m.boxes.texts(), QStringList{"日期不正確"});
    EXPECT_EQ(db.scalar("SELECT count(*) FROM ar_invoice").toLongLong(), 6);
    m.boxes.clear();
    typeInto(f, "txtdate", "2026.01.01");
    f->startButton()->click();
    EXPECT_EQ(m.boxes.texts(), QStringList{"Delete Completed!"});
    // The inner query sorts first, so group_concat joins the numbers in a fixed order and the text
    // can be compared.
    EXPECT_EQ(
        db.scalar("SELECT group_concat(refno, ',') FROM (SELECT refno FROM ar_invoice ORDER BY refno)").toString(),
        "I2,O2,X1");
    EXPECT_EQ(db.scalar("SELECT group_concat(unicode, ',') FROM (SELECT unicode FROM ar_invtran ORDER BY unicode)")
                  .toString(),
              "K2,K5,K6");
    EXPECT_EQ(db.scalar("SELECT count(*) FROM g_history").toLongLong(), 1);
    EXPECT_EQ(f->percentLabel()->text(), "100%");
    EXPECT_FALSE(f->isVisible());
    delete f;
}

TEST(Purge, AFailedDeleteChangesNothingAndSaysSo) {
    Maintenance m;
    Database& db = m.shop.db();
    // Dated 2001, before the 2003.01.01 the screen opens with, so the purge picks it up without a
    // date being typed.
    db.exec("INSERT INTO ar_invoice (refno, unicode, type, inv_date) VALUES ('I1', 'K1', 'I', '2001-01-01')");
    db.exec("INSERT INTO ar_invtran (unicode, prod_code) VALUES ('K1', '000001')");
    // In the file, not the connection: the purge runs on a connection of its own.
    db.exec("CREATE TRIGGER keep_headers BEFORE DELETE ON ar_invoice BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    auto* f = m.open<office::PurgeForm>("file_del");
    f->startButton()->click();
    EXPECT_EQ(m.boxes.texts(), QStringList{"刪除操作失敗. 請重試."});
    // The trigger blocks the headers only. The line still being there shows that lines and headers
    // are deleted together or not at all.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM ar_invtran").toLongLong(), 1);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->percentLabel()->text(), "0%");
    delete f;
}

// The re-post's menu entry is offered by rights position 42 and by no other.
TEST(DataRefill, RightsPosition42OffersTheMenuEntry) {
    // Positions count from 1 in item_code order, with recno settling equal codes, hence the offset
    // of off - 1. Taking away 41 must leave the entry enabled and taking away 42 must disable it.
    // The rights are changed before signing on, and each round starts from a fresh office.
    for (int off : {41, 42}) {
        SCOPED_TRACE(off);
        Maintenance m;
        Database& db = m.shop.db();
        const QString item =
            db.scalar("SELECT item_code FROM item_list ORDER BY item_code, recno LIMIT 1 OFFSET ?", {off - 1})
                .toString();
        db.exec("UPDATE pwtran SET flag = 0 WHERE item_code = ?", {item});
        users::signOn(m.shop.station(), "ADMIN", "pw", "KAVLOGIN");
        QMainWindow window;
        office::MainMenu menu(&window, m.shop.station(), m.screens);
        ASSERT_TRUE(menu.action("data_refill"));
        EXPECT_EQ(menu.action("data_refill")->isEnabled(), off != 42);
    }
}
