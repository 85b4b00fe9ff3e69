/*
 * Drives the preset editor through its keys and buttons and compares the outcome with the preset
 * tables, the log and the record locks. Each test gets a fresh office with five quantity presets
 * whose order numbers have a gap and a repeat, so a renumbered list can be told from an untouched
 * one. A second lock object or a second database connection plays the other station. Message boxes
 * are collected, and an answer has to be queued before the key that asks for it.
 */
#include "forms/master/presets.h"
#include "store/locks.h"
#include "support/office.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace orl;
using namespace orl::test;

namespace {

// "name:orderno" of every row in the editor's order.
QString listed(Database& db, const QString& table) {
    // The inner query sorts before the names are joined, and recno decides between equal order
    // numbers. The starting list reads x2:2 x3:2 x5:7 x10:9 x20:12. The table name is put into the
    // text because SQL cannot bind one as a parameter.
    return db
        .scalar(QStringLiteral("SELECT group_concat(name || ':' || orderno, ' ') FROM "
                               "(SELECT name, orderno FROM %1 ORDER BY orderno, recno)")
                    .arg(table))
        .toString();
}

// Clicking a disabled button does nothing in Qt, so that is made a failure here instead of passing
// unnoticed. The assertion leaves only this helper; the calling test goes on.
void click(office::PresetForm* f, const char* name) {
    auto* b = f->findChild<QPushButton*>(QString::fromLatin1(name));
    ASSERT_TRUE(b && b->isEnabled()) << name;
    b->click();
    QApplication::processEvents();
}

struct Presets : ::testing::Test {
    Office o;
    Boxes boxes;
    void SetUp() override {
        o.signOn();
        // No waiting for locks: a record held by another station is refused at once.
        o.shop.station().lockWait = std::chrono::milliseconds(0);
        // Numbers written elsewhere: a gap and a repeat.
        o.shop.db().exec("INSERT INTO setqty (name, qty, orderno) VALUES ('x2', 2000000, 2), ('x5', 5000000, 7), "
                         "('x3', 3000000, 2), ('x10', 10000000, 9), ('x20', 20000000, 12)");
    }
    // The form belongs to the caller, and the tests delete it when done. 127 sets all seven right
    // bits; bit 4 is the one that allows editing and moving.
    office::PresetForm* open(const QString& name = "setqty", int rights = 127) {
        return o.open<office::PresetForm>(name, rights);
    }
};

} // namespace

TEST_F(Presets, ANewPresetComesLastAndEverySaveNumbersTheListAgain) {
    auto* f = open();
    press(f, Qt::Key_F2);
    ASSERT_EQ(f->opcode(), ui::Adding);
    // A provisional number that sorts after the existing presets; the save below turns it into 6.
    EXPECT_EQ(f->table().value("orderno").toLongLong(), 999);
    EXPECT_EQ(f->focusWidget()->objectName(), "txtname");
    press(f, Qt::Key_F6); // no name
    EXPECT_EQ(boxes.last(), "名稱不可以空白.");
    EXPECT_EQ(f->opcode(), ui::Adding);
    typeInto(f, "txtname", "退一");
    typeInto(f, "txtqty", "-1"); // nothing is checked about the quantity
    press(f, Qt::Key_F6);
    EXPECT_EQ(f->opcode(), ui::Browsing) << boxes.texts().join("|").toStdString();
    EXPECT_EQ(listed(o.shop.db(), "setqty"), "x2:1 x3:2 x5:3 x10:4 x20:5 退一:6");
    EXPECT_EQ(o.shop.db().scalar("SELECT qty FROM setqty WHERE name = '退一'").toLongLong(), -1000000);
    EXPECT_EQ(o.shop.db().scalar("SELECT action FROM logfile WHERE prog_name = 'SETQTY'").toString(), "退一-new");

    // An edit renumbers as well, and its own lock is given back after the save.
    f->table().first();
    // The test moves the table itself, behind the form's back, so the form has to be told to show
    // the new row before a key acts on it.
    f->refreshForm();
    press(f, Qt::Key_F3);
    ASSERT_EQ(f->opcode(), ui::Editing);
    typeInto(f, "txtname", " x2 ");
    press(f, Qt::Key_F6);
    EXPECT_EQ(f->opcode(), ui::Browsing);
    // The log has the name without the blanks typed around it.
    EXPECT_EQ(o.shop.db().scalar("SELECT action FROM logfile ORDER BY recno DESC LIMIT 1").toString(), "x2-edit");
    RecordLocks other(o.shop.station().folder.dataDir, "setqty");
    // A second lock object gets the record only if the form has let go of it, and with no waiting
    // it must be free already.
    EXPECT_TRUE(other.lock(f->table().recno(), std::chrono::milliseconds(0)));
    delete f;
}

TEST_F(Presets, DeletingTheThirdOfFiveLeavesFourNumberedInTheirOrder) {
    auto* f = open();
    f->table().first();
    f->table().next();
    f->table().next();
    f->refreshForm();
    ASSERT_EQ(f->table().text("name"), "x5");
    // Queued first, because F4 asks before it deletes.
    boxes.then(QMessageBox::Yes);
    press(f, Qt::Key_F4);
    EXPECT_EQ(listed(o.shop.db(), "setqty"), "x2:1 x3:2 x10:3 x20:4");
    EXPECT_EQ(f->table().text("name"), "x3"); // the row before the deleted one
    EXPECT_EQ(o.shop.db().scalar("SELECT action FROM logfile WHERE prog_name = 'SETQTY'").toString(), "x5-delete");
    delete f;
}

TEST_F(Presets, ASaveThatFailsStoresNeitherTheChangeNorTheNumbers) {
    auto* f = open();
    f->table().last();
    f->refreshForm();
    press(f, Qt::Key_F3);
    typeInto(f, "txtname", "x25");
    // The row is changed from another connection after F3 has opened it for editing, so the save
    // meets a record that is no longer the one it read.
    o.shop.otherStation()->exec("UPDATE setqty SET qty = 1 WHERE name = 'x20'");
    press(f, Qt::Key_F6);
    EXPECT_EQ(boxes.last(), "儲存操作失敗. 請重試.");
    EXPECT_EQ(f->opcode(), ui::Editing);
    // Gap and repeat are still there: the renumbering was not stored either, and the editor stays
    // in editing.
    EXPECT_EQ(listed(o.shop.db(), "setqty"), "x2:2 x3:2 x5:7 x10:9 x20:12");
    delete f;
}

TEST_F(Presets, MovesTradePlacesInOneStepAndNeedTheEditRight) {
    auto* f = open();
    f->table().first();
    f->refreshForm();
    click(f, "cmdup"); // the first goes no higher
    EXPECT_EQ(listed(o.shop.db(), "setqty"), "x2:2 x3:2 x5:7 x10:9 x20:12");
    click(f, "cmddown");
    // x2 and x3 both have number 2, so exchanging the numbers would change nothing. The contents
    // change places between the two records while the numbers stay where they are, and the
    // quantity has to move along with the name.
    EXPECT_EQ(listed(o.shop.db(), "setqty"), "x3:2 x2:2 x5:7 x10:9 x20:12");
    EXPECT_EQ(f->table().text("name"), "x2"); // the moved preset stays current
    EXPECT_EQ(f->table().decimal("qty").toString(0), "2");
    click(f, "cmddown");
    // The same with different numbers: x2 takes over the place numbered 7 and x5 the one numbered
    // 2.
    EXPECT_EQ(listed(o.shop.db(), "setqty"), "x3:2 x5:2 x2:7 x10:9 x20:12");
    f->table().last();
    f->refreshForm();
    click(f, "cmddown"); // the last goes no lower
    EXPECT_EQ(listed(o.shop.db(), "setqty"), "x3:2 x5:2 x2:7 x10:9 x20:12");

    // A neighbour another station is editing is left alone, and the move is reported as not stored.
    RecordLocks other(o.shop.station().folder.dataDir, "setqty");
    ASSERT_TRUE(other.lock(o.shop.db().scalar("SELECT recno FROM setqty WHERE name = 'x10'").toLongLong(),
                           std::chrono::milliseconds(0)));
    // x20 is current, so moving up needs the record of x10, which the other lock holds.
    click(f, "cmdup");
    EXPECT_EQ(boxes.last(), "儲存操作失敗. 請重試.");
    EXPECT_EQ(listed(o.shop.db(), "setqty"), "x3:2 x5:2 x2:7 x10:9 x20:12");
    EXPECT_EQ(f->table().text("name"), "x20");
    delete f;

    for (int rights : {1 | 2 | 8, 1 | 4}) {
        f = open("setqty", rights);
        EXPECT_EQ(f->findChild<QPushButton*>("cmdup")->isEnabled(), bool(rights & 4)) << rights;
        EXPECT_EQ(f->maintenanceBar()->editButton()->isEnabled(), bool(rights & 4));
        EXPECT_FALSE(f->maintenanceBar()->printButton()->isVisible());
        // The button is disabled without the edit right, so the method is called directly: it has
        // to refuse by itself, as the unchanged list after the loop shows.
        if (!(rights & 4))
            f->moveDown();
        delete f;
    }
    EXPECT_EQ(listed(o.shop.db(), "setqty"), "x3:2 x5:2 x2:7 x10:9 x20:12");
}

TEST_F(Presets, TheSearchIsLiteralAndIgnoresCaseAndAddShowsEveryPresetAgain) {
    o.shop.db().exec("INSERT INTO setqty (name, orderno) VALUES ('X2 大份', 20), ('50%', 21)");
    auto* f = open();
    // Blanks around the text are dropped, and % and _ stand for themselves, so _ finds nothing
    // although every name has characters. An empty text shows all seven presets.
    struct Case {
        const char* text;
        const char* shown;
    } cases[] = {{"x2", "x2|x20|X2 大份"}, {" %", "50%"}, {"_", ""}, {"", "x2|x3|x5|x10|x20|X2 大份|50%"}};
    for (const Case& c : cases) {
        const qint64 before = f->table().count();
        typeInto(f, "txtsearch", QString::fromUtf8(c.text));
        EXPECT_EQ(f->table().count(), before) << "typing alone limits nothing";
        click(f, "cmdsearch");
        QStringList names;
        for (bool more = f->table().first(); more && f->table().hasRow(); more = f->table().next())
            names << f->table().text("name");
        EXPECT_EQ(names.join("|").toStdString(), c.shown) << c.text;
    }
    typeInto(f, "txtsearch", "x1");
    click(f, "cmdsearch");
    // x1 occurs only in x10, which leaves a single row in the table for Add to start from.
    ASSERT_EQ(f->table().count(), 1);
    press(f, Qt::Key_F2);
    EXPECT_EQ(f->table().count(), 7);
    boxes.then(QMessageBox::Yes);
    press(f, Qt::Key_F5);
    EXPECT_EQ(f->table().text("name"), "x10"); // Cancel goes back to the preset of before
    click(f, "cmdreset");
    EXPECT_EQ(f->focusWidget()->objectName(), "txtsearch");
    delete f;
}

TEST_F(Presets, EditOfANoRowOrOfARowInUseIsRefused) {
    o.shop.db().exec("DELETE FROM setremark");
    auto* f = open("setremark");
    // Called directly on an empty table, where there is no current row to edit.
    f->edit();
    EXPECT_EQ(boxes.last(), "找不到記錄");
    delete f;

    auto* q = open();
    RecordLocks other(o.shop.station().folder.dataDir, "setqty");
    ASSERT_TRUE(other.lock(q->table().recno(), std::chrono::milliseconds(0)));
    // The lock is held elsewhere, so F3 must report it and leave the form browsing.
    press(q, Qt::Key_F3);
    EXPECT_EQ(boxes.last(), "記錄正由其他使用者使用中");
    EXPECT_EQ(q->opcode(), ui::Browsing);
    delete q;
}

TEST_F(Presets, TheDiscountEditorRefusesOnlyANegativeDiscount) {
    auto* f = open("setpdiscr");
    press(f, Qt::Key_F2);
    typeInto(f, "txtdiscount", "-1");
    press(f, Qt::Key_F6);
    EXPECT_EQ(boxes.last(), "折扣不可以是負值.");
    EXPECT_EQ(f->focusWidget()->objectName(), "txtdiscount");
    typeInto(f, "txtdiscount", "150"); // no upper bound, and no name needed
    press(f, Qt::Key_F6);
    EXPECT_EQ(f->opcode(), ui::Browsing) << boxes.texts().join("|").toStdString();
    // 150 is stored in millionths, and as the only preset it is numbered 1. The log entry starts
    // with the dash because no name was entered.
    EXPECT_EQ(o.shop.db().scalar("SELECT discount || ':' || orderno FROM pdiscrset").toString(), "150000000:1");
    EXPECT_EQ(o.shop.db().scalar("SELECT action FROM logfile WHERE prog_name = 'PAYSET'").toString(), "-new");

    auto* r = open("setremark");
    press(r, Qt::Key_F2);
    // The box takes 30 characters, so the last of the 31 is cut off on entry.
    typeInto(r, "txtname", QString(31, QChar(u'備')));
    EXPECT_EQ(r->findChild<QLineEdit*>("txtname")->text().size(), 30);
    delete r;
    delete f;
}
