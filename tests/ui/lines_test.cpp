/*
 * Checks the model behind the editable line grids against a real store: lines are read for one
 * parent, changed in memory, and written only by save inside a caller's transaction. Two setups
 * drive it, one over vendor prices and one over menu items whose rows can trade contents. A second
 * station changes the same rows in between, to show when a save must fail and when a reread must
 * refresh the view.
 */
#include "store/rows.h"
#include "support/office.h"
#include "ui/lines.h"

#include <QAbstractItemModelTester>
#include <gtest/gtest.h>

using namespace orl;
using namespace orl::test;
using namespace orl::ui;

namespace {

// Numbers are stored as whole millionths and shown with the column's places, so a price of 1500000
// reads 1.50.
LinesSetup vendorRows() {
    return {.table = "goods_vendor",
            .link = "code",
            .columns = {{"供應商編號", "vend_code"}, {"供應商名稱", "vend_name"}, {"價格", "price", Kind::Number, 2}}};
}

// Goes through the display role of column 0, so it sees the lines as a view would, in their order
// on screen.
QStringList shownCodes(const LinesModel& m) {
    QStringList out;
    for (int r = 0; r < m.rowCount(); ++r)
        out << m.data(m.index(r, 0), Qt::DisplayRole).toString();
    return out;
}

} // namespace

TEST(LinesModel, PassesTheModelTesterThroughFollowAppendEditAndRemove) {
    TempShop shop;
    shop.db().exec("INSERT INTO goods_vendor (code, vend_code, price) VALUES ('000001', 'V1', 1500000), "
                   "('000002', 'V2', 0), ('000001', 'V3', 2000000)");
    LinesModel m(shop.db(), vendorRows());
    // Checks the model's signals and indexes at each change below; Fatal ends the run at the first
    // breach.
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    m.follow("000001");
    EXPECT_EQ(shownCodes(m), (QStringList{"V1", "V3"}));
    EXPECT_EQ(m.data(m.index(0, 2), Qt::DisplayRole).toString(), "1.50");
    // Nothing is typed into while the record is not being edited.
    EXPECT_FALSE(m.setData(m.index(0, 0), "X"));
    m.setEditable(true);
    const int r = m.append();
    // Two stored lines belong to this parent, so the new one gets row 2.
    EXPECT_EQ(r, 2);
    EXPECT_TRUE(m.setData(m.index(r, 0), "V9"));
    EXPECT_TRUE(m.setData(m.index(r, 2), "3.255"));
    EXPECT_EQ(m.line(r).integer("price"), 3260000); // two places, halves away from zero
    EXPECT_FALSE(m.setData(m.index(r, 2), "abc"));
    EXPECT_EQ(m.lastRefusal(), "errmsg.not_a_number");
    // The total takes in unsaved lines as well, at their rounded value: 1.50 + 2.00 + 3.26 = 6.76.
    EXPECT_EQ(m.total("price").millionths(), 1500000 + 2000000 + 3260000);
    EXPECT_TRUE(m.removeLine(0));
    // Two lines are left, so row 5 does not exist: the call answers false and changes nothing.
    EXPECT_FALSE(m.removeLine(5));
    EXPECT_EQ(shownCodes(m), (QStringList{"V3", "V9"}));
    // Another parent and back: this station's changes stay until they are saved.
    m.follow("000002");
    EXPECT_EQ(shownCodes(m), (QStringList{"V2"}));
    m.follow("000001");
    EXPECT_EQ(shownCodes(m), (QStringList{"V3", "V9"}));
    EXPECT_TRUE(m.dirty());
    // The three rows inserted at the start: the removal and the new line exist only in the model
    // so far.
    EXPECT_EQ(shop.db().scalar("SELECT count(*) FROM goods_vendor").toInt(), 3);
}

// One change of each kind, each under its own parent: an edit for 000001, a removal for 000002 and
// a new line for 000003, which is added without being followed.
TEST(LinesModel, SavesEveryParentsChangesInOneTransactionAndKeepsThemWhenItRollsBack) {
    TempShop shop;
    shop.db().exec("INSERT INTO goods_vendor (code, vend_code) VALUES ('000001', 'V1'), ('000002', 'V2')");
    LinesModel m(shop.db(), vendorRows());
    m.setEditable(true);
    m.follow("000001");
    m.set(0, "vend_name", QString("First"));
    m.follow("000002");
    m.removeLine(0);
    m.append("000003");
    {
        Transaction tx(shop.db());
        m.save(tx);
        // Rolled back: nothing stored, nothing forgotten.
    }
    // save alone does not forget the changes; that waits for the commit. The second save can
    // therefore write the same set again.
    EXPECT_TRUE(m.dirty());
    EXPECT_EQ(shop.db().scalar("SELECT vend_name FROM goods_vendor WHERE vend_code = 'V1'").toString(), "");
    {
        Transaction tx(shop.db());
        m.save(tx);
        tx.commit();
    }
    EXPECT_FALSE(m.dirty());
    EXPECT_EQ(shop.db().scalar("SELECT vend_name FROM goods_vendor WHERE vend_code = 'V1'").toString(), "First");
    EXPECT_EQ(shop.db().scalar("SELECT count(*) FROM goods_vendor WHERE code = '000002'").toInt(), 0);
    EXPECT_EQ(shop.db().scalar("SELECT count(*) FROM goods_vendor WHERE code = '000003'").toInt(), 1);
    // Revert drops what was typed and shows the stored rows again.
    m.follow("000001");
    m.removeLine(0);
    m.revert();
    EXPECT_EQ(shownCodes(m), (QStringList{"V1"}));
}

TEST(LinesModel, AChangedRowThatAnotherStationDeletedFailsTheSave) {
    TempShop shop;
    shop.db().exec("INSERT INTO goods_vendor (code, vend_code) VALUES ('000001', 'V1')");
    LinesModel m(shop.db(), vendorRows());
    m.setEditable(true);
    m.follow("000001");
    // 5.00 in millionths; set takes the stored form, while setData above takes typed text.
    m.set(0, "price", qlonglong(5000000));
    shop.otherStation()->exec("DELETE FROM goods_vendor");
    Transaction tx(shop.db());
    // The changed row is no longer there to update, and save reports that instead of dropping the
    // edit. This setup does not ask for checkRead.
    EXPECT_THROW(m.save(tx), ConflictError);
}

namespace {

// Lines kept in row order, whose moves exchange the contents of rows.
LinesSetup menuItems() {
    return {.table = "fsubmnu",
            .link = "unicode",
            .columns = {{"編號", "code"}, {"名稱", "name"}},
            .defaults =
                [](Record& r) {
                    // Marks the contents of an appended line, so the stored rows show where they
                    // ended up after the exchanges.
                    r.set("punicode", QString("NEW"));
                    r.set("code", QString());
                    r.set("name", QString());
                },
            .checkRead = true};
}

} // namespace

TEST(LinesModel, ExchangedLinesTradeTheirContentsAndKeepTheirRows) {
    TempShop shop;
    Database& db = shop.db();
    db.exec("INSERT INTO fsubmnu (unicode, punicode, code, name) VALUES ('G', 'P1', 'A', 'a'), ('G', 'P2', 'B', 'b')");
    LinesModel m(db, menuItems());
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    m.setEditable(true);
    m.follow("G");
    m.exchange(0, 1);
    m.exchange(0, 1);
    EXPECT_FALSE(m.dirty()); // back as read: nothing to write
    const int added = m.append();
    m.set(added, "code", QString("C"));
    m.exchange(1, added); // a stored row and a new one
    m.exchange(0, 1);
    EXPECT_EQ(shownCodes(m), (QStringList{"C", "A", "B"}));
    // Only stored lines have a row number; the appended one gets its number at the save.
    EXPECT_EQ(m.recnos(), (std::vector<qint64>{1, 2}));
    {
        Transaction tx(db);
        m.save(tx);
        tx.commit();
    }
    EXPECT_EQ(test::storedMenuItems(db), "1:G/NEW/C/ 2:G/P1/A/a 3:G/P2/B/b");
    EXPECT_FALSE(m.dirty());
    EXPECT_EQ(shownCodes(m), (QStringList{"C", "A", "B"}));
}

TEST(LinesModel, ALineAnotherStationChangedSinceItWasReadFailsTheSave) {
    // Whether the line was changed here or removed here, and whichever column the other station changed.
    for (const char* theirs : {"name = 'x'", "unicode = 'H'", "code = 'Z'"})
        for (bool remove : {false, true}) {
            // A fresh shop for each of the six cases, so that recno 1 is the untouched first line
            // every time.
            TempShop shop;
            Database& db = shop.db();
            db.exec("INSERT INTO fsubmnu (unicode, punicode, code, name) VALUES ('G', 'P1', 'A', 'a'), "
                    "('G', 'P2', 'B', 'b')");
            LinesModel m(db, menuItems());
            m.setEditable(true);
            m.follow("G");
            if (remove)
                m.removeLine(0);
            else
                m.set(0, "punicode", QString("P9"));
            const std::string before = test::storedMenuItems(db);
            shop.otherStation()->exec(QString("UPDATE fsubmnu SET %1 WHERE recno = 1").arg(theirs));
            const std::string changed = test::storedMenuItems(db);
            {
                Transaction tx(db);
                EXPECT_THROW(m.save(tx), ConflictError) << theirs << remove;
            }
            // The transaction has ended without a commit, so the file holds the other station's
            // change and nothing of this one's.
            EXPECT_EQ(test::storedMenuItems(db), changed) << theirs << remove;
            EXPECT_TRUE(m.dirty());
        }
}

TEST(LinesModel, ReadingAgainShowsOtherStationsChangesAndKeepsTheCurrentLineOtherwise) {
    TempShop shop;
    Database& db = shop.db();
    db.exec("INSERT INTO fsubmnu (unicode, punicode, code, name) VALUES ('G', 'P1', 'A', 'a'), ('G', 'P2', 'B', 'b')");
    LinesModel m(db, menuItems());
    m.follow("G");
    int resets = 0;
    // Connected after follow, so that only resets caused by reread are counted.
    QObject::connect(&m, &QAbstractItemModel::modelReset, [&] { ++resets; });
    m.reread();
    // A reset makes a view lose its current line, so rereading unchanged rows must not send one.
    EXPECT_EQ(resets, 0);
    shop.otherStation()->exec("UPDATE fsubmnu SET code = 'Z' WHERE recno = 2");
    m.reread();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(shownCodes(m), (QStringList{"A", "Z"}));
}
