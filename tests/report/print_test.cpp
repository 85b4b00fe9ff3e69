#include "cups_server.h"
#include "report/paint.h"
#include "report_fixture.h"

#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace orl;
using namespace orl::report;

namespace {

const char* receiptLayout = R"(
title = { C = "收據", E = "Receipt", S = "收据" }
paper = "80mm"
[query]
sql = "SELECT refno, name, qty, amt, recno FROM t_sales WHERE shop = ?"
params = ["m.printfrom"]
order = ["recno"]
[[columns]]
field = "name"
width = 30
caption = { C = "貨品", E = "Item", S = "货品" }
[[columns]]
field = "qty"
kind = "integer"
width = 8
caption = { C = "數量", E = "Qty", S = "数量" }
[[columns]]
field = "amt"
kind = "amount"
total = true
width = 16
caption = { C = "金額", E = "Amount", S = "金额" }
)";

QString pdfInfo(const QString& path) {
    return QString::fromUtf8(test::run(QStringLiteral("pdfinfo"), {path}));
}

} // namespace

// A report and a receipt-width layout printed by name through a real print service, read back.
TEST(Printing, AReportAndAReceiptReachTheQueueByName) {
    test::CupsServer cups;
    ASSERT_TRUE(cups.ok()) << cups.problem().toStdString();
    test::ReportShop shop;
    shop.addSales(40);
    ReportState st = shop.state();
    st.datefrom = QDate(2026, 12, 1);
    {
        Document d(shop.db(), parseLayout(QString::fromUtf8(test::salesLayout), "sales.toml"), st);
        ASSERT_EQ(printToNamed(d, cups.queue()), QString());
    }
    const QString report = cups.waitForOutput();
    ASSERT_FALSE(report.isEmpty()) << "the queue wrote no file";
    // The queue's PDF comes from the PostScript the service makes of the job, which keeps the pages but
    // not the text; so the pages are counted there and the text read from the job as it was received.
    EXPECT_TRUE(pdfInfo(report).contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))));
    const QString text = test::pdfText(cups.lastJobFile());
    EXPECT_TRUE(text.contains(QStringLiteral("銷售明細"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("HK$8,610.00"))); // 10.50 × (1 + … + 40)
    EXPECT_TRUE(text.contains(QStringLiteral("第 1 頁，共 2 頁")));
    EXPECT_TRUE(text.contains(QStringLiteral("<b>&amp; \"Tom's\"␁"))); // the hard text, as typed
    EXPECT_TRUE(text.contains(QStringLiteral("香港特別行政區九龍灣宏照")));
    QFile::remove(report);
    QFile::remove(cups.lastJobFile());

    st.printfrom = QStringLiteral("MAIN");
    Document r(shop.db(), parseLayout(QString::fromUtf8(receiptLayout), "receipt.toml"), st);
    ASSERT_EQ(printToNamed(r, cups.queue()), QString());
    const QString receipt = cups.waitForOutput();
    ASSERT_FALSE(receipt.isEmpty());
    const QString rtext = test::pdfText(cups.lastJobFile());
    EXPECT_TRUE(rtext.contains(QStringLiteral("收據")));
    EXPECT_TRUE(rtext.contains(QStringLiteral("4,200.00"))); // 10.50 × (1 + 3 + … + 39)
    // One page, 80 mm wide.
    const QString info = pdfInfo(receipt);
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+22[67](\\.\\d+)? x"))))
        << info.toStdString();
}

// A receipt of one item is wider than it is long and still comes off the roll upright: the sheet the service
// makes is as wide as the roll. A report laid out across an A4 sheet is printed across it, on the sheet as it
// is fed.
TEST(Printing, TheLayoutNotThePagesProportionsSaysWhichWayThePaperGoes) {
    test::CupsServer cups;
    ASSERT_TRUE(cups.ok()) << cups.problem().toStdString();
    test::ReportShop shop;
    shop.addSales(1);
    ReportState st = shop.state();
    st.printfrom = QStringLiteral("MAIN");
    QString across = QString::fromUtf8(test::salesLayout);
    across.replace(QStringLiteral("[query]"), QStringLiteral("orientation = \"landscape\"\n[query]"));
    struct Case {
        QString layout;
        int sheetWidth; // points
    } cases[] = {{QString::fromUtf8(receiptLayout), 227}, {across, 595}};
    for (const Case& c : cases) {
        Document d(shop.db(), parseLayout(c.layout, "x.toml"), st);
        ASSERT_GT(d.pageSize().width(), d.pageSize().height());
        ASSERT_EQ(printToNamed(d, cups.queue()), QString());
        const QString out = cups.waitForOutput();
        ASSERT_FALSE(out.isEmpty());
        const QString info = pdfInfo(out);
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)")).match(info);
        ASSERT_TRUE(m.hasMatch()) << info.toStdString();
        EXPECT_NEAR(m.captured(1).toDouble(), c.sheetWidth, 2) << info.toStdString();
        QFile::remove(out);
        QFile::remove(cups.lastJobFile());
    }
}

// A queue set to refuse jobs gives a reason, before any job is made, and prints nothing.
TEST(Printing, AQueueThatRefusesJobsIsAReason) {
    test::CupsServer cups;
    ASSERT_TRUE(cups.ok()) << cups.problem().toStdString();
    ASSERT_TRUE(cups.setAccepting(false));
    test::ReportShop shop;
    shop.addSales(1);
    Document d(shop.db(), parseLayout(QString::fromUtf8(test::salesLayout), "sales.toml"), shop.state());
    EXPECT_EQ(printToNamed(d, cups.queue()), QStringLiteral("印表機不接受列印工作: ") + cups.queue());
    ASSERT_TRUE(cups.setAccepting(true));
    EXPECT_EQ(printToNamed(d, cups.queue()), QString());
    EXPECT_FALSE(cups.waitForOutput().isEmpty());
}

TEST(Printing, AnUnknownPrinterIsAReasonNotAPrintout) {
    test::ReportShop shop;
    shop.addSales(1);
    Document d(shop.db(), parseLayout(QString::fromUtf8(test::salesLayout), "sales.toml"), shop.state());
    EXPECT_EQ(printToNamed(d, QStringLiteral("no-such-printer")), QStringLiteral("找不到印表機: no-such-printer"));
}
