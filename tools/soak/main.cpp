// soak --seconds N --seed S [--stations K]
// Many counter stations on one data folder ring up, hold, recall, reopen, change, cancel and settle
// bills, place, change and cancel customer orders and break packs down, at random, while they are killed
// with SIGKILL at random moments and started again. Afterwards the folder is checked: whole, every number
// once, every line with its bill, every total the sum of its lines, every live bill's stock movements its
// lines, no held bill settled twice, every break-down whole, stock that adds up, and every save a station
// reported stored.

#include "base/keys.h"
#include "rules/bills.h"
#include "rules/breakdown.h"
#include "rules/newfolder.h"
#include "rules/orders.h"
#include "store/locks.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <cstdio>
#include <map>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

using namespace orl;

namespace {

// Goods i has code 200+i and price 10+i. makeFolder and randomLine each work these out from the
// index, so a change to one needs the same change in the other.
constexpr int GoodsCount = 12;
// This code lies outside the 200 to 211 range of goodsCode, so randomLine never sells a pack;
// packs move only through break-downs.
const QString Pack = QStringLiteral("000300"); // six of the first goods

// Pads to six digits: index 3 gives 203, then "000203".
QString goodsCode(int i) {
    return QString::number(200 + i).rightJustified(6, '0');
}

// Runs once in the parent before a station is started. One transaction holds all the rows, so the
// stations find the complete list of goods.
void makeFolder(const QString& root) {
    auto db = makeDataFolder(DataFolder::at(root));
    Transaction tx(*db);
    // The shop must match the one station() puts in its Context, and the number format is the same
    // text its invoice template starts from.
    db->exec("INSERT INTO system (shop, co_name, fn_start, fn_end, fmt_ar) VALUES ('MAIN', 'Soak', '2026-01-01', "
             "'2026-12-31', 'INV00000000')");
    // No opening quantity is given. One set here without matching goods_stock and g_history rows
    // would fail the quantity check in verify.
    for (int i = 0; i < GoodsCount; ++i)
        db->exec(
            "INSERT INTO goods (unicode, code, name, unit, unit_qty, price) VALUES (?, ?, ?, '份', 1000000, ?)",
            {"G" + QString::number(i), goodsCode(i), "貨品 " + QString::number(i), qint64(10 + i) * Decimal::Scale});
    // Amounts are stored in millionths: the pack costs 50 and its unit_rate of 6000000 is six, of
    // the goods named in codeto.
    db->exec("INSERT INTO goods (unicode, code, name, unit, unit_qty, price, codeto, unit_rate) VALUES "
             "('GP', ?, '六件裝', '盒', 1000000, 50000000, ?, 6000000)",
             {Pack, goodsCode(0)});
    tx.commit();
}

// What a station reports once a unit of work has committed: kind, number, key, total, lines, held key.
class Journal {
public:
    explicit Journal(const QString& path)
        : f_(path) {
        (void)f_.open(QIODevice::Append | QIODevice::Text);
    }
    // Before a change or a cancel: the bill may be rewritten even if the station dies before it can say so.
    void intent(const QString& unicode) {
        // An intent row has the same six fields as a done row, with the key in the third, so
        // verify can split both kinds in one way.
        f_.write(QStringLiteral("intent\t\t%1\t0\t0\t\n").arg(unicode).toUtf8());
        // flush hands the row to the kernel, where it survives a SIGKILL of this process; fsync
        // then pushes it to the disk. Without the flush a kill would lose rows still in Qt's
        // buffer.
        f_.flush();
        ::fsync(f_.handle());
    }
    // Call this only after a rule has returned Done. A station killed between the commit and this
    // write leaves a stored bill that no journal mentions. verify accepts that, because it looks
    // up journal rows in the folder and not the reverse.
    void done(const char* kind, const bills::Outcome& o, int lines, const QString& held) {
        // The total goes out as whole millionths, so 33 is written as 33000000 and can be compared
        // with the stored integer. An empty held key still leaves its tab, which keeps the field
        // count at six.
        QString row = QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\n")
                          .arg(QLatin1String(kind), o.refno, o.unicode)
                          .arg(o.totalAmt.millionths())
                          .arg(lines)
                          .arg(held);
        f_.write(row.toUtf8());
        f_.flush();
        ::fsync(f_.handle());
    }

private:
    QFile f_;
};

// Draws the goods first, then a quantity from 1 to 3. Index 3 with quantity 2 gives 13 x 2 = 26 as
// the line amount.
bills::Line randomLine(QRandomGenerator& r) {
    int g = int(r.bounded(GoodsCount));
    bills::Line l;
    l.prodCode = goodsCode(g);
    l.prodName = "貨品 " + QString::number(g);
    l.unit = QStringLiteral("份");
    l.unitQty = Decimal::fromInt(1);
    l.unitPrice = Decimal::fromInt(10 + g);
    l.qty = Decimal::fromInt(1 + int(r.bounded(3)));
    l.amt = (l.unitPrice * l.qty).rounded(2);
    return l;
}

// Makes the input for a bill paid in full by paid1. The total is taken from in.lines because the
// parameter has been moved from by then.
bills::SettleInput toSettle(std::vector<bills::Line> lines, const QString& templ) {
    bills::SettleInput in;
    in.lines = std::move(lines);
    in.templ = templ;
    in.payAmt = bills::liveTotal(in.lines).rounded(1);
    in.header.paid1 = in.payAmt;
    return in;
}

// Orders and break-downs, as the order screen stores them: `kind` 0-7 places an order, 8-11 changes an
// open one, 12-13 cancels one, 14-19 breaks a pack down.
void orderWork(Database& db, const bills::Context& ctx, QRandomGenerator& r, int kind, std::vector<bills::Line> lines,
               QString& orderTempl, QString& adjTempl, Journal& journal) {
    if (kind >= 14) {
        // Opens one to three packs into the first goods, the same goods that randomLine sells, so
        // break-downs and sales compete for the same stock rows.
        auto out =
            breakdown::breakDown(db, ctx, {Pack, goodsCode(0), Decimal::fromInt(1 + int(r.bounded(3))), adjTempl});
        if (out.result == bills::Result::Done) {
            // The template is a reference into the station's loop, so the next break-down carries
            // on from the one returned here. It stays as it was when the result is not Done.
            adjTempl = out.templ;
            // The kind "adj" sends verify to stock_adj; other kinds are looked up in ar_invoice.
            journal.done("adj", out, 2, {});
        }
        return;
    }
    if (kind < 8) {
        orders::PlaceInput in;
        in.lines = std::move(lines);
        in.templ = orderTempl;
        in.orderAmt = orders::total(in.lines).rounded(1);
        in.header.depositAmt = Decimal::fromInt(20);
        in.header.paid1 = in.header.depositAmt;
        auto out = orders::place(db, ctx, in);
        if (out.result == bills::Result::Done) {
            orderTempl = out.templ;
            // Shares the kind "new" with counter sales, so verify holds an order to the same test:
            // same number, total and line count in ar_invoice.
            journal.done("new", out, int(in.lines.size()), {});
        }
        return;
    }
    // Other stations may change or cancel an order after this list is read. A load that then finds
    // nothing, or a result other than Done, just ends this round without a done row.
    auto open = orders::openOrders(db);
    if (open.empty())
        return;
    const auto& pick = open[r.bounded(int(open.size()))];
    // Written before both the cancel and the change below, since either may commit and the station
    // die before its done row is out.
    journal.intent(pick.unicode);
    if (kind >= 12) {
        auto out = orders::cancel(db, pick.unicode);
        if (out.result == bills::Result::Done)
            journal.done("cancel", out, 0, {});
        return;
    }
    auto order = orders::load(db, pick.refno, ctx.shop);
    if (!order)
        return;
    orders::PlaceInput in;
    in.change = true;
    // The stored header and lines are carried over and one line is added, so the change rewrites
    // the whole order with a total worked out from the longer list.
    in.header = order->header;
    in.lines = order->lines;
    // front() relies on the caller passing at least one line; station() draws one to four.
    in.lines.push_back(lines.front());
    in.orderAmt = orders::total(in.lines).rounded(1);
    auto out = orders::place(db, ctx, in);
    if (out.result == bills::Result::Done)
        journal.done("change", out, int(in.lines.size()), {});
}

// The body of one counter process. It is normally ended by the parent's SIGKILL, not by returning,
// so anything that must survive has to be in the database or the journal already.
int station(const QString& root, int slot, quint32 seed, int seconds) {
    QRandomGenerator r(seed);
    auto db = DataFolder::at(root).open();
    // One file per slot, appended to after each restart. The parent reaps the old process before
    // it starts the slot again, so two processes do not write to one journal.
    Journal journal(QDir(root).filePath(QStringLiteral("done-%1.log").arg(slot)));
    RecordLocks heldLocks(DataFolder::at(root).dataDir, QStringLiteral("arh_invoice"));
    // The templates live only in memory. A restarted station begins again from these values
    // although the folder already holds later numbers, which puts the checks for shared numbers to
    // work.
    QString templ = QStringLiteral("INV00000000"), orderTempl = QStringLiteral("ORD0000000"),
            adjTempl = QStringLiteral("SA00000001");
    // The extra 30 seconds keep a station running until the parent kills it, while still setting
    // an end if the parent is gone.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds + 30);
    // A parent id of 1 means the parent has died and init has taken the process over, so the
    // station stops.
    while (std::chrono::steady_clock::now() < until && getppid() != 1) {
        bills::Context ctx{QStringLiteral("S%1").arg(slot), QStringLiteral("MAIN"), QStringLiteral("HK$"),
                           QDateTime::currentDateTime()};
        std::vector<bills::Line> lines;
        for (int n = 1 + int(r.bounded(4)); n > 0; --n)
            lines.push_back(randomLine(r));
        try {
            // Out of 120: 0-44 settles a new bill, 45-59 holds one, 60-77 recalls and settles a
            // held one, 78-89 changes a settled one, 90-99 cancels one, and 100-119 goes to
            // orderWork as kind 0-19.
            int action = int(r.bounded(120));
            if (action >= 100) {
                orderWork(*db, ctx, r, action - 100, lines, orderTempl, adjTempl, journal);
            } else if (action < 45) {
                // toSettle takes its lines by value, so the local list is still full when its size
                // is reported below.
                auto out = bills::settle(*db, ctx, toSettle(lines, templ));
                if (out.result == bills::Result::Done) {
                    templ = out.templ;
                    journal.done("new", out, int(lines.size()), {});
                }
            } else if (action < 60) {
                bills::Header h;
                // A hold is not journalled. Its bill is there for any station to recall, and
                // verify checks held bills only for lines left without one.
                auto out = bills::hold(*db, ctx, h, lines, {});
                Q_UNUSED(out);
            } else if (action < 78) {
                auto held = bills::heldBills(*db);
                if (held.empty())
                    continue;
                // The key is copied and the row looked up afresh, because another station may have
                // settled the bill since the list was read; row 0 sends the loop round again.
                const QString key = held[r.bounded(int(held.size()))].unicode;
                qint64 row = bills::heldRow(*db, key);
                // As the sales screen does: the recalled bill is locked against other counters.
                if (row == 0 || !heldLocks.lock(row, std::chrono::milliseconds(0)))
                    continue;
                // The inner try exists to release the lock. The outer handler does not know the
                // row, and a lock kept here would make other stations pass this bill by.
                try {
                    // Loaded only once the lock is held. A station that got there first may have
                    // settled the bill between the row lookup and the lock, and then there is
                    // nothing left to settle.
                    auto bill = bills::loadHeld(*db, key);
                    if (bill && !bill->lines.empty()) {
                        auto in = toSettle(bill->lines, templ);
                        // Tells settle which held bill this sale comes from. The same key goes
                        // into the journal, where a second row with it counts as a held bill
                        // settled twice.
                        in.heldKey = key;
                        auto out = bills::settle(*db, ctx, in);
                        if (out.result == bills::Result::Done) {
                            templ = out.templ;
                            journal.done("held", out, int(bill->lines.size()), key);
                        }
                    }
                } catch (const std::exception&) {
                    heldLocks.unlock(row); // a refused settle leaves the bill held for another counter
                    // Passes the same exception on to the outer handler, which prints it and lets
                    // the station carry on.
                    throw;
                }
                heldLocks.unlock(row);
            } else {
                auto recent = bills::recentBills(*db, QDate::currentDate());
                if (recent.empty())
                    continue;
                const auto& pick = recent[r.bounded(int(recent.size()))];
                auto bill = bills::loadSettled(*db, pick.refno);
                if (!bill)
                    continue;
                // Must come before both the change and the cancel, so that verify no longer
                // expects the bill to match its first settle.
                journal.intent(bill->header.unicode);
                if (action < 90) {
                    bill->lines.push_back(randomLine(r));
                    auto in = toSettle(bill->lines, templ);
                    // Replacing the header wipes the paid1 that toSettle set, so it has to be set
                    // again afterwards to the new total.
                    in.header = bill->header;
                    in.header.paid1 = in.payAmt;
                    in.change = true;
                    auto out = bills::settle(*db, ctx, in);
                    if (out.result == bills::Result::Done)
                        journal.done("change", out, int(bill->lines.size()), {});
                } else {
                    auto out = bills::cancel(*db, ctx, bill->header.unicode, bill->header.orderNo,
                                             bill->header.depositAmt, bill->header.depositAmt);
                    if (out.result == bills::Result::Done)
                        journal.done("cancel", out, 0, {});
                }
            }
        } catch (const std::exception& e) {
            // A refused or failed action does not stop the station or fail the run; only the
            // checks in verify decide that.
            std::fprintf(stderr, "station %d: %s\n", slot, e.what());
        }
    }
    return 0;
}

// The detail is printed only when the check fails.
struct Check {
    QString what;
    bool ok;
    QString detail;
};

// Run this only when no station is alive. It collects every result instead of stopping at the
// first failure, so one run shows all that is wrong.
std::vector<Check> verify(const QString& root) {
    std::vector<Check> out;
    auto db = DataFolder::at(root).open();
    auto count = [&](const char* sql) { return db->scalar(QString::fromLatin1(sql)).toLongLong(); };
    out.push_back({"integrity_check is ok", db->scalar("PRAGMA integrity_check").toString() == "ok", {}});
    // Counts numbers, not bills: three bills under one number count as 1.
    qint64 dup = count("SELECT count(*) FROM (SELECT refno FROM ar_invoice GROUP BY refno HAVING count(*) > 1)");
    out.push_back({"no two bills share a number", dup == 0, QString::number(dup) + " numbers twice"});
    qint64 orphans = count(
        "SELECT count(*) FROM ar_invtran t WHERE NOT EXISTS (SELECT 1 FROM ar_invoice i WHERE i.unicode = t.unicode)");
    out.push_back({"no line without its bill", orphans == 0, QString::number(orphans) + " lines"});
    qint64 heldOrphans = count("SELECT count(*) FROM arh_invtran t WHERE NOT EXISTS (SELECT 1 FROM arh_invoice i WHERE "
                               "i.unicode = t.unicode)");
    out.push_back({"no held line without its held bill", heldOrphans == 0, QString::number(heldOrphans) + " lines"});
    // coalesce turns the sum of a bill without lines into 0. A null sum would make the comparison
    // null, and such a bill would drop out of the count.
    qint64 badTotals = count("SELECT count(*) FROM ar_invoice i WHERE i.total_amt <> "
                             "(SELECT coalesce(sum(t.amt), 0) FROM ar_invtran t WHERE t.unicode = i.unicode)");
    out.push_back(
        {"every bill's total_amt is the sum of its lines", badTotals == 0, QString::number(badTotals) + " bills"});
    // Compares the quantity with two separate records, the shop rows and the signed movements.
    // With nothing moved in, a sale of 3 must read -3 in all of them.
    qint64 badGoods =
        count("SELECT count(*) FROM goods g WHERE g.qty <> (SELECT coalesce(sum(s.qty), 0) FROM goods_stock s WHERE "
              "s.code = g.code) "
              "OR g.qty <> (SELECT coalesce(sum(CASE h.inoutflag WHEN 'I' THEN h.qty ELSE -h.qty END), 0) "
              "FROM g_history h WHERE h.prod_code = g.code)");
    out.push_back({"every goods' quantity equals its shop rows and its movements", badGoods == 0,
                   QString::number(badGoods) + " goods"});
    // A live bill moves out exactly its lines of known goods, once each; a cancelled one moves nothing.
    qint64 badMoves =
        count("WITH live AS (SELECT unicode FROM ar_invoice WHERE type = 'I' AND f_cancel = 0), "
              "lines AS (SELECT t.unicode k, trim(t.prod_code) c, t.qty q, count(*) n FROM ar_invtran t "
              "JOIN live ON live.unicode = t.unicode WHERE t.qty <> 0 AND EXISTS "
              "(SELECT 1 FROM goods g WHERE g.code = trim(t.prod_code)) GROUP BY 1, 2, 3), "
              "moves AS (SELECT h.refno k, h.prod_code c, h.qty q, count(*) n FROM g_history h "
              "JOIN live ON live.unicode = h.refno WHERE h.inoutflag = 'O' GROUP BY 1, 2, 3) "
              "SELECT count(DISTINCT k) FROM (SELECT k FROM (SELECT * FROM lines EXCEPT SELECT * FROM moves) "
              "UNION ALL SELECT k FROM (SELECT * FROM moves EXCEPT SELECT * FROM lines))");
    // Any movement still under a cancelled bill counts, so a cancel has to remove the movements;
    // adding opposite ones would fail here.
    qint64 cancelledMoves = count("SELECT count(*) FROM g_history h JOIN ar_invoice i ON i.unicode = h.refno "
                                  "WHERE i.type = 'I' AND i.f_cancel = 1");
    out.push_back({"every live bill has exactly the stock movements of its lines", badMoves == 0 && cancelledMoves == 0,
                   QStringLiteral("%1 bills, %2 movements of cancelled bills").arg(badMoves).arg(cancelledMoves)});
    qint64 badAdj = count("SELECT count(*) FROM stock_adj a WHERE "
                          "(SELECT count(*) FROM stock_adjtran t WHERE t.unicode = a.unicode) <> 2 "
                          "OR (SELECT count(*) FROM g_history h WHERE h.refno = a.unicode) <> 2");
    qint64 adjOrphans = count("SELECT count(*) FROM stock_adjtran t WHERE NOT EXISTS "
                              "(SELECT 1 FROM stock_adj a WHERE a.unicode = t.unicode)");
    out.push_back({"every break-down has its two lines and two movements", badAdj == 0 && adjOrphans == 0,
                   QStringLiteral("%1 documents, %2 lines without one").arg(badAdj).arg(adjOrphans)});
    qint64 adjDup = count("SELECT count(*) FROM (SELECT refno FROM stock_adj GROUP BY refno HAVING count(*) > 1)");
    out.push_back({"no two break-downs share a number", adjDup == 0, QString::number(adjDup) + " numbers twice"});
    qint64 stockRows =
        count("SELECT count(*) FROM (SELECT code, shop FROM goods_stock GROUP BY code, shop HAVING count(*) > 1)");
    out.push_back({"one goods_stock row per goods and shop", stockRows == 0, {}});

    // The journals: what the stations reported done.
    std::map<QString, int> heldSettled;
    // Rows are in file name order, then in the order written, so for a bill handled by several
    // stations the first row is not necessarily the earliest.
    std::map<QString, std::vector<QStringList>> byKey;
    std::set<QString> touched; // bills a change or a cancel was begun on
    qint64 reported = 0;
    for (const QString& name : QDir(root).entryList({"done-*.log"})) {
        QFile f(QDir(root).filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& raw : f.readAll().split('\n')) {
            QStringList p = QString::fromUtf8(raw).split('\t');
            // Skips the empty piece after the last newline, and any row with too few fields.
            if (p.size() < 6)
                continue;
            if (p[0] == "intent") {
                touched.insert(p[2]);
                continue;
            }
            ++reported;
            if (!p[5].isEmpty())
                ++heldSettled[p[5]];
            byKey[p[2]].push_back(p);
        }
    }
    int twice = 0;
    // Each held key counts once here, however many extra times it was settled.
    for (const auto& [k, n] : heldSettled)
        twice += n > 1 ? 1 : 0;
    out.push_back({"no held bill settled twice", twice == 0, QString::number(twice) + " held bills"});
    int missing = 0, wrong = 0;
    for (const auto& [key, rows] : byKey) {
        if (rows.front()[0] == "adj") {
            if (db->scalar("SELECT count(*) FROM stock_adj WHERE unicode = ? AND refno = ?", {key, rows.front()[1]})
                    .toLongLong() != 1)
                ++missing;
            continue;
        }
        // A cancelled bill must still be found under its key with its number, so this applies to
        // cancel rows too.
        Record b = db->queryOne("SELECT refno, total_amt, f_cancel FROM ar_invoice WHERE unicode = ?", {key});
        if (b.empty() || b.text("refno") != rows.front()[1]) {
            ++missing;
            continue;
        }
        // A bill that one settle alone wrote must hold exactly what that settle reported.
        if (rows.size() == 1 && rows.front()[0] != "cancel" && !touched.count(key)) {
            qint64 lines = db->scalar("SELECT count(*) FROM ar_invtran WHERE unicode = ?", {key}).toLongLong();
            if (b.integer("total_amt") != rows.front()[3].toLongLong() || lines != rows.front()[4].toLongLong())
                ++wrong;
        }
    }
    // Requires at least one reported row, so a run in which no station stored anything fails
    // instead of passing with nothing compared.
    out.push_back({QStringLiteral("every settle reported done is stored whole (%1 reported)").arg(reported),
                   missing == 0 && wrong == 0 && reported > 0,
                   QStringLiteral("%1 missing, %2 not as reported").arg(missing).arg(wrong)});
    return out;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription("Counter stations under SIGKILL on one data folder, then a check of what they left.");
    p.addHelpOption();
    p.addOption({"seconds", "how long the stations run", "N", "20"});
    p.addOption({"seed", "the seed of every random choice", "S", "1"});
    p.addOption({"stations", "how many counter processes", "K", "10"});
    p.addOption({"station", "(internal) run as station number", "SLOT"});
    p.addOption({"folder", "(internal) the folder holding DATA1", "DIR"});
    p.process(app);
    const int seconds = p.value("seconds").toInt();
    const quint32 seed = p.value("seed").toUInt();
    // The same program serves as parent and station. A station must branch off here, before a
    // folder is made or children are started.
    if (p.isSet("station"))
        return station(p.value("folder"), p.value("station").toInt(), seed, seconds);

    QTemporaryDir dir;
    makeFolder(dir.path());
    // At least one station, so that the random choice of a slot below has something to pick from.
    const int k = std::max(1, p.value("stations").toInt());
    // Chooses only the pauses and which station to kill. A repeated seed repeats these choices,
    // but not how the processes interleave.
    QRandomGenerator r(seed);
    std::vector<pid_t> pids(size_t(k), 0);
    int restarts = 0;
    auto start = [&](int slot) {
        pid_t pid = fork();
        if (pid == 0) {
            QByteArray self = QCoreApplication::applicationFilePath().toLocal8Bit();
            // The restart count goes into the seed so that a restarted station does not replay its
            // earlier choices: seed 1, slot 2 and 3 restarts give 1000 + 74 + 3 = 1077. The arrays
            // are named because execl reads their raw pointers.
            QByteArray s = QByteArray::number(slot),
                       sd = QByteArray::number(seed * 1000 + quint32(slot) * 37 + quint32(restarts)),
                       secs = QByteArray::number(seconds), folder = dir.path().toLocal8Bit();
            execl(self.constData(), self.constData(), "--station", s.constData(), "--seed", sd.constData(), "--seconds",
                  secs.constData(), "--folder", folder.constData(), static_cast<char*>(nullptr));
            // Reached only if execl fails. _exit skips destructors and exit handlers, which in
            // this copy of the parent must not touch the temporary folder or buffered output.
            _exit(127);
        }
        pids[size_t(slot)] = pid;
    };
    for (int i = 0; i < k; ++i)
        start(i);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < until) {
        // Waits 30 to 279 ms between kills.
        QThread::msleep(30 + r.bounded(250));
        // The killed process is waited for before its slot starts again, which reaps it and leaves
        // the journal to the new one.
        int slot = int(r.bounded(k));
        ::kill(pids[size_t(slot)], SIGKILL);
        ::waitpid(pids[size_t(slot)], nullptr, 0);
        // Raised before the start, since the new station's seed reads it.
        ++restarts;
        start(slot);
    }
    // Every station is killed and reaped before verify opens the folder, so the data cannot change
    // while it is being checked.
    for (pid_t pid : pids) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    std::printf("soak: %d stations for %d s, %d killed and started again (seed %u)\n", k, seconds, restarts, seed);
    int failed = 0;
    const std::vector<Check> checks = verify(dir.path());
    for (const Check& c : checks) {
        std::printf("  %-70s %s%s\n", qPrintable(c.what), c.ok ? "ok" : "MISSED: ", c.ok ? "" : qPrintable(c.detail));
        failed += c.ok ? 0 : 1;
    }
    std::printf("%d passed, %d failed\n", int(checks.size()) - failed, failed);
    // Turned off before dir is destroyed at the end of main, so that the database and the journals
    // of a failed run stay for study.
    if (failed)
        dir.setAutoRemove(false), std::printf("the folder is kept: %s\n", qPrintable(dir.path()));
    return failed ? 1 : 0;
}
