// The payables enquiries and report launchers, each printed figure against the payables tables.

#include "forms/trading/enquiries.h"
#include "libs/launcher.h"
#include "report/functions.h"
#include "report_rows.h"
#include "rules/enquiries.h"
#include "ui/listgrid.h"
#include "ui/lookup.h"

#include <QCheckBox>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace orl;
using namespace orl::test;

namespace {

// Turns cents into millionths, the scale the money columns are stored in: m(40000) is 400,000,000,
// which is 400.00. The quantities, prices and rates below are written in millionths directly, so
// 7800000 is a rate of 7.8.
qint64 m(qint64 cents) {
    return cents * 10'000;
}

// Two suppliers, the clock at 2026-12-29. V001: a November bill part paid (open 400), a December bill and a
// return. V002: a US$ bill due in October half paid, and a bill without a due date paid in full.
struct PayablesShop : ReportOffice {
    // Signs on first, then fills the tables from suppliers down to payment lines. Nothing here
    // works out one figure from another, so whoever changes an amount must keep the bill, its
    // lines, its payments and its open amount in agreement by hand.
    PayablesShop() {
        signOn();
        Database& db = shop.db();
        // V003 gets no documents at all, which gives the tests a supplier whose lists are empty
        // and whose figures are zero.
        db.exec("INSERT INTO vendor (code, name) VALUES ('V001', '新鮮肉食公司'), ('V002', 'Pacific Foods'), "
                "('V003', '無單據公司')");
        // The rate columns are in the document's own currency and the other two amounts in HK$.
        // For B003, 100.00 US dollars at 7.8 is an invAmt of 780.00; half is paid, leaving outAmt
        // 390.00 and rateOut 50.00.
        struct DocRow {
            const char* refno;
            const char* type;
            const char* vendor;
            const char* date;
            const char* due;
            const char* currency;
            qint64 rate, rateAmt, invAmt, outAmt, rateOut;
        } docs[] = {
            {"B001", "1", "V001", "2026-11-10", "2026-12-10", "HK$", 1000000, m(100000), m(100000), m(40000), m(40000)},
            {"B002", "1", "V001", "2026-12-05", "2027-01-04", "HK$", 1000000, m(50000), m(50000), m(50000), m(50000)},
            {"R001", "2", "V001", "2026-12-08", "2026-12-08", "HK$", 1000000, m(-10000), m(-10000), m(-10000),
             m(-10000)},
            {"B003", "1", "V002", "2026-12-01", "2026-10-01", "USD", 7800000, m(10000), m(78000), m(39000), m(5000)},
            {"B004", "1", "V002", "2026-12-10", "", "HK$", 1000000, m(20000), m(20000), 0, 0},
        };
        // The unicode value is the refno with a K before it, and the bill lines further down must
        // use the same value (KB001 for B001) to belong to their document. The supplier's name is
        // copied from the vendor table, so the two cannot differ.
        for (const DocRow& d : docs)
            db.exec("INSERT INTO ap_invoice (refno, unicode, type, vend_code, vend_name, inv_date, due_date, currency, "
                    "rate, rate_amt, inv_amt, out_amt, rate_out) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    {d.refno, QStringLiteral("K") + d.refno, d.type, d.vendor,
                     db.scalar("SELECT name FROM vendor WHERE code = ?", {d.vendor}), d.date, d.due, d.currency, d.rate,
                     d.rateAmt, d.invAmt, d.outAmt, d.rateOut});
        // Amounts are in the bill's currency and add up to it: 5 at 150.00 and 2 at 125.00 make
        // B001's 1,000.00. The free item has quantity zero and the return keeps a positive
        // quantity with a negative amount; the supplier enquiry's test depends on both.
        db.exec("INSERT INTO ap_invtran (unicode, refno, prod_code, prod_name, qty, unit_price, amt) VALUES "
                "('KB001', 'B001', '900001', '燒鵝 (原隻)', 5000000, 150000000, 750000000), "
                "('KB001', 'B001', '900002', '叉燒 ''A'' 級', 2000000, 125000000, 250000000), "
                "('KB001', 'B001', '900003', '燒鵝 贈品', 0, 0, 0), "
                "('KB002', 'B002', '900001', '燒鵝 (原隻)', 4000000, 125000000, 500000000), "
                "('KR001', 'R001', '900001', '燒鵝 (原隻) 退貨', 1000000, 100000000, -100000000), "
                "('KB003', 'B003', '900010', 'Frozen Duck', 10000000, 10000000, 100000000)");
        // P002's 590.00 covers two bills, 390.00 for B003 and 200.00 for B004. P003 is for
        // nothing, has no payment lines and falls in November, so it must stay out of the payment
        // list and of December's record.
        db.exec("INSERT INTO ap_pay (refno, unicode, date, vend_code, vend_name, amount) VALUES "
                "('P001', 'KP001', '2026-12-06', 'V001', '新鮮肉食公司', ?), "
                "('P002', 'KP002', '2026-12-12', 'V002', 'Pacific Foods', ?), "
                "('P003', 'KP003', '2026-11-20', 'V001', '新鮮肉食公司', 0)",
                {m(60000), m(59000)});
        // The first amount of each pair is in the bill's currency, the second in HK$: B003 was
        // paid 50.00 US dollars, which at 7.8 is 390.00.
        db.exec("INSERT INTO ap_paytran (unicode, refno, inv_no, co_code, date, \"desc\", currency, rate, r_amt, amt) "
                "VALUES ('KP001', 'P001', 'B001', 'V001', '2026-12-06', '十一月貨款', 'HK$', 1000000, ?, ?), "
                "('KP002', 'P002', 'B003', 'V002', '2026-12-12', 'Duck', 'USD', 7800000, ?, ?), "
                "('KP002', 'P002', 'B004', 'V002', '2026-12-12', '', 'HK$', 1000000, ?, ?)",
                {m(60000), m(60000), m(5000), m(39000), m(20000), m(20000)});
    }
    // Reads one stored figure in cents, to be compared with a printed one. The division drops
    // anything below a cent, and a sum over no rows comes out as 0.
    qint64 cents(const QString& sql) { return shop.db().scalar(sql).toLongLong() / 10'000; }
};

// Reads one line of the ageing block: row 0 is the picked supplier, row 1 all suppliers. The four
// columns are within 30 days, 31 to 60, over 60, and the total.
QStringList figures(office::PayablesEnquiry* f, int row) {
    QStringList out;
    for (int c = 0; c < 4; ++c)
        out << f->figure(row, c)->text();
    return out;
}

} // namespace

TEST(PayablesEnquiry, ShowsEachSuppliersDocumentsPaymentsAndAgeing) {
    PayablesShop o;
    auto* f = o.open<office::PayablesEnquiry>("ap_enquiry");
    ASSERT_TRUE(f);
    // At open: the first supplier's documents, every supplier's ageing, and no picked supplier's yet.
    ASSERT_EQ(f->documentGrid()->model()->rowCount(), 3);
    // The fourth column carries the currency and the amount in it, the last one what is still
    // open.
    EXPECT_EQ(gridRow(f->documentGrid(), 0),
              (QStringList{"B001", "2026.11.10", "新鮮肉食公司", "HK$1000.00", "1,000.00", "400.00"}));
    EXPECT_EQ(gridRow(f->documentGrid(), 2).value(3), "HK$-100.00");
    // On 29 December B001 is 19 days past due, R001 21 days, and B002 not yet due: 400 + 500 - 100
    // = 800.00. B003 is 89 days past due, so its 390.00 stands over 60.
    EXPECT_EQ(figures(f, 1), (QStringList{"800.00", "0.00", "390.00", "1,190.00"}));
    // Blank means that no supplier is picked; one who owes nothing shows 0.00 instead, as V003
    // does below.
    EXPECT_EQ(figures(f, 0), (QStringList{"", "", "", ""}));
    // V001 has two payments, but P003 has no payment line and is not listed.
    ASSERT_EQ(f->paymentGrid()->model()->rowCount(), 1);
    EXPECT_EQ(gridRow(f->paymentGrid(), 0), (QStringList{"P001", "2026.12.06", "十一月貨款", "HK$600.00", "600.00"}));
    // Picking a supplier.
    f->vendorGrid()->setCurrentIndex(f->vendorGrid()->model()->index(1, 0));
    // The ageing is in HK$, so the bill with 50.00 US dollars open counts as 390.00, while the two
    // lists show US dollar amounts.
    EXPECT_EQ(figures(f, 0), (QStringList{"0.00", "0.00", "390.00", "390.00"}));
    ASSERT_EQ(f->documentGrid()->model()->rowCount(), 2);
    EXPECT_EQ(gridRow(f->documentGrid(), 0).value(3), "USD100.00");
    EXPECT_EQ(gridRow(f->paymentGrid(), 0).value(3), "USD50.00");
    // A supplier without documents: zeros, and nothing listed.
    f->vendorGrid()->setCurrentIndex(f->vendorGrid()->model()->index(2, 0));
    EXPECT_EQ(figures(f, 0), (QStringList{"0.00", "0.00", "0.00", "0.00"}));
    EXPECT_EQ(f->documentGrid()->model()->rowCount(), 0);
    EXPECT_EQ(f->paymentGrid()->model()->rowCount(), 0);
}

// Tries both sides of each limit: 30 days is still in the first column and 31 in the second, 60 in
// the second and 61 in the third. No form is needed, since the calculation takes the database and
// the day.
TEST(PayablesAgeing, DaysSinceTheDueDateFallInTheirColumns) {
    test::TempShop shop;
    const QDate today(2026, 12, 29);
    struct Case {
        int daysAgo; // 0: due today; negative: not yet due
        int column;  // 0 within 30, 1 31 to 60, 2 over 60
    } cases[] = {{-10, 0}, {0, 0}, {30, 0}, {31, 1}, {60, 1}, {61, 2}, {400, 2}};
    for (const Case& c : cases) {
        // Each case starts from an empty table, otherwise the documents of the earlier cases would
        // add to its sums.
        shop.db().exec("DELETE FROM ap_invoice");
        // X is dated 362 days before today, so ageing it by its own date instead of its due date
        // would put it over 60 in every case. Y has only its date. Together they hold 12.34 + 1.00
        // = 13.34.
        shop.db().exec(
            "INSERT INTO ap_invoice (refno, vend_code, inv_date, due_date, out_amt) VALUES "
            "('X', 'V', '2026-01-01', ?, 12340000), ('Y', 'V', ?, '', 1000000)",
            {today.addDays(-c.daysAgo).toString(Qt::ISODate), today.addDays(-c.daysAgo).toString(Qt::ISODate)});
        const auto a = enquiries::ageing(shop.db(), today);
        const Decimal got[] = {a.within30, a.within60, a.over60};
        // The two other columns must be zero as well, which catches a document counted twice.
        for (int col = 0; col < 3; ++col)
            // A document without a due date ages from its date, like the one due that day.
            EXPECT_EQ(got[col], col == c.column ? Decimal::fromMillionths(13340000) : Decimal()) << c.daysAgo;
        EXPECT_EQ(a.total(), Decimal::fromMillionths(13340000));
    }
}

TEST(VendorEnquiry, ShowsTheSuppliersBillLinesHoldingEveryWordAsWritten) {
    PayablesShop o;
    auto* f = o.open<office::VendorEnquiry>("vendor_enquiry");
    ASSERT_TRUE(f);
    // Before any choice: every bill line of every supplier, whatever its quantity; no return lines.
    EXPECT_EQ(f->linesGrid()->model()->rowCount(), 5);
    // Once the filter is applied, the line with quantity zero is gone, even when its own word is
    // looked for. Words are separated by spaces and each must occur somewhere in the name, in any
    // order: 隻) and 燒 both occur in 燒鵝 (原隻). Letter case counts, and % is a plain character.
    struct Case {
        int vendor;
        const char* words;
        QStringList names;
    } cases[] = {
        {0, "", {"燒鵝 (原隻)", "叉燒 'A' 級", "燒鵝 (原隻)"}},
        {0, "燒鵝", {"燒鵝 (原隻)", "燒鵝 (原隻)"}},
        {0, "隻) 燒", {"燒鵝 (原隻)", "燒鵝 (原隻)"}},
        {0, "'A'", {"叉燒 'A' 級"}},
        {0, "%", {}},
        {0, "贈品", {}},
        {1, "duck", {}},
        {1, "Duck", {"Frozen Duck"}},
        {2, "", {}},
    };
    for (const Case& c : cases) {
        // Words and supplier are both set before the filter is applied, so each case replaces the
        // whole choice of the one before.
        f->wordsBox()->setText(c.words);
        f->vendorGrid()->setCurrentIndex(f->vendorGrid()->model()->index(c.vendor, 0));
        f->applyFilter();
        QStringList names;
        for (int r = 0; r < f->linesGrid()->model()->rowCount(); ++r)
            names << gridRow(f->linesGrid(), r).value(2);
        EXPECT_EQ(names, c.names) << c.vendor << " " << c.words;
    }
    // A bill saved while the enquiry is open shows when it is opened again.
    o.shop.db().exec("INSERT INTO ap_invoice (refno, unicode, type, vend_code, inv_date) VALUES "
                     "('B009', 'KB009', '1', 'V002', '2026-12-29')");
    // The quantity is a single millionth, which is enough to differ from zero and pass the filter.
    o.shop.db().exec(
        "INSERT INTO ap_invtran (unicode, refno, prod_name, qty) VALUES ('KB009', 'B009', 'Duck Eggs', 1)");
    // The last case left V003 picked with no words, so nothing is listed here whether or not the
    // new bill is known.
    f->applyFilter();
    EXPECT_EQ(f->linesGrid()->model()->rowCount(), 0);
    f->wordsBox()->setText("Duck");
    f->vendorGrid()->setCurrentIndex(f->vendorGrid()->model()->index(1, 0));
    f->applyFilter();
    // Only Frozen Duck: applying the filter again works on the lines as they were when the form
    // was opened. The form opened next finds Duck Eggs too.
    EXPECT_EQ(f->linesGrid()->model()->rowCount(), 1);
    auto* again = o.open<office::VendorEnquiry>("vendor_enquiry");
    again->wordsBox()->setText("Duck");
    again->vendorGrid()->setCurrentIndex(again->vendorGrid()->model()->index(1, 0));
    again->applyFilter();
    EXPECT_EQ(again->linesGrid()->model()->rowCount(), 2);
}

TEST(PayablesLaunchers, StartOnTheirPeriodsAndSuppliers) {
    PayablesShop o;
    // Both record screens start on the whole month of the clock's day, 29 December, and with no
    // supplier chosen. Typed blanks around a code are dropped before it reaches the report's
    // state.
    for (const char* screen : {"p_ap_inv_record", "p_ap_pay_record"}) {
        auto* f = o.launcher(screen);
        EXPECT_EQ(f->fromDateBox()->text(), "2026.12.01") << screen;
        EXPECT_EQ(f->toDateBox()->text(), "2026.12.31") << screen;
        EXPECT_EQ(f->state().printfrom, "") << screen;
        auto* v = f->findChild<ui::LookupCombo*>("txtcode");
        v->setEditText(" V002 ");
        EXPECT_EQ(f->state().printfrom, "V002") << screen;
        v->setEditText("");
        EXPECT_EQ(f->state().printfrom, "") << screen;
    }
    // These three start on the full range of suppliers, first code to last. Changing the first
    // code must leave the last one alone.
    for (const char* screen : {"p_apctrl", "p_ap_statement", "p_apctrl_summary"}) {
        auto* f = o.launcher(screen);
        EXPECT_EQ(f->state().printfrom, "V001") << screen;
        EXPECT_EQ(f->state().printto, "V003") << screen;
        f->findChild<ui::LookupCombo*>("txtfrom")->setEditText("V002");
        EXPECT_EQ(f->state().printto, "V003") << screen;
    }
    auto* ctrl = o.launcher("p_apctrl");
    EXPECT_EQ(ctrl->fromDateBox()->text(), "1990.01.01");
    EXPECT_EQ(ctrl->toDateBox()->text(), "2026.12.29");
    // The value is empty until the box is first clicked, and after that Y or N; a box cleared
    // again does not go back to empty.
    EXPECT_EQ(ctrl->state().la, "");
    auto* all = ctrl->findChild<QCheckBox*>("Appcheckbox1");
    all->click();
    EXPECT_EQ(ctrl->state().la, "Y");
    all->click();
    EXPECT_EQ(ctrl->state().la, "N");
}

TEST(PayablesLaunchers, TheSummaryReportsOnThePeriodTheLastPrintScreenLeft) {
    PayablesShop o;
    // None has run: today.
    auto* first = o.launcher("p_apctrl_summary");
    EXPECT_EQ(first->state().datefrom, QDate(2026, 12, 29));
    EXPECT_EQ(first->state().dateto, QDate(2026, 12, 29));
    // The latest document is of 10 December, so a period of 29 December alone has nothing to
    // report.
    EXPECT_TRUE(printed(*first).rows.empty());
    auto* record = o.launcher("p_ap_inv_record");
    // Only the first day is typed; the last day stays 31 December from the record screen's own
    // start, and the summary must pick up both.
    typeInto(record, "txtdatefrom", "2026.11.01");
    auto* summary = o.launcher("p_apctrl_summary");
    EXPECT_EQ(summary->state().datefrom, QDate(2026, 11, 1));
    EXPECT_EQ(summary->state().dateto, QDate(2026, 12, 31));
    // Nothing else of the other screen reaches it.
    EXPECT_EQ(summary->state().printfrom, "V001");
    const Printed p = printed(*summary);
    ASSERT_EQ(p.rows.size(), 2u);
    // Three documents: 1,000 + 500 - 100 = 1,400.00, less the 600.00 paid, leaves 800.00. V002's
    // figures are in HK$, 780 + 200 = 980.00.
    EXPECT_EQ(p.rows[0], (QStringList{"V001", "新鮮肉食公司", "3", "1,400.00", "600.00", "800.00"}));
    EXPECT_EQ(p.rows[1], (QStringList{"V002", "Pacific Foods", "2", "980.00", "590.00", "390.00"}));
    EXPECT_EQ(cents(p.grand[5]), o.cents("SELECT sum(out_amt) FROM ap_invoice"));
    // The open amounts add up to the ageing's total.
    EXPECT_EQ(cents(p.grand[5]) * 10'000, enquiries::ageing(o.shop.db(), QDate(2026, 12, 29)).total().millionths());
}

TEST(PayablesReports, EveryFigureIsWhatThePayablesTablesHold) {
    PayablesShop o;
    // The payables report: open documents only until the box is ticked; each document's amount once.
    auto* ctrl = o.launcher("p_apctrl");
    Printed p = printed(*ctrl);
    // Columns are found by their heading, so the checks do not depend on their order. The
    // positions are reused for every later printing of this report.
    const int amount = p.column("本金金額"), paid = p.column("付款金額"), open = p.column("未付金額");
    // B004 is paid in full and has no line until the box is ticked.
    ASSERT_EQ(p.rows.size(), 4u);
    EXPECT_EQ(cents(p.grand[amount]), 100000 + 50000 - 10000 + 78000);
    EXPECT_EQ(cents(p.grand[open]), o.cents("SELECT sum(out_amt) FROM ap_invoice WHERE out_amt <> 0"));
    EXPECT_EQ(cents(p.grand[paid]), 60000 + 39000);
    // The lines must add up to the grand total, so an amount repeated on a second line would show
    // here.
    EXPECT_EQ(p.sumCents(amount), cents(p.grand[amount]));
    ctrl->findChild<QCheckBox*>("Appcheckbox1")->click();
    p = printed(*ctrl);
    ASSERT_EQ(p.rows.size(), 5u);
    EXPECT_EQ(cents(p.grand[amount]), o.cents("SELECT sum(inv_amt) FROM ap_invoice"));
    EXPECT_EQ(cents(p.grand[paid]), o.cents("SELECT sum(amt) FROM ap_paytran"));
    ASSERT_EQ(p.subtotals.size(), 2u);
    EXPECT_EQ(cents(p.subtotals[1][open]), 39000);

    // From the second of December V002 has nothing open in the period, but its US$ bill of the first is
    // still half open: it is listed with that balance brought forward, as the statement does.
    typeInto(ctrl, "txtdatefrom", "2026.12.02");
    p = printed(*ctrl);
    // The balances brought forward are in the documents' own currency: V002's 50.00 is US dollars,
    // where the amount columns would give the same bill as 390.00.
    EXPECT_EQ(p.groups,
              (QStringList{"V001  新鮮肉食公司    承上結餘：400.00", "V002  Pacific Foods    承上結餘：50.00"}));
    ASSERT_EQ(p.rows.size(), 3u); // B002, R001 and B004: the box is still ticked
    ctrl->findChild<QCheckBox*>("Appcheckbox1")->click();
    p = printed(*ctrl);
    ASSERT_EQ(p.rows.size(), 3u);
    EXPECT_EQ(p.rows[2][1], ""); // V002's line holds no document
    EXPECT_EQ(p.groups.size(), 2);
    // Only B002 and R001 count, 500 - 100 = 400.00. The balances brought forward stand in the
    // headings and are not part of the total.
    EXPECT_EQ(cents(p.grand[open]), 50000 - 10000);

    // The statement from December, each supplier's documents by currency: V001 brings forward the November
    // bill's 400 open; V002 trades in HK$ and US$, which are never added together.
    auto* stm = o.launcher("p_ap_statement");
    typeInto(stm, "txtdatefrom", "2026.12.01");
    p = printed(*stm);
    const int amt = p.column("金額"), paidCol = p.column("已付"), balance = p.column("結餘"), owing = p.column("未付");
    ASSERT_EQ(p.rows.size(), 4u);
    EXPECT_EQ(p.groups, (QStringList{"V001  新鮮肉食公司", "HK$    承上結餘：400.00", "V002  Pacific Foods",
                                     "HK$    承上結餘：0.00", "USD    承上結餘：0.00"}));
    EXPECT_EQ(p.rows[0][1], "B002");
    // The balance runs on from the amount brought forward: 400 + 500 = 900.00, then the return of
    // 100 brings it to 800.00.
    EXPECT_EQ(p.rows[0][balance], "900.00");
    EXPECT_EQ(p.rows[1][balance], "800.00");
    // The last balance of V001 is all it owes.
    EXPECT_EQ(cents(p.rows[1][balance]), o.cents("SELECT sum(rate_out) FROM ap_invoice WHERE vend_code = 'V001'"));
    // B003 is dated before B004 but comes after it, because the documents are grouped by currency
    // first and HK$ precedes USD.
    EXPECT_EQ(p.rows[3][1], "B003");
    EXPECT_EQ(p.rows[3][balance], "50.00");
    // One subtotal for each currency of each supplier: V001 in HK$, then V002 in HK$ and in US
    // dollars.
    ASSERT_EQ(p.subtotals.size(), 3u);
    EXPECT_EQ((QStringList{p.subtotals[2][amt], p.subtotals[2][paidCol], p.subtotals[2][owing]}),
              (QStringList{"100.00", "50.00", "50.00"}));
    // A grand total a currency.
    ASSERT_EQ(p.grands.size(), 2u);
    EXPECT_EQ(p.grands[0][0], "總計 HK$");
    EXPECT_EQ(p.grands[1][0], "總計 USD");
    // A row of these totals begins with its label, so each figure stands one place further right
    // than in the document lines.
    EXPECT_EQ(cents(p.grands[0][1 + owing]),
              o.cents("SELECT sum(rate_out) FROM ap_invoice WHERE currency = 'HK$' AND inv_date >= '2026-12-01'"));
    EXPECT_EQ(cents(p.grands[0][1 + amt]), 50000 - 10000 + 20000);
    EXPECT_EQ(cents(p.grands[1][1 + amt]), 10000);
    // January holds no documents: each supplier's currency with an amount still open gets that balance alone,
    // and one with nothing open (V002's HK$, V003) nothing at all. A backward range lists nobody.
    typeInto(stm, "txtdatefrom", "2027.01.01");
    typeInto(stm, "txtdateto", "2027.01.31");
    p = printed(*stm);
    ASSERT_EQ(p.rows.size(), 2u);
    EXPECT_EQ(p.rows[0][1], "");
    // A line that only brings a balance forward leaves the open amount blank and adds nothing to
    // the total, which is why the total below is 0 although 800.00 and 50.00 are still owed.
    EXPECT_EQ(p.rows[0][owing], "");
    EXPECT_EQ(cents(p.rows[0][balance]), o.cents("SELECT sum(rate_out) FROM ap_invoice WHERE vend_code = 'V001'"));
    EXPECT_EQ(p.rows[1][balance], "50.00");
    EXPECT_EQ(p.groups, (QStringList{"V001  新鮮肉食公司", "HK$    承上結餘：800.00", "V002  Pacific Foods",
                                     "USD    承上結餘：50.00"}));
    EXPECT_EQ(cents(p.grand[owing]), 0);
    // Set in the state directly, so that the first day, 1 February, lies after the last, 31
    // January.
    stm->state().datefrom = QDate(2027, 2, 1);
    EXPECT_TRUE(printed(*stm).rows.empty());

    // The record of December's documents, and of its payments.
    p = printed(*o.launcher("p_ap_inv_record"));
    // B001 is of November and stays out. Bills and returns have separate amount columns, so the
    // return's -100.00 does not reduce the bills' total.
    ASSERT_EQ(p.rows.size(), 4u);
    EXPECT_EQ(cents(p.grand[p.column("帳單金額")]), 50000 + 78000 + 20000);
    EXPECT_EQ(cents(p.grand[p.column("退貨金額")]), -10000);
    EXPECT_EQ(
        cents(p.grand[p.column("未付金額")]),
        o.cents("SELECT sum(out_amt) FROM ap_invoice WHERE inv_date >= '2026-12-01' AND inv_date <= '2026-12-31'"));
    auto* pays = o.launcher("p_ap_pay_record");
    p = printed(*pays);
    // P003 is of November, so the two payments left are 600.00 and 590.00.
    ASSERT_EQ(p.rows.size(), 2u);
    EXPECT_EQ(cents(p.grand[5]), o.cents("SELECT sum(amount) FROM ap_pay WHERE date >= '2026-12-01'"));
    pays->findChild<ui::LookupCombo*>("txtcode")->setEditText("V002");
    p = printed(*pays);
    ASSERT_EQ(p.rows.size(), 1u);
    EXPECT_EQ(p.grand[5], "590.00");
}

// Calls the balance functions directly, without a launcher. They put their result into the state
// passed in, and one state serves all the calls, so each must replace what the one before left
// there.
TEST(PayablesReports, TheBroughtForwardBalanceIsTheOpenAmountBeforeTheFirstDay) {
    PayablesShop o;
    report::ReportState s;
    s.datefrom = QDate(2026, 12, 1);
    EXPECT_EQ(report::stm2(o.shop.db(), s, "V001"), "");
    EXPECT_EQ(s.refno, "XYZ");
    EXPECT_EQ(s.bf, Decimal::fromMillionths(m(40000)));
    // B003 is dated on the first day itself, which does not count as before it, so the 400.00 left
    // by V001 has to become zero.
    report::stm2(o.shop.db(), s, "V002");
    EXPECT_EQ(s.bf, Decimal());
    s.datefrom = QDate(2027, 1, 1);
    // The blank after the code must not keep the supplier from being found.
    report::stm2(o.shop.db(), s, "V002 ");
    EXPECT_EQ(s.bf, Decimal::fromMillionths(m(5000))); // in the documents' own currency
    // With every amount in ar_invoice set to zero, the 50.00 of the previous call has to be gone.
    o.shop.db().exec("UPDATE ar_invoice SET rate_out = 0");
    report::stm1(o.shop.db(), s, "M0001");
    EXPECT_EQ(s.bf, Decimal());
}

// The bill printout heads each bill with the heading the launcher chose, in the report's language.
TEST(PayablesReports, TheBillPrintoutsHeadingIsInTheReportsLanguage) {
    PayablesShop o;
    // The layout's last letter sets the language, and the type only the words of the heading: B001
    // and B002 are stored with type 1 and are printed under type 2 as well. The C and S headings
    // are spaced with full-width blanks, the E headings with two ordinary ones.
    struct Case {
        const char* layout;
        const char* type;
        const char* first; // how the first bill's heading begins
    } cases[] = {
        {"ap_invoice_C", "1", "貸款單 Credit Note　B001　"},    {"ap_invoice_S", "1", "贷款单 Credit Note　B001　"},
        {"ap_invoice_E", "1", "Credit Note  B001  "},           {"ap_invoice_C", "2", "購貨單 Purchase Order　B001　"},
        {"ap_invoice_S", "2", "购货单 Purchase Order　B001　"}, {"ap_invoice_E", "2", "Purchase Order  B001  "},
    };
    for (const Case& c : cases) {
        report::ReportState s = report::ReportState::forStation(o.shop.station());
        // The range takes in exactly two bills, and each must give one group.
        s.printfrom = QStringLiteral("B001");
        s.printto = QStringLiteral("B002");
        s.type = QString::fromLatin1(c.type);
        const Printed p = printed(o.shop.db(), s, QString::fromLatin1(c.layout));
        ASSERT_EQ(p.groups.size(), 2u) << c.layout;
        EXPECT_TRUE(p.groups[0].startsWith(QString::fromUtf8(c.first)))
            << c.layout << " " << c.type << ": " << p.groups[0].toStdString();
    }
}
