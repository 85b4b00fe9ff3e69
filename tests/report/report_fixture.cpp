/*
 * Provides what the report tests share: a shop with known address and sales rows, a sample layout,
 * and helpers that read back exported PDF and zip files. A test usually adds sales and a layout,
 * takes a state, runs a report and then inspects the file. The rows and the layout belong
 * together, since the layout's query reads the t_sales table that addSales creates. The helpers
 * record a test failure and return instead of throwing, so a test goes on after one.
 */
#include "report_fixture.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>
#include <zip.h>

namespace orl::test {

// Text that is hard to carry through an export: markup characters and an entity, both kinds of
// quotes, a control character, an emoji outside the 16-bit range, and a long Chinese run without
// blanks to break at. The blank after \x01 also ends the escape, which would otherwise take in any
// hex digits that follow.
const QString hardText = QStringLiteral(
    "<b>&amp; \"Tom's\"\x01 🍜 香港特別行政區九龍灣宏照道三十八號企業廣場第五座二十六樓燒味茶餐廳有限公司");

ReportShop::ReportShop() {
    db().exec(QStringLiteral(
        "UPDATE system SET address = '九龍旺角彌敦道 688 號地下', tel = '2388 1234', fax = '2388 1235'"));
    // The same values go into the station's settings in memory, because state() builds the report
    // state from the station and not from the system row just updated.
    station().settings.address = QStringLiteral("九龍旺角彌敦道 688 號地下");
    station().settings.tel = QStringLiteral("2388 1234");
    station().settings.fax = QStringLiteral("2388 1235");
}

// Replaces a layout of the same name. The file is closed when f goes out of scope, so its content
// is complete by the time the caller has the path.
QString ReportShop::addLayout(const QString& name, const QString& toml) {
    QString path = QDir(layouts()).filePath(name + QStringLiteral(".toml"));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(toml.toUtf8());
    return path;
}

report::ReportState ReportShop::state(const QString& lang) {
    auto s = report::ReportState::forStation(station());
    s.lang = lang;
    return s;
}

// Row i has quantity i + 1 and amount 10.50 times that, so totals are easy to work out: three rows
// give 10.50 + 21.00 + 31.50 = 63.00. Even rows belong to MAIN and odd ones to TST, and the dates
// run through 27, 28 and 29 December. A second call adds rows whose numbers start again at
// INV00000001.
void ReportShop::addSales(int rows) {
    db().exec(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS t_sales (recno INTEGER PRIMARY KEY AUTOINCREMENT, shop TEXT NOT NULL DEFAULT '', "
        "inv_date TEXT NOT NULL DEFAULT '', refno TEXT NOT NULL DEFAULT '', name TEXT NOT NULL DEFAULT '', "
        "qty INTEGER NOT NULL DEFAULT 0, amt INTEGER NOT NULL DEFAULT 0) STRICT"));
    // One transaction for all rows; a commit for each insert would make the tests with thousands
    // of rows slow.
    Transaction tx(db());
    for (int i = 0; i < rows; ++i) {
        const QString shop = i % 2 ? QStringLiteral("TST") : QStringLiteral("MAIN");
        const QString date = QStringLiteral("2026-12-%1").arg(27 + i % 3);
        // Amounts: 10.50, 21.00, 31.50 ... in millionths.
        db().exec(
            QStringLiteral("INSERT INTO t_sales (shop, inv_date, refno, name, qty, amt) VALUES (?, ?, ?, ?, ?, ?)"),
            {shop, date, QStringLiteral("INV%1").arg(i + 1, 8, 10, QChar('0')),
             i == 0 ? hardText : QStringLiteral("叉燒飯"), i + 1, qlonglong(10'500'000) * (i + 1)});
    }
    tx.commit();
}

const char* salesLayout = R"(
title = { C = "銷售明細", E = "Sales Lines", S = "销售明细" }
subtitle = { C = "由 {m.datefrom} 至 {m.dateto}", E = "From {m.datefrom} to {m.dateto}", S = "由 {m.datefrom} 至 {m.dateto}" }
[query]
sql = "SELECT shop, inv_date, refno, name, qty, amt, recno FROM t_sales WHERE inv_date >= ? AND inv_date <= ?"
params = ["m.datefrom", "m.dateto"]
order = ["shop", "inv_date", "recno"]
[[groups]]
field = "shop"
caption = { C = "店舖：{shop}", E = "Shop: {shop}", S = "店铺：{shop}" }
footer = { C = "{shop} 小計", E = "{shop} subtotal", S = "{shop} 小计" }
[[columns]]
field = "inv_date"
kind = "date"
width = 14
caption = { C = "日期", E = "Date", S = "日期" }
[[columns]]
field = "refno"
width = 16
caption = { C = "單號", E = "No.", S = "单号" }
[[columns]]
field = "name"
width = 40
caption = { C = "貨品名稱", E = "Goods", S = "货品名称" }
[[columns]]
field = "qty"
kind = "integer"
total = true
width = 10
caption = { C = "數量", E = "Qty", S = "数量" }
[[columns]]
field = "amt"
kind = "amount"
currency = "HK$"
total = true
width = 18
caption = { C = "金額", E = "Amount", S = "金额" }
)";

QByteArray run(const QString& program, const QStringList& args, int timeoutMs) {
    QProcess p;
    p.start(program, args);
    // False both when the program could not be started and when it ran out of time. The second
    // wait lets the killed process end before p is destroyed.
    if (!p.waitForFinished(timeoutMs)) {
        ADD_FAILURE() << program.toStdString() << " did not finish: " << p.errorString().toStdString();
        p.kill();
        p.waitForFinished();
        return {};
    }
    // A crash or a nonzero exit code is recorded as a failure, but whatever the program wrote is
    // still returned.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        ADD_FAILURE() << program.toStdString() << " failed: " << p.readAllStandardError().toStdString();
    return p.readAllStandardOutput();
}

// The final "-" sends the text to standard output, where run collects it, and -layout keeps the
// words of a table row on one line.
QString pdfText(const QString& path) {
    return QString::fromUtf8(run(QStringLiteral("pdftotext"), {"-layout", path, "-"}));
}

QStringList zipMembers(const QString& zipPath) {
    QStringList out;
    int err = 0;
    // ZIP_CHECKCONS adds consistency checks on opening, so a damaged archive fails here and not
    // only when a member is read.
    zip_t* z = zip_open(QFile::encodeName(zipPath).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &err);
    if (!z) {
        ADD_FAILURE() << "not a zip file: " << zipPath.toStdString() << " (" << err << ")";
        return out;
    }
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i)
        out << QString::fromUtf8(zip_get_name(z, zip_uint64_t(i), 0));
    zip_close(z);
    return out;
}

QByteArray zipMember(const QString& zipPath, const QString& member) {
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(zipPath).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &err);
    if (!z) {
        ADD_FAILURE() << "not a zip file: " << zipPath.toStdString();
        return {};
    }
    QByteArray out;
    zip_stat_t st;
    // Zero means the member was found. Its uncompressed size sets the buffer, and a read that
    // returns any other number of bytes is a failure.
    if (zip_stat(z, member.toUtf8().constData(), 0, &st) == 0) {
        zip_file_t* f = zip_fopen(z, member.toUtf8().constData(), 0);
        out.resize(qsizetype(st.size));
        if (!f || zip_fread(f, out.data(), st.size) != zip_int64_t(st.size))
            ADD_FAILURE() << "cannot read " << member.toStdString();
        if (f)
            zip_fclose(f);
    } else {
        ADD_FAILURE() << zipPath.toStdString() << " has no " << member.toStdString();
    }
    zip_close(z);
    return out;
}

} // namespace orl::test
