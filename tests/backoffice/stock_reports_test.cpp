// The stock enquiry and the stock report launchers, each printed figure against the stock tables.

#include "forms/trading/enquiries.h"
#include "libs/launcher.h"
#include "report_rows.h"
#include "ui/listgrid.h"
#include "ui/lookup.h"

#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace orl;
using namespace orl::test;

namespace {

// Three goods at two shops. 000101: 2 counted in at TST, 10 bought at MAIN, 3 sold there, 2 moved from MAIN
// to TST by one transfer, 4 sold at TST on the 29th and 1 at MAIN on the 30th.
struct StockShop : ReportOffice {
    StockShop() {
        signOn();
        Database& db = shop.db();
        db.exec("INSERT INTO system (shop) VALUES ('TST')");
        db.exec("INSERT INTO goods (code, name, unit, category, barcode, qty, cost) VALUES "
                "('000101', '叉燒飯', '碗', '飯類', '4890001', 5000000, 20000000), "
                "('000102', '燒鵝飯', '碗', '飯類', '', 9500000, 25500000), "
                "('000301', 'Coke', '罐', '飲品', '4890002', 24000000, 3333333)");
        db.exec("INSERT INTO goods_stock (code, shop, qty) VALUES ('000101', 'MAIN', 5000000), "
                "('000101', 'TST', 0), ('000102', 'MAIN', 9500000), ('000301', 'TST', 24000000)");
        db.exec("INSERT INTO g_history (all_refno, date, \"desc\", prod_code, qty, inoutflag, shop) VALUES "
                "('ADJ001', '2026-12-01', '期初', '000101', 2000000, 'I', 'TST'), "
                "('AP001', '2026-12-02', '入貨', '000101', 10000000, 'I', 'MAIN'), "
                "('INV001', '2026-12-20', '', '000101', 3000000, 'O', 'MAIN'), "
                "('TRF001', '2026-12-28', '調倉', '000101', 2000000, 'O', 'MAIN'), "
                "('TRF001', '2026-12-28', '調倉', '000101', 2000000, 'I', 'TST'), "
                "('INV002', '2026-12-29', '', '000101', 4000000, 'O', 'TST'), "
                "('AP002', '2026-12-29', '入貨', '000102', 9500000, 'I', 'MAIN'), "
                "('INV003', '2026-12-30', '', '000101', 1000000, 'O', 'MAIN')");
    }
};

} // namespace

TEST(GoodsEnquiry, ShowsTheTotalStockAndEachMovementSignedByDirection) {
    StockShop o;
    auto* f = o.open<office::GoodsEnquiry>("goods_enquiry");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->findChild<QLineEdit*>("txtqty")->text(), "5.000");
    EXPECT_EQ(f->findChild<QLineEdit*>("txtcategory")->text(), "飯類");
    EXPECT_EQ(f->findChild<QLineEdit*>("txtbarcode")->text(), "4890001");
    auto* moves = f->movesGrid();
    ASSERT_EQ(moves->model()->rowCount(), 7);
    // The transfer: one number, out at one shop and in at the other.
    EXPECT_EQ(gridRow(moves, 3), (QStringList{"TRF001", "2026.12.28", "MAIN", "調倉", "-2.000"}));
    EXPECT_EQ(gridRow(moves, 4), (QStringList{"TRF001", "2026.12.28", "TST", "調倉", "2.000"}));
    EXPECT_EQ(gridRow(moves, 1), (QStringList{"AP001", "2026.12.02", "MAIN", "入貨", "10.000"}));
    // Another goods chosen in the list.
    f->goodsGrid()->setCurrentIndex(f->goodsGrid()->model()->index(1, 0));
    EXPECT_EQ(f->findChild<QLineEdit*>("txtqty")->text(), "9.500");
    ASSERT_EQ(moves->model()->rowCount(), 1);
}

TEST(GoodsEnquiry, TheFilterWantsEveryWordInTheNameAndCodeAsWritten) {
    StockShop o;
    auto* f = o.open<office::GoodsEnquiry>("goods_enquiry");
    struct Case {
        const char* typed;
        QStringList codes;
    } cases[] = {
        {"飯", {"000101", "000102"}},
        {"燒 101", {"000101"}},
        {"101 燒", {"000101"}},
        {"coke", {}},
        {"Coke 0003", {"000301"}},
        {"%", {}},
        {"_", {}},
        {"' OR 1=1 --", {}},
        {"飯 000102x", {}},
        {"鵝飯000102", {"000102"}},
    };
    for (const Case& c : cases) {
        typeInto(f, "txtfilter", c.typed);
        f->applyFilter();
        QStringList shown;
        for (int r = 0; r < f->goodsGrid()->model()->rowCount(); ++r)
            shown << gridRow(f->goodsGrid(), r).value(0);
        EXPECT_EQ(shown, c.codes) << c.typed;
        if (!c.codes.isEmpty()) {
            EXPECT_EQ(f->goods().text("code"), c.codes.first()) << c.typed;
        }
    }
    // No words: every goods again, and the current one stays.
    typeInto(f, "txtfilter", "Coke");
    f->applyFilter();
    typeInto(f, "txtfilter", "  ");
    f->applyFilter();
    EXPECT_EQ(f->goodsGrid()->model()->rowCount(), 3);
    EXPECT_EQ(f->goods().text("code"), "000301");
}

TEST(StockLaunchers, StartAtTheFirstAndLastGoodsAndAtEveryShopForTheHeadOffice) {
    StockShop o;
    for (const char* screen : {"p_stock_list", "p_goods_summary", "p_stock_in_out"}) {
        auto* f = o.launcher(screen);
        EXPECT_EQ(f->state().printfrom, "000101") << screen;
        EXPECT_EQ(f->state().printto, "000301") << screen;
        // A change of either list sets both ends.
        f->findChild<ui::LookupCombo*>("txtfrom")->setEditText("000102");
        EXPECT_EQ(f->state().printfrom, "000102") << screen;
        EXPECT_EQ(f->state().printto, "000301") << screen;
    }
    auto* list = o.launcher("p_stock_list");
    EXPECT_EQ(list->state().printshop, "ALL");
    EXPECT_EQ(list->findChild<QComboBox*>("cboshop")->count(), 3);
    auto* moves = o.launcher("p_stock_in_out");
    EXPECT_EQ(moves->fromDateBox()->text(), "2026.12.29");
    EXPECT_EQ(moves->toDateBox()->text(), "2026.12.29");
    EXPECT_EQ(moves->layoutRun(), "STOCK_IN_OUT_C");
    // A branch: the stocktake list offers its own shop alone; the movements list every shop, its own chosen.
    o.shop.station().shop = "TST";
    list = o.launcher("p_stock_list");
    EXPECT_EQ(list->findChild<QComboBox*>("cboshop")->count(), 1);
    EXPECT_EQ(list->state().printshop, "TST");
    moves = o.launcher("p_stock_in_out");
    EXPECT_EQ(moves->findChild<QComboBox*>("cboshop")->count(), 3);
    EXPECT_EQ(moves->state().printshop, "TST");
}

TEST(StockReports, EveryQuantityAndValueIsWhatTheStockTablesHold) {
    StockShop o;
    Database& db = o.shop.db();
    // Stocktake list: the books' quantity of each goods at each shop, a shop to a group.
    auto* list = o.launcher("p_stock_list");
    Printed p = printed(*list);
    ASSERT_EQ(p.rows.size(), 6u); // three goods at two shops
    ASSERT_EQ(p.subtotals.size(), 2u);
    EXPECT_EQ(cents(p.subtotals[0][4]),
              db.scalar("SELECT sum(qty) FROM goods_stock WHERE shop = 'MAIN'").toLongLong() / 10'000);
    EXPECT_EQ(cents(p.grand[4]), db.scalar("SELECT sum(qty) FROM goods_stock").toLongLong() / 10'000);
    EXPECT_EQ(p.sumCents(4), cents(p.grand[4]));
    list->findChild<QComboBox*>("cboshop")->setCurrentText("TST");
    p = printed(*list);
    ASSERT_EQ(p.rows.size(), 3u);
    EXPECT_EQ(p.rows[2], (QStringList{"000301", "Coke", "罐", "飲品", "24.000", "", ""}));

    // Stock summary: the total stock over every shop and its value at the average cost.
    p = printed(*o.launcher("p_goods_summary"));
    ASSERT_EQ(p.rows.size(), 3u);
    EXPECT_EQ(p.rows[1][6], "242.25"); // 9.5 at 25.50
    EXPECT_EQ(p.rows[2][6], "80.00");  // 24 at 3.333333
    EXPECT_EQ(cents(p.grand[4]), db.scalar("SELECT sum(qty) FROM goods").toLongLong() / 10'000);
    EXPECT_EQ(cents(p.grand[6]), 10000 + 24225 + 8000);
    EXPECT_EQ(p.sumCents(6), cents(p.grand[6]));

    // Movements from the 20th to the 29th at every shop: the opening stock, then each movement and the
    // stock after it, ending on what all movements up to the 29th add up to.
    auto* moves = o.launcher("p_stock_in_out");
    typeInto(moves, "txtdatefrom", "2026.12.20");
    p = printed(*moves);
    ASSERT_EQ(p.rows.size(), 5u);
    EXPECT_EQ(p.rows[0], (QStringList{"2026.12.20", "INV001", "MAIN", "", "0.000", "3.000", "9.000"}));
    // The opening stock in the heading has the three decimals of the balance beside it.
    ASSERT_FALSE(p.groups.empty());
    EXPECT_TRUE(p.groups[0].endsWith("期初存貨：12.000")) << p.groups[0].toStdString();
    const auto upTo = [&](const char* code, const char* shopCond) {
        return db.scalar(QStringLiteral("SELECT sum(CASE inoutflag WHEN 'I' THEN qty ELSE -qty END) FROM g_history "
                                        "WHERE prod_code = ? AND date <= '2026-12-29' %1")
                             .arg(shopCond),
                         {code})
                   .toLongLong() /
               10'000;
    };
    EXPECT_EQ(cents(p.rows[3][6]), upTo("000101", ""));
    EXPECT_EQ(cents(p.rows[4][6]), upTo("000102", ""));
    ASSERT_EQ(p.subtotals.size(), 2u);
    EXPECT_EQ(p.subtotals[0][4], "2.000");
    EXPECT_EQ(p.subtotals[0][5], "9.000");
    // At one shop: opening 2 at TST, 2 in, 4 out.
    moves->findChild<QComboBox*>("cboshop")->setCurrentText("TST");
    moves->state().datefrom = QDate(2026, 12, 2);
    p = printed(*moves);
    ASSERT_EQ(p.rows.size(), 2u);
    EXPECT_EQ(p.rows[1][6], "0.000");
    EXPECT_EQ(cents(p.rows[1][6]), upTo("000101", "AND shop = 'TST'"));
    // After the last movement: each goods with stock is listed with its opening stock alone, 000301 with no
    // movement at all is not, and a backward range lists nothing.
    moves->findChild<QComboBox*>("cboshop")->setCurrentText("ALL");
    moves->state().datefrom = QDate(2026, 12, 31);
    moves->state().dateto = QDate(2026, 12, 31);
    p = printed(*moves);
    ASSERT_EQ(p.rows.size(), 2u);
    EXPECT_EQ(p.rows[0], (QStringList{"", "", "", "", "", "", "4.000"}));
    EXPECT_EQ(cents(p.rows[0][6]), db.scalar("SELECT sum(CASE inoutflag WHEN 'I' THEN qty ELSE -qty END) FROM "
                                             "g_history WHERE prod_code = '000101'")
                                           .toLongLong() /
                                       10'000);
    EXPECT_EQ(p.rows[1][6], "9.500");
    moves->state().dateto = QDate(2026, 12, 30);
    EXPECT_TRUE(printed(*moves).rows.empty());
}
