#include "cups_server.h"
#include "report/preview/preview.h"
#include "report_fixture.h"
#include "support/store_faults.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

using namespace orl;
using namespace orl::report;

namespace {

// The sample sales layout over the shop's sales from the first of December.
std::unique_ptr<Document> decemberSales(test::ReportShop& shop) {
    ReportState st = shop.state();
    st.datefrom = QDate(2026, 12, 1);
    return std::make_unique<Document>(shop.db(), parseLayout(QString::fromUtf8(test::salesLayout), "sales.toml"), st);
}

} // namespace

TEST(Preview, ShowsTheFirstPagesAtOnceAndCountsTheRestWhileItIsOpen) {
    test::ReportShop shop;
    shop.addSales(6000);
    auto doc = decemberSales(shop);
    PreviewWindow w(std::move(doc));
    w.show();
    QApplication::processEvents();
    PageView* v = w.view();
    // Only what is in view was drawn, and the count was not waited for.
    EXPECT_LE(v->pagesDrawn(), 2);
    EXPECT_FALSE(v->countDone());
    auto* label = w.findChild<QLabel*>();
    ASSERT_TRUE(label);
    QElapsedTimer t;
    t.start();
    while (!v->countDone() && t.elapsed() < 30000)
        QApplication::processEvents();
    ASSERT_TRUE(v->countDone());
    const int pages = v->pagesKnown();
    EXPECT_GT(pages, 100);
    QApplication::processEvents();

    QTest::keyClick(v, Qt::Key_PageDown);
    QTest::keyClick(v, Qt::Key_PageDown);
    QApplication::processEvents();
    EXPECT_EQ(v->currentPage(), 2);
    QTest::keyClick(v, Qt::Key_End);
    QApplication::processEvents();
    EXPECT_EQ(v->currentPage(), pages - 1);
    QString pagesText;
    for (QLabel* l : w.findChildren<QLabel*>())
        if (l->text().contains('/'))
            pagesText = l->text();
    EXPECT_EQ(pagesText, QStringLiteral("%1 / %1").arg(pages));
    const double before = v->zoom();
    QTest::mouseClick(w.findChild<QToolButton*>(QStringLiteral("zoomIn")), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(v->zoom(), before * 1.25);
    EXPECT_EQ(v->currentPage(), pages - 1);
    QTest::mouseClick(w.findChild<QToolButton*>(QStringLiteral("firstPage")), Qt::LeftButton);
    EXPECT_EQ(v->currentPage(), 0);
    EXPECT_LT(v->pagesDrawn(), 12);
}

// Prints a preview of three sales through its print button, answering the print chooser with `choose`
// (false: the chooser cannot be answered, and is closed rather than left waiting). What the screen's guard
// was handed to show.
static QStringList printFromPreview(const std::function<bool(QPrintDialog*)>& choose) {
    test::ReportShop shop;
    shop.addSales(3);
    auto doc = std::make_unique<Document>(shop.db(), parseLayout(QString::fromUtf8(test::salesLayout), "sales.toml"),
                                          shop.state());
    QStringList shown;
    Guard guard = [&](const std::function<void()>& f) {
        try {
            f();
            return true;
        } catch (const Refusal& r) {
            shown << r.key + r.suffix;
        }
        return false;
    };
    PreviewWindow w(std::move(doc), nullptr, guard);
    w.show();
    QApplication::processEvents();
    bool answered = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* chooser = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!chooser || answered)
            return;
        answered = true;
        if (choose(chooser))
            chooser->accept();
        else
            chooser->reject();
    });
    poll.start(20);
    QTest::mouseClick(w.findChild<QToolButton*>(QStringLiteral("print")), Qt::LeftButton);
    EXPECT_TRUE(answered);
    return shown;
}

// Printing from the preview: a printer that cannot take the job is a failure the screen's guard shows,
// not a silent nothing. The print chooser is answered as a user would, with a file in a folder that
// does not exist.
TEST(Preview, APrinterThatFailsIsShownByTheGuard) {
    const QStringList shown = printFromPreview([](QPrintDialog* chooser) {
        auto* printers = chooser->findChild<QComboBox*>(QStringLiteral("printers"));
        auto* file = chooser->findChild<QLineEdit*>(QStringLiteral("filename"));
        if (!printers || !file) {
            ADD_FAILURE() << "the print chooser has no printer list or file name box";
            return false;
        }
        printers->setCurrentIndex(printers->count() - 1); // "Print to File (PDF)"
        file->setText(QStringLiteral("/nonexistent-folder/out.pdf"));
        return true;
    });
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("errmsg.print_failed")) << shown[0].toStdString();
}

// Printing from the preview on a queue that the print system has set to refuse jobs: the user chooses it
// in the print chooser and is told, instead of seeing the chooser close as after a good printout.
TEST(Preview, AQueueThatRefusesTheJobIsShownByTheGuard) {
    test::CupsServer cups;
    ASSERT_TRUE(cups.ok()) << cups.problem().toStdString();
    ASSERT_TRUE(cups.setAccepting(false));
    const QStringList shown = printFromPreview([&](QPrintDialog* chooser) {
        auto* printers = chooser->findChild<QComboBox*>(QStringLiteral("printers"));
        const int at = printers ? printers->findText(cups.queue()) : -1;
        if (at < 0) {
            ADD_FAILURE() << "the print chooser does not offer the queue";
            return false;
        }
        printers->setCurrentIndex(at);
        return true;
    });
    EXPECT_EQ(shown, QStringList{"errmsg.print_failed印表機不接受列印工作: " + cups.queue()});
}

// Paging a preview while another station holds the database: the page that cannot be read meets the
// screen's guard as a busy store, the program goes on, and the same move works once the file is free.
TEST(Preview, PagingWhileTheStoreIsBusyMeetsTheGuard) {
    test::ReportShop shop;
    shop.addSales(2000);
    auto doc = decemberSales(shop);
    std::vector<Failure::Kind> met;
    Guard guard = [&](const std::function<void()>& f) {
        try {
            f();
            return true;
        } catch (...) {
            met.push_back(failureOf(std::current_exception(), QStringLiteral("errmsg.save_failed")).kind);
        }
        return false;
    };
    PreviewWindow w(std::move(doc), nullptr, guard);
    w.show();
    QApplication::processEvents();
    ASSERT_FALSE(w.view()->countDone()); // the rest of the pages are still to be read
    shop.db().setBusyWait(std::chrono::milliseconds(50));
    {
        test::ExclusiveHolder other(shop.db().path());
        ASSERT_TRUE(other.held());
        QTest::mouseClick(w.findChild<QToolButton*>(QStringLiteral("lastPage")), Qt::LeftButton);
        ASSERT_FALSE(met.empty());
        EXPECT_EQ(met.front(), Failure::Kind::Busy);
        EXPECT_TRUE(w.isVisible());
    }
    met.clear();
    QTest::mouseClick(w.findChild<QToolButton*>(QStringLiteral("lastPage")), Qt::LeftButton);
    EXPECT_TRUE(met.empty());
    EXPECT_TRUE(w.view()->countDone());
    EXPECT_EQ(w.view()->currentPage(), w.view()->pagesKnown() - 1);
}

// A page that fits the window does not scroll sideways, even where the room beside it is less than the usual
// gap; a page wider than the window does.
TEST(Preview, APageThatFitsDoesNotScrollSideways) {
    test::ReportShop shop;
    shop.addSales(5);
    auto doc = decemberSales(shop);
    PreviewWindow w(std::move(doc));
    w.show();
    QApplication::processEvents();
    PageView* v = w.view();
    ASSERT_DOUBLE_EQ(v->zoom(), 1.0);
    const int a4 = 794; // 210 mm at 96 pixels an inch
    w.resize(w.width() + a4 + 10 - v->viewport()->width(), w.height());
    QApplication::processEvents();
    ASSERT_EQ(v->viewport()->width(), a4 + 10);
    EXPECT_EQ(v->horizontalScrollBar()->maximum(), 0);
    EXPECT_FALSE(v->horizontalScrollBar()->isVisible());
    QTest::mouseClick(w.findChild<QToolButton*>(QStringLiteral("zoomIn")), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_GT(v->horizontalScrollBar()->maximum(), 0);
}
