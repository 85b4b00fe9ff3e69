/*
 * Drives the label screens through their own widgets and checks what they leave behind in message
 * boxes, list models, SQL tables and printed pages. The layout test runs without a shop; the goods
 * tests share a fixture that signs on before it adds its rows, and the quantity and member tests
 * build their own office. Previews and the print screen opened from the quantity form are modal,
 * so a timer that will close them must be running before the button is clicked. Amounts go into
 * the database in millionths.
 */
#include "cups_server.h"
#include "forms/master/labels.h"
#include "report/label.h"
#include "report/output.h"
#include "report_fixture.h"
#include "support/office.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace orl;
using namespace orl::test;

namespace {

// A failed ASSERT leaves this helper, not the test that called it, so the caller carries on with
// its next step. The click runs the button's slots at once and returns when they do: if a slot
// opens a modal dialog, that is after the dialog has closed. The events still queued are then
// handled, so the caller sees a settled form.
void click(QWidget* form, const char* name) {
    auto* b = form->findChild<QPushButton*>(QString::fromLatin1(name));
    ASSERT_TRUE(b) << name;
    ASSERT_TRUE(b->isEnabled()) << name;
    b->click();
    QApplication::processEvents();
}

// Joins one column from top to bottom with bars, which lets a single comparison check the values,
// their order and the row count. Column 3 holds a tick and no useful text, so its check state is
// read and written as Y or N: three ticked rows give "Y|Y|Y".
QString column(QAbstractItemModel* m, int col) {
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r)
        out << (col == 3 ? (m->index(r, col).data(Qt::CheckStateRole).toInt() == Qt::Checked ? "Y" : "N")
                         : m->index(r, col).data().toString());
    return out.join('|');
}

// Closes each label preview as it opens and notes which goods it showed.
struct PreviewWatcher {
    QStringList shown;
    QTimer timer;
    // The dialog's nested event loop goes on serving timers while the click that opened it is
    // still waiting, and that is how this poll gets to run.
    PreviewWatcher() {
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (auto* p = qobject_cast<office::LabelPreview*>(QApplication::activeModalWidget())) {
                // The same preview can still be the active window at the next tick, five
                // milliseconds on. The mark on the dialog keeps one label from being noted twice.
                if (p->property("seen").toBool())
                    return;
                p->setProperty("seen", true);
                shown << p->sheet().rows().front().text("code");
                // Closing waits for the next turn of the event loop, after this handler has
                // returned. With the dialog as its context, the call is dropped if the dialog is
                // gone by then.
                QTimer::singleShot(0, p, &QDialog::accept);
            }
        });
        timer.start();
    }
};

struct GoodsLabels : ::testing::Test {
    Office o;
    Boxes boxes;
    void SetUp() override {
        o.signOn();
        // The codes go in out of order, so a sorted list must come from the form. Among the
        // barcodes are a valid EAN-13, a plain text and a blank; the last row has no code and must
        // not be listed.
        o.shop.db().exec(
            "INSERT INTO goods (code, name, barcode, unit, unit_qty, price) VALUES "
            "('000003', '凍檸茶', '', '杯', 1000000, 18000000), ('000001', '叉燒飯', '4006381333931', 'kg', 1000000, "
            "12500000), ('000002', '白飯', 'RICE-2', '碗', 500000, 5000000), ('', '無編號', '', '', 0, 0)");
    }
};

} // namespace

TEST(LabelLayouts, BarcodeKindAndFilledTexts) {
    // The first twelve digits, weighted 1 and 3 in turn, add up to 20 + 69 = 89, so the check
    // digit that reaches 90 is 1.
    EXPECT_TRUE(report::isEan13("4006381333931"));
    EXPECT_FALSE(report::isEan13("4006381333932")); // wrong check digit
    EXPECT_FALSE(report::isEan13("400638133393"));
    // Thirteen characters with the right digit values, but one 3 is full-width: a test that takes
    // any Unicode digit would let it pass.
    EXPECT_FALSE(report::isEan13("40063813339３1"));
    Record r;
    r.set("code", "000002");
    r.set("barcode", "  ");
    r.set("price", qlonglong(12500000));
    r.set("unit", " kg ");
    // The barcode is nothing but blanks, so the text falls back to the code. The price, 12500000
    // millionths, is shown with two decimals as 12.50, and the unit loses its outer blanks.
    EXPECT_EQ(report::LabelSheet::fill("{barcode|code} ${price:2}/{unit}", r), "000002 $12.50/kg");
    // The outer braces come out as plain text. The record has neither field, and an unknown field
    // fills in as nothing, not as an error.
    EXPECT_EQ(report::LabelSheet::fill("{{name}} {missing}", r), "{} ");

    // Caught by hand because the wording matters here: the message must name the file, the line
    // and the key. The misspelt key stands on the fourth line of the text.
    try {
        report::parseLabelLayout("paper = { width = 50, height = 30 }\n[[items]]\nvalue = \"x\"\ncolour = 1\n",
                                 "bad.toml");
        ADD_FAILURE() << "a misspelt key was taken";
    } catch (const report::LayoutError& e) {
        EXPECT_EQ(e.message().toStdString(), "bad.toml, line 4: [[items]] has no key \"colour\"");
    }
    // The item starts at 40 and is 20 wide, so it would end at 60 on paper 50 wide.
    EXPECT_THROW(report::parseLabelLayout("paper = { width = 50, height = 30 }\n[[items]]\nx = 40\nwidth = 20\n"
                                          "height = 5\n",
                                          "wide.toml"),
                 report::LayoutError);
    for (const char* name : {"lb_c", "LB_CUST"})
        EXPECT_NO_THROW(report::readLabelLayout(report::findLabelLayout(report::layoutFolder(), name))) << name;
}

TEST_F(GoodsLabels, TheQueryChecksItsRangeAsTextAndTicksEveryRowAgain) {
    auto* f = o.open<office::GoodsLabelForm>("p_lb");
    // Checks the model's signals and indexes through all the queries below, and aborts the run at
    // the first inconsistency.
    QAbstractItemModelTester tester(f->list()->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    struct Case {
        // The focus goes to the field to be corrected; for a reversed range that is the start.
        const char *from, *to, *message, *focus;
    } cases[] = {{"", "000003", "請輸入開始貨品編號.", "txtfrom"},
                 {"000001", "", "請輸入結尾貨品編號.", "txtto"},
                 {"000002", "000001", "開始貨品編號不可以大於結尾貨品編號.", "txtfrom"}};
    for (const Case& c : cases) {
        typeInto(f, "txtfrom", c.from);
        typeInto(f, "txtto", c.to);
        click(f, "cmdquery");
        EXPECT_EQ(boxes.last().toStdString(), c.message);
        EXPECT_EQ(f->focusWidget()->objectName().toStdString(), c.focus);
    }
    typeInto(f, "txtfrom", "000002");
    typeInto(f, "txtto", "1"); // text: "1" sorts after every code
    click(f, "cmdquery");
    EXPECT_EQ(column(f->list()->model(), 0), "000002|000003");
    // Price with two decimals, then the quantity it buys with three: 5000000 and 500000 millionths
    // read $5.00 and 0.500.
    EXPECT_EQ(column(f->list()->model(), 2), "$5.00 / 0.500 碗|$18.00 / 1.000 杯");

    // The range typed above is still in the fields, but the tick overrules it: 000001 lies outside
    // that range and is listed now.
    f->findChild<QCheckBox*>("chkall")->setChecked(true);
    EXPECT_FALSE(f->findChild<QLineEdit*>("txtfrom")->isEnabled());
    click(f, "cmdquery");
    EXPECT_EQ(column(f->list()->model(), 0), "000001|000002|000003"); // goods without a code are left out
    click(f, "cmdselectnone");
    EXPECT_EQ(column(f->list()->model(), 3), "N|N|N");
    // A new query starts with its rows ticked and forgets the ticks cleared before it.
    click(f, "cmdquery");
    EXPECT_EQ(column(f->list()->model(), 3), "Y|Y|Y");

    // F12 and Esc leave it open; only "E 離開" closes it.
    press(f, Qt::Key_F12);
    press(f, Qt::Key_Escape);
    EXPECT_TRUE(f->isVisible());
    click(f, "cmdexit");
    EXPECT_FALSE(f->isVisible());
    // Closing has just hidden the form without destroying it, so the test deletes it.
    delete f;
}

TEST_F(GoodsLabels, PrintChecksInOrderAndOneRunPerLabel) {
    // Emptied before the form opens, because the form takes its printer from this setting. From
    // here each step mends one problem and leaves the later ones in place, which fixes the order
    // of the checks: a printer named, copies above zero, a row ticked, the printer known to the
    // system.
    o.shop.station().settings.labelPrinter = "";
    auto* f = o.open<office::GoodsLabelForm>("p_lb");
    f->findChild<QCheckBox*>("chkall")->setChecked(true);
    click(f, "cmdquery");
    click(f, "cmdprint");
    EXPECT_EQ(boxes.last(), "請選擇印表機.");
    f->printerBox()->setText("no-such-printer");
    f->findChild<QSpinBox*>("txtcopies")->setValue(0);
    click(f, "cmdprint");
    EXPECT_EQ(boxes.last(), "輸入列印份數必須大於零.");
    EXPECT_EQ(f->focusWidget()->objectName(), "txtcopies");
    f->findChild<QSpinBox*>("txtcopies")->setValue(2);
    click(f, "cmdselectnone");
    // The preview button goes through the check for ticked rows too. The unknown printer is still
    // in the box, yet the missing rows are reported first.
    click(f, "cmdpreview");
    EXPECT_EQ(boxes.last(), "沒有記錄.");
    click(f, "cmdselectall");
    click(f, "cmdprint");
    EXPECT_EQ(boxes.last(), "沒有此印表機.");
    delete f;
}

TEST_F(GoodsLabels, EveryCopyOfOneGoodsComesBeforeTheNext) {
    test::CupsServer cups; // a printer that exists, for the preview's checks
    ASSERT_TRUE(cups.ok()) << cups.problem().toStdString();
    o.shop.station().settings.labelPrinter = cups.queue();
    auto* f = o.open<office::GoodsLabelForm>("p_lb");
    EXPECT_EQ(f->printerBox()->text(), cups.queue());
    f->findChild<QCheckBox*>("chkall")->setChecked(true);
    click(f, "cmdquery");
    f->findChild<QSpinBox*>("txtcopies")->setValue(2);
    // Must exist before the click, which does not return until the last preview has been closed.
    PreviewWatcher w;
    click(f, "cmdpreview");
    // Three goods at two copies make six previews, one label in each, in code order.
    EXPECT_EQ(w.shown.join(' '), "000001 000001 000002 000002 000003 000003");
    delete f;
}

// Labels printed by name through a real print service, their barcodes read back from the page picture.
TEST_F(GoodsLabels, TheBarcodesPrintedReadBack) {
    test::CupsServer cups;
    ASSERT_TRUE(cups.ok()) << cups.problem().toStdString();
    o.shop.station().settings.labelPrinter = cups.queue();
    auto* f = o.open<office::GoodsLabelForm>("p_lb");
    // Takes in one goods with a valid EAN-13 and one whose barcode is plain text, so both kinds of
    // bars are printed.
    typeInto(f, "txtfrom", "000001");
    typeInto(f, "txtto", "000002");
    click(f, "cmdquery");
    click(f, "cmdprint");
    ASSERT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('|').toStdString();
    QTemporaryDir pics;
    QStringList read;
    // Each label is a print job of its own, so two goods at one copy make two files.
    for (int job = 0; job < 2; ++job) {
        const QString pdf = cups.waitForOutput();
        ASSERT_FALSE(pdf.isEmpty()) << "label " << job << " never reached the queue";
        const QString stem = pics.filePath(QString::number(job));
        // pdftoppm adds the page number to the stem it is given, hence the wildcard below. A
        // second page would show up there as a second picture.
        test::run("pdftoppm", {"-r", "300", "-gray", "-png", pdf, stem});
        const QStringList pages = QDir(pics.path()).entryList({QString::number(job) + "*.png"});
        ASSERT_EQ(pages.size(), 1) << "one label, one page";
        read << QString::fromUtf8(test::run("zbarimg", {"-q", QDir(pics.path()).filePath(pages.front())})).trimmed();
        QFile::remove(pdf);
    }
    read.sort(); // the queue may finish the two jobs in either order
    // The reader names the kind of bars as well as their content: the valid number became EAN-13,
    // and RICE-2, which cannot be one, became Code 128.
    EXPECT_EQ(read.join('|').toStdString(), "CODE-128:RICE-2|EAN-13:4006381333931");
    delete f;
}

TEST(LabelQuantities, TheWorkTableHoldsTheStartGapAndEachGoodsItsLabels) {
    Office o;
    o.signOn();
    Boxes boxes;
    // Only C starts with a count, so its 0 further down proves that the clear button worked.
    o.shop.db().exec("INSERT INTO goods (code, name, pqty) VALUES ('000001', 'A', 0), ('000002', 'B', 0), "
                     "('000003', 'C', 5), ('000010', 'D', 0)");
    auto* f = o.open<office::LabelQuantityForm>("lb_goods");
    EXPECT_FALSE(f->maintenanceBar()->addButton()->isEnabled());
    EXPECT_FALSE(f->moveBar()->isVisible());
    click(f, "cmdclear");
    typeInto(f, "txtfrom", "000001");
    typeInto(f, "txtto", "000002");
    f->findChild<QSpinBox*>("txtqty")->setValue(2);
    click(f, "cmdchoose");
    EXPECT_EQ(
        o.shop.db().scalar("SELECT group_concat(pqty, ',') FROM (SELECT pqty FROM goods ORDER BY code)").toString(),
        "2,2,0,0");
    // Typed into the list: one goods's count.
    QAbstractItemModel* m = f->grid()->pagedModel();
    // Row 3 is 000010, which lies outside the range chosen above and so still has a count of zero.
    m->setData(m->index(3, 2), "1", Qt::EditRole);
    f->findChild<QSpinBox*>("txtstart")->setValue(3);
    QString opened;
    // Set before the click, which blocks while the print screen is open. It notes which form came
    // up and leaves by that form's own exit button, so the click can return.
    QTimer::singleShot(50, [&] {
        if (auto* p = qobject_cast<ui::AppForm*>(QApplication::activeModalWidget())) {
            opened = p->formName();
            p->findChild<QPushButton*>("cmdexit")->click();
        }
    });
    click(f, "cmdlabels");
    EXPECT_EQ(opened, "P_LB");
    // Starting at label 3 puts two blank rows first, shown here as dashes. Then come A and B twice
    // and D once; C has a count of zero and gets no row.
    EXPECT_EQ(
        o.shop.db().scalar("SELECT group_concat(CASE code WHEN '' THEN '-' ELSE name END, '') FROM lb_file").toString(),
        "--AABBD");
    delete f;
}

TEST(MemberLabels, RangesFollowTheListsOrderAndTicksAreStored) {
    Office o;
    o.signOn();
    Boxes boxes;
    // Code order and name order differ, so the two kinds of range tick different members.
    o.shop.db().exec("INSERT INTO customer (code, name, address) VALUES ('M05', 'Cat', '九龍灣'), ('M01', 'C', 'a'), "
                     "('M02', 'Amy', 'b'), ('M03', 'Bob', 'c'), ('M04', 'Dan', 'd')");
    // Reads the stored ticks, in code order however the list is sorted at the time.
    auto ticked = [&] {
        return o.shop.db()
            .scalar("SELECT group_concat(name, ' ') FROM (SELECT name FROM customer WHERE label_tag = 1 ORDER BY code)")
            .toString()
            .toStdString();
    };
    auto* f = o.open<office::MemberLabelForm>("lb_cust");
    typeInto(f, "txtfrom", "M02");
    typeInto(f, "txtto", "M03");
    click(f, "cmdrange"); // listed by code: a code range
    EXPECT_EQ(ticked(), "Amy Bob");
    emit f->grid()->headerChosen(1); // listed by name: a name range
    typeInto(f, "txtfrom", "A");
    typeInto(f, "txtto", "C");
    // Amy and Bob are still ticked from the code range; without this the name range could not be
    // told from what was there before.
    click(f, "cmdnone");
    click(f, "cmdrange");
    // The end of the range is compared as whole text: C equals it and is in, while Cat sorts after
    // it and stays out.
    EXPECT_EQ(ticked(), "C Amy Bob");
    click(f, "cmdall");
    EXPECT_EQ(ticked(), "C Amy Bob Dan Cat");
    click(f, "cmdnone");
    EXPECT_EQ(ticked(), "");
    QAbstractItemModel* m = f->grid()->pagedModel();
    // The list is still in name order, so its first row is Amy (M02), not M01. The tick reaches
    // the table without a save.
    m->setData(m->index(0, 2), Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(ticked(), "Amy"); // the first by name
    delete f;

    // Twenty-five labels: a sheet of twenty-four and one more.
    o.shop.db().exec("UPDATE customer SET label_tag = 1");
    // Twenty rows, N00 to N19, join the five members already ticked.
    for (int i = 0; i < 20; ++i)
        o.shop.db().exec("INSERT INTO customer (code, name, label_tag) VALUES (?, ?, 1)",
                         {QString("N%1").arg(i, 2, 10, QChar('0')), "n"});
    auto* p = o.open<office::MemberLabelPrint>("p_lb_cust");
    EXPECT_EQ(p->layoutRun(), "lb_cust");
    report::LabelSheet sheet(
        o.shop.db(), report::readLabelLayout(report::findLabelLayout(report::layoutFolder(), "lb_cust")), p->state());
    EXPECT_EQ(sheet.pageCount(), 2);
    const QImage page = sheet.pageImage(1, 72);
    // A4 is 595.28 by 841.89 points, and at 72 dots an inch a point is a pixel; both sides are
    // rounded up.
    EXPECT_EQ(page.size(), QSize(596, 842));
    delete p;
}
