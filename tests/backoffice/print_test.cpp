/*
 * Drives the print screens as a user would: a test opens one on an Office, types a file name,
 * clicks a button, then checks the screen's state, the message boxes and the files on disk. The
 * currency screen comes from a shared helper, while others are built through the screen registry
 * or straight from a PrintForm with its own settings. Boxes and MenuAnswers have to exist before
 * the export button is clicked, because the menu is answered and the messages are gathered during
 * that click. The language has to be set before a screen is built, since captions and layout names
 * are checked against it.
 */
#include "forms/master/print_master.h"
#include "report/export.h"
#include "support/office.h"
#include "ui/lookup.h"
#include "ui/recordform.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace orl;
using namespace orl::test;

namespace {

// Opens the currency table's own screen first and hands it to the print screen as its caller,
// where tests that build a screen directly pass nullptr. The result is null when the registry
// makes something other than a MasterPrint. The tests using this helper don't delete what it
// returns; screens made with nullptr are held in a unique_ptr instead.
office::MasterPrint* openCurrencyPrint(Office& o) {
    auto* screen = o.open<ui::RecordForm>("currency");
    ui::AppForm* f = o.screens.create("p_currency", {o.shop.station(), o.screens, 127, screen});
    show(*f);
    return qobject_cast<office::MasterPrint*>(f);
}

} // namespace

TEST(PrintScreen, DefaultsToTheWholeTableAndNamesTheLayoutByLanguage) {
    Office o;
    o.signOn();
    // The rows go in out of code order, so a range taken in insertion order would run from US$ to
    // JPY. In code order it runs from HK$ to US$, which is what the state has to hold.
    o.shop.db().exec(
        "INSERT INTO currency (code, name, rate) VALUES ('US$', '美元', 7800000), ('HK$', '港幣', 1000000), "
        "('JPY', '日圓', 52000)");
    auto* p = openCurrencyPrint(o);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->state().printfrom, "HK$");
    EXPECT_EQ(p->state().printto, "US$");
    EXPECT_EQ(p->layoutRun(), "currency_C");
    EXPECT_EQ(p->previewButton()->text(), "(S) 列印至螢幕");
    EXPECT_EQ(p->closeButton()->text(), "(Q) 退出");
    EXPECT_TRUE(p->closeButton()->toolTip().isEmpty());
    // The language changes before the second screen is built, so the same report name now resolves
    // to currency_E and the captions turn English. The first screen stays open beside it.
    o.shop.station().lang = "E";
    std::unique_ptr<ui::AppForm> e(o.screens.create("p_currency", {o.shop.station(), o.screens, 127, nullptr}));
    EXPECT_EQ(qobject_cast<office::PrintForm*>(e.get())->layoutRun(), "currency_E");
    EXPECT_EQ(qobject_cast<office::PrintForm*>(e.get())->exportButton()->text(), "(E) Export");
}

TEST(PrintScreen, TheExportButtonFollowsTheFileNameBox) {
    Office o;
    o.signOn();
    auto* p = openCurrencyPrint(o);
    EXPECT_FALSE(p->exportButton()->isEnabled());
    typeInto(p, "txtfilename", "/tmp/x");
    EXPECT_TRUE(p->exportButton()->isEnabled());
    p->fileNameBox()->clear();
    EXPECT_FALSE(p->exportButton()->isEnabled());
    // What was typed on one print screen is remembered, but the next one starts empty.
    typeInto(p, "txtfilename", "  /tmp/月報.xlsx ");
    // The name is checked on the station once the focus has left the box. It is kept without its
    // outer spaces, so "  /tmp/月報.xlsx " becomes "/tmp/月報.xlsx".
    p->previewButton()->setFocus();
    EXPECT_EQ(o.shop.station().exportFileName, "/tmp/月報.xlsx");
    std::unique_ptr<ui::AppForm> next(o.screens.create("p_department", {o.shop.station(), o.screens, 127, nullptr}));
    auto* np = qobject_cast<office::PrintForm*>(next.get());
    EXPECT_TRUE(np->fileNameBox()->text().isEmpty());
    EXPECT_FALSE(np->exportButton()->isEnabled());
    // Opening another print screen with an empty box must not wipe the remembered name.
    EXPECT_EQ(o.shop.station().exportFileName, "/tmp/月報.xlsx");
}

TEST(PrintScreen, ExportMenuComesBackAfterEscAndWritesTheChosenType) {
    Office o;
    o.signOn();
    o.shop.db().exec("INSERT INTO currency (code, name, rate, df) VALUES ('HK$', '港幣', 1000000, 1)");
    QTemporaryDir out;
    auto* p = openCurrencyPrint(o);
    typeInto(p, "txtfilename", QDir(out.path()).filePath("貨幣.xlsx"));
    {
        Boxes boxes;
        // Two answers for a single click: Esc closes the menu the first time, and the menu has to
        // come up again for the PDF entry to be chosen. That is why two menus are counted below.
        MenuAnswers menu({"Esc", "Send Report to PDF"});
        p->exportButton()->click();
        EXPECT_EQ(menu.seen.size(), 2);
        EXPECT_EQ(menu.seen.value(0), "Send Report to Excel|Send Report to Word|Send Report to HTML|"
                                      "Send Report to PDF|Canecl Printing");
        EXPECT_EQ(menu.title, "Report Options");
        EXPECT_TRUE(menu.titleDrawn);
        EXPECT_EQ(boxes.texts(), QStringList{"Export Successful!"});
        EXPECT_EQ(boxes.titles(), QStringList{"Message"});
        // Beside it, the file written.
        EXPECT_EQ(boxes.details(), QStringList{QDir(out.path()).filePath("貨幣.pdf")});
    }
    // The chosen type decides the extension, not the typed name: 貨幣.xlsx exported as PDF gives
    // 貨幣.pdf, and no file is left under the typed name.
    EXPECT_TRUE(QFile::exists(QDir(out.path()).filePath("貨幣.pdf")));
    EXPECT_FALSE(QFile::exists(QDir(out.path()).filePath("貨幣.xlsx")));
    {
        Boxes boxes;
        MenuAnswers menu({"Canecl Printing"});
        p->exportButton()->click();
        EXPECT_TRUE(boxes.texts().isEmpty());
    }
    // Cancelling writes nothing, so the PDF of the first run is still the single file in the
    // folder.
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files).size(), 1);
}

// A name typed without a folder goes to the documents folder, and the message says where it went.
TEST(PrintScreen, ANameWithoutAFolderGoesToTheDocumentsFolderAndIsNamed) {
    QTemporaryDir home;
    // qgetenv gives a null array for a variable that isn't set, which differs from an empty one.
    // The restore at the end relies on this to unset XDG_CONFIG_HOME again instead of leaving it
    // empty.
    const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(QDir(home.path()).filePath("config")));
    {
        // The Office lives in an inner block so that it is created after the environment points at
        // the temporary home and is gone before the old values return.
        Office o;
        o.signOn();
        auto* p = openCurrencyPrint(o);
        typeInto(p, "txtfilename", "rates.xlsx");
        Boxes boxes;
        MenuAnswers menu({"Send Report to HTML"});
        p->exportButton()->click();
        // rates.xlsx has no folder and HTML is chosen, so both rules apply at once: the folder
        // becomes Documents under the home and the extension becomes html.
        const QString written = QDir(home.path()).filePath("Documents/rates.html");
        EXPECT_EQ(boxes.texts(), QStringList{"Export Successful!"});
        EXPECT_EQ(boxes.details(), QStringList{written});
        EXPECT_TRUE(QFile::exists(written));
    }
    qputenv("HOME", oldHome);
    oldConfig.isNull() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", oldConfig);
}

// The box names the file and says why in the user's language, the reason included.
TEST(PrintScreen, AFailedExportSaysWhyAndNeverSucceeds) {
    struct Case {
        const char* lang;
        const char* text;
    } cases[] = {
        {"C", "檔案未能輸出：/no/such/folder/rates.docx\n資料夾不存在: /no/such/folder"},
        {"S", "档案未能输出：/no/such/folder/rates.docx\n资料夹不存在: /no/such/folder"},
        {"E", "The file was not exported: /no/such/folder/rates.docx\nThe folder does not exist: /no/such/folder"},
    };
    // Each language gets a fresh Office, with the language set before the screen opens. Comparing
    // the whole list of texts also proves that no success message follows the failure.
    for (const Case& c : cases) {
        Office o;
        o.signOn();
        o.shop.station().lang = c.lang;
        auto* p = openCurrencyPrint(o);
        typeInto(p, "txtfilename", "/no/such/folder/rates.docx");
        Boxes boxes;
        MenuAnswers menu({"Send Report to Word"});
        p->exportButton()->click();
        EXPECT_EQ(boxes.texts(), QStringList{c.text}) << c.lang;
        EXPECT_EQ(boxes.titles(), QStringList{"錯誤訊息"}) << c.lang;
    }
}

TEST(PrintScreen, AMissingLayoutIsNamed) {
    Office o;
    o.signOn();
    // Built directly instead of through the registry, because no registered screen is needed to
    // name a layout that doesn't exist. The form sits on the stack, so it must not outlive the
    // Office declared above it.
    office::PrintForm f({o.shop.station(), o.screens, 127, nullptr},
                        {.name = "P_NONE", .caption = "x", .report = "no such"});
    show(f);
    typeInto(&f, "txtfilename", "/tmp/none");
    Boxes boxes;
    MenuAnswers menu({"Send Report to HTML"});
    f.exportButton()->click();
    ASSERT_EQ(boxes.texts().size(), 1);
    // Only the two ends are compared, since the folder between them depends on where the layouts
    // are installed. The report name "no such" loses its space and gains the language, giving
    // nosuch_C.toml.
    EXPECT_TRUE(boxes.texts()[0].startsWith("File ")) << boxes.texts()[0].toStdString();
    EXPECT_TRUE(boxes.texts()[0].endsWith("nosuch_C.toml does not exist."));
    EXPECT_EQ(boxes.titles()[0], "Error");
}

TEST(PrintScreen, RemarkRangeShowsFirstAndLastAndSetsTheState) {
    Office o;
    o.signOn();
    // Inserted as DLV, COD, CHK but offered in code order, so the range has to open as CHK to DLV.
    o.shop.db().exec(
        "INSERT INTO remarks (code, remark) VALUES ('DLV', '早上十時前送貨'), ('COD', '貨到付款'), ('CHK', '點算')");
    std::unique_ptr<ui::AppForm> f(o.screens.create("p_remark", {o.shop.station(), o.screens, 127, nullptr}));
    show(*f);
    auto* p = qobject_cast<office::MasterPrint*>(f.get());
    EXPECT_EQ(p->fromBox()->value(), "CHK");
    EXPECT_EQ(p->toBox()->value(), "DLV");
    p->fromBox()->putValue("COD");
    EXPECT_EQ(p->state().printfrom, "COD");
    f.reset();
    // With an empty table both are blank.
    o.shop.db().exec("DELETE FROM department");
    std::unique_ptr<ui::AppForm> empty(o.screens.create("p_department", {o.shop.station(), o.screens, 127, nullptr}));
    auto* d = qobject_cast<office::PrintForm*>(empty.get());
    EXPECT_EQ(d->state().printfrom, "");
    EXPECT_EQ(d->state().printto, "");
}

TEST(LabelScreen, RunsItsLayoutByItsOwnNameAndTranslatesNothing) {
    Office o;
    o.signOn();
    o.shop.station().lang = "E";
    // This row would turn the preview caption into "Show" if the label screen looked up
    // translations. The layout name likewise stays lb_cust, without the _E that the station's
    // language adds on other print screens.
    o.shop.db().exec("INSERT INTO lang_file (code, english) VALUES ('P_LB.Appcommandbutton1.Caption', 'Show')");
    office::PrintForm f({o.shop.station(), o.screens, 127, nullptr},
                        {.name = "P_LB", .caption = "列印標籤", .report = "lb_cust", .label = true});
    show(f);
    EXPECT_EQ(f.layoutRun(), "lb_cust");
    EXPECT_EQ(f.previewButton()->text(), "(S) Screen");
}

TEST(PrintScreen, F7OnACodeTableOpensItsLauncherAndTheListComesBackInCodeOrder) {
    Office o;
    o.signOn();
    o.shop.db().exec(
        "INSERT INTO currency (code, name, rate) VALUES ('US$', '美元', 7800000), ('HK$', '港幣', 1000000), "
        "('JPY', '日圓', 52000)");
    auto* screen = o.open<ui::RecordForm>("currency");
    // A different order and a row other than the first give the launcher something to disturb. The
    // row is remembered by its record number, because its place in the list changes with the
    // order.
    screen->table().setOrder({"name"}); // listed by name
    screen->table().last();
    const qint64 was = screen->table().recno();
    QString opened, from, to;
    // Scheduled before the key press, because F7 opens a modal screen and press doesn't return
    // until that is closed. The timer fires inside the modal loop, copies what it needs and closes
    // the screen. If some other window is up, the three strings stay empty and the checks below
    // fail.
    QTimer::singleShot(50, [&] {
        if (auto* p = qobject_cast<office::PrintForm*>(QApplication::activeModalWidget())) {
            opened = p->objectName();
            from = p->state().printfrom;
            to = p->state().printto;
            p->closeButton()->click();
        }
    });
    press(screen, Qt::Key_F7);
    EXPECT_EQ(opened, "P_CURRENCY");
    EXPECT_EQ(from, "HK$");
    EXPECT_EQ(to, "US$");
    EXPECT_EQ(screen->table().order(), QStringList{"code"});
    EXPECT_EQ(screen->table().recno(), was); // back on the row it was on
}
