/*
 * Exports one sales report as PDF, Excel, Word and HTML and checks each file by reading its
 * content back, not by comparing bytes. The fixture holds the shop's rows, the report state and
 * the layout, and its write() turns them into a file by way of a fresh Document. The later tests
 * make an export fail and check two things: a reason comes back, and the file already at the
 * target keeps its content. The tests that need a file size limit or a mount of their own work in
 * a forked child, which sends its result through a pipe for the parent to check.
 */
#include "report/export.h"
#include "report/output.h"
#include "report/paint.h"
#include "report/savefile.h"
#include "report_fixture.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace orl;
using namespace orl::report;

namespace {

// Row n has quantity n and amount 10.50 × n, so the 60 rows sum to a quantity of 1 + 2 + ... + 60
// = 1830 and an amount of 10.50 × 1830 = 19,215.00. The tests below rely on these figures, so
// changing the number of rows changes them all.
class Export : public ::testing::Test {
protected:
    void SetUp() override {
        shop.addSales(60);
        st = shop.state();
        // The period must open before the earliest sale, or rows drop out and the counts and
        // totals below no longer hold.
        st.datefrom = QDate(2026, 12, 1);
        layout = parseLayout(QString::fromUtf8(test::salesLayout), "sales.toml");
    }
    // The language and type are both in the file name, as in sales_C.pdf, so one test can write
    // several exports side by side. The language stays in st afterwards. A failed export is
    // reported with EXPECT because ASSERT cannot be used in a function that returns a value; the
    // path is returned even then.
    QString write(FileType t, const QString& lang = QStringLiteral("C")) {
        st.lang = lang;
        Document d(shop.db(), layout, st);
        QString path = QDir(shop.outDir()).filePath(QStringLiteral("sales_%1%2").arg(lang, extensionOf(t)));
        auto reason = exportTo(d, t, path);
        EXPECT_FALSE(reason) << reason.value_or(QString()).toStdString();
        return path;
    }
    test::ReportShop shop;
    ReportState st;
    Layout layout;
};

// All the texts of an XML document, in order.
QString xmlText(const QByteArray& xml, QString* error = nullptr) {
    // The error is set only when parsing fails, so a caller passes an empty string and checks that
    // it is still empty.
    QXmlStreamReader r(xml);
    QString out;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isCharacters())
            out += r.text();
        // name() leaves out the prefix, so w:p and w:br count too. The line break goes in before a
        // paragraph's text and keeps neighbouring cells apart: two paragraphs A and B give
        // "\nA\nB".
        if (r.isStartElement() && (r.name() == QLatin1String("br") || r.name() == QLatin1String("p")))
            out += '\n';
    }
    // atEnd() is also true after a parse error, so the loop stops there and only this check tells
    // a broken document from a finished one.
    if (r.hasError() && error)
        *error = r.errorString();
    return out;
}

} // namespace

TEST_F(Export, PdfHasSelectableChineseEmbeddedFontsAndPageNumbers) {
    const QString path = write(FileType::Pdf);
    const QString text = test::pdfText(path);
    EXPECT_TRUE(text.contains(QStringLiteral("測試公司")));
    EXPECT_TRUE(text.contains(QStringLiteral("銷售明細")));
    EXPECT_TRUE(text.contains(QStringLiteral("店舖：MAIN")));
    EXPECT_TRUE(text.contains(QStringLiteral("列印日期：2026.12.29")));
    EXPECT_TRUE(text.contains(QStringLiteral("第 1 頁，共 2 頁"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("第 2 頁，共 2 頁")));
    // 10.50 × (1 + … + 60) = 19,215.00 over both shops.
    EXPECT_TRUE(text.contains(QStringLiteral("HK$19,215.00")));
    // The hard text comes through whole, wrapped over lines but with nothing lost.
    QString flat = text;
    // Wrapping may break the name at any point, so all white space goes, and the pieces sought are
    // written without it: &amp; "Tom's" becomes &amp;"Tom's". Each piece must be unbroken, but
    // what stands between two pieces is not checked.
    flat.remove(QRegularExpression(QStringLiteral("\\s")));
    // (The emoji is drawn, but Qt's PDF writer maps only the basic plane back to text, so it is not checked here.)
    for (const QString& piece :
         {QStringLiteral("<b>&amp;\"Tom's\""), QStringLiteral("␁"), QStringLiteral("香港特別行政區九龍灣宏照"),
          QStringLiteral("道三十八號企業廣場第五座二十六樓燒味茶餐廳有限"), QStringLiteral("公司")})
        EXPECT_TRUE(flat.contains(piece)) << piece.toStdString();
    const QString fonts = QString::fromUtf8(test::run(QStringLiteral("pdffonts"), {path}));
    EXPECT_TRUE(fonts.contains(QStringLiteral("WenQuanYiMicroHei")));
    // The first two lines of pdffonts are its column heads and a rule.
    for (const QString& line : fonts.split('\n').mid(2)) {
        if (line.trimmed().isEmpty())
            continue;
        // The line's end reads embedded, subset, Unicode map, then object number and generation.
        // "yes no yes 12 0" passes, as a subset is optional; "no yes yes 12 0" fails. The Unicode
        // map is what lets the text be selected and searched.
        EXPECT_TRUE(line.contains(QRegularExpression(QStringLiteral("\\byes\\s+(yes|no)\\s+yes\\s+\\d+\\s+\\d+\\s*$"))))
            << "not embedded: " << line.toStdString();
    }
}

TEST_F(Export, ExcelHasNumbersWithFormatsAndOneFrozenHeaderRow) {
    const QString path = write(FileType::Excel, QStringLiteral("E"));
    const QByteArray sheet = test::zipMember(path, QStringLiteral("xl/worksheets/sheet1.xml"));
    const QByteArray strings = test::zipMember(path, QStringLiteral("xl/sharedStrings.xml"));
    const QByteArray styles = test::zipMember(path, QStringLiteral("xl/styles.xml"));
    QString err;
    const QString shared = xmlText(strings, &err);
    EXPECT_TRUE(err.isEmpty()) << err.toStdString();
    EXPECT_TRUE(shared.contains(QStringLiteral("Goods")));
    EXPECT_TRUE(shared.contains(QStringLiteral("Shop: MAIN")));
    // The control character is kept by the format's own escape; the reader gives the rest as typed.
    EXPECT_TRUE(shared.contains(QStringLiteral("<b>&amp; \"Tom's\"_x0001_ 🍜 香港特別行政區"))) << shared.toStdString();

    QXmlStreamReader r(sheet);
    bool frozen = false;
    int numbers = 0;
    double grand = 0;
    QString lastRef;
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement())
            continue;
        // All three values are needed: one row is split off, it is frozen, and scrolling starts at
        // A2, so just the header row stays in view.
        if (r.name() == QLatin1String("pane"))
            frozen = r.attributes().value("ySplit") == QLatin1String("1") &&
                     r.attributes().value("state") == QLatin1String("frozen") &&
                     r.attributes().value("topLeftCell") == QLatin1String("A2");
        if (r.name() == QLatin1String("c")) {
            lastRef = r.attributes().value("r").toString();
            // A cell without a type attribute holds a number, while text cells carry one. Column E
            // is the amount, the fifth column.
            if (r.attributes().value("t").isEmpty() && lastRef.startsWith('E')) {
                r.readNextStartElement();
                ++numbers;
                // Overwritten by each number in turn, so after the loop it holds the last one in
                // the column, the grand total.
                grand = r.readElementText().toDouble();
            }
        }
    }
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    EXPECT_TRUE(frozen);
    EXPECT_EQ(numbers, 60 + 2 + 1); // lines, two subtotals, the grand total
    EXPECT_DOUBLE_EQ(grand, 19215.0);
    // The quotes make HK$ literal text in the format, and stand as &quot; because the raw XML is
    // searched. The part after the semicolon is for negative amounts.
    EXPECT_TRUE(styles.contains("formatCode=\"&quot;HK$&quot;#,##0.00;-&quot;HK$&quot;#,##0.00\""))
        << styles.toStdString();
    EXPECT_TRUE(styles.contains("formatCode=\"yyyy.mm.dd\""));
}

TEST_F(Export, WordIsATableWhoseHeaderRowRepeats) {
    const QString path = write(FileType::Word);
    const QStringList members = test::zipMembers(path);
    for (const char* m :
         {"[Content_Types].xml", "_rels/.rels", "word/document.xml", "word/styles.xml", "word/footer1.xml"})
        EXPECT_TRUE(members.contains(QString::fromLatin1(m))) << m;
    const QByteArray xml = test::zipMember(path, QStringLiteral("word/document.xml"));
    QString err;
    const QString text = xmlText(xml, &err);
    EXPECT_TRUE(err.isEmpty()) << err.toStdString();
    EXPECT_TRUE(
        text.contains(QStringLiteral("<b>&amp; \"Tom's\"␁ 🍜 香港特別行政區九龍灣宏照道三十八號企業廣場第五座")));
    EXPECT_TRUE(text.contains(QStringLiteral("HK$19,215.00")));
    EXPECT_EQ(xml.count("<w:tblHeader/>"), 1);
    // The header row, two group headers, 60 lines, two subtotals and the grand total: 66 rows.
    EXPECT_EQ(xml.count("<w:tr>"), 1 + 2 + 60 + 2 + 1);
    QString footErr;
    const QString footer = xmlText(test::zipMember(path, QStringLiteral("word/footer1.xml")), &footErr);
    EXPECT_TRUE(footErr.isEmpty());
    EXPECT_TRUE(footer.contains(QStringLiteral("列印日期：2026.12.29")));
}

TEST_F(Export, HtmlIsOneEscapedUtf8PageThatAStrictParserReads) {
    // Captions come in the language asked for, while the goods' name keeps the characters it was
    // entered with.
    const QString path = write(FileType::Html, QStringLiteral("S"));
    // html5lib in strict mode refuses any parse error; the script prints the table's cells.
    const char* script = R"(
import sys, html5lib
doc = html5lib.HTMLParser(strict=True, namespaceHTMLElements=False).parse(open(sys.argv[1], 'rb'))
assert doc.find('.//head/meta').get('charset') == 'utf-8'
assert not doc.findall('.//script') and not doc.findall('.//link') and not doc.findall('.//img')
for tr in doc.iter('tr'):
    print('|'.join(''.join(c.itertext()) for c in tr))
)";
    // Cells are joined by '|' and each row ends in a line break, so the texts below also pin the
    // order of the columns and which one is last.
    const QString rows = QString::fromUtf8(
        test::run(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(script), path}));
    EXPECT_TRUE(rows.contains(QStringLiteral("日期|单号|货品名称|数量|金额\n")));
    EXPECT_TRUE(rows.contains(
        QStringLiteral("|<b>&amp; \"Tom's\"␁ 🍜 "
                       "香港特別行政區九龍灣宏照道三十八號企業廣場第五座二十六樓燒味茶餐廳有限公司|1|HK$10.50\n")))
        << rows.toStdString();
    EXPECT_TRUE(rows.contains(QStringLiteral("总计|1830|HK$19,215.00"))) << rows.toStdString();
}

// What a user of Word or Excel opens, an office suite opens too: each file converts to PDF.
TEST_F(Export, AnOfficeSuiteOpensTheWordAndExcelFiles) {
    const QString docx = write(FileType::Word), xlsx = write(FileType::Excel);
    const QString out = QDir(shop.outDir()).filePath(QStringLiteral("converted"));
    // A profile in the test's own folder keeps the suite apart from the user's settings and from
    // an instance that is already running.
    const QString profile = QDir(shop.outDir()).filePath(QStringLiteral("profile"));
    test::run(QStringLiteral("soffice"),
              {QStringLiteral("-env:UserInstallation=file://") + profile, QStringLiteral("--headless"),
               QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"), out, docx, xlsx},
              180000);
    const QString fromWord = test::pdfText(QDir(out).filePath(QStringLiteral("sales_C.pdf")));
    EXPECT_TRUE(fromWord.contains(QStringLiteral("銷售明細")));
    EXPECT_TRUE(fromWord.contains(QStringLiteral("HK$19,215.00")));
}

TEST_F(Export, AFailedWriteGivesAReasonAndLeavesNoFile) {
    Document d(shop.db(), layout, st);
    const QString missing = QDir(shop.outDir()).filePath(QStringLiteral("no/such/folder/x.pdf"));
    // The missing folder must be named as the reason for every type, whichever writer would have
    // run.
    for (FileType t : {FileType::Pdf, FileType::Excel, FileType::Word, FileType::Html}) {
        auto reason = exportTo(d, t, missing);
        ASSERT_TRUE(reason) << int(t);
        EXPECT_TRUE(reason->startsWith(QStringLiteral("資料夾不存在: "))) << reason->toStdString();
    }
    // A file that exists stays as it was when the new one cannot be finished (a full disk, a lost share).
    const QString target = QDir(shop.outDir()).filePath(QStringLiteral("sales.html"));
    ASSERT_FALSE(saveWhole(target, "old"));
    // Fails halfway: some bytes are already written when the reason is returned, and that reason
    // must reach the caller unchanged.
    auto reason = saveWith(target, [](QIODevice& dev) {
        dev.write("<html>half a report");
        return QStringLiteral("No space left on device");
    });
    ASSERT_TRUE(reason);
    EXPECT_EQ(*reason, QStringLiteral("No space left on device"));
    QFile back(target);
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    EXPECT_EQ(back.readAll(), QByteArray("old"));
    // The target is the one file listed, so the half-written report is not left under another
    // visible name.
    EXPECT_EQ(QDir(shop.outDir()).entryList(QDir::Files), QStringList{QStringLiteral("sales.html")});
}

TEST_F(Export, AFullDiskFailsTheExportAndKeepsTheEarlierFile) {
    // A child process limited to files of 1 KB writes each kind of export over a good earlier one:
    // every write fails with a reason, and the earlier file stays whole.
    Document d(shop.db(), layout, st);
    for (FileType t : {FileType::Excel, FileType::Word, FileType::Html, FileType::Pdf}) {
        const QString target = QDir(shop.outDir()).filePath(QStringLiteral("full") + extensionOf(t));
        ASSERT_FALSE(saveWhole(target, "earlier"));
        int pipeFd[2];
        ASSERT_EQ(pipe(pipeFd), 0);
        // The size limit applies to a whole process, and a lowered hard limit cannot be raised
        // again without privilege, so a child takes it on and the parent can still write.
        const pid_t pid = fork();
        if (pid == 0) {
            ::close(pipeFd[0]);
            signal(SIGXFSZ, SIG_IGN); // a write past the limit fails with EFBIG instead of ending the process
            rlimit small{1024, 1024};
            setrlimit(RLIMIT_FSIZE, &small);
            const auto reason = exportTo(d, t, target);
            const char answer = reason ? 'F' : 'S';
            (void)!::write(pipeFd[1], &answer, 1);
            // Ends the child without running destructors, which would otherwise tear down the
            // fixture that the parent is still using.
            _exit(0);
        }
        ::close(pipeFd[1]);
        // Stays '?' if the child dies before it answers: the parent has closed its own write end,
        // so the read meets the end of the pipe instead of waiting forever, and the check for 'F'
        // fails.
        char answer = '?';
        (void)!::read(pipeFd[0], &answer, 1);
        ::close(pipeFd[0]);
        waitpid(pid, nullptr, 0);
        EXPECT_EQ(answer, 'F') << int(t);
        QFile back(target);
        ASSERT_TRUE(back.open(QIODevice::ReadOnly));
        EXPECT_EQ(back.readAll(), QByteArray("earlier")) << int(t);
        EXPECT_EQ(QDir(shop.outDir()).entryList({QStringLiteral("full*")}, QDir::Files).size(), 1) << int(t);
        // Each type has its own extension, so a file left here would make the next type's count of
        // full* two instead of one.
        QFile::remove(target);
    }
}

// A PDF over an earlier one on a disk that is nearly full: a small file system of its own (a tmpfs in a
// mount namespace of a child process, so nothing outside the test sees it) left with 8 to 24 KB free. The
// export fails with the full disk as its reason, and the earlier file stays whole beside nothing else.
TEST_F(Export, APdfOnANearlyFullDiskFailsAndKeepsTheEarlierFile) {
    Document d(shop.db(), layout, st);
    const QString disk = QDir(shop.outDir()).filePath(QStringLiteral("disk"));
    ASSERT_TRUE(QDir().mkpath(disk));
    for (const qint64 freeBytes : {8 * 1024, 16 * 1024, 24 * 1024}) {
        int pipeFd[2];
        ASSERT_EQ(pipe(pipeFd), 0);
        const pid_t pid = fork();
        if (pid == 0) {
            ::close(pipeFd[0]);
            QString answer;
            const QByteArray at = QFile::encodeName(disk);
            // The order matters: first a mount table of the child's own, then every mount in it
            // made private so that nothing spreads back to the parent's, and only then the tmpfs.
            // The first step that fails stops the rest, so errno is its own. Without the privilege
            // to mount, the test fails with this text; it is not skipped.
            if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                mount("tmpfs", at.constData(), "tmpfs", 0, "size=512k") != 0) {
                answer = QStringLiteral("no file system of its own: %1").arg(QString::fromLocal8Bit(strerror(errno)));
            } else {
                const QString target = QDir(disk).filePath(QStringLiteral("sales.pdf"));
                QByteArray earlier;
                // The earlier file is a real export to the same disk, which shows that a PDF fits
                // there while the disk is empty.
                if (auto why = exportTo(d, FileType::Pdf, target)) {
                    answer = QStringLiteral("the earlier file: ") + *why;
                } else {
                    QFile e(target);
                    e.open(QIODevice::ReadOnly);
                    earlier = e.readAll();
                    struct statvfs fs {};
                    statvfs(at.constData(), &fs);
                    QFile filler(QDir(disk).filePath(QStringLiteral("filler")));
                    filler.open(QIODevice::WriteOnly);
                    // Takes up all but freeBytes of the space: with 400 KB available and 8 KB to
                    // leave, it writes 392 KB.
                    filler.write(QByteArray(qint64(fs.f_bavail) * qint64(fs.f_frsize) - freeBytes, 'x'));
                    filler.close();
                    const auto why2 = exportTo(d, FileType::Pdf, target);
                    e.seek(0);
                    // Opened anew by its path to read what the name holds now; e would still be
                    // reading the first file if another had been put in its place.
                    QFile again(target);
                    again.open(QIODevice::ReadOnly);
                    // Three parts: the reason, whether the earlier content is intact, and the
                    // files on the disk. Hidden files are listed too, so a temporary file left
                    // behind would show.
                    answer = why2.value_or(QStringLiteral("(exported)")) + '|' +
                             (again.readAll() == earlier ? QStringLiteral("whole") : QStringLiteral("changed")) + '|' +
                             QDir(disk).entryList(QDir::Files | QDir::Hidden).join(',');
                }
                // The files opened above are closed by the end of their block; one still open
                // would keep the disk busy and make this fail.
                umount(at.constData());
            }
            const QByteArray out = answer.toUtf8();
            (void)!::write(pipeFd[1], out.constData(), size_t(out.size()));
            _exit(0);
        }
        ::close(pipeFd[1]);
        QByteArray got;
        char buf[512];
        // Reads until the child's end of the pipe is closed, and before waitpid, so a long answer
        // cannot block the child on a full pipe while the parent waits for it to exit.
        for (ssize_t n; (n = ::read(pipeFd[0], buf, sizeof buf)) > 0;)
            got.append(buf, n);
        ::close(pipeFd[0]);
        waitpid(pid, nullptr, 0);
        EXPECT_EQ(QString::fromUtf8(got), QStringLiteral("磁碟空間不足|whole|filler,sales.pdf")) << freeBytes;
    }
}
