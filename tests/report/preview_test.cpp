#include "report/preview/preview.h"
#include "report_fixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace orl;
using namespace orl::report;

TEST(Preview, ShowsTheFirstPagesAtOnceAndCountsTheRestWhileItIsOpen) {
    test::ReportShop shop;
    shop.addSales(6000);
    ReportState st = shop.state();
    st.datefrom = QDate(2026, 12, 1);
    auto doc =
        std::make_unique<Document>(shop.db(), parseLayout(QString::fromUtf8(test::salesLayout), "sales.toml"), st);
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

// A page that fits the window does not scroll sideways, even where the room beside it is less than the usual
// gap; a page wider than the window does.
TEST(Preview, APageThatFitsDoesNotScrollSideways) {
    test::ReportShop shop;
    shop.addSales(5);
    ReportState st = shop.state();
    st.datefrom = QDate(2026, 12, 1);
    auto doc =
        std::make_unique<Document>(shop.db(), parseLayout(QString::fromUtf8(test::salesLayout), "sales.toml"), st);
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
