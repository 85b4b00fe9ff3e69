#include "forms/master/pickers.h"
#include "forms/master/select_foods.h"
#include "support/office.h"
#include "ui/fieldkinds.h"
#include "ui/lookup.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace orl;
using namespace orl::test;
using namespace orl::ui;
using orl::office::SelectFoodsForm;

namespace {

struct Pickers : Office {
    Pickers() {
        signOn();
        shop.db().exec("INSERT INTO vendor (code, name) VALUES ('V300', 'Smith Trading'), ('V100', 'Acme'), "
                       "('V200', 'Zeta'), ('AB12', 'Quote''s Goods'), ('A', 'B12 Corner')");
    }
    PickerForm* vendors() { return open<PickerForm>("select_vendor"); }
};

void clickRow(ListGrid* g, int row) {
    const QRect r = g->visualRect(g->model()->index(row, 0));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
}

QStringList listed(ListGrid* g) {
    QStringList out;
    for (int r = 0; r < g->model()->rowCount(); ++r)
        out << g->model()->index(r, 0).data().toString();
    return out;
}

} // namespace

TEST(MasterPicker, EveryWayOutHandsBackWhatItsTableSays) {
    Pickers p;
    // F12 after clicking a row gives that row; the list starts in code order on the first row.
    PickerForm* f = p.vendors();
    EXPECT_EQ(f->chosen(), "A"); // the list took the focus on its first row
    clickRow(f->grid(), 2);
    EXPECT_EQ(f->chosen(), "V100");
    QTest::keyClick(f->grid(), Qt::Key_F12);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(f->chosen(), "V100");
    delete f;
    // Q after moving through rows: nothing.
    f = p.vendors();
    QTest::keyClick(f->grid(), Qt::Key_Down);
    QTest::keyClick(f->grid(), Qt::Key_Down);
    EXPECT_EQ(f->chosen(), "V100");
    f->quitButton()->click();
    EXPECT_EQ(f->chosen(), "");
    delete f;
    // Enter in the list chooses the current row.
    f = p.vendors();
    QTest::keyClick(f->grid(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(f->grid(), Qt::Key_Return);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(f->chosen(), "V300");
    delete f;
}

TEST(MasterPicker, FindBoxHeaderOrderAndTheKeysThatTypeIntoIt) {
    Pickers p;
    PickerForm* f = p.vendors();
    f->grid()->horizontalHeader()->sectionClicked(1); // name order
    EXPECT_EQ(f->indexLabel()->text(), "供應商中文名稱");
    EXPECT_EQ(f->chosen(), "V100"); // Acme, the first name
    for (auto [typed, key] : std::vector<std::pair<QString, QString>>{{"SMI", "V300"}, {"Zz", "V200"}, {" B", "A"}}) {
        f->findEdit()->setText(typed);
        EXPECT_EQ(f->chosen(), key) << typed.toStdString();
    }
    f->findEdit()->setText("x");
    // u is past the keys that type into the find box; t is the last of them.
    QTest::keyClick(f->grid(), 'u');
    EXPECT_EQ(f->findEdit()->text(), "x");
    QTest::keyClick(f->grid(), 't');
    EXPECT_EQ(f->findEdit()->text(), "t");
    delete f;
}

TEST(MasterPicker, FilterWordsAreLiteralAndCaseCountingOverTheKeyAtItsFullWidth) {
    Pickers p;
    PickerForm* f = p.vendors();
    struct Case {
        QString words;
        QStringList keys;
    } cases[] = {
        {"B12", {"A", "AB12"}},   // in a name or in a key
        {"AB12", {"AB12"}},       // the key "A" is padded to 20 before "B12 Corner"
        {"AB 12", {"AB12"}},      // both words
        {"'", {"AB12"}},          // a quote is a character like any other
        {"acme", {}},             // letter case counts
        {"%", {}},                // no wildcards
        {"V  Trading", {"V300"}}, // runs of spaces are one separator
        {"Corner A", {"A"}},      // the words in any order
    };
    for (const Case& c : cases) {
        f->filterEdit()->setFocus();
        f->filterEdit()->setText(c.words);
        f->grid()->setFocus(); // the filter applies when its box is left
        EXPECT_EQ(listed(f->grid()), c.keys) << c.words.toStdString();
    }
    // An empty filter lifts the restriction and leaves the list on its row.
    f->filterEdit()->setFocus();
    f->filterEdit()->setText("Trading");
    f->grid()->setFocus();
    f->filterEdit()->setFocus();
    f->filterEdit()->clear();
    f->grid()->setFocus();
    EXPECT_EQ(listed(f->grid()).size(), 5);
    EXPECT_EQ(f->chosen(), "V300");
    delete f;
}

TEST(MasterPicker, InvoiceDatesAndAmountsDoNotOrderAndGoodsLabelsHaveTheirBlank) {
    Pickers p;
    p.shop.db().exec(
        "INSERT INTO ar_invoice (refno, cust_name, inv_date, type) VALUES ('B2', 'Ann', '2026-01-02', 'I'), "
        "('A1', 'Bob', '2026-01-01', 'O')");
    auto* f = p.open<PickerForm>("select_invoice");
    EXPECT_EQ(listed(f->grid()), (QStringList{"A1", "B2"})); // every type
    f->grid()->horizontalHeader()->sectionClicked(2);
    EXPECT_EQ(f->indexLabel()->text(), "發票編號");
    f->grid()->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(listed(f->grid()), (QStringList{"B2", "A1"}));
    delete f;
    auto* g = p.open<PickerForm>("select_goods");
    EXPECT_EQ(g->windowTitle(), "Select Products");
    QStringList labels;
    for (auto* l : g->findChildren<QLabel*>())
        labels << l->text();
    EXPECT_TRUE(labels.contains("檢索 :") && labels.contains("過濾 :") && labels.contains("索引 :"));
    delete g;
}

TEST(MasterPicker, F8InALookupOpensItAndTakesTheChosenCode) {
    Pickers p;
    auto* form = p.open<AppForm>("select_customer"); // any screen of the program can own a lookup
    auto source = [&p] {
        std::vector<LookupItem> items;
        for (const Record& r : p.shop.db().query("SELECT code, name FROM vendor ORDER BY code"))
            items.push_back({r.text("code"), r.text("name")});
        return items;
    };
    auto& combo = *new LookupCombo(form, "select_vendor", source, true, form);
    QString taken;
    QObject::connect(&combo, &LookupCombo::valueChanged, [&](const QString& c) { taken = c; });
    QTimer::singleShot(0, [] {
        auto* picker = qobject_cast<PickerForm*>(QApplication::activeModalWidget());
        ASSERT_NE(picker, nullptr);
        picker->findEdit()->setText("V2");
        picker->okButton()->click();
    });
    combo.setFocus();
    QTest::keyClick(&combo, Qt::Key_F8);
    EXPECT_EQ(taken, "V200");
    EXPECT_EQ(combo.value(), "V200");
    delete form;
}

TEST(SelectFoods, GroupsItemsSearchAndTheThreeResults) {
    Pickers p;
    p.shop.db().exec("INSERT INTO foodmenu (unicode, name, orderno) VALUES ('G2', 'Drinks', 2), ('G1', 'Noodles', 1), "
                     "('G3', 'Empty', 3), ('G4', 'Drinks', 4)");
    p.shop.db().exec("INSERT INTO fsubmnu (unicode, code, name) VALUES ('G1', '000001', 'Beef Noodle'), "
                     "('G2', '000002', 'Milk Tea'), ('G1', '000003', 'Fish Ball'), ('G2', '000004', 'Lemon Tea')");
    auto* f = p.open<SelectFoodsForm>("select_foods");
    EXPECT_EQ(listed(f->groupList()), (QStringList{"Noodles", "Drinks", "Empty", "Drinks"}));
    EXPECT_EQ(listed(f->itemList()), (QStringList{"000001", "000003"}));
    // The limit ignores letter case and holds for every group until it is lifted.
    f->searchBox()->setText(" BALL ");
    f->findButton()->click();
    EXPECT_EQ(listed(f->itemList()), (QStringList{"000003"}));
    clickRow(f->groupList(), 1);
    EXPECT_EQ(listed(f->itemList()), QStringList{});
    f->resetButton()->click();
    EXPECT_EQ(listed(f->itemList()), (QStringList{"000002", "000004"}));
    clickRow(f->itemList(), 1);
    f->okButton()->click();
    EXPECT_EQ(f->result().toStringList(), (QStringList{"Drinks", "000004", "Lemon Tea"}));
    delete f;
    // A group without items gives its name with an empty item; Q gives nothing.
    f = p.open<SelectFoodsForm>("select_foods");
    clickRow(f->groupList(), 2);
    f->okButton()->click();
    EXPECT_EQ(f->result().toStringList(), (QStringList{"Empty", "", ""}));
    delete f;
    f = p.open<SelectFoodsForm>("select_foods");
    f->quitButton()->click();
    EXPECT_EQ(office::foodChoice(f->result()).group, "");
    delete f;
    // Opened with a group name, it starts on the first group of that name in menu order.
    std::unique_ptr<ui::AppForm> drinks(
        p.screens.create("select_foods", {p.shop.station(), p.screens, 127, nullptr, QString("Drinks")}));
    auto* g = qobject_cast<SelectFoodsForm*>(drinks.get());
    show(*g);
    EXPECT_EQ(listed(g->itemList()), (QStringList{"000002", "000004"}));
}
