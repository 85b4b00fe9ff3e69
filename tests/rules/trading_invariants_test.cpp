// Several processes save, edit and delete every kind of trading document at random on one file; the
// stock, the payables and the order receipts must agree with the documents afterwards.

#include "rules/adjustments.h"
#include "rules/memo.h"
#include "rules/payables.h"
#include "rules/pricing.h"
#include "rules/purchasing.h"
#include "trading_fixture.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace orl;
using test::D;
using test::doc;
using test::rec;

namespace {

// The fixture has goods for the first three codes only, so documents also name a code, 999999,
// that it gives no goods row.
const char* const Codes[] = {"000101", "000102", "000103", "999999"};
const char* const Shops[] = {"MAIN", "SHOP2"};

// Does one random document action per step on its station. Quantities, numbers and choices come
// from the seeded generator, but existing rows are picked by the database's random(), so a seed
// alone does not repeat a run.
class Actor {
public:
    Actor(Station& st, quint32 seed)
        : st_(st)
        , rnd_(seed) {}

    // The draw is 0 to 11, and new bills have two of the twelve chances, so that there is
    // something to edit, pay and remove. Between the pick of a row and the call that uses it
    // another station may delete that row; runStation catches the StoreError this can raise.
    void step() {
        switch (rnd_.bounded(12)) {
        case 0:
            order();
            break;
        case 1:
        case 2:
            bill(0);
            break;
        case 3:
            bill(pick("SELECT recno FROM ap_invoice WHERE type = '1'"));
            // With no bill to pick, recno is 0 and this enters a new one. The removals test for 0
            // instead, as they have nothing to fall back on.
            break;
        case 4:
            if (qint64 r = pick("SELECT recno FROM ap_invoice WHERE type = '1'"))
                purchasing::removeBill(st_, r);
            break;
        case 5:
            ret();
            break;
        case 6:
            pay(0);
            break;
        case 7:
            pay(pick("SELECT recno FROM ap_pay"));
            break;
        case 8:
            if (qint64 r = pick("SELECT recno FROM ap_pay"))
                payables::removePayment(st_, r);
            break;
        case 9:
            adjust();
            break;
        case 10:
            sell();
            break;
        // Only 11 arrives here. An adjustment is removed only when there is no sales memo to pick.
        default:
            if (qint64 r = pick("SELECT recno FROM ar_invoice"))
                memo::remove(st_, r);
            else if (qint64 a = pick("SELECT recno FROM stock_adj"))
                adjustments::remove(st_, a);
        }
    }

private:
    // Returns the recno of a random matching row; callers read 0 as none. The ordering is
    // appended, so the query passed in may end in a WHERE clause but not in an ORDER BY or LIMIT
    // of its own.
    qint64 pick(const char* sql) {
        return st_.db.scalar(QString::fromLatin1(sql) + " ORDER BY random() LIMIT 1").toLongLong();
    }
    // A random amount from 0.01 up to max in steps of 0.01, never zero. For max 9 the draw is 1 to
    // 900 hundredths, each worth 10,000 millionths.
    Decimal amount(int max) { return Decimal::fromMillionths(qint64(rnd_.bounded(max * 100) + 1) * 10'000); }
    QString code() { return QString::fromLatin1(Codes[rnd_.bounded(4)]); }
    QString shop() { return QString::fromLatin1(Shops[rnd_.bounded(2)]); }
    // Gives for example AP0007. There are only 400 numbers for each prefix, so stations can ask
    // for one already in use; the checks at the end still require every number once.
    QString number(const char* prefix) {
        return QString::fromLatin1(prefix) + QString::number(rnd_.bounded(400)).rightJustified(4, '0');
    }

    void order() {
        std::vector<Record> lines;
        // The upper bound is exclusive, so this makes one to three lines. The same goods can come
        // up twice in one order, which is why the receipts check at the end looks at the first
        // line of each goods.
        for (int i = rnd_.bounded(1, 4); i > 0; --i)
            lines.push_back(rec({{"prod_code", qPrintable(code())}, {"qty", "20"}, {"unit_price", "3"}}));
        Record h = rec({{"vend_name", "永昌行"}});
        h.set("refno", number("PO"));
        // This key ties lines to their header in the final checks. The random tail keeps the keys
        // of two documents apart even when both drew the same number.
        h.set("unicode", h.text("refno") + QString::number(rnd_.generate()));
        // Each order passes the filter with a chance of about one in four. If none passes, recno
        // is 0 and the order is new; with ten orders on file about 94 percent of the calls are
        // edits.
        purchasing::saveOrder(st_, doc(h, lines, pick("SELECT recno FROM ap_po WHERE random() % 4 = 0")));
    }
    void bill(qint64 recno) {
        // An edit starts from the stored header, so number, key, shop and rate are passed back as
        // they were read, while the lines are built anew.
        Record h = recno ? st_.db.queryOne("SELECT * FROM ap_invoice WHERE recno = ?", {recno})
                         : rec({{"vend_name", "永昌行"}, {"vend_code", "V001"}});
        if (!recno) {
            h.set("refno", number("AP"));
            h.set("unicode", h.text("refno") + QString::number(rnd_.generate()));
            h.set("shop", shop());
            h.set("rate", dec(rnd_.bounded(2) ? D("1") : D("7.8")));
        }
        std::vector<Record> lines;
        const QString po = st_.db.scalar("SELECT refno FROM ap_po ORDER BY random() LIMIT 1").toString();
        // About half the bills made while an order exists begin with the lines of that order.
        if (!po.isEmpty() && rnd_.bounded(2))
            lines = purchasing::orderLines(st_.db, po);
        // Adds none to two lines, so a bill without any lines can be saved too.
        for (int i = rnd_.bounded(0, 3); i > 0; --i) {
            // The goods are drawn without regard to the order, so a bill line may name an order
            // that does not hold them. The pointers from qPrintable last until the end of this
            // statement, by which time rec has copied the text.
            Record l = rec({{"prod_code", qPrintable(code())}, {"po_no", qPrintable(po)}});
            l.set("qty", dec(amount(9)));
            l.set("unit_price", dec(amount(20)));
            lines.push_back(l);
        }
        purchasing::saveBill(st_, doc(h, lines, recno));
    }
    // Returns are only ever entered here, not edited or removed; step picks bills of type 1 for
    // that.
    void ret() {
        Record h = rec({{"vend_name", "永昌行"}, {"vend_code", "V001"}});
        h.set("refno", number("PR"));
        h.set("unicode", h.text("refno") + QString::number(rnd_.generate()));
        h.set("shop", shop());
        Record l = rec({{"prod_code", qPrintable(code())}});
        l.set("qty", dec(amount(5)));
        l.set("unit_price", dec(amount(20)));
        purchasing::saveReturn(st_, doc(h, {l}));
    }
    void pay(qint64 recno) {
        Record h = recno ? st_.db.queryOne("SELECT * FROM ap_pay WHERE recno = ?", {recno}) : Record();
        if (!recno) {
            h.set("refno", number("BP"));
            h.set("unicode", h.text("refno") + QString::number(rnd_.generate()));
        }
        std::vector<Record> lines;
        // Takes up to three documents still open, bills and returns alike. With none open the
        // payment is saved without lines. The amounts are read before the save, so another station
        // may settle the same document in between.
        for (const Record& d : st_.db.query("SELECT refno, rate, rate_out FROM ap_invoice WHERE out_amt <> 0 "
                                            "ORDER BY random() LIMIT 3")) {
            Record l;
            l.set("inv_no", d.text("refno"));
            l.set("out_amt", d.value("rate_out"));
            l.set("rate", d.value("rate"));
            const Decimal open = d.decimal("rate_out");
            // Pays the whole open amount, or about half the time half of it: 8.50 open pays 4.25
            // and leaves the rest to a later payment. A negative amount is always taken whole.
            l.set("r_amt", dec(rnd_.bounded(2) || open.isNegative() ? open : (open * D("0.5")).rounded(2)));
            lines.push_back(l);
        }
        payables::savePayment(st_, doc(h, lines, recno));
    }
    void adjust() {
        Record h;
        h.set("refno", number("ADJ"));
        h.set("unicode", h.text("refno") + QString::number(rnd_.generate()));
        h.set("date", "2026-12-29");
        std::vector<Record> lines;
        for (int i = rnd_.bounded(1, 4); i > 0; --i) {
            // 0 brings goods into MAIN, 1 takes them out of SHOP2, and 2 does both, which moves
            // them from SHOP2 to MAIN.
            const int k = rnd_.bounded(3);
            Record l;
            l.set("stock_in", k == 1 ? QString() : "MAIN");
            l.set("stock_out", k == 0 ? QString() : "SHOP2");
            l.set("prod_code", code());
            l.set("qty", dec(amount(6)));
            lines.push_back(l);
        }
        // As with orders, no row passing the filter means a new adjustment. An edit also gets the
        // fresh header built above.
        adjustments::save(st_, doc(h, lines, pick("SELECT recno FROM stock_adj WHERE random() % 3 = 0")));
    }
    void sell() {
        std::vector<Record> lines;
        Decimal sum;
        for (int i = rnd_.bounded(1, 4); i > 0; --i) {
            Record l;
            const QString c = code();
            // From 0 to 7, so lines with a zero quantity are sold as well.
            const Decimal q = Decimal::fromInt(rnd_.bounded(0, 8));
            // Where no price is found the line is sold at 1 for a unit quantity of 1, so the sale
            // goes on.
            auto price = pricing::priceOf(st_.db, c, q).value_or(pricing::Price{D("1"), D("1")});
            l.set("prod_code", c);
            l.set("qty", dec(q));
            l.set("unit_price", dec(price.unitPrice));
            l.set("unit_qty", dec(price.unitQty));
            const Decimal amt = pricing::lineAmount(q, price.unitPrice, price.unitQty, Decimal());
            l.set("amt", dec(amt));
            sum += amt;
            lines.push_back(l);
        }
        qint64 recno = pick("SELECT recno FROM ar_invoice WHERE random() % 3 = 0");
        Record h = recno ? st_.db.queryOne("SELECT * FROM ar_invoice WHERE recno = ?", {recno})
                         : rec({{"shop", "MAIN"}, {"inv_date", "2026-12-29 10:00:00"}});
        // Always pays 1 more than the lines add up to, on an edit too, where the stored payment no
        // longer fits the new lines.
        h.set("paid1_amt", dec(sum + D("1")));
        // About one memo in five is saved as cancelled, and an edit can set or clear the flag of
        // an earlier one.
        h.set("f_cancel", rnd_.bounded(5) == 0 ? 1 : 0);
        memo::save(st_, doc(h, lines, recno), true);
    }

    Station& st_;
    QRandomGenerator rnd_;
};

// Runs `steps` random documents in a process of its own; a busy file is met like a user meets it.
void runStation(const QString& root, FixedClock& clock, int seed, int steps) {
    // Opened inside the child, so that each process has a connection of its own and does not share
    // the parent's across the fork.
    auto db = Database::open(DataFolder::at(root).databasePath());
    Station st{.db = *db, .folder = DataFolder::at(root), .clock = clock};
    // This station is built from scratch, so the user and settings that the fixture gives its own
    // station have to be set again.
    st.shop = "MAIN";
    st.user = QString("U%1").arg(seed);
    st.settings.autoCost = true;
    Actor a(st, quint32(seed));
    for (int i = 0; i < steps; ++i) {
        // The try is inside the loop, so a failed step is skipped but still counted. Anything
        // other than StoreError ends the run and makes the child exit with 2.
        try {
            a.step();
        } catch (const StoreError&) {
            // another station deleted the document meanwhile, or kept the file busy too long
        }
    }
}

} // namespace

TEST(TradingInvariants, HoldAfterManyStationsAtRandom) {
    test::Trading t;
    // Together 480 steps on one file.
    const int stations = 4, steps = 120;
    std::vector<pid_t> children;
    for (int s = 0; s < stations; ++s) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // No exception may leave this branch, or the child would go on as a second copy of the
            // test runner. _exit also skips destructors, so the child's copy of the fixture does
            // not clean up the folder the others still use.
            try {
                // Seeds 1000 to 1003 give each station its own sequence.
                runStation(t.root(), t.clock(), 1000 + s, steps);
            } catch (...) {
                _exit(2);
            }
            _exit(0);
        }
        children.push_back(pid);
    }
    // The tables are read only after every child has ended, as a save still under way could make
    // the sums differ.
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a station ended with " << status;
    }
    Database& db = t.db();
    // The checks below count mismatches and would all pass on empty tables, so the run must first
    // prove that it did enough work.
    ASSERT_GT(t.count("SELECT count(*) FROM ap_invoice"), 10);
    ASSERT_GT(t.count("SELECT count(*) FROM logfile WHERE action LIKE 'BP%-new'"), 10);
    ASSERT_GT(t.count("SELECT count(*) FROM logfile WHERE action LIKE 'AP%-edit'"), 5);
    ASSERT_GT(t.count("SELECT count(*) FROM g_history"), 20);

    // Stock: the goods' total is the sum of its shops, each shop the sum of its movements.
    EXPECT_EQ(t.count("SELECT count(*) FROM goods g WHERE qty <> (SELECT coalesce(sum(qty), 0) FROM goods_stock s "
                      "WHERE s.code = g.code)"),
              0);
    EXPECT_EQ(t.count("SELECT count(*) FROM goods_stock s WHERE qty <> (SELECT coalesce(sum(CASE inoutflag WHEN 'I' "
                      "THEN qty ELSE -qty END), 0) FROM g_history h WHERE h.prod_code = s.code AND h.shop = s.shop)"),
              0);
    EXPECT_EQ(t.count("SELECT count(*) FROM goods WHERE cost < 0"), 0);
    // Payables: each document's open amount is its total less what its settlements took.
    for (const Record& d : db.query("SELECT refno, type, inv_amt, rate_amt, out_amt, rate_out FROM ap_invoice")) {
        // Works the open amounts out again to compare with the stored columns. The type goes along
        // because a bill and a return may share a number.
        auto o =
            purchasing::openAmounts(db, d.text("refno"), d.text("type"), d.decimal("inv_amt"), d.decimal("rate_amt"));
        EXPECT_EQ(o.outAmt, d.decimal("out_amt")) << d.text("refno").toStdString();
        EXPECT_EQ(o.rateOut, d.decimal("rate_out")) << d.text("refno").toStdString();
    }
    // Receipts: the first order line of a goods has received what the bill lines naming it hold.
    EXPECT_EQ(t.count("SELECT count(*) FROM ap_potran p WHERE recno = (SELECT min(recno) FROM ap_potran q WHERE "
                      "q.refno = p.refno AND q.prod_code = p.prod_code) AND (shipped <> (SELECT coalesce(sum(qty), 0) "
                      "FROM ap_invtran l WHERE l.po_no = p.refno AND l.prod_code = p.prod_code) OR back_order <> qty - "
                      "shipped)"),
              0);
    // Numbers once; no line without its header.
    for (const char* sql : {"SELECT count(*) - count(DISTINCT refno) FROM ap_po",
                            "SELECT count(*) - count(DISTINCT refno || '/' || type) FROM ap_invoice",
                            "SELECT count(*) - count(DISTINCT refno) FROM ap_pay",
                            "SELECT count(*) - count(DISTINCT refno) FROM stock_adj",
                            "SELECT count(*) - count(DISTINCT refno) FROM ar_invoice",
                            "SELECT count(*) FROM ap_potran WHERE unicode NOT IN (SELECT unicode FROM ap_po)",
                            "SELECT count(*) FROM ap_invtran WHERE unicode NOT IN (SELECT unicode FROM ap_invoice)",
                            "SELECT count(*) FROM ap_paytran WHERE unicode NOT IN (SELECT unicode FROM ap_pay)",
                            "SELECT count(*) FROM pay_history WHERE refno NOT IN (SELECT unicode FROM ap_pay)",
                            "SELECT count(*) FROM stock_adjtran WHERE unicode NOT IN (SELECT unicode FROM stock_adj)",
                            "SELECT count(*) FROM ar_invtran WHERE unicode NOT IN (SELECT unicode FROM ar_invoice)",
                            "SELECT count(*) FROM g_history WHERE refno NOT IN (SELECT unicode FROM ar_invoice UNION "
                            "SELECT unicode FROM ap_invoice UNION SELECT unicode FROM stock_adj)"})
        EXPECT_EQ(t.count(sql), 0) << sql;
}
