/*
 * These tests drive the table update, export and import screens through their buttons against a
 * throwaway shop folder, then check the message boxes and the rows left in the database. A test
 * seeds rows, puts a transfer file in place by hand or by running an export, opens a screen and
 * presses Start. The store is then read back as one comma-joined string, so a lost, doubled or
 * changed row shows up in a single comparison. Message texts pile up between presses, which is why
 * a test that presses Start again clears them first.
 */
#include "forms/maintenance/transfer.h"
#include "store/tablefile.h"
#include "support/office.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

using namespace orl;
using namespace orl::test;

namespace {

struct Maintenance : MaintenanceOffice {
    // Creates the folder on first use and may be called again, since mkpath also succeeds when the
    // folder is already there.
    QString updateFolder() {
        QDir(shop.root()).mkpath("DATA1_update");
        return QDir(shop.root()).filePath("DATA1_update");
    }
    // The query has to name its output column v. group_concat skips NULL, and a || chain with a
    // NULL in it is itself NULL, so such a row vanishes from the result instead of showing an
    // empty part. Queries that expect several rows carry their own ORDER BY to keep the string
    // stable.
    QString column(const QString& sql) {
        return shop.db().scalar("SELECT group_concat(v, ',') FROM (" + sql + ")").toString();
    }
};

// A table file written by hand, as any program could leave one: `sql` makes its table and rows.
void handMade(const QString& path, const QString& sql) {
    // The connection is local, so the file is closed by the time the caller goes on to press
    // Start.
    SQLite::Database f(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    f.exec(sql.toStdString());
}

} // namespace

TEST(TableUpdate, ReplacesTheTablesThatHaveAFileAndStepsThroughAllOfTheList) {
    Maintenance m;
    Database& db = m.shop.db();
    // Neither of these codes is in the file, so both must be gone if the table is replaced and not
    // merged.
    db.exec("INSERT INTO customer (code, name, address) VALUES ('OLD1', '舊會員', '舊地址'), ('OLD2', 'x', 'y')");
    // No file is supplied for vendor, so this row has to survive the update.
    db.exec("INSERT INTO vendor (code, name) VALUES ('V1', '供應商')");
    // The file lacks `address`, and its name is in another letter case than the table's.
    handMade(QDir(m.updateFolder()).filePath("customer.DBF"),
             "CREATE TABLE customer (code TEXT, name TEXT, tel TEXT);"
             "INSERT INTO customer VALUES ('M001', '陳大文', '21234567'), ('M002', '李小明', NULL);");
    auto* f = m.open<office::FileUpdateForm>("file_update");
    EXPECT_EQ(f->percentLabel()->text(), "0%");
    f->startButton()->click();
    EXPECT_EQ(m.boxes.texts(), QStringList{"已更新以下資料表: customer"});
    // The address missing from the file and the NULL tel of M002 must both arrive as empty text. A
    // NULL in either would drop the whole row from the joined string.
    EXPECT_EQ(m.column("SELECT code || '/' || name || '/' || address || '/' || tel AS v FROM customer ORDER BY code"),
              "M001/陳大文//21234567,M002/李小明//");
    EXPECT_EQ(m.column("SELECT code AS v FROM vendor"), "V1");
    // The bar runs to 45 although just one file is present: progress counts the tables gone
    // through, not the files found.
    EXPECT_EQ(f->bar()->value(), 45);
    EXPECT_EQ(f->bar()->maximum(), 45);
    EXPECT_EQ(f->percentLabel()->text(), "100%");
    EXPECT_TRUE(f->lastFile().endsWith("customer.DBF"));
    EXPECT_TRUE(f->startButton()->isEnabled());
    // The station holds the folder shared again, so another may start.
    EXPECT_NO_THROW(Presence(m.shop.station().folder.dataDir));
}

TEST(TableUpdate, AFileThatDoesNotFitItsTableOrAFailedWriteChangesNoTable) {
    // The text in said is matched as a fragment of the box, not as the whole of it. That is why
    // the same file with qty 'many' appears twice: one case checks the general failure message,
    // the other the file, row number and column.
    const struct {
        const char* name;
        const char* goodsFile; // how goods.DBF is made; customer.DBF beside it is sound
        const char* said;
    } cases[] = {
        {"a column the table lacks",
         "CREATE TABLE goods (code TEXT, colour_code TEXT); INSERT INTO goods VALUES ('1', 'R');",
         "(no column colour_code in goods)"},
        {"a crafted column name",
         "CREATE TABLE goods (code TEXT, \"name) VALUES ('x'); DROP TABLE pw; --\" TEXT); INSERT INTO goods VALUES "
         "('1', 'x');",
         "DROP TABLE pw"},
        {"two tables", "CREATE TABLE goods (code TEXT); CREATE TABLE vendor (code TEXT);", "(2 tables)"},
        {"no table file", nullptr, "file is not a database"},
        {"a value the column refuses",
         "CREATE TABLE goods (code TEXT, qty TEXT); INSERT INTO goods VALUES ('1', 'many');",
         "資料更新失敗, 沒有資料表被更新. "},
        {"a value the column refuses, said where and why",
         "CREATE TABLE goods (code TEXT, qty TEXT); INSERT INTO goods VALUES ('1', 'many');",
         "GOODS.DBF #1: 資料與欄位不符: goods.qty"},
        {"a code twice", "CREATE TABLE goods (code TEXT); INSERT INTO goods VALUES ('1'), ('2'), ('1');",
         "GOODS.DBF #3: 與已有的資料重複: goods.code"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new office for each case keeps rows and update files of one case out of the next.
        Maintenance m;
        Database& db = m.shop.db();
        db.exec("INSERT INTO customer (code, name) VALUES ('OLD1', '舊會員')");
        db.exec("INSERT INTO goods (code, name) VALUES ('000001', '叉燒飯')");
        const QDir up(m.updateFolder());
        // This file would load without trouble on its own. OLD1 still being there afterwards shows
        // that a bad goods file also holds back the tables that could have been replaced.
        handMade(up.filePath("CUSTOMER.DBF"),
                 "CREATE TABLE customer (code TEXT); INSERT INTO customer VALUES ('NEW');");
        if (c.goodsFile) {
            handMade(up.filePath("GOODS.DBF"), c.goodsFile);
        } else {
            // The inner block ends the life of junk, which flushes and closes it before the form
            // reads the file.
            QFile junk(up.filePath("GOODS.DBF"));
            ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
            junk.write("this is no table file at all, only text of the right length for a header....");
        }
        auto* f = m.open<office::FileUpdateForm>("file_update");
        f->startButton()->click();
        // Stops the case unless there is exactly one box, because the next check reads the last
        // one.
        ASSERT_EQ(m.boxes.texts().size(), 1);
        EXPECT_TRUE(m.boxes.last().contains(c.said)) << m.boxes.last().toStdString();
        EXPECT_EQ(m.column("SELECT code AS v FROM customer"), "OLD1");
        EXPECT_EQ(m.column("SELECT code AS v FROM goods"), "000001");
        // The crafted column name closes the column list and carries a DROP TABLE of its own. The
        // pw table still being listed shows that this text was not run as SQL.
        EXPECT_GT(db.scalar("SELECT count(*) FROM sqlite_master WHERE name = 'pw'").toLongLong(), 0);
        EXPECT_TRUE(f->startButton()->isEnabled());
        EXPECT_NO_THROW(Presence(m.shop.station().folder.dataDir));
    }
}

TEST(TableUpdate, RefusedWhileAnotherStationRuns) {
    Maintenance m;
    m.shop.db().exec("INSERT INTO customer (code) VALUES ('OLD1')");
    // The file has no rows, so a replaced customer table would be empty; OLD1 in the last check
    // proves nothing was written.
    handMade(QDir(m.updateFolder()).filePath("customer.DBF"), "CREATE TABLE customer (code TEXT);");
    auto* f = m.open<office::FileUpdateForm>("file_update");
    // A named variable, so the folder stays in use by the second station until the test ends,
    // including while Start is pressed.
    Presence other(m.shop.station().folder.dataDir);
    f->startButton()->click();
    EXPECT_EQ(m.boxes.texts(),
              QStringList{"系統仍被其他使用者或程序使用中. 所有使用者必須離開本系統才可以進行此項工作."});
    EXPECT_EQ(m.column("SELECT code AS v FROM customer"), "OLD1");
}

TEST(Transfer, DocumentsGoOutAndComeBackAndADocumentThereAlreadyIsPassedOver) {
    Maintenance m;
    Database& db = m.shop.db();
    // Three shapes of document: D1 has two lines that add up to its amount (100000000 + 20000000 =
    // 120000000), D2 has no lines at all, and D3 has one.
    db.exec("INSERT INTO ar_invoice (refno, unicode, date, act_code, amount, c_man) VALUES "
            "('D1', 'K1', '2026-12-01', 'A', 120000000, 'ADMIN'), ('D2', 'K2', '2026-12-02', 'B', 0, 'ADMIN'), "
            "('D3', 'K3', '2026-12-03', 'C', 5000000, 'ADMIN')");
    db.exec("INSERT INTO ar_invtran (unicode, cust_code, cust_name, amt) VALUES ('K1', 'M1', '陳', 100000000), "
            "('K3', 'M3', '張', 5000000), ('K1', 'M2', '李', 20000000)");
    const QString path = QDir(m.shop.root()).filePath("sales");
    auto* out = m.open<office::TransferForm>("kav_export");
    EXPECT_TRUE(out->nameBox()->text().isEmpty());
    // The blanks around the path must be trimmed and the .dbf ending added, as the check for the
    // file below expects.
    typeInto(out, "txtname", "  " + path + " ");
    out->startButton()->click();
    EXPECT_EQ(m.boxes.texts(), QStringList{"匯出成功"});
    ASSERT_TRUE(QFile::exists(path + ".dbf"));

    // D1 and D2 are gone from this folder; D3 is still here and must not be doubled.
    db.exec("DELETE FROM ar_invtran WHERE unicode IN ('K1', 'K2')");
    db.exec("DELETE FROM ar_invoice WHERE refno IN ('D1', 'D2')");
    m.boxes.clear();
    auto* in = m.open<office::TransferForm>("kav_import");
    typeInto(in, "txtname", path + ".dbf");
    in->startButton()->click();
    EXPECT_EQ(m.boxes.texts(), QStringList{"匯入成功"});
    // D2 has to come back even though it has no lines, and D3 must be listed once.
    EXPECT_EQ(m.column("SELECT refno || '/' || unicode || '/' || date || '/' || act_code || '/' || amount AS v "
                       "FROM ar_invoice ORDER BY refno, recno"),
              "D1/K1/2026-12-01/A/120000000,D2/K2/2026-12-02/B/0,D3/K3/2026-12-03/C/5000000");
    EXPECT_EQ(m.column("SELECT unicode || '/' || cust_code || '/' || cust_name || '/' || amt AS v FROM ar_invtran "
                       "ORDER BY unicode, cust_code"),
              "K1/M1/陳/100000000,K1/M2/李/20000000,K3/M3/張/5000000");
    // D3 is the last document handled, and its status shows it was recognised as already present.
    EXPECT_EQ(in->lastStatus(), "D3duplicate");

    m.boxes.clear();
    typeInto(in, "txtname", path + ".nothing");
    in->startButton()->click();
    EXPECT_EQ(m.boxes.texts(), QStringList{"File is not found!"});
}

TEST(Transfer, GoodsMergeAddsNewCodesAndOverwritesOthersButTheirPrice) {
    Maintenance m;
    Database& db = m.shop.db();
    db.exec("INSERT INTO goods (code, name, unicode, price, qty, cost) VALUES "
            "('000001', '叉燒飯', 'G1', 30000000, 5000000, 12000000), ('000002', '奶茶', 'G2', 15000000, 7000000, "
            "3000000)");
    // Unlike the document export, whose name box starts empty, this screen proposes a file name,
    // and the export runs with it untouched.
    auto* out = m.open<office::TransferForm>("goods_export");
    EXPECT_EQ(out->nameBox()->text(), QDir::toNativeSeparators(QDir(m.shop.root()).filePath("goods20261229")));
    out->startButton()->click();
    EXPECT_EQ(m.boxes.texts(), QStringList{"匯出成功"});
    const QString file = QDir(m.shop.root()).filePath("goods20261229.dbf");
    ASSERT_TRUE(QFile::exists(file));

    // The store now differs from the file in three ways: 000001 was changed, 000002 is missing,
    // and 000003 is unknown to the file.
    db.exec("UPDATE goods SET name = '改名', price = 32000000, qty = 1000000 WHERE code = '000001'");
    db.exec("DELETE FROM goods WHERE code = '000002'");
    db.exec("INSERT INTO goods (code, name, price) VALUES ('000003', '凍檸茶', 16000000)");
    // Runs the query anew at each call, so the states after the two imports are compared in the
    // same form.
    auto goods = [&] {
        return m.column("SELECT code || '/' || name || '/' || unicode || '/' || price || '/' || qty || '/' || cost "
                        "AS v FROM goods ORDER BY code");
    };
    auto* in = m.open<office::TransferForm>("goods_import");
    EXPECT_TRUE(in->onlyNew()->isChecked());
    typeInto(in, "txtname", file);
    m.boxes.clear();
    in->startButton()->click();
    EXPECT_EQ(m.boxes.texts(), QStringList{"匯入成功"});
    // With only new codes taken, 000002 returns with the file's price, while 000001 keeps its
    // changed name, price and quantity.
    EXPECT_EQ(goods(), "000001/改名/G1/32000000/1000000/12000000,000002/奶茶/G2/15000000/7000000/3000000,"
                       "000003/凍檸茶//16000000/0/0");
    in->onlyNew()->setChecked(false);
    m.boxes.clear();
    in->startButton()->click();
    EXPECT_EQ(m.boxes.texts(), QStringList{"匯入成功"});
    // Now the name and quantity of 000001 come from the file (5000000 replaces 1000000), but the
    // price stays 32000000 and not the file's 30000000. 000003 is left alone, as the import does
    // not delete codes the file lacks.
    EXPECT_EQ(goods(), "000001/叉燒飯/G1/32000000/5000000/12000000,000002/奶茶/G2/15000000/7000000/3000000,"
                       "000003/凍檸茶//16000000/0/0");
}

TEST(Transfer, AFailureSaysHowFarItGotAndNeverSucceeds) {
    Maintenance m;
    Database& db = m.shop.db();
    db.exec("INSERT INTO ar_invoice (refno, unicode) VALUES ('D1', 'K1'), ('D2', 'K2'), ('D3', 'K3')");
    const QString path = QDir(m.shop.root()).filePath("sales");

    // An export into a folder that is not there leaves no file and says so.
    auto* out = m.open<office::TransferForm>("kav_export");
    typeInto(out, "txtname", QDir(m.shop.root()).filePath("no/such/folder/sales"));
    out->startButton()->click();
    ASSERT_EQ(m.boxes.texts().size(), 1);
    EXPECT_TRUE(m.boxes.last().startsWith("匯出失敗, 沒有建立檔案. 已寫入/全部: 0/3")) << m.boxes.last().toStdString();
    // Hidden entries are listed too, so that a partial file with a leading dot would not be
    // missed.
    EXPECT_TRUE(QDir(m.shop.root()).entryList({"*.part"}, QDir::Files | QDir::Hidden).isEmpty());
    // The export's own connection cannot open (a newer program's file): the box says why, and Start is
    // there again for when it can.
    const auto setVersion = [&](int v) {
        // Uses a raw connection of its own, closed on return. The shop's database is already open,
        // so the changed version is met by connections opened afterwards.
        SQLite::Database f(db.path().toStdString(), SQLite::OPEN_READWRITE);
        f.exec("PRAGMA user_version = " + std::to_string(v));
    };
    setVersion(Database::SchemaVersion + 1);
    m.boxes.clear();
    // The path is a good one this time, leaving the version as the sole reason to fail. The same
    // form and name then succeed once the version is put back.
    typeInto(out, "txtname", path);
    out->startButton()->click();
    ASSERT_EQ(m.boxes.texts().size(), 1);
    EXPECT_FALSE(QFile::exists(path + ".dbf"));
    EXPECT_TRUE(out->startButton()->isEnabled());
    setVersion(Database::SchemaVersion);
    m.boxes.clear();
    out->startButton()->click();
    ASSERT_EQ(m.boxes.texts(), QStringList{"匯出成功"});

    // The import stops at the second document's header: the first stays, and the box says where.
    db.exec("DELETE FROM ar_invoice");
    // A TEMP trigger exists just for the connection that made it, so this works because the import
    // writes through the shop's own connection. The RAISE text is what appears in brackets in the
    // box.
    db.exec("CREATE TEMP TRIGGER refuse_d2 BEFORE INSERT ON ar_invoice WHEN NEW.refno = 'D2' "
            "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    auto* in = m.open<office::TransferForm>("kav_import");
    typeInto(in, "txtname", path + ".dbf");
    m.boxes.clear();
    in->startButton()->click();
    ASSERT_EQ(m.boxes.texts().size(), 1);
    // The count is 1/3 because D1 was stored, the failing D2 is not counted, and D3 is not
    // attempted.
    EXPECT_EQ(m.boxes.last(), "匯入中斷, 之前匯入的資料已保留. 已處理/全部: 1/3: 資料未能讀取或寫入. (disk full)");
    EXPECT_EQ(m.column("SELECT refno AS v FROM ar_invoice"), "D1");

    // A file that is no document transfer file writes nothing.
    handMade(QDir(m.shop.root()).filePath("goods.dbf"),
             "CREATE TABLE goods (code TEXT); INSERT INTO goods VALUES ('1');");
    typeInto(in, "txtname", QDir(m.shop.root()).filePath("goods.dbf"));
    m.boxes.clear();
    in->startButton()->click();
    ASSERT_EQ(m.boxes.texts().size(), 1);
    EXPECT_TRUE(m.boxes.last().contains("(no column refno)")) << m.boxes.last().toStdString();
    EXPECT_EQ(m.column("SELECT refno AS v FROM ar_invoice"), "D1");
}

TEST(Transfer, TheGoodsImportTakesOnlyAGoodsFileWithACodeOnEveryRow) {
    // The vendor text has a %1 for the file's path. The other has none, so arg leaves it as it is
    // and the row number is matched literally.
    const struct {
        const char* name;
        const char* file;
        QString said; // after the file's path or the row's number
    } cases[] = {
        {"a vendor file", "CREATE TABLE vendor (code TEXT, name TEXT); INSERT INTO vendor VALUES ('V1', '供應商');",
         "不是貨品資料的匯出檔, 沒有資料被匯入: %1"},
        {"a row without a code",
         "CREATE TABLE goods (code TEXT, name TEXT); INSERT INTO goods VALUES ('000009', '奶茶'), ('  ', '空白'), "
         "(NULL, '沒有');",
         "匯入檔有貨品編號空白的資料, 沒有資料被匯入. 行號: 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Maintenance m;
        m.shop.db().exec("INSERT INTO goods (code, name) VALUES ('000001', '叉燒飯')");
        const QString file = QDir(m.shop.root()).filePath("in.dbf");
        handMade(file, c.file);
        auto* in = m.open<office::TransferForm>("goods_import");
        typeInto(in, "txtname", file);
        in->startButton()->click();
        EXPECT_EQ(m.boxes.texts(), QStringList{c.said.arg(QDir::toNativeSeparators(file))});
        // The good row 000009 comes before the blank ones, yet it must not be stored: codes are
        // checked through the file before anything is written. Two blanks count as no code, and
        // the first such row, number 2, is the one reported.
        EXPECT_EQ(m.column("SELECT code AS v FROM goods"), "000001");
    }
}

TEST(Transfer, AGoodsImportThatStopsHalfWaySaysHowFarItGotAndWhy) {
    Maintenance m;
    m.shop.db().exec("INSERT INTO goods (code, name, barcode) VALUES ('000001', '叉燒飯', '4890001')");
    const QString file = QDir(m.shop.root()).filePath("in.dbf");
    // The second row's barcode is the first goods' own.
    handMade(file, "CREATE TABLE goods (code TEXT, name TEXT, barcode TEXT); INSERT INTO goods VALUES "
                   "('000010', '奶茶', ''), ('000011', '凍檸茶', '4890001'), ('000012', '咖啡', '');");
    // The box for new codes only is left as it opens. All three codes are new, so the clash comes
    // from the barcode alone.
    auto* in = m.open<office::TransferForm>("goods_import");
    typeInto(in, "txtname", file);
    in->startButton()->click();
    EXPECT_EQ(m.boxes.texts(),
              QStringList{"匯入中斷, 之前匯入的資料已保留. 已處理/全部: 1/3: 與已有的資料重複: goods.barcode"});
    // 000010 stays because rows before the failure are kept, and 000012 is absent because the
    // import stops at the second row.
    EXPECT_EQ(m.column("SELECT code AS v FROM goods ORDER BY code"), "000001,000010");
    EXPECT_TRUE(in->startButton()->isEnabled());
}
