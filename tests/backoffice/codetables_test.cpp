#include "forms/master/basic_file.h"
#include "support/office.h"
#include "ui/listgrid.h"
#include "ui/recordform.h"

#include <QAbstractItemModelTester>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace orl;
using namespace orl::test;

namespace {

Record currency(Database& db, const QString& code) {
    return db.queryOne("SELECT * FROM currency WHERE code = ?", {code});
}

} // namespace

TEST(CurrencyScreen, AddsByKeysChecksTheCodeAndLogs) {
    Office o;
    o.signOn();
    Boxes boxes;
    auto* f = o.open<ui::CodeTableForm>("currency");
    ASSERT_TRUE(f);

    press(f, Qt::Key_F2);
    EXPECT_EQ(f->opcode(), ui::Adding);
    press(f, Qt::Key_F6); // an empty code
    EXPECT_EQ(boxes.last(), "貨幣編號不能空白");
    EXPECT_EQ(f->opcode(), ui::Adding);

    typeInto(f, "txtcode", "USD");
    typeInto(f, "txtname", "美元");
    typeInto(f, "txtrate", "7.8");
    press(f, Qt::Key_F6);
    EXPECT_EQ(f->opcode(), ui::Browsing) << boxes.texts().join("|").toStdString(); // no continuous entry here
    Record usd = currency(o.shop.db(), "USD");
    ASSERT_FALSE(usd.empty());
    EXPECT_EQ(usd.decimal("rate").toString(4), "7.8000");
    EXPECT_EQ(o.shop.db().scalar("SELECT action FROM logfile WHERE prog_name = 'CURRENCY'").toString(), "USD-new");

    // The same code again is refused and the screen stays adding; a code differing in case is another code.
    press(f, Qt::Key_F2);
    typeInto(f, "txtcode", "USD");
    press(f, Qt::Key_F6);
    EXPECT_EQ(boxes.last(), "貨幣編號已存在");
    EXPECT_EQ(f->opcode(), ui::Adding);
    typeInto(f, "txtcode", "usd");
    press(f, Qt::Key_F6);
    EXPECT_EQ(f->opcode(), ui::Browsing);
    EXPECT_EQ(o.shop.db().scalar("SELECT count(*) FROM currency").toLongLong(), 2);

    // Editing a row under its own unchanged code is accepted.
    o.shop.station().lockWait = std::chrono::milliseconds(0);
    press(f, Qt::Key_F3);
    EXPECT_EQ(f->opcode(), ui::Editing);
    typeInto(f, "txtname", "US dollar");
    press(f, Qt::Key_F6);
    EXPECT_EQ(f->opcode(), ui::Browsing);
    delete f;
}

TEST(CurrencyScreen, TheBaseCurrencyMovesWithTheSaveThatMarksIt) {
    Office o;
    o.signOn();
    o.shop.db().exec("INSERT INTO currency (code, rate, df) VALUES ('HK$', 1000000, 1), ('RMB', 1085000, 0)");
    Boxes boxes;
    auto* f = o.open<ui::CodeTableForm>("currency");
    f->table().seek("RMB");
    f->refreshForm();
    press(f, Qt::Key_F3);
    f->findChild<QWidget*>("Appcheckbox1")->setFocus();
    QTest::keyClick(f->findChild<QWidget*>("Appcheckbox1"), Qt::Key_Space);
    press(f, Qt::Key_F6);
    EXPECT_EQ(o.shop.db().scalar("SELECT group_concat(code) FROM currency WHERE df = 1").toString(), "RMB");
    EXPECT_EQ(o.shop.station().currency, "RMB");
    delete f;
}

TEST(CurrencyScreen, AFailedSaveLeavesTheBaseCurrencyAndTheEntriesAlone) {
    Office o;
    o.signOn();
    o.shop.db().exec("INSERT INTO currency (code, rate, df) VALUES ('HK$', 1000000, 1), ('RMB', 1085000, 0)");
    Boxes boxes;
    auto* f = o.open<ui::CodeTableForm>("currency");
    f->table().seek("RMB");
    f->refreshForm();
    press(f, Qt::Key_F3);
    QTest::keyClick(f->findChild<QWidget*>("Appcheckbox1"), Qt::Key_Space);
    typeInto(f, "txtname", "人民幣 (新)");
    // Another station changes the row meanwhile: the commit is refused as a whole.
    auto other = o.shop.otherStation();
    other->exec("UPDATE currency SET name = 'theirs' WHERE code = 'RMB'");
    press(f, Qt::Key_F6);
    EXPECT_EQ(boxes.last(), "儲存操作失敗. 請重試.");
    EXPECT_EQ(f->opcode(), ui::Editing);
    EXPECT_EQ(o.shop.db().scalar("SELECT group_concat(code) FROM currency WHERE df = 1").toString(), "HK$");
    EXPECT_EQ(o.shop.station().currency, "HK$");
    EXPECT_EQ(f->findChild<QLineEdit*>("txtname")->text(), "人民幣 (新)");
    delete f;
}

TEST(CodeTables, DeleteAsksAndLogsAndCancelDropsANewRow) {
    Office o;
    o.signOn();
    o.shop.db().exec(
        "INSERT INTO department (code, name) VALUES ('ADM', '辦公室'), ('BBQ', '燒味部'), ('KIT', '廚房')");
    Boxes boxes;
    auto* f = o.open<ui::CodeTableForm>("department");
    f->table().seek("BBQ");
    f->refreshForm();
    boxes.then(QMessageBox::No);
    press(f, Qt::Key_F4);
    EXPECT_EQ(o.shop.db().scalar("SELECT count(*) FROM department").toLongLong(), 3);
    boxes.then(QMessageBox::Yes);
    press(f, Qt::Key_F4);
    EXPECT_EQ(o.shop.db().scalar("SELECT count(*) FROM department").toLongLong(), 2);
    EXPECT_EQ(f->table().text("code"), "ADM"); // the row before the deleted one
    EXPECT_EQ(o.shop.db().scalar("SELECT action FROM logfile WHERE prog_name = 'DEPARTMENT'").toString(), "BBQ-delete");

    press(f, Qt::Key_F2);
    typeInto(f, "txtcode", "NEW");
    boxes.then(QMessageBox::Yes);
    press(f, Qt::Key_F5);
    EXPECT_EQ(f->opcode(), ui::Browsing);
    EXPECT_EQ(f->table().text("code"), "ADM");
    EXPECT_EQ(o.shop.db().scalar("SELECT count(*) FROM department").toLongLong(), 2);
    delete f;
}

TEST(CodeTables, RightsNarrowWhatTheScreenOffers) {
    Office o;
    o.signOn();
    o.shop.db().exec("INSERT INTO remarks (code, remark) VALUES ('DLV', '早上十時前送貨')");
    struct Case {
        int rights;
        bool add, edit, del, print;
    } cases[] = {{1, false, false, false, false},
                 {32, false, false, false, false},
                 {1 | 2 | 16, true, false, false, true},
                 {127, true, true, true, true}};
    for (const Case& c : cases) {
        auto* f = o.open<ui::CodeTableForm>("remarks", c.rights);
        auto* bar = f->maintenanceBar();
        EXPECT_EQ(bar->addButton()->isEnabled(), c.add) << c.rights;
        EXPECT_EQ(bar->editButton()->isEnabled(), c.edit) << c.rights;
        EXPECT_EQ(bar->deleteButton()->isEnabled(), c.del) << c.rights;
        EXPECT_EQ(bar->printButton()->isEnabled(), c.print) << c.rights;
        delete f;
    }
}

TEST(BasicFile, ListsAreChangedOnlyWithTheRightsOfTheirOwnEntry) {
    Office o;
    o.shop.addUser("ADMIN", "pw", 127);
    Station& st = o.shop.station();
    st.shop = "MAIN";
    users::signOn(st, "ADMIN", "pw", "KAVLOGIN");
    o.shop.db().exec("INSERT INTO b_paytype (name) VALUES ('Cash'), ('VISA')");
    Boxes boxes;

    // Position 6 read only: opened from anywhere, with any character, nothing can be changed.
    st.rights[5] = 1;
    auto* f = o.open<office::BasicFileForm>("basic_file", 127);
    EXPECT_FALSE(f->findChild<QPushButton*>("cmdadd")->isEnabled());
    EXPECT_FALSE(f->findChild<QPushButton*>("cmddel")->isEnabled());
    f->addRow();
    EXPECT_EQ(o.shop.db().scalar("SELECT count(*) FROM b_paytype").toLongLong(), 2);
    delete f;

    // Adding and deleting without the edit right: the cells stay locked.
    st.rights[5] = 1 | 2 | 8;
    f = o.open<office::BasicFileForm>("basic_file", 127);
    EXPECT_TRUE(f->findChild<QPushButton*>("cmdadd")->isEnabled());
    EXPECT_TRUE(f->findChild<QPushButton*>("cmddel")->isEnabled());
    auto* locked = f->list(3)->pagedModel();
    EXPECT_FALSE(locked->flags(locked->index(1, 0)) & Qt::ItemIsEditable);
    delete f;

    st.rights[5] = 127;
    st.basicFilePage = 3;
    f = o.open<office::BasicFileForm>("basic_file", 127);
    f->activateWindow();
    QApplication::processEvents();
    f->pages()->setCurrentIndex(2);
    ASSERT_EQ(f->pages()->currentIndex(), 2);
    // "Cash" sorts first: guarded against delete and change.
    f->deleteRow();
    EXPECT_EQ(boxes.last(), "CASH is default value, can't delete!");
    EXPECT_EQ(o.shop.db().scalar("SELECT count(*) FROM b_paytype").toLongLong(), 2);
    auto* model = f->list(3)->pagedModel();
    EXPECT_FALSE(model->flags(model->index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_TRUE(model->flags(model->index(1, 0)) & Qt::ItemIsEditable);
    f->addRow();
    EXPECT_EQ(o.shop.db().scalar("SELECT count(*) FROM b_paytype").toLongLong(), 3);
    delete f;
}

namespace {

void addDepartments(Database& db, int n) {
    Transaction tx(db);
    for (int i = 0; i < n; ++i)
        db.exec("INSERT INTO department (code, name) VALUES (?, ?)",
                {QString("D%1").arg(i, 4, 10, QChar('0')), QString("dept %1").arg(i)});
    tx.commit();
}

QString codeAt(const QAbstractItemModel& m, int row) {
    return m.data(m.index(row, 0), Qt::DisplayRole).toString();
}

} // namespace

// A list reads the columns it shows, its order keys and recno, and nothing else of a row of many
// columns; it pages on by the key it read, whatever the order.
TEST(ListGrid, ReadsOnlyWhatItShowsAndPagesOnByItsKeys) {
    test::TempShop shop;
    {
        Transaction tx(shop.db());
        for (int i = 0; i < 100; ++i)
            shop.db().exec("INSERT INTO goods (code, name, price) VALUES (?, ?, 38000000)",
                           {QString("%1").arg(100000 + i), QString("goods %1").arg(99 - i, 2, 10, QChar('0'))});
        tx.commit();
    }
    Table t(shop.db(), "goods");
    t.setOrder({"name"});
    ui::PagedModel m(t, {{"貨品編號", "code"}, {"售價", "price", ui::Kind::Number}}, nullptr);
    ASSERT_EQ(m.rowCount(), ui::PagedModel::PageRows);
    const Record* r = m.recordAt(0);
    ASSERT_TRUE(r);
    QStringList held;
    for (const auto& [name, value] : r->values())
        held << name;
    EXPECT_EQ(held, QStringList({"code", "name", "price", "recno"}));
    EXPECT_EQ(m.data(m.index(0, 0), Qt::DisplayRole).toString(), "100099");
    EXPECT_EQ(m.data(m.index(0, 1), Qt::DisplayRole).toString(), "38.00");
    m.fetchMore({});
    ASSERT_EQ(m.rowCount(), 100);
    EXPECT_EQ(m.data(m.index(99, 0), Qt::DisplayRole).toString(), "100000");
    // Another order: its key comes with the rows.
    t.setOrder({"barcode", "code"});
    m.reload();
    ASSERT_GT(m.rowCount(), 0);
    EXPECT_TRUE(m.recordAt(0)->has("barcode"));
    EXPECT_FALSE(m.recordAt(0)->has("name"));
}

// The list holds a window read by key from either end or around the current row, grows a page at either
// edge, and lets the far edge go once it holds its most rows; no count, no read by position.
TEST(ListGrid, HoldsAWindowReadByKeyAndKeepsTheModelContract) {
    test::TempShop shop;
    addDepartments(shop.db(), 3000);
    Table t(shop.db(), "department");
    t.setOrder({"code"});
    using ui::PagedModel;
    PagedModel m(t, {{"部門編號", "code"}, {"部門名稱", "name"}}, nullptr);
    EXPECT_EQ(m.rowCount(), PagedModel::PageRows); // the first page alone, nothing counted
    EXPECT_EQ(codeAt(m, 0), "D0000");
    EXPECT_FALSE(m.canFetchBefore());
    // From here on the tester checks every change (and asks for more rows itself, as a view does).
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const int shown = m.rowCount();
    m.fetchMore({});
    EXPECT_EQ(m.rowCount(), shown + PagedModel::PageRows);
    EXPECT_EQ(m.data(m.index(shown, 1), Qt::DisplayRole).toString(), QString("dept %1").arg(shown));

    m.toEnd();
    EXPECT_EQ(codeAt(m, m.rowCount() - 1), "D2999");
    EXPECT_FALSE(m.canFetchMore({}));
    const QString top = codeAt(m, 0);
    m.fetchBefore();
    EXPECT_EQ(codeAt(m, PagedModel::PageRows), top);
    EXPECT_EQ(codeAt(m, 0), QString("D%1").arg(top.mid(1).toInt() - PagedModel::PageRows, 4, 10, QChar('0')));

    // A record found elsewhere moves the window to it, with its neighbours on both sides.
    t.seek("D0731");
    const int row = m.rowOfCurrent();
    ASSERT_GT(row, 0);
    EXPECT_EQ(codeAt(m, row), "D0731");
    EXPECT_EQ(codeAt(m, row - 1), "D0730");
    EXPECT_EQ(codeAt(m, row + 1), "D0732");

    // Read on to the end from the start: the window keeps its most rows and lets the first ones go.
    m.toStart();
    while (m.canFetchMore({}))
        m.fetchMore({});
    EXPECT_EQ(m.rowCount(), PagedModel::WindowRows);
    EXPECT_EQ(codeAt(m, m.rowCount() - 1), "D2999");
    EXPECT_EQ(codeAt(m, 0), QString("D%1").arg(3000 - PagedModel::WindowRows, 4, 10, QChar('0')));
    ASSERT_TRUE(m.canFetchBefore());
    m.fetchBefore();
    EXPECT_EQ(m.rowCount(), PagedModel::WindowRows);
    EXPECT_EQ(codeAt(m, 0), QString("D%1").arg(3000 - PagedModel::WindowRows - 64, 4, 10, QChar('0')));
    EXPECT_TRUE(m.canFetchMore({}));

    // An empty filter: no rows, nothing to fetch.
    t.setFilter("code > ?", {"E"});
    t.clearPosition();
    m.reload();
    EXPECT_EQ(m.rowCount(), 0);
    EXPECT_FALSE(m.canFetchMore({}));
    EXPECT_FALSE(m.canFetchBefore());
}

// Keys on the shown list: Ctrl+End and Ctrl+Home reach the table's ends, a step past the window's edge
// reads on, and the table follows the highlighted row.
TEST(ListGrid, KeysReachTheEndsAndReadOnAtTheEdges) {
    test::TempShop shop;
    addDepartments(shop.db(), 3000);
    Table t(shop.db(), "department");
    t.setOrder({"code"});
    t.first();
    ui::ListGrid g(t, {{"部門編號", "code"}, {"部門名稱", "name"}}, nullptr);
    g.resize(400, 300);
    g.reload();
    show(g);
    g.setFocus();
    QTest::keyClick(&g, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(t.text("code"), "D2999");
    QTest::keyClick(&g, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(t.text("code"), "D0000");
    for (int i = 0; i < 100; ++i)
        QTest::keyClick(&g, Qt::Key_Down);
    EXPECT_EQ(t.text("code"), "D0100");
    QTest::keyClick(&g, Qt::Key_End, Qt::ControlModifier);
    for (int i = 0; i < 100; ++i)
        QTest::keyClick(&g, Qt::Key_Up);
    EXPECT_EQ(t.text("code"), "D2899");
    const auto* shown = g.pagedModel()->recordAt(g.currentIndex().row());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->text("code"), "D2899");
    EXPECT_TRUE(g.viewport()->rect().intersects(g.visualRect(g.currentIndex()))); // still in view
}

// Pages read one after the other are keyed from the row next to them; a hundred rows share each name,
// so only the record number keeps the order, forward from the start and backward from the end.
TEST(ListGrid, PagesReadFromTheirNeighboursOverEqualKeys) {
    test::TempShop shop;
    {
        Transaction tx(shop.db());
        for (int i = 0; i < 1000; ++i)
            shop.db().exec("INSERT INTO department (code, name) VALUES (?, ?)",
                           {QString("D%1").arg(i, 4, 10, QChar('0')), QString("dept %1").arg(i / 100)});
        tx.commit();
    }
    Table t(shop.db(), "department");
    t.setOrder({"name"});
    auto inOrder = [](ui::PagedModel& m) {
        ASSERT_EQ(m.rowCount(), 1000);
        for (int row = 0; row < 1000; ++row)
            ASSERT_EQ(m.data(m.index(row, 0), Qt::DisplayRole).toString(), QString("D%1").arg(row, 4, 10, QChar('0')))
                << row;
    };
    ui::PagedModel forward(t, {{"部門編號", "code"}, {"部門名稱", "name"}}, nullptr);
    forward.toStart();
    while (forward.canFetchMore({}))
        forward.fetchMore({});
    inOrder(forward);
    ui::PagedModel backward(t, {{"部門編號", "code"}, {"部門名稱", "name"}}, nullptr);
    backward.toEnd();
    while (backward.canFetchBefore())
        backward.fetchBefore();
    inOrder(backward);
}
