/*
 * Checks that a payment to a vendor lowers the open amounts of the bills and returns it names, and
 * that editing or deleting it gives them back. Each test builds a Paying fixture, which saves two
 * bills and a return through purchasing, then sends payments through payables::savePayment and
 * reads the tables to see what was stored. An open amount is held twice, in HK$ as out_amt and in
 * the document's own currency as rate_out, and the two must move together.
 */
#include "rules/payables.h"
#include "rules/purchasing.h"
#include "trading_fixture.h"

#include <gtest/gtest.h>

using namespace orl;
using test::D;
using test::doc;
using test::rec;

namespace {

struct Paying : test::Trading {
    Paying() {
        // With costing off the bills open payables without moving stock, so the tests depend on
        // amounts alone.
        station().settings.autoCost = false;
        bill("AP1", "1", "100", "1");
        bill("AP2", "1", "50", "7.8"); // USD 50, HK$ 390
        bill("PR1", "2", "30", "1");   // a return: −30
    }
    // The quantity is fixed at 1, so amt is the document's whole total in its own currency.
    // ASSERT_TRUE needs a function returning void, and its failure leaves this helper but not the
    // constructor that called it.
    void bill(const char* refno, const char* type, const char* amt, const char* rate) {
        auto d = doc(rec({{"refno", refno}, {"vend_code", "V001"}, {"vend_name", "永昌行"}, {"rate", rate}}),
                     {rec({{"prod_code", "000101"}, {"qty", "1"}, {"unit_price", amt}})});
        // A return is typed with positive figures and stored negative: PR1's 30 opens at −30.
        auto s = QString::fromLatin1(type) == "1" ? purchasing::saveBill(station(), d)
                                                  : purchasing::saveReturn(station(), d);
        ASSERT_TRUE(s.ok());
    }
    // limit and paid are in the document's currency: AP2 takes 12.5 against 50, not against 390.
    Record line(const char* invNo, const char* limit, const char* paid, const char* rate = "1") {
        return rec({{"inv_no", invNo}, {"out_amt", limit}, {"r_amt", paid}, {"rate", rate}, {"co_code", "V001"}});
    }
    // recno 0 saves a new payment; the recno of a saved one replaces it.
    documents::Saved pay(const char* refno, std::vector<Record> lines, qint64 recno = 0) {
        return payables::savePayment(
            station(), doc(rec({{"refno", refno}, {"unicode", refno}, {"vend_code", "V001"}}), lines, recno));
    }
    // The type is needed beside the number, since a return may share a bill's number. HK$ comes
    // first: AP2 unpaid reads "390.00/50.00".
    std::string open(const char* refno, const char* type = "1") {
        Record r = row("SELECT out_amt, rate_out FROM ap_invoice WHERE refno = ? AND type = ?", {refno, type});
        return (r.decimal("out_amt").toString(2) + "/" + r.decimal("rate_out").toString(2)).toStdString();
    }
    // Open amounts equal the totals less what the settlements on the document's number took.
    void expectOpenAgreesWithSettlements() {
        for (const Record& d : db().query("SELECT refno, type, inv_amt, rate_amt, out_amt, rate_out FROM ap_invoice")) {
            auto o = purchasing::openAmounts(db(), d.text("refno"), d.text("type"), d.decimal("inv_amt"),
                                             d.decimal("rate_amt"));
            EXPECT_EQ(o.outAmt, d.decimal("out_amt")) << d.text("refno").toStdString();
            EXPECT_EQ(o.rateOut, d.decimal("rate_out")) << d.text("refno").toStdString();
        }
    }
};

} // namespace

TEST(Payment, SettlesInPlaceAndTakesBackExactly) {
    Paying t;
    auto p =
        t.pay("BP1", {t.line("AP1", "100", "40"), t.line("AP2", "50", "12.5", "7.8"), t.line("PR1", "-30", "-30")});
    ASSERT_TRUE(p.ok()) << p.refusal.toStdString();
    EXPECT_EQ(t.open("AP1"), "60.00/60.00");
    // 12.5 × 7.8 = 97.5 off the 390, and 12.5 off the 50.
    EXPECT_EQ(t.open("AP2"), "292.50/37.50");
    EXPECT_EQ(t.open("PR1", "2"), "0.00/0.00");
    EXPECT_EQ(t.row("SELECT amount FROM ap_pay").decimal("amount"), D("107.5")); // 40 + 97.5 − 30
    EXPECT_EQ(t.count("SELECT count(*) FROM pay_history WHERE refno = 'BP1'"), 3);
    t.expectOpenAgreesWithSettlements();

    // An edit takes the old settlement back and settles the new amounts only.
    auto lines = t.db().query("SELECT * FROM ap_paytran WHERE unicode = 'BP1' ORDER BY recno");
    // AP1 has 60 open here, yet 100 is accepted, because this payment's own earlier 40 counts as
    // open again. The return's line is dropped, so its −30 must reopen.
    lines[0].set("r_amt", dec(D("100")));
    lines.pop_back();
    ASSERT_TRUE(t.pay("BP1", lines, p.recno).ok());
    EXPECT_EQ(t.open("AP1"), "0.00/0.00");
    EXPECT_EQ(t.open("PR1", "2"), "-30.00/-30.00");
    EXPECT_EQ(t.count("SELECT count(*) FROM pay_history"), 2);
    t.expectOpenAgreesWithSettlements();

    // A bill saved again keeps what was paid on it; deleting the payment restores every document.
    auto billRow = t.row("SELECT * FROM ap_invoice WHERE refno = 'AP2'");
    ASSERT_TRUE(purchasing::saveBill(
                    t.station(),
                    doc(billRow, t.db().query("SELECT * FROM ap_invtran WHERE unicode = ?", {billRow.text("unicode")}),
                        billRow.recno()))
                    .ok());
    EXPECT_EQ(t.open("AP2"), "292.50/37.50");
    EXPECT_TRUE(payables::removePayment(t.station(), p.recno).isEmpty());
    EXPECT_EQ(t.open("AP1"), "100.00/100.00");
    EXPECT_EQ(t.open("AP2"), "390.00/50.00");
    // Counts cannot be negative, so a sum of 0 proves both tables empty.
    EXPECT_EQ(t.count("SELECT count(*) FROM pay_history") + t.count("SELECT count(*) FROM ap_paytran"), 0);
}

TEST(Payment, LimitsAndRefusals) {
    // Each row agrees with a signed comparison, paid ≤ limit. So −5 passes against 100, while −10
    // and 0 are greater than −30 and are refused.
    struct Case {
        const char *paid, *limit;
        bool ok;
    } cases[] = {{"100", "100", true}, {"100.01", "100", false}, {"0", "100", true}, {"-5", "100", true},
                 {"-30", "-30", true}, {"-10", "-30", false},    {"0", "-30", false}};
    for (const Case& c : cases)
        EXPECT_EQ(payables::withinLimit(D(c.paid), D(c.limit)), c.ok) << c.paid << " against " << c.limit;

    Paying t;
    EXPECT_EQ(t.pay("BP1", {t.line("AP1", "100", "100.01")}).refusal, "errmsg.amount_too_great");
    // Lines count from 0, so the blank number in the second line is reported as 1.
    auto blank = t.pay("BP1", {t.line("AP1", "100", "1"), t.line("", "0", "0")});
    EXPECT_EQ(blank.refusal, "errmsg.inv_no_blank");
    EXPECT_EQ(blank.line, 1);
    // BP1 is still free because the two refusals above stored nothing.
    ASSERT_TRUE(t.pay("BP1", {}).ok()); // no lines: amount 0, settles nothing
    EXPECT_EQ(t.pay("BP1", {}).refusal, "errmsg.refno_dup");
    EXPECT_EQ(t.count("SELECT count(*) FROM ap_pay"), 1);
    EXPECT_EQ(t.count("SELECT count(*) FROM pay_history"), 0);
}

TEST(Payment, TwoStationsCannotBothPayPastTheBill) {
    Paying t;
    // Both chose AP1 while 100 was open; the first pays 70, the second's 70 would pass nothing left.
    ASSERT_TRUE(t.pay("BP1", {t.line("AP1", "100", "70")}).ok());
    // The line still states a limit of 100, which 70 would satisfy; the refusal has to come from
    // the 30 left in ap_invoice.
    auto second = t.pay("BP2", {t.line("AP1", "100", "70")});
    EXPECT_EQ(second.refusal, "errmsg.amount_too_great");
    EXPECT_EQ(second.suffix, "AP1");
    EXPECT_EQ(t.open("AP1"), "30.00/30.00");
    EXPECT_EQ(t.count("SELECT count(*) FROM ap_pay"), 1);
    EXPECT_TRUE(t.pay("BP2", {t.line("AP1", "100", "30")}).ok());
    EXPECT_EQ(t.open("AP1"), "0.00/0.00");
    t.expectOpenAgreesWithSettlements();
}

TEST(Payment, MissingDocumentsAreReportedAndTheRestSettled) {
    Paying t;
    auto p = t.pay("BP1", {t.line("AP9", "10", "10"), t.line("AP1", "100", "10")});
    // A missing document is no refusal: the payment is stored and the number goes into postErrors.
    ASSERT_TRUE(p.ok());
    EXPECT_EQ(p.postErrors, QStringList{"INVOICE:AP9 NOT FOUND!"});
    EXPECT_EQ(t.open("AP1"), "90.00/90.00");
    purchasing::removeBill(t.station(), t.row("SELECT recno FROM ap_invoice WHERE refno = 'AP1'").recno());
    // AP1's bill is gone, so its 10 has nowhere to return to; that is reported and the history row
    // goes all the same. AP9, which settled nothing, is not listed.
    EXPECT_EQ(payables::removePayment(t.station(), p.recno), QStringList{"Invoice: AP1!"});
    EXPECT_EQ(t.count("SELECT count(*) FROM pay_history"), 0);
}
