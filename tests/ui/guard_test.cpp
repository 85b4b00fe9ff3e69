// The one guard: a store that another station keeps busy, or a damaged file, meets a message in every
// event a screen handles, never an abort, and the screen stays as it was.

#include "support/office.h"
#include "support/store_faults.h"
#include "ui/guard.h"
#include "ui/recordform.h"

#include <QLineEdit>
#include <QTableView>
#include <gtest/gtest.h>

using namespace orl;
using namespace orl::test;
using namespace orl::ui;

namespace {

class Departments : public MasterForm {
public:
    explicit Departments(const FormContext& ctx)
        : MasterForm(ctx, {.name = "DEPTMASTER", .caption = "部門", .table = "department", .order = {"code"}}) {
        list({{"部門編號", "code"}, {"部門名稱", "name"}});
        page("A. 資料", Grid{{text("部門編號", "code").max(10).named("txtcode")}});
    }
};

const QString busyText = QStringLiteral("儲存操作失敗. 請重試.");

struct BusyShop {
    TempShop shop;
    ScreenTable screens;
    BusyShop() {
        for (int i = 0; i < 150; ++i)
            shop.db().exec("INSERT INTO department (code) VALUES (?)",
                           {QStringLiteral("D%1").arg(i, 3, 10, QChar('0'))});
        screens.add("DEPTMASTER", [](const FormContext& c) { return new Departments(c); });
        shop.db().setBusyWait(std::chrono::milliseconds(50));
    }
};

void settle(int ms = 30) {
    for (int i = 0; i < ms / 5; ++i) {
        QTest::qWait(5);
        QApplication::processEvents();
    }
}

} // namespace

TEST(Guard, ABusyStoreInEveryEventOfAScreenShowsTheSaveMessageAndKeepsTheScreen) {
    BusyShop b;
    Boxes boxes;
    Departments f({b.shop.station(), b.screens, 127, nullptr});
    show(f);
    ASSERT_EQ(f.table().text("code"), "D000");
    auto* grid = f.grid();
    ExclusiveHolder other(b.shop.db().path());
    ASSERT_TRUE(other.held());

    // A click on another row of the list: the table and the highlight stay on the first row.
    grid->setCurrentIndex(grid->model()->index(3, 0));
    settle();
    EXPECT_EQ(boxes.texts(), QStringList{busyText});
    EXPECT_EQ(f.table().text("code"), "D000");
    EXPECT_EQ(grid->currentIndex().row(), 0);

    // The move bar and its keys.
    boxes.clear();
    press(&f, Qt::Key_PageDown);
    press(&f, Qt::Key_End);
    EXPECT_EQ(boxes.texts(), QStringList({busyText, busyText}));
    EXPECT_EQ(f.table().text("code"), "D000");

    // The list's page reads, which happen while it paints: one message for the lot.
    boxes.clear();
    grid->pagedModel()->reload(); // as after a save: the rows are read again as the list paints them
    grid->scrollToBottom();
    grid->viewport()->repaint();
    settle(60);
    EXPECT_EQ(boxes.texts(), QStringList{busyText});

    // The screen becoming active again reports once, not again as the message closes.
    boxes.clear();
    QWidget other2;
    show(other2);
    show(f);
    settle(100);
    EXPECT_EQ(boxes.texts(), QStringList{busyText});

    // Opening a screen that reads its first row: a message and no screen.
    boxes.clear();
    EXPECT_TRUE(b.screens.open("DEPTMASTER", {b.shop.station(), b.screens, 127, &f}));
    EXPECT_EQ(boxes.texts(), QStringList{busyText});
    EXPECT_TRUE(f.findChildren<Departments*>().isEmpty());
    EXPECT_TRUE(f.isVisible());
}

TEST(Guard, ADamagedTableNamesTheFileAndAsksForABackup) {
    BusyShop b;
    Boxes boxes;
    Departments f({b.shop.station(), b.screens, 127, nullptr});
    show(f);
    damageTable(b.shop.db().path(), "department");
    press(&f, Qt::Key_End);
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_EQ(boxes.last(), "資料檔已損壞, 請由備份還原: " + b.shop.db().path());
    EXPECT_TRUE(f.isVisible());
}
