#include "support/office.h"
#include "ui/lines.h"
#include "ui/lookup.h"
#include "ui/messages.h"
#include "ui/recordform.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace orl;
using namespace orl::test;
using namespace orl::ui;

TEST(Rights, ACharacterNarrowsTheDeclaredSwitchesBitByBit) {
    const Offers all{true, true, true, true, true, true};
    struct Case {
        std::optional<int> rights;
        Offers expected;
    } cases[] = {
        {1, {}},
        {32, {false, false, false, false, true, false}},
        {127, all},
        {2 | 16, {true, false, false, true, false, false}},
        {4, {false, true, false, false, false, false}}, // edit and delete told apart
        {8 | 1, {false, false, true, false, false, false}},
        {64 | 4, {false, true, false, false, false, true}},
        {std::nullopt, all}, // before sign-on the screen keeps what it declares
    };
    for (const Case& c : cases) {
        Offers o = narrow(all, c.rights);
        EXPECT_EQ(std::tie(o.add, o.edit, o.del, o.print, o.visible, o.approve),
                  std::tie(c.expected.add, c.expected.edit, c.expected.del, c.expected.print, c.expected.visible,
                           c.expected.approve))
            << c.rights.value_or(-1);
    }
    // A switch the screen does not declare is never offered.
    EXPECT_FALSE(narrow({true, true, false, true}, 127).del);
}

namespace {

// A master screen over the departments, as a screen of the template would declare it.
class DeptMaster : public MasterForm {
public:
    explicit DeptMaster(const FormContext& ctx)
        : MasterForm(ctx, {.name = "DEPTMASTER",
                           .caption = "部門",
                           .table = "department",
                           .order = {"code"},
                           .cursor = "txtcode",
                           .save = SaveStyle::Generic}) {
        list({{"部門編號", "code"}, {"部門名稱", "name"}});
        sortOn({{0, "code"}, {1, "name"}});
        page("A. 資料",
             Grid{{text("部門編號", "code").max(10).named("txtcode"), text("部門名稱", "name").named("txtname")}});
        page("B. 其他", Grid{{memo("備註", "name").named("txtmemo")}});
    }
};

} // namespace

TEST(MasterTemplate, FindBoxMovesAndMessages) {
    TempShop shop;
    shop.db().exec("INSERT INTO department (code, name) VALUES ('C300', 'c'), ('A100', 'a'), ('B200', 'b')");
    ScreenTable screens;
    Boxes boxes;
    DeptMaster f({shop.station(), screens, 127, nullptr});
    show(f);
    QLineEdit* find = f.findBox()->edit();
    for (auto [typed, code] :
         std::vector<std::pair<QString, QString>>{{"B", "B200"}, {"B9", "C300"}, {"D", "C300"}, {"", "A100"}}) {
        find->setFocus();
        find->selectAll();
        QTest::keyClick(find, Qt::Key_Delete);
        QTest::keyClicks(find, typed);
        if (typed.isEmpty())
            emit find->textEdited("");
        EXPECT_EQ(f.table().text("code"), code) << typed.toStdString();
    }
    // Previous on the first row: no message the first time, "already top" the second.
    f.moveFirst();
    f.movePrevious();
    EXPECT_TRUE(boxes.texts().isEmpty());
    f.movePrevious();
    EXPECT_EQ(boxes.last(), "已是第一筆記錄");
    f.moveLast();
    f.moveNext();
    EXPECT_EQ(boxes.last(), "已是最後一筆記錄");
    EXPECT_EQ(f.table().text("code"), "C300");
    // Before sign-on the language is English: English captions beside the find box.
    EXPECT_EQ(f.findChild<QLabel*>("Applabel1")->text(), "Find:");
}

TEST(MasterTemplate, GenericSaveKeepsAddingAndF12CancelsFirst) {
    TempShop shop;
    ScreenTable screens;
    Boxes boxes;
    DeptMaster f({shop.station(), screens, 127, nullptr});
    show(f);
    press(&f, Qt::Key_F2);
    typeInto(&f, "txtcode", "KIT");
    press(&f, Qt::Key_F6);
    EXPECT_EQ(f.opcode(), Adding); // continuous entry
    EXPECT_EQ(shop.db().scalar("SELECT count(*) FROM department").toLongLong(), 1);
    EXPECT_FALSE(f.findBox()->edit()->isEnabled());
    // F12 while adding asks first; No keeps the screen open and adding.
    boxes.then(QMessageBox::No);
    press(&f, Qt::Key_F12);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.opcode(), Adding);
    boxes.then(QMessageBox::Yes);
    press(&f, Qt::Key_F12);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(shop.db().scalar("SELECT count(*) FROM department").toLongLong(), 1);
}

TEST(MasterTemplate, ARowLockedElsewhereIsReportedInUse) {
    TempShop shop;
    shop.db().exec("INSERT INTO department (code) VALUES ('KIT')");
    shop.station().lockWait = std::chrono::milliseconds(50);
    RecordLocks other(shop.station().folder.dataDir, "department");
    ASSERT_TRUE(
        other.lock(shop.db().scalar("SELECT recno FROM department").toLongLong(), std::chrono::milliseconds(0)));
    ScreenTable screens;
    Boxes boxes;
    DeptMaster f({shop.station(), screens, 127, nullptr});
    show(f);
    press(&f, Qt::Key_F3);
    EXPECT_EQ(boxes.last(), "記錄正由其他使用者使用中, 請稍後再試");
    EXPECT_EQ(f.opcode(), Browsing);
}

TEST(Captions, EnglishUsersGetTheCaptionKeysOfTheirScreen) {
    TempShop shop;
    shop.db().exec("INSERT INTO lang_file (code, chinese_t, chinese_s, english) VALUES "
                   "('DEPTMASTER.Caption', '部門', '部门', 'Departments'), "
                   "('DEPTMASTER.lbl_txtcode.Caption', '部門編號', '部门编号', 'Code'), "
                   "('DEPTMASTER.Apppageframe1.Page2.Caption', 'B', 'B', 'B. More'), "
                   "('DEPTMASTER.nosuchmember.Caption', 'x', 'x', 'ignored')");
    ScreenTable screens;
    for (auto [lang, title, code] : std::vector<std::tuple<QString, QString, QString>>{
             {"E", "Departments", "Code"}, {"S", "部门", "部门编号"}, {"C", "部門", "部門編號"}}) {
        shop.station().lang = lang;
        DeptMaster f({shop.station(), screens, 127, nullptr});
        show(f);
        EXPECT_EQ(f.windowTitle(), title);
        EXPECT_EQ(f.findChild<QLabel*>("lbl_txtcode")->text(), code);
        if (lang == "E") {
            EXPECT_EQ(f.pages()->tabText(1), "B. More");
            EXPECT_EQ(f.findChild<QLabel*>("Applabel1")->text(), "Find:");
        }
    }
}

TEST(LookupCombo, CompletesAPrefixAndRefusesWhatNoItemBegins) {
    TempShop shop;
    ScreenTable screens;
    AppForm form({shop.station(), screens, 127, nullptr}, {"HOST", "host", true});
    form.setOpcode(Adding);
    LookupCombo combo(
        &form, {},
        [] {
            return std::vector<LookupItem>{{"A100", "one"}, {"A200", "two"}};
        },
        false, &form);
    auto type = [&](const QString& t) {
        combo.setEditText(t);
        return combo.check();
    };
    EXPECT_FALSE(type("A")); // completed to the first item, the list open
    EXPECT_EQ(combo.value(), "A100");
    EXPECT_TRUE(combo.check()); // leaving again accepts it
    combo.hidePopup();
    EXPECT_TRUE(type("A200"));
    EXPECT_FALSE(type("B"));
    EXPECT_EQ(combo.value(), "B"); // refused with no change
    EXPECT_FALSE(type("a100"));    // letter case counts

    LookupCombo optional(
        &form, {},
        [] {
            return std::vector<LookupItem>{{"X1", ""}};
        },
        true, &form);
    optional.setEditText("");
    EXPECT_TRUE(optional.check());

    // A text left as it was when the field got the focus is accepted while some item begins with it.
    combo.setEditText("A");
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(&combo, &in);
    EXPECT_TRUE(combo.check());
    EXPECT_EQ(combo.value(), "A");

    // Without an item, an empty field is refused even after its picker left it empty.
    LookupCombo none(
        &form, "NOPICKER", [] { return std::vector<LookupItem>{}; }, false, &form);
    none.setEditText("");
    EXPECT_FALSE(none.check());

    // Another whole name of an item (a goods barcode) stands for its code, before the codes beginning with it.
    LookupSource goods = [] { return std::vector<LookupItem>{{"000306", "Cola"}, {"4890", "Rice"}}; };
    goods.alias = [](const QString& typed) { return typed == "4890008110155" ? QString("000306") : QString(); };
    LookupCombo scanned(&form, {}, goods, true, &form);
    QString changed;
    QObject::connect(&scanned, &LookupCombo::valueChanged, [&](const QString& code) { changed = code; });
    scanned.setEditText("4890008110155");
    EXPECT_TRUE(scanned.check());
    EXPECT_EQ(scanned.value(), "000306");
    EXPECT_EQ(changed, "000306");
    scanned.setEditText("489");
    EXPECT_FALSE(scanned.check()); // no item has that name: completed to the code beginning with it
    EXPECT_EQ(scanned.value(), "4890");
}

TEST(LookupCombo, OverAGrowingTableItReadsAPageByKeyAndChecksByKey) {
    TempShop shop;
    ScreenTable screens;
    AppForm form({shop.station(), screens, 127, nullptr}, {"HOST", "host", true});
    form.setOpcode(Adding);
    // 20,000 codes M00000..M19999, served the way an index serves them; every read is recorded.
    std::vector<std::pair<QString, int>> reads;
    auto byKey = [&reads](const QString& from, int limit) {
        reads.emplace_back(from, limit);
        std::vector<LookupItem> out;
        int n = from.startsWith('M') ? from.mid(1).leftJustified(5, '0').toInt() : 0;
        if (from > "M19999")
            return out;
        for (; n < 20000 && int(out.size()) < limit; ++n)
            out.push_back({QString("M%1").arg(n, 5, 10, QChar('0')), QString("member %1").arg(n)});
        return out;
    };
    LookupCombo combo(&form, {}, byKey, false, &form);
    EXPECT_EQ(combo.count(), LookupCombo::pageSize);
    combo.setEditText("M1234");
    EXPECT_FALSE(combo.check()); // completed to the first code beginning with it, far beyond the first page
    EXPECT_EQ(combo.value(), "M12340");
    combo.hidePopup();
    EXPECT_TRUE(combo.check());
    combo.setEditText("M2");
    EXPECT_FALSE(combo.check()); // M2... does not exist: refused as it stands
    EXPECT_EQ(combo.value(), "M2");
    // The list opens on the typed text; an item taken from it puts its code in the box, not its name.
    combo.setEditText("M19990");
    combo.showPopup();
    ASSERT_EQ(combo.count(), 10);
    EXPECT_EQ(combo.itemData(0).toString(), "M19990");
    combo.hidePopup();
    combo.setCurrentIndex(3);
    emit combo.activated(3);
    EXPECT_EQ(combo.value(), "M19993");
    EXPECT_TRUE(combo.check());
    for (const auto& [from, limit] : reads)
        EXPECT_LE(limit, LookupCombo::pageSize) << from.toStdString();
}

namespace {

class DeptDocument : public DocumentForm {
public:
    explicit DeptDocument(const FormContext& ctx)
        : DocumentForm(ctx,
                       {.name = "DEPTDOC",
                        .caption = "部門",
                        .table = "department",
                        .order = {"code"},
                        .cursor = "txtcode",
                        .save = SaveStyle::Generic},
                       "A 列表", "B 詳細資料") {
        list({{"部門編號", "code"}, {"部門名稱", "name"}});
        detail(Grid{{text("部門編號", "code").max(10).named("txtcode")}});
    }
};

} // namespace

TEST(DocumentTemplate, TheBarsActOnlyWhileTheDocumentPageShows) {
    TempShop shop;
    shop.db().exec("INSERT INTO department (code) VALUES ('A'), ('B')");
    ScreenTable screens;
    Boxes boxes;
    DeptDocument f({shop.station(), screens, 127, nullptr});
    show(f);
    ASSERT_EQ(f.pages()->currentIndex(), 0);
    press(&f, Qt::Key_F2);
    EXPECT_EQ(f.opcode(), Browsing);
    press(&f, Qt::Key_End);
    EXPECT_EQ(f.table().text("code"), "A");
    f.pages()->setCurrentIndex(1);
    press(&f, Qt::Key_End);
    EXPECT_EQ(f.table().text("code"), "B");
    press(&f, Qt::Key_F2);
    EXPECT_EQ(f.opcode(), Adding);
    // F12 closes from either page, cancelling first.
    boxes.then(QMessageBox::Yes);
    press(&f, Qt::Key_F12);
    EXPECT_FALSE(f.isVisible());
}

TEST(LookupCombo, TheFindButtonWorksOnlyWhileEditing) {
    TempShop shop;
    ScreenTable screens;
    AppForm form({shop.station(), screens, 127, nullptr}, {"HOST", "host", true});
    LookupCombo combo(
        &form, {},
        [] {
            return std::vector<LookupItem>{{"A100", "one"}};
        },
        true, &form);
    FindButton find(&form, &combo, &form);
    form.refreshForm();
    EXPECT_FALSE(find.isEnabled());
    form.setOpcode(Editing);
    form.refreshForm();
    EXPECT_TRUE(find.isEnabled());
    EXPECT_FALSE(find.focusPolicy() & Qt::TabFocus);
}

TEST(Messages, AMissingKeyShowsItselfAndEnterAnswersNo) {
    TempShop shop;
    Station& st = shop.station();
    {
        Boxes boxes;
        ui::errMsg(nullptr, st, "errmsg.post_error", "1100-01");
        ui::errMsg(nullptr, st, "errmsg.no_such_key", "1100-01");
        ui::msg(nullptr, st, "msg.already_last");
        ASSERT_EQ(boxes.texts().size(), 3);
        EXPECT_EQ(boxes.texts()[0], "過帳錯誤: 1100-01");
        EXPECT_EQ(boxes.texts()[1], "errmsg.no_such_key");
        EXPECT_EQ(boxes.titles()[0], "錯誤訊息");
        EXPECT_EQ(boxes.titles()[2], "訊息視窗");
    }
    // Enter at once answers the question with its default button, No.
    QTimer::singleShot(50, [] {
        if (QWidget* box = QApplication::activeModalWidget())
            QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_FALSE(ui::yn(nullptr, st, "yn.confirm_delete"));
}

// A box stands centred over the window that opened it; over a window that Qt places at the screen's corner,
// which under a window manager means Qt has lost track of it, the box stands centred on the screen instead.
TEST(Messages, ABoxStandsCentredOverItsWindow) {
    TempShop shop;
    Station& st = shop.station();
    QWidget window;
    const QRect screen = window.screen()->availableGeometry();
    for (const QPoint at : {QPoint(120, 80), QPoint(0, 0)}) {
        window.setGeometry(QRect(at, QSize(560, 420)));
        window.show();
        QPoint centre;
        QTimer::singleShot(50, [&] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                centre = box->frameGeometry().center();
                QTest::keyClick(box, Qt::Key_Return);
            }
        });
        ui::msg(&window, st, "msg.already_last");
        const QPoint expected = at.isNull() ? screen.center() : window.frameGeometry().center();
        EXPECT_LE((centre - expected).manhattanLength(), 4) << at.x() << "," << at.y();
    }
}

// A screen's own minimum size gives way to what its layout needs, also when that grows once the screen is shown
// (a longer caption, a style applied, a list of the shop's own entries): nothing is cut off.
TEST(AppFormLayout, AScreenGrowsToWhatItsLayoutNeeds) {
    TempShop shop;
    ScreenTable screens;
    struct Host : AppForm {
        using AppForm::AppForm;
        using AppForm::bodyLayout;
    };
    Host form({shop.station(), screens, 127, nullptr}, {"HOST", "host", true});
    auto* label = new QLabel(QStringLiteral("short"), &form);
    form.bodyLayout()->addWidget(label);
    form.setMinimumSize(300, 200);
    show(form);
    EXPECT_EQ(form.width(), 300);
    label->setText(QString(60, QLatin1Char('W')));
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    EXPECT_GE(label->width(), label->sizeHint().width());
    EXPECT_GT(form.width(), 300);
}

// A lines cell that may not stay blank keeps its editor with the list dropped down until something is
// chosen, also when it was blank as it opened; a cell that may stays blank and moves on.
TEST(LookupCombo, ABlankLinesCellIsLeftOnlyWhereItMayStayBlank) {
    TempShop shop;
    ScreenTable screens;
    AppForm form({shop.station(), screens, 127, nullptr}, {"HOST", "host", true});
    form.setOpcode(Adding);
    auto items = [] { return std::vector<LookupItem>{{"V100", "one"}, {"V200", "two"}}; };
    LinesSetup setup{.table = "goods_vendor",
                     .link = "code",
                     .columns = {{.caption = "供應商編號", .column = "vend_code", .source = items, .allowEmpty = false},
                                 {.caption = "供應商名稱", .column = "vend_name", .source = items}}};
    LinesModel m(shop.db(), setup);
    m.follow("000001");
    m.setEditable(true);
    m.append();
    auto* grid = new LinesGrid(&form, &m, &form);
    show(form);
    auto editor = [&](const QString& column) {
        grid->editCell(0, column);
        return qobject_cast<LookupCombo*>(QApplication::focusWidget());
    };
    LookupCombo* cell = editor("vend_code");
    ASSERT_NE(cell, nullptr);
    for (int key : {Qt::Key_Tab, Qt::Key_Return, Qt::Key_Backtab}) {
        cell->setEditText("  ");
        QTest::keyClick(cell, Qt::Key(key));
        EXPECT_TRUE(cell->view()->isVisible()) << key;     // the list dropped down
        EXPECT_EQ(m.line(0).text("vend_code"), "") << key; // nothing stored
        cell->hidePopup();
        EXPECT_EQ(QApplication::focusWidget(), cell) << key; // the cell kept its editor and the focus
    }
    cell->setEditText("V200");
    QTest::keyClick(cell, Qt::Key_Tab);
    EXPECT_EQ(m.line(0).text("vend_code"), "V200");
    EXPECT_EQ(grid->currentIndex().column(), 1);

    cell = editor("vend_name");
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->allowsEmpty());
    cell->setEditText("");
    QTest::keyClick(cell, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), cell);
    EXPECT_EQ(m.line(0).text("vend_name"), "");
}
