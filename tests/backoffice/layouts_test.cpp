// Every layout shipped in reports/ reads, checks against its query and runs to its last page, in each of
// its languages, on a shop with a little trade, with the selections a print screen starts with.

#include "report/document.h"
#include "report/layout.h"
#include "report/output.h"
#include "support/fixture.h"

#include <QDir>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <algorithm>
#include <gtest/gtest.h>

using namespace orl;

namespace {

void addTrade(Database& db) {
    Transaction tx(db);
    db.exec("INSERT INTO goods (code, name, unit, price, category) VALUES ('100001', '叉燒飯', '份', 38000000, 'A')");
    db.exec("INSERT INTO customer (code, name, tel) VALUES ('M0001', '陳大文', '21234567')");
    db.exec("INSERT INTO vendor (code, name) VALUES ('V001', '好味食品')");
    db.exec("INSERT INTO ar_invoice (refno, unicode, type, inv_date, shop, cust_code, cust_name, total_amt, inv_amt, "
            "paid1_amt, paytype1) VALUES ('INV00000001', 'K1', 'I', '2026-12-29 10:00:00', 'MAIN', 'M0001', '陳大文', "
            "76000000, 76000000, 76000000, 'CASH')");
    db.exec("INSERT INTO ar_invtran (refno, unicode, prod_code, prod_name, qty, unit, unit_price, amt) VALUES "
            "('INV00000001', 'K1', '100001', '叉燒飯', 2000000, '份', 38000000, 76000000)");
    db.exec("INSERT INTO g_history (refno, prod_code, date, qty, inoutflag, shop) VALUES "
            "('INV00000001', '100001', '2026-12-29', 2000000, 'O', 'MAIN')");
    tx.commit();
}

} // namespace

TEST(Layouts, EveryShippedLayoutReadsAndRunsToItsLastPage) {
    test::TempShop shop;
    addTrade(shop.db());
    const QDir folder(report::layoutFolder());
    const QStringList files = folder.entryList({QStringLiteral("*.toml")}, QDir::Files, QDir::Name);
    ASSERT_GT(files.size(), 20) << folder.path().toStdString();
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        try {
            const report::Layout layout = report::readLayout(folder.filePath(file));
            for (const char* lang : {"C", "S", "E"}) {
                report::ReportState state = report::ReportState::forStation(shop.station());
                state.lang = QString::fromLatin1(lang);
                state.resetRunning();
                report::Document doc(shop.db(), layout, state);
                // Every band walked, as the exporters do, and every page laid out, as the preview does.
                doc.forEachBand([](const report::Band&) {});
                EXPECT_GE(doc.pageCount(), 1) << lang;
            }
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

// A column heading may take two lines but never breaks a word: every word of it fits its column, in the
// heading's own font, on the page as printed. Chinese breaks between any two characters.
TEST(Layouts, NoColumnHeadingBreaksAWord) {
    static const QRegularExpression words(
        QStringLiteral("[^\\s\\x{3000}-\\x{9fff}\\x{f900}-\\x{faff}\\x{ff00}-\\x{ffef}]+"));
    test::TempShop shop;
    addTrade(shop.db());
    const QDir folder(report::layoutFolder());
    QStringList broken;
    for (const QString& file : folder.entryList({QStringLiteral("*.toml")}, QDir::Files, QDir::Name)) {
        const report::Layout layout = report::readLayout(folder.filePath(file));
        for (const char* lang : {"C", "S", "E"}) {
            report::ReportState state = report::ReportState::forStation(shop.station());
            state.lang = QString::fromLatin1(lang);
            state.resetRunning();
            report::Document doc(shop.db(), layout, state);
            const report::Page page = doc.page(0);
            const QFontMetricsF bold(doc.font(report::PageItem::Font::Bold));
            // The headings follow the shaded band at the top of the page, one a column.
            auto shade = std::find_if(page.items.begin(), page.items.end(), [](const report::PageItem& it) {
                return it.type == report::PageItem::Type::Fill;
            });
            ASSERT_NE(shade, page.items.end()) << file.toStdString();
            for (size_t i = 0; i < layout.columns.size(); ++i) {
                const report::PageItem& heading = *(shade + 1 + std::ptrdiff_t(i));
                for (auto m = words.globalMatch(heading.text); m.hasNext();) {
                    const QString word = m.next().captured();
                    if (bold.horizontalAdvance(word) > heading.rect.width())
                        broken << QStringLiteral("%1 %2: \"%3\" in \"%4\" (%5 > %6)")
                                      .arg(file, QString::fromLatin1(lang), word, heading.text)
                                      .arg(bold.horizontalAdvance(word), 0, 'f', 0)
                                      .arg(heading.rect.width(), 0, 'f', 0);
                }
            }
        }
    }
    EXPECT_TRUE(broken.isEmpty()) << broken.join(QLatin1Char('\n')).toStdString();
}
