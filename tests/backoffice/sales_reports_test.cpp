// The sales report launchers: their defaults, the reports they run, and every printed figure against the
// same figure summed straight from the sales tables.

#include "forms/trading/print_sales.h"
#include "menus/main_menu.h"
#include "report_rows.h"
#include "ui/lookup.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orl;
using namespace orl::test;

namespace {

// A document and its lines by plain SQL. Amounts in cents.
struct Doc {
    const char* refno;
    const char* type;
    // Stored as text, so dates compare character by character; the boundary documents below depend
    // on the full "yyyy-MM-dd hh:mm:ss" form.
    const char* at;
    const char* shop;
    const char* sales;
    const char* cust;
    int cancelled;
    // The amount of the whole document, which need not equal the sum of its lines. INV001 has
    // lines of 9600 and 1800, together 11400, but an amount of 10260. This lets the tests tell a
    // report that adds up lines from one that adds up memos.
    qint64 invAmt;
    const char* pay1;
    qint64 paid1;
    const char* pay2;
    qint64 paid2;
    // Handed back out of the money paid: for INV001, 11000 paid less 740 leaves the 10260 due.
    qint64 change;
    // The amount is for the whole line, not for one piece; the quantity is in whole pieces.
    std::vector<std::tuple<const char*, const char*, int, qint64>> lines; // goods, name, qty, amount
};

// Cents to the millionths the tables store: 4800 cents are 48.00, stored as 48000000.
qint64 m(qint64 centsValue) {
    return centsValue * 10'000;
}

// December 2026, the clock standing at 2026-12-29 10:30. Two shops, a cancelled memo, an order, documents just
// outside the month and one in the last minutes of its last day.
void addSales(Database& db) {
    db.exec("INSERT INTO system (shop) VALUES ('TST')");
    // Costs are written directly in millionths, so 20000000 is 20.00. The last two goods differ by
    // an underscore in name and category: if a search for A_B treated the underscore as a
    // wildcard, it would find AxB as well.
    db.exec("INSERT INTO goods (code, name, category, cost) VALUES ('000101', '叉燒飯', '飯類', 20000000), "
            "('000102', '燒鵝飯', '飯類', 25000000), ('000301', '凍檸茶', '飲品', 5000000), "
            "('000401', '特_價', 'A_B', 1000000), ('000402', '特價', 'AxB', 1000000)");
    // INV005 ends one second before December and INV006 starts at the first moment after it, so a
    // range that is off at either end changes the totals. The live December memos are INV001,
    // INV002, INV004, INV007 and INV008: 38200 by their lines, 37060 by their own amounts.
    const Doc docs[] = {
        {"INV001",
         "I",
         "2026-12-05 10:00:00",
         "MAIN",
         "MAY",
         "M1",
         0,
         10260,
         "CASH",
         11000,
         "",
         0,
         740,
         {{"000101", "叉燒飯", 2, 9600}, {"000301", "凍檸茶", 1, 1800}}},
        {"INV002",
         "I",
         "2026-12-29 12:00:00",
         "MAIN",
         "ADMIN",
         "",
         0,
         4800,
         "CASH",
         2000,
         "OCTOPUS",
         2800,
         0,
         {{"000101", "叉燒飯", 1, 4800}}},
        {"INV003",
         "I",
         "2026-12-29 13:00:00",
         "MAIN",
         "ADMIN",
         "",
         1,
         5800,
         "CASH",
         5800,
         "",
         0,
         0,
         {{"000102", "燒鵝飯", 1, 5800}}},
        {"INV004",
         "I",
         "2026-12-29 09:00:00",
         "TST",
         "MAY",
         "",
         0,
         17400,
         "CASH",
         20000,
         "",
         0,
         2600,
         {{"000102", "燒鵝飯", 3, 17400}}},
        {"INV005",
         "I",
         "2026-11-30 23:59:59",
         "MAIN",
         "MAY",
         "",
         0,
         24000,
         "CASH",
         24000,
         "",
         0,
         0,
         {{"000101", "叉燒飯", 5, 24000}}},
        {"INV006",
         "I",
         "2027-01-01 00:00:00",
         "MAIN",
         "MAY",
         "",
         0,
         4800,
         "CASH",
         4800,
         "",
         0,
         0,
         {{"000101", "叉燒飯", 1, 4800}}},
        {"ORD001",
         "O",
         "2026-12-29 14:00:00",
         "MAIN",
         "MAY",
         "",
         0,
         18000,
         "CASH",
         5000,
         "",
         0,
         0,
         {{"000301", "凍檸茶", 10, 18000}}},
        {"INV007",
         "I",
         "2026-12-31 23:30:00",
         "MAIN",
         "ADMIN",
         "",
         0,
         3600,
         "CASH",
         3600,
         "",
         0,
         0,
         {{"000301", "凍檸茶", 2, 3600}}},
        {"INV008",
         "I",
         "2026-12-29 15:00:00",
         "MAIN",
         "ADMIN",
         "",
         0,
         1000,
         "CASH",
         1000,
         "",
         0,
         0,
         {{"000401", "特_價", 1, 500}, {"000402", "特價", 1, 500}}},
    };
    for (const Doc& d : docs) {
        const QString key = QStringLiteral("K") + d.refno;
        // An order owes only its deposit here, so ORD001 stores 50.00 and not its full 180.00,
        // while a memo stores its whole amount.
        const qint64 due = QLatin1String(d.type) == QLatin1String("O") ? m(d.paid1) : m(d.invAmt);
        db.exec("INSERT INTO ar_invoice (refno, unicode, type, type_name, inv_date, shop, sales_code, cust_code, "
                "f_cancel, inv_amt, rate_amt, paytype1, paid1_amt, paytype2, paid2_amt, change_amt) "
                "VALUES (?, ?, ?, 'SALES MEMO', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {d.refno, key, d.type, d.at, d.shop, d.sales, d.cust, d.cancelled, m(d.invAmt), due, d.pay1, m(d.paid1),
                 d.pay2, m(d.paid2), m(d.change)});
        // Lines hang on their document by the key and not by the number, so both tables must get
        // the same one. The unit price is the line amount divided by the pieces: 9600 cents for 2
        // gives 48000000.
        for (const auto& [code, name, qty, amt] : d.lines)
            db.exec("INSERT INTO ar_invtran (unicode, refno, prod_code, prod_name, qty, unit_qty, unit_price, amt) "
                    "VALUES (?, ?, ?, ?, ?, 1000000, ?, ?)",
                    {key, d.refno, code, name, qint64(qty) * 1'000'000, m(amt) / qty, m(amt)});
    }
}

struct SalesShop : ReportOffice {
    SalesShop() {
        signOn();
        // The documents are split between ADMIN and MAY, so the second user has to exist for the
        // salesperson range to run from one to the other.
        shop.addUser("MAY", "pw2", 127);
        addSales(shop.db());
    }
    // The same figure straight from the tables, in cents.
    qint64 cents(const QString& sql, const QVariantList& params = {}) {
        // Inside this struct the name hides the free cents(), which reads printed text. This one
        // takes a stored figure, and a sum over no rows, being NULL, comes out as 0.
        return shop.db().scalar(sql, params).toLongLong() / 10'000;
    }
};

// The end is exclusive, which keeps INV007 at 23:30 on the last day and leaves out INV006 at
// midnight. A query using this has to call the invoice table h.
const char* liveMonth = "h.type = 'I' AND h.f_cancel = 0 AND h.inv_date >= '2026-12-01' AND h.inv_date < '2027-01-01'";

} // namespace

TEST(SalesLaunchers, StartOnTheMonthOrTodayWithEveryShopForTheHeadOffice) {
    SalesShop o;
    struct Case {
        const char* screen;
        const char* from;
        const char* to;
    } cases[] = {
        {"p_ar_inv_record", "2026.12.01", "2026.12.31"},
        {"p_sales_inv", "2026.12.01", "2026.12.31"},
        {"p_product_sales", "2026.12.01", "2026.12.31"},
        {"p_top_product", "2026.12.01", "2026.12.31"},
        {"p_top_sales", "2026.12.01", "2026.12.31"},
        {"p_pl_product", "2026.12.01", "2026.12.31"},
        {"p_pl_invoice", "2026.12.01", "2026.12.31"},
        {"p_daily_report", "2026.12.29 上午 12:00:00", "2026.12.29 下午 11:59:59"},
        {"p_rs_fmenu", "2026.12.29 上午 12:00:00", "2026.12.29 下午 11:59:59"},
    };
    for (const Case& c : cases) {
        auto* f = o.launcher(c.screen);
        ASSERT_TRUE(f) << c.screen;
        EXPECT_EQ(f->fromDateBox()->text(), c.from) << c.screen;
        EXPECT_EQ(f->toDateBox()->text(), c.to) << c.screen;
        // Not every launcher has a shop box; the check is skipped where there is none.
        if (auto* shops = f->findChild<QComboBox*>("cboshop")) {
            QStringList items;
            for (int i = 0; i < shops->count(); ++i)
                items << shops->itemText(i);
            EXPECT_EQ(items, (QStringList{"MAIN", "TST", "ALL"})) << c.screen;
            EXPECT_EQ(shops->currentText(), "ALL") << c.screen;
        }
        delete f;
    }
    auto* top = o.launcher("p_top_sales");
    // What a state field carries depends on the launcher. Here from1 is the shop and printfrom to
    // printto the salesperson range, whereas the goods sales launcher puts the shop in printfrom.
    EXPECT_EQ(top->state().from1, "ALL");
    EXPECT_EQ(top->state().printfrom, "ADMIN");
    EXPECT_EQ(top->state().printto, "MAY");
    EXPECT_EQ(top->layoutRun(), "top_sales_C");
    auto* record = o.launcher("p_ar_inv_record");
    EXPECT_EQ(record->state().printto, "ALL");
    EXPECT_EQ(record->state().printfrom, "");
    EXPECT_EQ(record->state().from1, "ALL");
}

TEST(SalesLaunchers, ABranchOffersOnlyItsOwnShopAndNoUsersLeaveTheRangeEmpty) {
    SalesShop o;
    // Set before the launcher is built, because the shop list is filled from the station's own
    // shop.
    o.shop.station().shop = "TST";
    auto* f = o.launcher("p_product_sales");
    auto* shops = f->findChild<QComboBox*>("cboshop");
    ASSERT_EQ(shops->count(), 1);
    EXPECT_EQ(shops->currentText(), "TST");
    EXPECT_EQ(f->state().printfrom, "TST");
    // Done after signing on, so the session goes on while the launcher opened next finds nobody to
    // list. Its range is then two empty texts.
    o.shop.db().exec("DELETE FROM pw");
    auto* s = o.launcher("p_sales_inv");
    EXPECT_EQ(s->state().printfrom, "");
    EXPECT_EQ(s->state().printto, "");
}

TEST(SalesLaunchers, InputsSetTheirReportValues) {
    SalesShop o;
    auto* s = o.launcher("p_sales_inv");
    // Either end of the salesperson range sets both.
    auto* to = s->findChild<ui::LookupCombo*>("txtsalesto");
    // The range opens as ADMIN to MAY. Changing only its upper end must pull the lower end along,
    // leaving ADMIN to ADMIN.
    to->setEditText("ADMIN");
    EXPECT_EQ(s->state().printfrom, "ADMIN");
    EXPECT_EQ(s->state().printto, "ADMIN");
    typeInto(s, "txtdatefrom", "2026.12.05");
    EXPECT_EQ(s->state().datefrom, QDate(2026, 12, 5));
    auto* shopList = o.launcher("p_top_sales")->findChild<QComboBox*>("cboshop");
    shopList->setCurrentText("TST");
    // The combo box is all that was kept of the launcher, so its window leads back to the form and
    // its state.
    EXPECT_EQ(qobject_cast<office::ReportLauncher*>(shopList->window())->state().from1, "TST");
    // The daily report's paper.
    auto* d = o.launcher("p_daily_report");
    EXPECT_EQ(d->layoutRun(), "daily_report_80_C");
    // Option2 selects the full-page layout and Option1 the narrow one with 80 in its name. The
    // language suffix is added after either, and both ways are tried to show that the choice can
    // be undone.
    d->findChild<QRadioButton*>("Option2")->click();
    EXPECT_EQ(d->layoutRun(), "daily_report_C");
    d->findChild<QRadioButton*>("Option1")->click();
    EXPECT_EQ(d->layoutRun(), "daily_report_80_C");
    EXPECT_EQ(d->state().from1, "ALL");
    EXPECT_EQ(d->state().type2, "");
    // A date and time typed on the daily report.
    typeInto(d, "txtdatefrom", "2026.12.29 01:30:00 PM");
    // English and Chinese half-day marks are both read, before or after the time: 01:30 PM is
    // 13:30 and 下午 02:45 is 14:45.
    EXPECT_EQ(d->state().timefrom, QTime(13, 30, 0));
    typeInto(d, "txtdatefrom", "2026.12.28 下午 02:45:00");
    EXPECT_EQ(d->state().datefrom, QDate(2026, 12, 28));
    EXPECT_EQ(d->state().timefrom, QTime(14, 45, 0));
}

TEST(SalesLaunchers, AnUnreadableDateStopsTheReportWithAMessage) {
    SalesShop o;
    auto* f = o.launcher("p_product_sales");
    typeInto(f, "txtdateto", "2026.13.45");
    // An unreadable text leaves the last good date in the state. The state therefore looks fine,
    // and the refusal has to come from the text in the box when the button is pressed.
    EXPECT_EQ(f->state().dateto, QDate(2026, 12, 31));
    Boxes boxes;
    f->previewButton()->click();
    EXPECT_EQ(boxes.texts(), QStringList{"請輸入正確日期 (yyyy.mm.dd)"});
}

TEST(SalesReports, DailyIncomeIsWhatEachTenderKept) {
    SalesShop o;
    auto* f = o.launcher("p_daily_report");
    // The full-page layout prints five columns, with the money taken, the change and the money
    // kept apart. The narrow one used further down has three.
    f->findChild<QRadioButton*>("Option2")->click();
    const Printed p = printed(*f);
    // The period as the launcher's boxes show it, in Chinese.
    EXPECT_EQ(f->fromDateBox()->text(), "2026.12.29 上午 12:00:00");
    EXPECT_EQ(p.subtitle, "2026.12.29 上午 12:00:00 至 2026.12.29 下午 11:59:59    店舖：ALL");
    // The English layout of the same period says it in English, whoever is signed on.
    const QString english = printed(o.shop.db(), f->state(), "daily_report_E").subtitle;
    EXPECT_TRUE(english.startsWith("2026.12.29 12:00:00 AM ") && english.contains(" 2026.12.29 11:59:59 PM"))
        << english.toStdString();
    // Today: INV002 (cash 20 + Octopus 28), INV004 (cash 200, change 26), INV008 (cash 10) and the order's
    // deposit of 50; the cancelled INV003 counts nothing.
    ASSERT_EQ(p.rows.size(), 2u);
    EXPECT_EQ(p.rows[0], (QStringList{"CASH", "4", "280.00", "26.00", "254.00"}));
    // The count is 0 because Octopus was the second tender of INV002, which is already counted
    // under its first. Otherwise the four documents of the day would add up to five.
    EXPECT_EQ(p.rows[1], (QStringList{"OCTOPUS", "0", "28.00", "0.00", "28.00"}));
    EXPECT_EQ(p.grand, (QStringList{"", "4", "308.00", "26.00", "282.00"}));
    // The money kept is the amount due of every live document of the day (an order's deposit for an order).
    EXPECT_EQ(cents(p.grand[4]),
              o.cents("SELECT sum(rate_amt) FROM ar_invoice WHERE f_cancel = 0 AND inv_date >= '2026-12-29 00:00:00' "
                      "AND inv_date <= '2026-12-29 23:59:59'"));
    EXPECT_EQ(p.sumCents(4), cents(p.grand[4]));
    // One shop; the roll shows the same money.
    f->findChild<QComboBox*>("cboshop")->setCurrentText("TST");
    f->findChild<QRadioButton*>("Option1")->click();
    const Printed roll = printed(*f);
    // Of the TST shop only INV004 falls on this day: 200.00 paid less 26.00 change.
    EXPECT_EQ(roll.grand, (QStringList{"", "1", "174.00"}));
}

TEST(SalesReports, EveryAnalysisTotalsWhatTheTablesHold) {
    SalesShop o;
    // Ends in the condition itself, so a further restriction such as one shop can be appended with
    // AND.
    const QString lines = QStringLiteral("SELECT sum(l.amt) FROM ar_invtran l JOIN ar_invoice h ON h.unicode = "
                                         "l.unicode WHERE ") +
                          liveMonth;
    // Goods sales analysis: by goods, every shop, then one.
    auto* ps = o.launcher("p_product_sales");
    Printed p = printed(*ps);
    ASSERT_EQ(p.rows.size(), 5u);
    // Two memos sold this dish: two pieces in INV001 for 96.00 and one in INV002 for 48.00, which
    // makes 3.000 pieces and 144.00.
    EXPECT_EQ(p.rows[0], (QStringList{"000101", "叉燒飯", "", "2", "3.000", "144.00"}));
    EXPECT_EQ(p.rows[1], (QStringList{"000102", "燒鵝飯", "", "1", "3.000", "174.00"}));
    EXPECT_EQ(p.rows[2], (QStringList{"000301", "凍檸茶", "", "2", "3.000", "54.00"}));
    EXPECT_EQ(cents(p.grand[5]), 38200);
    EXPECT_EQ(cents(p.grand[5]), o.cents(lines));
    EXPECT_EQ(p.sumCents(5), cents(p.grand[5]));
    ps->findChild<QComboBox*>("cboshop")->setCurrentText("MAIN");
    p = printed(*ps);
    EXPECT_EQ(cents(p.grand[5]), o.cents(lines + " AND h.shop = 'MAIN'"));
    // The total of 38200 less the 17400 sold by the TST shop.
    EXPECT_EQ(cents(p.grand[5]), 20800);

    // Ranking by amount, the highest first.
    p = printed(*o.launcher("p_top_product"));
    ASSERT_GE(p.rows.size(), 3u);
    // The first cell is the rank and the second the goods code. By amount the order is 174.00,
    // 144.00, 54.00, so 000102 comes before 000101, unlike in the analysis by code.
    EXPECT_EQ((QStringList{p.rows[0][0], p.rows[0][1], p.rows[1][1], p.rows[2][1]}),
              (QStringList{"1", "000102", "000101", "000301"}));
    EXPECT_EQ(cents(p.grand[5]), o.cents(lines));

    // Salesperson ranking: amounts due of the live memos.
    p = printed(*o.launcher("p_top_sales"));
    ASSERT_EQ(p.rows.size(), 2u);
    // MAY has INV001 with 102.60 and INV004 with 174.00. ADMIN has 48.00, 36.00 and 10.00; the
    // cancelled INV003 would have made that 152.00.
    EXPECT_EQ(p.rows[0], (QStringList{"1", "MAY", "MAY", "2", "276.60"}));
    EXPECT_EQ(p.rows[1], (QStringList{"2", "ADMIN", "ADMIN", "3", "94.00"}));
    EXPECT_EQ(cents(p.grand[4]), o.cents(QStringLiteral("SELECT sum(h.inv_amt) FROM ar_invoice h WHERE ") + liveMonth));

    // By salesperson: each memo's amount due once, beside its lines.
    p = printed(*o.launcher("p_sales_inv"));
    // INV001 and INV008 have two lines each. If their amounts were repeated on both lines, the
    // memo column would count them twice and no longer match the table.
    const int line = p.column("貨品金額"), memo = p.column("發票金額");
    EXPECT_EQ(cents(p.grand[line]), o.cents(lines));
    EXPECT_EQ(cents(p.grand[memo]),
              o.cents(QStringLiteral("SELECT sum(h.rate_amt) FROM ar_invoice h WHERE ") + liveMonth));
    EXPECT_EQ(p.sumCents(memo), cents(p.grand[memo]));
    ASSERT_EQ(p.subtotals.size(), 2u);
    EXPECT_EQ(cents(p.subtotals[0][memo]), 9400);  // ADMIN
    EXPECT_EQ(cents(p.subtotals[1][memo]), 27660); // MAY

    // The record of memos: the cancelled one listed with nothing counted, the last minutes of the month in.
    auto* rec = o.launcher("p_ar_inv_record");
    p = printed(*rec);
    // The five live memos of the month and the cancelled INV003. The order is not a memo and is
    // left out.
    EXPECT_EQ(p.rows.size(), 6u);
    EXPECT_EQ(cents(p.grand.last()),
              o.cents(QStringLiteral("SELECT sum(h.inv_amt) FROM ar_invoice h WHERE ") + liveMonth));
    EXPECT_EQ(p.sumCents(int(p.headings.size()) - 1), cents(p.grand.last()));
    rec->findChild<ui::LookupCombo*>("txtcode")->setEditText("M1");
    p = printed(*rec);
    ASSERT_EQ(p.rows.size(), 1u);
    EXPECT_EQ(p.rows[0][1], "INV001");

    // Profit: sales less cost at the goods' average cost.
    p = printed(*o.launcher("p_pl_product"));
    const int cost = p.column("成本"), profit = p.column("利潤");
    EXPECT_EQ(p.rows[0][cost], "60.00"); // three 叉燒飯 at 20
    // Pieces sold times unit cost in cents, for goods 000101, 000102, 000301 and then the two
    // specials together: 6000 + 7500 + 1500 + 200 = 15200.
    EXPECT_EQ(cents(p.grand[cost]), 3 * 2000 + 3 * 2500 + 3 * 500 + 2 * 100);
    EXPECT_EQ(cents(p.grand[profit]), o.cents(lines) - cents(p.grand[cost]));
    p = printed(*o.launcher("p_pl_invoice"));
    // By invoice the sales are the memos' own amounts, 37060, and not the 38200 of their lines.
    // The cost is the same as in the report by goods.
    EXPECT_EQ(cents(p.grand[p.column("銷售額")]),
              o.cents(QStringLiteral("SELECT sum(h.inv_amt) FROM ar_invoice h WHERE ") + liveMonth));
    EXPECT_EQ(cents(p.grand[p.column("成本")]), 3 * 2000 + 3 * 2500 + 3 * 500 + 2 * 100);
}

// The margin in percent of the sales, to the hundredth, halves away from zero: a profit and a loss of
// exactly half a hundredth, one just under it, and goods sold for nothing.
TEST(SalesReports, TheMarginIsRoundedHalfAwayFromZero) {
    ReportOffice o;
    o.signOn();
    Database& db = o.shop.db();
    // The margin is sales less cost over sales: (8000 - 4210) / 8000 is 47.375 percent, which goes
    // up to 47.38, and its mirror image goes down to -47.38. G5 has no sales to divide by and has
    // to print 0.00.
    struct Case {
        const char* goods;
        qint64 amt, cost; // cents
        const char* margin;
    } cases[] = {{"G1", 8000, 4210, "47.38"},   // 47.375
                 {"G2", 8000, 11790, "-47.38"}, // -47.375
                 {"G3", 17400, 7500, "56.90"},  // 56.8965…
                 {"G4", 300, 200, "33.33"},     // 33.333…
                 {"G5", 0, 500, "0.00"}};
    for (const Case& c : cases) {
        // Each case gets goods and a memo of its own under one code, with a single piece sold, so
        // the cost of the goods is the cost of the row. The codes ascend, which lets row i be
        // checked against case i.
        db.exec("INSERT INTO goods (code, name, cost) VALUES (?, ?, ?)", {c.goods, c.goods, m(c.cost)});
        db.exec(
            "INSERT INTO ar_invoice (refno, unicode, type, inv_date, shop) VALUES (?, ?, 'I', '2026-12-10 10:00:00', "
            "'MAIN')",
            {c.goods, c.goods});
        db.exec("INSERT INTO ar_invtran (unicode, prod_code, prod_name, qty, amt) VALUES (?, ?, ?, 1000000, ?)",
                {c.goods, c.goods, c.goods, m(c.amt)});
    }
    const Printed p = printed(*o.launcher("p_pl_product"));
    ASSERT_EQ(p.rows.size(), std::size(cases));
    const int margin = p.column("利潤率%");
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(p.rows[i][margin], cases[i].margin) << cases[i].goods;
}

TEST(SalesReports, ACategoryTextIsFoundLiterallyOnPreviewAndExportAlike) {
    SalesShop o;
    auto* f = o.open<office::CategorySalesPrint>("p_rs_fmenu");
    Printed p = printed(*f);
    // This launcher opens on today alone, so only INV002, INV004 and INV008 count; the other memos
    // of the month lie outside.
    EXPECT_EQ(cents(p.grand[4]), 4800 + 17400 + 1000);
    // The text is looked for anywhere in the category: 飯 finds 飯類. Wildcards and quotes stand for
    // themselves, so % finds nothing and _ finds A_B but not AxB. Case matters too, as a_b finds
    // nothing.
    struct Case {
        const char* text;
        qint64 total;
        size_t rows;
    } cases[] = {{"飯", 4800 + 17400, 2}, {"%", 0, 0}, {"_", 500, 1}, {"A_B", 500, 1}, {"'", 0, 0}, {"a_b", 0, 0}};
    for (const Case& c : cases) {
        f->categoryBox()->setEditText(c.text);
        // Typing a text is enough to switch from all categories to the text option.
        EXPECT_TRUE(f->textOption()->isChecked());
        // Another launcher's selection never reaches this report; the box is read before it runs.
        f->state().printfrom = "MAIN";
        QTemporaryDir out;
        typeInto(f, "txtfilename", QDir(out.path()).filePath("cat"));
        {
            Boxes boxes;
            MenuAnswers menu({"Send Report to HTML"});
            f->exportButton()->click();
            EXPECT_EQ(boxes.texts(), QStringList{"Export Successful!"}) << c.text;
        }
        EXPECT_EQ(f->state().printfrom, c.text);
        // Has to come after the export. printed() takes the state as it stands and doesn't read
        // the box, and it was the export that replaced MAIN with the typed text.
        p = printed(*f);
        EXPECT_EQ(p.rows.size(), c.rows) << c.text;
        // A report without rows may have no grand total at all, so the cell is read only when
        // there is one.
        EXPECT_EQ(p.grand.isEmpty() ? 0 : cents(p.grand[4]), c.total) << c.text;
        QFile html(QDir(out.path()).filePath("cat.html"));
        ASSERT_TRUE(html.open(QIODevice::ReadOnly));
        const QString written = QString::fromUtf8(html.readAll());
        // The written file must agree with the document model: the special turns up only in the
        // cases worth 500, the rice dish only in the one for 飯.
        EXPECT_EQ(written.contains("特_價"), c.total == 500) << c.text;
        EXPECT_EQ(written.contains("叉燒飯"), c.total == 4800 + 17400) << c.text;
    }
    f->allOption()->click();
    f->state().printfrom = "MAIN";
    QTemporaryDir out;
    typeInto(f, "txtfilename", QDir(out.path()).filePath("all"));
    {
        Boxes boxes;
        MenuAnswers menu({"Send Report to HTML"});
        f->exportButton()->click();
    }
    // With all categories chosen, the export must clear the value to an empty text instead of
    // running with the leftover MAIN.
    EXPECT_EQ(f->state().printfrom, "");
}

TEST(SalesReports, ABackwardRangeOrAShopWithoutSalesPrintsAnEmptyReport) {
    SalesShop o;
    // A third shop with no documents. It has to be in the table before the launchers open, so that
    // their shop lists can offer it.
    o.shop.db().exec("INSERT INTO system (shop) VALUES ('KLN')");
    for (const char* screen : {"p_ar_inv_record", "p_sales_inv", "p_product_sales", "p_top_product", "p_top_sales",
                               "p_pl_product", "p_pl_invoice", "p_daily_report", "p_rs_fmenu"}) {
        auto* f = o.launcher(screen);
        // Written straight into the state, past the date boxes, so the query itself meets a range
        // that ends before it starts.
        f->state().datefrom = QDate(2026, 12, 31);
        f->state().dateto = QDate(2026, 12, 1);
        Printed p = printed(*f);
        EXPECT_TRUE(p.rows.empty()) << screen;
        // An empty report still carries its column headings.
        EXPECT_FALSE(p.headings.isEmpty()) << screen;
        if (auto* shops = f->findChild<QComboBox*>("cboshop")) {
            // The range is put the right way round again, so that the shop is the only reason left
            // for an empty report.
            f->state().datefrom = QDate(2026, 12, 1);
            f->state().dateto = QDate(2026, 12, 31);
            shops->setCurrentText("KLN");
            EXPECT_TRUE(printed(*f).rows.empty()) << screen;
        }
    }
}

TEST(SalesReports, AMonthIsReadThroughTheDateIndexNeverByScanningTheLines) {
    SalesShop o;
    for (const char* screen : {"p_ar_inv_record", "p_sales_inv", "p_product_sales", "p_top_product", "p_top_sales",
                               "p_pl_product", "p_pl_invoice", "p_daily_report", "p_rs_fmenu"}) {
        auto* f = o.launcher(screen);
        // Uses the values each launcher opens with, so the plan is the one a user gets without
        // changing anything.
        const QStringList steps = plan(o.shop.db(), f->state(), f->layoutRun());
        const QString all = steps.join(" | ");
        EXPECT_TRUE(all.contains("USING INDEX ar_invoice_date_i")) << screen << ": " << all.toStdString();
        // In SQLite's plan text SCAN reads a table from end to end, while SEARCH goes through an
        // index or key. Tables appear under their alias, so both h and l and the full names are
        // checked; a layout using another alias would slip past.
        for (const QString& s : steps) {
            EXPECT_FALSE(s.startsWith("SCAN h") || s.startsWith("SCAN ar_invoice"))
                << screen << ": " << s.toStdString();
            EXPECT_FALSE(s.startsWith("SCAN l") || s.startsWith("SCAN ar_invtran"))
                << screen << ": " << s.toStdString();
        }
        // Only a plan with a step on l reads the lines, and only then is their index required.
        if (all.contains(" l ")) {
            EXPECT_TRUE(all.contains("USING INDEX ar_invtran_unicode")) << screen << ": " << all.toStdString();
        }
    }
}

TEST(SalesReports, TheReceiptPrintsTheBillItIsGiven) {
    SalesShop o;
    auto* f = o.launcher("p_receipt");
    EXPECT_EQ(f->state().printfrom, "");
    // The bill's number goes straight into the state, which starts out empty.
    f->state().printfrom = "INV001";
    const Printed p = printed(*f);
    ASSERT_EQ(p.rows.size(), 2u);
    // The sum of the two lines, 96.00 and 18.00, not the 102.60 due on the memo.
    EXPECT_EQ(p.grand[3], "114.00");
}

TEST(TradingMenus, EveryReportAndEnquiryOfTheRetailPurchasingAndStockPadsIsOffered) {
    SalesShop o;
    QMainWindow window;
    office::MainMenu menu(&window, o.shop.station(), o.screens);
    for (const char* screen :
         {"p_ar_inv_record", "p_sales_inv", "p_product_sales", "p_rs_fmenu", "p_daily_report", "p_top_product",
          "p_top_sales", "ap_enquiry", "vendor_enquiry", "p_ap_inv_record", "p_ap_pay_record", "p_apctrl",
          "p_apctrl_summary", "p_ap_statement", "goods_enquiry", "p_stock_list", "p_goods_summary", "p_stock_in_out"}) {
        QAction* entry = menu.action(screen);
        // A screen without a menu entry gives a null action, so this has to stop the test before
        // the entry is used.
        ASSERT_TRUE(entry) << screen;
        EXPECT_TRUE(entry->isEnabled()) << screen;
    }
    // The three that no entry opens are still screens of the program.
    for (const char* screen : {"p_receipt", "p_pl_product", "p_pl_invoice"}) {
        EXPECT_EQ(menu.action(screen), nullptr) << screen;
        EXPECT_TRUE(o.screens.has(screen)) << screen;
    }
}
