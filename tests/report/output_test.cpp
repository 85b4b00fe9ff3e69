/*
 * Follows a report from its name to the exported file: building the layout name, finding the
 * layout and its language, working out the target path, and running it all through rptOutput. The
 * first two tests check these steps by themselves, and the other two check the Outcome of whole
 * runs. rptOutput reports a missing layout, a bad layout and a failed write through the status and
 * reason of the Outcome, so the tests catch no exceptions.
 */
#include "report/output.h"
#include "report_fixture.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace orl;
using namespace orl::report;

// Blanks are removed inside the name as well as around it. One vendor.toml serves vendor_E, with E
// taken as the language, while AR_INVOICE_C finds the file that carries the whole name and still
// yields C. With neither kind of file the result is empty.
TEST(ReportOutput, TheLayoutRunIsTheReportNameAndTheLanguage) {
    EXPECT_EQ(layoutName(QStringLiteral(" ven dor "), QStringLiteral(" E")), QStringLiteral("vendor_E"));
    test::ReportShop shop;
    shop.addLayout(QStringLiteral("vendor"), QStringLiteral("x"));
    shop.addLayout(QStringLiteral("ar_invoice_c"), QStringLiteral("x"));
    auto v = findLayout(shop.layouts(), QStringLiteral("vendor_E"));
    ASSERT_TRUE(v);
    EXPECT_EQ(QFileInfo(v->path).fileName(), QStringLiteral("vendor.toml"));
    EXPECT_EQ(v->lang, QStringLiteral("E"));
    // A fixed name is its own file, whatever the letter case.
    auto r = findLayout(shop.layouts(), QStringLiteral("AR_INVOICE_C"));
    ASSERT_TRUE(r);
    EXPECT_EQ(QFileInfo(r->path).fileName(), QStringLiteral("ar_invoice_c.toml"));
    EXPECT_EQ(r->lang, QStringLiteral("C"));
    EXPECT_FALSE(findLayout(shop.layouts(), QStringLiteral("goods_C")));
}

// An extension that was typed gives way to that of the chosen type, so stock.xlsx exported as PDF
// becomes stock.pdf. A name without a folder goes to the documents folder, and where no name is
// left the layout name is used.
TEST(ReportOutput, TheTypedNameGivesFolderAndNameAndTheTypeGivesTheExtension) {
    const QString docs = QStringLiteral("/home/may/Documents");
    struct Case {
        const char* typed;
        FileType type;
        const char* target;
    } cases[] = {
        {"/srv/exports/stock.xlsx", FileType::Pdf, "/srv/exports/stock.pdf"},
        {"/srv/exports/stock.docx", FileType::Pdf, "/srv/exports/stock.pdf"},
        {"  stock.txt ", FileType::Excel, "/home/may/Documents/stock.xlsx"},
        {"", FileType::Html, "/home/may/Documents/vendor_C.html"},
        {"/srv/月結單", FileType::Word, "/srv/月結單.docx"},
        {"/srv/exports/", FileType::Html, "/srv/exports/vendor_C.html"}, // a folder alone: never a hidden ".html"
        {".html", FileType::Html, "/home/may/Documents/vendor_C.html"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(exportTarget(QString::fromUtf8(c.typed), QStringLiteral("vendor_C"), c.type, docs),
                  QString::fromUtf8(c.target))
            << c.typed;
}

TEST(ReportOutput, MissingWrongAndWrittenLayouts) {
    test::ReportShop shop;
    shop.addSales(3);
    const ReportState st = shop.state();
    Outcome missing =
        rptOutput(shop.db(), st, shop.layouts(), QStringLiteral("sales_C"), FileType::Pdf, {}, shop.outDir());
    EXPECT_EQ(missing.status, Outcome::Status::MissingLayout);
    // The outcome names the path where sales_C.toml would be, so the user can be told which file
    // is lacking.
    EXPECT_EQ(missing.file, QDir(shop.layouts()).filePath(QStringLiteral("sales_C.toml")));

    shop.addLayout(QStringLiteral("sales"),
                   QString::fromUtf8(test::salesLayout)
                       .replace(QStringLiteral("field = \"refno\""), QStringLiteral("field = \"ref_no\"")));
    Outcome bad = rptOutput(shop.db(), st, shop.layouts(), QStringLiteral("sales_C"), FileType::Pdf, {}, shop.outDir());
    EXPECT_EQ(bad.status, Outcome::Status::BadLayout);
    EXPECT_TRUE(bad.reason.endsWith(QStringLiteral("sales.toml, line 18: the query has no field ref_no")))
        << bad.reason.toStdString();
    // Neither of the two runs so far may leave a file behind, not even an empty one.
    EXPECT_TRUE(QDir(shop.outDir()).isEmpty());

    // Writes over the broken layout of the same name, so the next runs use the good one.
    shop.addLayout(QStringLiteral("sales"), QString::fromUtf8(test::salesLayout));
    const QString typed = QDir(shop.outDir()).filePath(QStringLiteral("月報.xlsx"));
    Outcome ok =
        rptOutput(shop.db(), st, shop.layouts(), QStringLiteral("sales_E"), FileType::Pdf, typed, shop.outDir());
    EXPECT_EQ(ok.status, Outcome::Status::Exported);
    EXPECT_EQ(ok.file, QDir(shop.outDir()).filePath(QStringLiteral("月報.pdf")));
    EXPECT_TRUE(test::pdfText(ok.file).contains(QStringLiteral("Sales Lines")));

    // A folder that was typed is not created when it is absent; the export fails with a reason.
    Outcome failed = rptOutput(shop.db(), st, shop.layouts(), QStringLiteral("sales_E"), FileType::Html,
                               QStringLiteral("/no/such/folder/x"), shop.outDir());
    EXPECT_EQ(failed.status, Outcome::Status::Failed);
    EXPECT_TRUE(failed.reason.contains(QStringLiteral("does not exist")));
}

TEST(ReportOutput, ABareNameMakesTheDocumentsFolder) {
    test::ReportShop shop;
    shop.addSales(3);
    shop.addLayout(QStringLiteral("sales"), QString::fromUtf8(test::salesLayout));
    // Nothing in the test creates this folder, so the export has to. It is the fallback for bare
    // names, unlike a folder typed by the user.
    const QString docs = QDir(shop.outDir()).filePath(QStringLiteral("Documents"));
    Outcome ok = rptOutput(shop.db(), shop.state(), shop.layouts(), QStringLiteral("sales_C"), FileType::Html,
                           QStringLiteral("月報"), docs);
    EXPECT_EQ(ok.status, Outcome::Status::Exported) << ok.reason.toStdString();
    EXPECT_TRUE(QFile::exists(QDir(docs).filePath(QStringLiteral("月報.html"))));
}
