#include "report/document.h"
#include "report/paint.h"
#include "report_fixture.h"

#include <QFontMetricsF>
#include <gtest/gtest.h>

using namespace orl;
using namespace orl::report;

namespace {

struct Seen {
    std::vector<Band> bands;
};

Seen walk(Document& d) {
    Seen s;
    d.forEachBand([&](const Band& b) { s.bands.push_back(b); });
    return s;
}

} // namespace

TEST(Document, GroupsSubtotalsAndTheGrandTotal) {
    test::ReportShop shop;
    shop.addSales(6); // MAIN: rows 1,3,5; TST: rows 2,4,6
    ReportState st = shop.state();
    st.datefrom = QDate(2026, 12, 1);
    Document d(shop.db(), parseLayout(QString::fromUtf8(test::salesLayout), "sales.toml"), st);
    Seen s = walk(d);
    std::vector<BandKind> kinds;
    for (const Band& b : s.bands)
        kinds.push_back(b.kind);
    using K = BandKind;
    EXPECT_EQ(kinds, (std::vector<K>{K::GroupHeader, K::Detail, K::Detail, K::Detail, K::GroupFooter, K::GroupHeader,
                                     K::Detail, K::Detail, K::Detail, K::GroupFooter, K::GrandTotal}));
    EXPECT_EQ(s.bands[0].label, QStringLiteral("店舖：MAIN"));
    EXPECT_EQ(s.bands[4].label, QStringLiteral("MAIN 小計"));
    // MAIN: 10.50 + 31.50 + 52.50 = 94.50, quantities 1 + 3 + 5.
    EXPECT_EQ(d.cellText(4, s.bands[4].values[4]), QStringLiteral("HK$94.50"));
    EXPECT_EQ(d.cellText(3, s.bands[4].values[3]), QStringLiteral("9"));
    EXPECT_FALSE(s.bands[4].values[2].isValid());
    // All: 10.50 × 21 = 220.50.
    EXPECT_EQ(d.cellText(4, s.bands[10].values[4]), QStringLiteral("HK$220.50"));
    EXPECT_EQ(s.bands[10].label, QStringLiteral("總計"));
    EXPECT_EQ(d.cellText(0, s.bands[1].values[0]), QStringLiteral("2026.12.27"));
    EXPECT_EQ(d.subtitle(), QStringLiteral("由 2026.12.01 至 2026.12.29"));
}

TEST(Document, TheQueryTakesTheReportStateAsBoundValues) {
    test::ReportShop shop;
    shop.addSales(6);
    ReportState st = shop.state();
    st.datefrom = QDate(2026, 12, 28);
    st.dateto = QDate(2026, 12, 28);
    Document d(shop.db(), parseLayout(QString::fromUtf8(test::salesLayout), "sales.toml"), st);
    int details = 0;
    d.forEachBand([&](const Band& b) {
        if (b.kind == BandKind::Detail) {
            ++details;
            EXPECT_EQ(b.values[0].toDate(), QDate(2026, 12, 28));
        }
    });
    EXPECT_EQ(details, 2); // rows 2 and 5
}

// Pages laid out one by one hold every band once, in order, whatever page is asked for first.
TEST(Document, PagesLaidOutOnDemandHoldEveryRowOnce) {
    test::ReportShop shop;
    shop.addSales(700);
    ReportState st = shop.state();
    st.datefrom = QDate(2026, 12, 1);
    const Layout l = parseLayout(QString::fromUtf8(test::salesLayout), "sales.toml");
    Document late(shop.db(), l, st);
    Page p7 = late.page(6); // straight to a late page
    Document d(shop.db(), l, st);
    const int pages = d.pageCount();
    ASSERT_GT(pages, 10);
    QStringList refs;
    for (int i = 0; i < pages; ++i) {
        Page p = d.page(i);
        if (i == 6) {
            ASSERT_EQ(p.items.size(), p7.items.size());
            // The same page, but for the count, which was not known yet when page 7 came first.
            for (size_t k = 0; k < p.items.size(); ++k)
                if (!p.items[k].text.startsWith(QStringLiteral("第 7 頁")))
                    EXPECT_EQ(p.items[k].text, p7.items[k].text);
        }
        bool footer = false;
        for (const PageItem& it : p.items) {
            if (it.text.startsWith(QStringLiteral("INV")))
                refs << it.text;
            if (it.text == QStringLiteral("第 %1 頁，共 %2 頁").arg(i + 1).arg(pages))
                footer = true;
            // Nothing runs into the footer.
            if (it.type == PageItem::Type::Text && it.text.startsWith(QStringLiteral("INV")))
                EXPECT_LT(it.rect.bottom(), p.size.height() - 30 * unitsPerPoint);
        }
        EXPECT_TRUE(footer) << "page " << i + 1;
    }
    EXPECT_EQ(refs.size(), 700);
    refs.removeDuplicates();
    EXPECT_EQ(refs.size(), 700);
}

TEST(Document, LongTextWrapsInsteadOfBeingCut) {
    test::ReportShop shop;
    shop.addSales(1);
    ReportState st = shop.state();
    st.datefrom = QDate(2026, 12, 1);
    Document d(shop.db(), parseLayout(QString::fromUtf8(test::salesLayout), "sales.toml"), st);
    Page p = d.page(0);
    const PageItem* name = nullptr;
    for (const PageItem& it : p.items)
        if (it.text.contains(QStringLiteral("🍜")))
            name = &it;
    ASSERT_TRUE(name);
    // The control character is shown, not dropped; the line is taller than one row.
    EXPECT_TRUE(name->text.contains(QChar(0x2401)));
    EXPECT_GE(name->rect.height(), 2 * QFontMetricsF(d.font(PageItem::Font::Body)).height());
}
