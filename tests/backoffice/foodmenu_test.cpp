#include "forms/master/foodmenu.h"
#include "rules/touchmenu.h"
#include "support/office.h"
#include "ui/listgrid.h"

#include <QAbstractItemModelTester>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace orl;
using namespace orl::test;

namespace {

// The menu as the front counter shows it: "group:code code | group:..." by orderno, items in row order.
std::string menu(Database& db) {
    QStringList groups;
    for (const auto& g : touchmenu::groups(db)) {
        QStringList codes;
        for (const auto& i : touchmenu::items(db, g.key))
            codes << i.code;
        groups << g.name + ":" + codes.join(' ');
    }
    return groups.join(" | ").toStdString();
}

void click(QWidget* form, const char* name) {
    auto* b = form->findChild<QAbstractButton*>(QString::fromLatin1(name));
    ASSERT_TRUE(b) << name;
    ASSERT_TRUE(b->isEnabled()) << name;
    b->click();
    QApplication::processEvents();
}

struct FoodMenu : ::testing::Test {
    Office o;
    Boxes boxes;
    Database& db = o.shop.db();
    void SetUp() override {
        o.signOn();
        o.shop.station().lockWait = std::chrono::milliseconds(0);
        db.exec("INSERT INTO goods (code, name, category) VALUES ('000004', '凍檸茶', '飲品'), ('000001', '叉燒飯', "
                "'飯類'), ('000002', '熱奶茶', '飲品'), ('000003', '白飯', ''), ('000005', '雞飯', '飯類')");
    }
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
    // Every screen opened here has its item list's model checked against the model contract throughout.
    office::FoodMenuForm* open(int rights = 127) {
        auto* f = o.open<office::FoodMenuForm>("foodmenu", rights);
        testers.push_back(std::make_unique<QAbstractItemModelTester>(
            f->items()->model(), QAbstractItemModelTester::FailureReportingMode::Fatal));
        return f;
    }
    // The screen on its items' page, editing the first group (stored as `G1` with the items `items`).
    office::FoodMenuForm* editingGroupWith(const char* items) {
        db.exec("INSERT INTO foodmenu (unicode, code, name, orderno) VALUES ('G1', 'G1', '飯類', 1)");
        db.exec(QString("INSERT INTO fsubmnu (unicode, punicode, code, name) VALUES ") + items);
        auto* f = open();
        f->pages()->setCurrentIndex(1);
        press(f, Qt::Key_F3);
        EXPECT_EQ(f->opcode(), ui::Editing);
        return f;
    }
    void goToGroup(office::FoodMenuForm* f, const QString& name) {
        f->table().first();
        while (f->table().text("name") != name && f->table().next()) {
        }
        f->refreshForm();
    }
    void selectItem(office::FoodMenuForm* f, int row) {
        f->items()->setCurrentIndex(f->items()->model()->index(row, 0));
    }
    // A cell of the item list typed into and left.
    void typeCell(office::FoodMenuForm* f, int row, int col, const QString& text) {
        QAbstractItemModel* m = f->items()->model();
        ASSERT_TRUE(m->flags(m->index(row, col)) & Qt::ItemIsEditable);
        m->setData(m->index(row, col), text, Qt::EditRole);
    }
};

} // namespace

TEST_F(FoodMenu, TheRebuildMakesAGroupPerCategoryAndAgainChangesNothing) {
    auto* f = open();
    click(f, "cmdrebuild");
    EXPECT_EQ(boxes.last(), "更新完畢.");
    EXPECT_EQ(boxes.titles().last(), "");
    EXPECT_EQ(menu(db), "飯類:000001 000005 | 飲品:000002 000004 | 未分類:000003");
    const QString keys = db.scalar("SELECT group_concat(unicode || code || orderno, ',') FROM foodmenu").toString();
    EXPECT_EQ(db.scalar("SELECT min(length(unicode)) FROM foodmenu").toLongLong(), 18);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM foodmenu WHERE code <> unicode").toLongLong(), 0);
    const QString rows = db.scalar("SELECT group_concat(recno || punicode, ',') FROM fsubmnu").toString();
    click(f, "cmdrebuild");
    EXPECT_EQ(db.scalar("SELECT group_concat(unicode || code || orderno, ',') FROM foodmenu").toString(), keys);
    EXPECT_EQ(db.scalar("SELECT group_concat(recno || punicode, ',') FROM fsubmnu").toString(), rows);

    // An item moved by hand goes back to its category's group, a goods no longer sold leaves the menu,
    // a group made by hand stays, and a new category comes after every existing group.
    db.exec("INSERT INTO foodmenu (unicode, code, name, orderno) VALUES ('HAND0001', 'HAND0001', '推介', 9)");
    db.exec("UPDATE fsubmnu SET unicode = 'HAND0001' WHERE code = '000002'");
    db.exec("DELETE FROM goods WHERE code = '000003'");
    db.exec("INSERT INTO goods (code, name, category) VALUES ('000006', '西多士', '小食')");
    click(f, "cmdrebuild");
    EXPECT_EQ(menu(db), "飯類:000001 000005 | 飲品:000002 000004 | 未分類: | 推介: | 小食:000006");
    delete f;
}

TEST_F(FoodMenu, AFailedRebuildStoresNothingAndSaysNoneIsDone) {
    auto* f = open();
    db.setBusyWait(std::chrono::milliseconds(20));
    auto other = o.shop.otherStation();
    other->exec("BEGIN IMMEDIATE");
    click(f, "cmdrebuild");
    EXPECT_EQ(boxes.last(), "儲存操作失敗. 請重試.");
    EXPECT_FALSE(boxes.texts().contains("更新完畢."));
    other->exec("ROLLBACK");
    EXPECT_EQ(menu(db), "");
    delete f;
}

TEST_F(FoodMenu, AGroupIsSavedWithItsItemsAfterItsChecks) {
    db.exec("INSERT INTO foodmenu (unicode, code, name, orderno) VALUES ('G1', 'G1', '飯類', 4)");
    db.exec("INSERT INTO fsubmnu (unicode, punicode, code, name) VALUES ('G1', 'I1', '000001', '叉燒飯')");
    auto* f = open();
    f->pages()->setCurrentIndex(1);
    press(f, Qt::Key_F2);
    ASSERT_EQ(f->opcode(), ui::Adding);
    const QString key = f->table().text("unicode");
    EXPECT_EQ(key.size(), 8);
    EXPECT_EQ(f->table().text("code"), key);
    press(f, Qt::Key_F6);
    EXPECT_EQ(boxes.last(), "組別名稱不可以空白.");
    typeInto(f, "txtname", "推介");
    click(f, "cmdnewitem");
    click(f, "cmdnewitem");
    press(f, Qt::Key_F6);
    EXPECT_EQ(boxes.last(), "產品編號不可以空白");
    EXPECT_EQ(f->items()->currentIndex().row(), 0);
    typeCell(f, 0, 0, "000002");
    EXPECT_EQ(f->items()->model()->index(0, 1).data().toString(), "熱奶茶"); // a goods code brings its name
    typeCell(f, 1, 0, "000001");                                             // already an item of 飯類
    press(f, Qt::Key_F6);
    EXPECT_EQ(boxes.last(), "產品編號不可以重覆.");
    EXPECT_EQ(f->items()->currentIndex().row(), 1);
    typeCell(f, 1, 0, "SET-A"); // not a goods code: saved once it has a name
    typeCell(f, 1, 1, "");
    press(f, Qt::Key_F6);
    EXPECT_EQ(boxes.last(), "產品名稱不可以空白");
    typeCell(f, 1, 1, "午市套餐");
    press(f, Qt::Key_F6);
    EXPECT_EQ(f->opcode(), ui::Browsing) << boxes.texts().join('|').toStdString();
    EXPECT_EQ(menu(db), "飯類:000001 | 推介:000002 SET-A");
    EXPECT_EQ(db.scalar("SELECT orderno FROM foodmenu WHERE name = '推介'").toLongLong(), 5);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM fsubmnu WHERE unicode = ? AND length(punicode) = 8", {key}).toLongLong(),
              2);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM logfile WHERE prog_name = 'FOODMENU'").toLongLong(), 0);
    delete f;
}

TEST_F(FoodMenu, AKeyThatClashesAtSaveIsDrawnAgainForGroupAndItems) {
    auto* f = open();
    f->pages()->setCurrentIndex(1);
    press(f, Qt::Key_F2);
    const QString key = f->table().text("unicode");
    typeInto(f, "txtname", "新組");
    click(f, "cmdnewitem");
    typeCell(f, 0, 0, "000001");
    // Another station stores a group under the same key meanwhile.
    o.shop.otherStation()->exec("INSERT INTO foodmenu (unicode, code, name, orderno) VALUES (?, 'X', '別人', 1)",
                                {key});
    press(f, Qt::Key_F6);
    ASSERT_EQ(f->opcode(), ui::Browsing) << boxes.texts().join('|').toStdString();
    const Record saved = db.queryOne("SELECT unicode, code FROM foodmenu WHERE name = '新組'");
    EXPECT_NE(saved.text("unicode"), key);
    EXPECT_EQ(saved.text("code"), saved.text("unicode"));
    EXPECT_EQ(menu(db), "別人: | 新組:000001");
    delete f;
}

TEST_F(FoodMenu, EditLocksTheGroupAndItsItemsAndCancelLetsThemGo) {
    db.exec("INSERT INTO foodmenu (unicode, code, name, orderno) VALUES ('G1', 'G1', '飯類', 1)");
    db.exec("INSERT INTO fsubmnu (unicode, punicode, code, name) VALUES ('G1', 'I1', '000001', 'a'), "
            "('G1', 'I2', '000005', 'b')");
    auto* f = open();
    f->pages()->setCurrentIndex(1);
    {
        RecordLocks other(o.shop.station().folder.dataDir, "fsubmnu");
        ASSERT_TRUE(other.lock(2, std::chrono::milliseconds(0)));
        press(f, Qt::Key_F3);
        EXPECT_EQ(boxes.last(), "其他使用者正在修改此組別.");
        EXPECT_EQ(f->opcode(), ui::Browsing);
    }
    press(f, Qt::Key_F3);
    ASSERT_EQ(f->opcode(), ui::Editing);
    RecordLocks probe(o.shop.station().folder.dataDir, "fsubmnu");
    EXPECT_FALSE(probe.lock(1, std::chrono::milliseconds(0)));
    // Moves while editing stay pending; Cancel drops them and the locks.
    selectItem(f, 0);
    click(f, "cmditemdown");
    click(f, "cmddelitem");
    EXPECT_EQ(f->items()->model()->rowCount(), 1);
    boxes.then(QMessageBox::Yes);
    press(f, Qt::Key_F5);
    EXPECT_EQ(f->opcode(), ui::Browsing);
    EXPECT_EQ(menu(db), "飯類:000001 000005");
    EXPECT_TRUE(probe.lock(1, std::chrono::milliseconds(0)));
    EXPECT_EQ(f->items()->model()->rowCount(), 2);
    delete f;
}

// A move while editing trades the contents of two rows, a stored one and one added in this edit included;
// Save stores the order shown and the keys travel with their items.
TEST_F(FoodMenu, MovesWhileEditingAreStoredWithTheGroup) {
    auto* f = editingGroupWith("('G1', 'I1', '000001', 'a'), ('G1', 'I2', '000005', 'b')");
    ASSERT_EQ(f->opcode(), ui::Editing);
    click(f, "cmdnewitem");
    typeCell(f, 2, 0, " 000002 ");
    EXPECT_EQ(f->items()->model()->index(2, 0).data().toString(), "000002");
    EXPECT_EQ(f->items()->model()->index(2, 1).data().toString(), "熱奶茶");
    selectItem(f, 2);
    click(f, "cmditemup");
    EXPECT_EQ(f->items()->currentIndex().row(), 1); // the moved item stays current
    press(f, Qt::Key_F6);
    ASSERT_EQ(f->opcode(), ui::Browsing) << boxes.texts().join('|').toStdString();
    EXPECT_EQ(menu(db), "飯類:000001 000002 000005");
    EXPECT_EQ(db.scalar("SELECT punicode FROM fsubmnu WHERE code = '000005'").toString(), "I2");
    EXPECT_EQ(db.scalar("SELECT name FROM fsubmnu WHERE code = '000001'").toString(), "叉燒飯"); // its goods' name
    EXPECT_EQ(db.scalar("SELECT count(*) FROM fsubmnu").toLongLong(), 3);
    delete f;
}

TEST_F(FoodMenu, DeleteTakesTheGroupWithItsItemsOrNothing) {
    auto* f = open();
    click(f, "cmdrebuild");
    goToGroup(f, "飲品");
    f->pages()->setCurrentIndex(1);
    boxes.clear();
    db.setBusyWait(std::chrono::milliseconds(20));
    auto other = o.shop.otherStation();
    other->exec("BEGIN IMMEDIATE");
    boxes.then(QMessageBox::Yes);
    press(f, Qt::Key_F4);
    EXPECT_EQ(boxes.last(), "刪除操作失敗. 請重試.");
    other->exec("ROLLBACK");
    EXPECT_EQ(menu(db), "飯類:000001 000005 | 飲品:000002 000004 | 未分類:000003");
    EXPECT_EQ(boxes.texts().first(), "刪除此記錄 ?");

    boxes.then(QMessageBox::Yes);
    press(f, Qt::Key_F4);
    EXPECT_EQ(menu(db), "飯類:000001 000005 | 未分類:000003");
    EXPECT_EQ(db.scalar("SELECT count(*) FROM fsubmnu").toLongLong(), 3);
    EXPECT_EQ(f->table().text("name"), "未分類"); // the next group
    boxes.then(QMessageBox::Yes);
    press(f, Qt::Key_F4);
    EXPECT_EQ(f->table().text("name"), "飯類"); // the last, when the deleted one was last
    delete f;
}

TEST_F(FoodMenu, GroupMovesExchangeGroupsAndATieNumbersThemByCode) {
    db.exec("INSERT INTO foodmenu (unicode, code, name, orderno) VALUES ('K1', 'C3', '甲', 1), ('K2', 'C1', '乙', 2), "
            "('K3', 'C2', '丙', 2)");
    db.exec("INSERT INTO fsubmnu (unicode, punicode, code, name) VALUES ('K1', 'I1', '000001', 'a')");
    auto* f = open();
    click(f, "cmdgroupup"); // the first goes no higher
    EXPECT_EQ(menu(db), "甲:000001 | 乙: | 丙:");
    click(f, "cmdgroupdown");
    EXPECT_EQ(menu(db), "乙: | 甲:000001 | 丙:"); // the key travels, and the items with it
    EXPECT_EQ(f->table().text("name"), "甲");
    click(f, "cmdgroupdown"); // equal orderno: every group numbered again by code
    EXPECT_EQ(db.scalar("SELECT group_concat(name || orderno, ' ') FROM (SELECT * FROM foodmenu ORDER BY code)")
                  .toString()
                  .toStdString(),
              "乙1 丙2 甲3");
    EXPECT_EQ(f->table().text("name"), "甲");

    // Under a search limit the neighbour is the next group shown.
    typeInto(f, "txtsearch", "乙");
    click(f, "cmdsearch");
    EXPECT_EQ(f->table().count(), 1);
    delete f;

    for (int rights : {1 | 2 | 8, 1}) {
        auto* r = open(rights);
        for (const char* b : {"cmdgroupup", "cmdrebuild", "cmdmove", "cmdsrctake", "cmditemdown"})
            EXPECT_FALSE(r->findChild<QAbstractButton*>(b)->isEnabled()) << b << rights;
        r->moveGroup(false);
        r->rebuild();
        delete r;
    }
    EXPECT_EQ(menu(db), "乙: | 丙: | 甲:000001");
}

TEST_F(FoodMenu, ItemMovesWhileBrowsingAreStoredAtOnce) {
    auto* f = open();
    click(f, "cmdrebuild");
    db.exec("INSERT INTO goods (code, name, category) VALUES ('000007', '豬扒飯', '飯類')");
    click(f, "cmdrebuild");
    goToGroup(f, "飯類");
    f->pages()->setCurrentIndex(1);
    ASSERT_EQ(f->items()->model()->rowCount(), 3);
    selectItem(f, 0);
    click(f, "cmditemup"); // the first item goes no higher
    EXPECT_EQ(menu(db), "飯類:000001 000005 000007 | 飲品:000002 000004 | 未分類:000003");
    click(f, "cmditemdown");
    EXPECT_EQ(menu(db), "飯類:000005 000001 000007 | 飲品:000002 000004 | 未分類:000003");
    EXPECT_EQ(f->items()->currentIndex().row(), 1); // the moved item stays current
    selectItem(f, 2);
    click(f, "cmditemup");
    EXPECT_EQ(menu(db), "飯類:000005 000007 000001 | 飲品:000002 000004 | 未分類:000003");
    EXPECT_EQ(f->items()->currentIndex().row(), 0); // the item above the moved one
    delete f;
}

TEST_F(FoodMenu, TheMoveToolPutsAnItemAboveAnotherOrLastInAGroup) {
    auto* f = open();
    click(f, "cmdrebuild");
    using Place = office::FoodMenuForm::Place;
    struct Case {
        Place from, to;
        const char* message;
        const char* after;
    } cases[] = {
        {{"", "", ""}, {"飲品", "", ""}, "請選擇記錄.", nullptr},
        {{"飯類", "000001", "x"}, {"", "", ""}, "請選擇目的位置.", nullptr},
        {{"飯類", "000001", "x"}, {"飯類", "000001", ""}, "原始位置和目的位置不可以相同.", nullptr},
        {{"麵類", "000001", "x"}, {"飯類", "", ""}, "原始位置之組別不存在.", nullptr},
        {{"飯類", "000002", "x"}, {"飲品", "", ""}, "原始位置之產品不存在.", nullptr},
        {{"飯類", "000001", "x"}, {"麵類", "", ""}, "目的位置之組別不存在.", nullptr},
        {{"飯類", "000001", "x"}, {"飲品", "000009", ""}, "目的位置之記錄不存在.", nullptr},
        {{"飯類", "000001", "x"}, {"飯類", "", ""}, nullptr, "飯類:000005 000001 | 飲品:000002 000004 | 未分類:000003"},
        {{"飯類", "000001", "x"},
         {"飲品", "000004", ""},
         nullptr,
         "飯類:000005 | 飲品:000002 000001 000004 | 未分類:000003"},
        {{"未分類", "000003", "x"},
         {"飲品", "000002", ""},
         nullptr,
         "飯類:000005 | 飲品:000003 000002 000001 000004 | 未分類:"},
    };
    for (const Case& c : cases) {
        boxes.clear();
        f->setPlace(true, c.from);
        f->setPlace(false, c.to);
        click(f, "cmdmove");
        if (c.message) {
            EXPECT_EQ(boxes.last().toStdString(), c.message);
        } else {
            EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('|').toStdString();
        }
        if (c.after) {
            EXPECT_EQ(menu(db), c.after);
        }
    }
    db.exec("UPDATE fsubmnu SET unicode = (SELECT unicode FROM foodmenu WHERE name = '飯類') WHERE code = '000003'");
    f->setPlace(true, {"飯類", "000003", "x"});
    f->setPlace(false, {"飲品", "", ""});
    db.exec("INSERT INTO fsubmnu (unicode, punicode, code, name) SELECT unicode, 'DUP', '000003', 'x' FROM foodmenu "
            "WHERE name = '飲品'");
    click(f, "cmdmove");
    EXPECT_EQ(boxes.last(), "目的位置之組別內已存在相同編號之記錄. 故不可以移至此組別.");

    // A destination group another station is editing is left alone.
    RecordLocks other(o.shop.station().folder.dataDir, "foodmenu");
    ASSERT_TRUE(other.lock(db.scalar("SELECT recno FROM foodmenu WHERE name = '未分類'").toLongLong(),
                           std::chrono::milliseconds(0)));
    f->setPlace(false, {"未分類", "", ""});
    const std::string before = menu(db);
    click(f, "cmdmove");
    EXPECT_EQ(boxes.last(), "目的位置之組別正被其他使用者使用中. 請稍候再試.");
    EXPECT_EQ(menu(db), before);

    // The arrows take the current group and item; the picker's answer fills source or destination.
    goToGroup(f, "飲品");
    f->pages()->setCurrentIndex(1);
    selectItem(f, 0);
    click(f, "cmdsrctake");
    EXPECT_EQ(f->findChild<QLineEdit*>("txtsrcgroup")->text(), "飲品");
    EXPECT_EQ(f->findChild<QLineEdit*>("txtsrccode")->text(), "000002");
    f->setFoodPicker([](office::FoodMenuForm&) { return Place{"飯類", "", ""}; });
    click(f, "cmdsrcfind"); // an empty item is no source
    EXPECT_EQ(f->findChild<QLineEdit*>("txtsrccode")->text(), "000002");
    click(f, "cmddstfind"); // but it is the end of a destination group
    EXPECT_EQ(f->findChild<QLineEdit*>("txtdstgroup")->text(), "飯類");
    EXPECT_EQ(f->findChild<QLineEdit*>("txtdstcode")->text(), "");
    delete f;
}

namespace {

void clickCell(QTableView* view, int row, int column) {
    const QRect r = view->visualRect(view->model()->index(row, column));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
    QApplication::processEvents();
}

} // namespace

TEST_F(FoodMenu, ItemsTypedMovedAndDeletedInAnEditAreStoredInTheirRows) {
    db.exec("INSERT INTO foodmenu (unicode, code, name, orderno) VALUES ('G1', 'G1', '飯類', 1)");
    db.exec("INSERT INTO fsubmnu (unicode, punicode, code, name) VALUES ('G1', 'I1', '000001', 'a'), "
            "('G1', 'I2', '000005', 'b')");
    auto* f = open();
    f->pages()->setCurrentIndex(1);
    // While browsing the list is gone through, but takes no input.
    clickCell(f->items(), 1, 1);
    EXPECT_EQ(f->items()->currentIndex().row(), 1);
    EXPECT_FALSE(f->items()->model()->flags(f->items()->currentIndex()) & Qt::ItemIsEditable);

    press(f, Qt::Key_F3);
    ASSERT_EQ(f->opcode(), ui::Editing);
    click(f, "cmdnewitem"); // the new row's code cell takes what is typed
    QTest::keyClicks(QApplication::focusWidget(), " 000002");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    QAbstractItemModel* m = f->items()->model();
    EXPECT_EQ(m->index(2, 0).data().toString(), "000002");
    EXPECT_EQ(m->index(2, 1).data().toString(), "熱奶茶"); // left with a goods code: the goods' name
    const QString newKey = f->itemLines()->line(2).text("punicode");
    EXPECT_EQ(newKey.size(), 8);

    clickCell(f->items(), 2, 0);
    click(f, "cmditemup"); // the new item trades places with a stored one
    EXPECT_EQ(f->items()->currentIndex().row(), 1);
    clickCell(f->items(), 0, 0);
    boxes.clear();
    click(f, "cmddelitem"); // no question; the row before becomes current, in the name column
    EXPECT_TRUE(boxes.texts().isEmpty());
    EXPECT_EQ(m->rowCount(), 2);
    EXPECT_EQ(f->items()->currentIndex().column(), 1);
    EXPECT_TRUE(f->items()->hasFocus());
    EXPECT_EQ(test::storedMenuItems(db), "1:G1/I1/000001/a 2:G1/I2/000005/b"); // all pending until Save
    typeCell(f, 0, 0, QString(21, 'X')); // longer than a code: refused with its message, nothing cut
    EXPECT_EQ(m->index(0, 0).data().toString(), "000002");
    EXPECT_EQ(boxes.texts().size(), 1);

    press(f, Qt::Key_F6);
    ASSERT_EQ(f->opcode(), ui::Browsing) << boxes.texts().join('|').toStdString();
    // The stored row that was passed over holds the new item; the appended row the item it displaced,
    // its name brought in step with the goods at Save.
    EXPECT_EQ(test::storedMenuItems(db), "2:G1/" + newKey.toStdString() + "/000002/熱奶茶 3:G1/I2/000005/雞飯");
    EXPECT_EQ(menu(db), "飯類:000002 000005");
    delete f;
}

TEST_F(FoodMenu, AnItemAnotherStationChangedDuringTheEditFailsTheSaveAndKeepsTheEdit) {
    auto* f = editingGroupWith("('G1', 'I1', '000001', '叉燒飯'), ('G1', 'I2', '000005', '雞飯')");
    ASSERT_EQ(f->opcode(), ui::Editing);
    selectItem(f, 0);
    click(f, "cmditemdown");
    // The goods editor renames an item meanwhile (it takes no lock on the menu).
    o.shop.otherStation()->exec("UPDATE fsubmnu SET name = '燒味飯' WHERE recno = 2");
    const std::string theirs = test::storedMenuItems(db);
    press(f, Qt::Key_F6);
    EXPECT_EQ(boxes.last(), "儲存操作失敗. 請重試.");
    EXPECT_EQ(f->opcode(), ui::Editing);
    EXPECT_EQ(test::storedMenuItems(db), theirs);
    EXPECT_EQ(f->items()->model()->index(0, 0).data().toString(), "000005"); // the edit stays as it was

    boxes.then(QMessageBox::Yes);
    press(f, Qt::Key_F5);
    EXPECT_EQ(f->opcode(), ui::Browsing);
    EXPECT_EQ(f->items()->model()->index(1, 1).data().toString(), "燒味飯");
    delete f;
}

TEST_F(FoodMenu, ABusyStoreWhenACodeCellIsLeftShowsTheMessageAndKeepsTheEdit) {
    db.exec("INSERT INTO foodmenu (unicode, code, name, orderno) VALUES ('G1', 'G1', '飯類', 1)");
    auto* f = open();
    f->pages()->setCurrentIndex(1);
    press(f, Qt::Key_F3);
    click(f, "cmdnewitem");
    db.setBusyWait(std::chrono::milliseconds(20));
    auto other = o.shop.otherStation();
    other->exec("BEGIN EXCLUSIVE");
    QTest::keyClicks(QApplication::focusWidget(), "000002");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    other->exec("ROLLBACK");
    EXPECT_EQ(boxes.last(), "儲存操作失敗. 請重試.");
    EXPECT_EQ(f->opcode(), ui::Editing);
    EXPECT_EQ(f->items()->model()->index(0, 0).data().toString(), "000002");
    delete f;
}
