// The counter's screen figures: a scanned code to the painted line on a long bill, and the touch banks
// of a large menu.

#include "bench.h"
#include "forms/rs_outdoor.h"
#include "forms/touchpanel.h"
#include "frontcounter/libs/counter.h"
#include "rules/bills.h"
#include "rules/newfolder.h"

#include <QApplication>
#include <QTableView>
#include <QTemporaryDir>
#include <atomic>
#include <thread>

namespace orl::bench {
namespace {

// Fills an empty shop with 40 groups of 60 goods in a single transaction, which avoids a commit
// for each insert. Codes run without gaps from 100000 to 102399, so group 2, item 5 is 100125, and
// the figures below can build valid codes by counting.
void makeShop(Database& db) {
    Transaction tx(db);
    db.exec("INSERT INTO system (shop, co_name, fn_start, fn_end, fmt_ar) VALUES ('MAIN', 'Bench', '2026-01-01', "
            "'2026-12-31', 'INV00000000')");
    for (int g = 0; g < 40; ++g) {
        const QString key = QString("G%1").arg(g, 3, 10, QLatin1Char('0'));
        db.exec("INSERT INTO foodmenu (unicode, code, name, orderno) VALUES (?, ?, ?, ?)",
                {key, key, QString("組別 %1").arg(g), g + 1});
        for (int i = 0; i < 60; ++i) {
            const QString code = QString::number(100000 + g * 60 + i);
            db.exec("INSERT INTO goods (code, name, unit, unit_qty, price) VALUES (?, ?, '份', 1000000, 38000000)",
                    {code, "貨品 " + code});
            db.exec("INSERT INTO fsubmnu (unicode, punicode, code, name) VALUES (?, ?, ?, ?)",
                    {key, "P" + code, code, "貨品 " + code});
        }
    }
    tx.commit();
}

} // namespace

std::vector<Figure> counterFigures() {
    QTemporaryDir dir;
    DataFolder folder = DataFolder::at(dir.path());
    auto db = makeDataFolder(folder);
    makeShop(*db);
    SystemClock clock;
    fc::Counter c(Station{*db, folder, clock, nullptr});
    fc::loadShop(c);
    std::vector<Figure> out;

    fc::SalesScreen s(c);
    s.resize(1024, 768);
    s.show();
    QApplication::processEvents();
    // Two hundred different codes go in before the clock starts, so the timed scans work on a bill
    // that is already long.
    for (int i = 0; i < 200; ++i)
        s.enterCode(QString::number(100000 + i));
    QApplication::processEvents();
    int n = 0;
    // Calling repaint paints at once, where update would only queue the work, so the time includes
    // drawing the line. The counter moves to another code on each round.
    double scan = bestOf(20, [&] {
        s.enterCode(QString::number(100000 + (n++ % 200)));
        s.lineList()->viewport()->repaint();
    });
    out.push_back({"a scanned code to the painted line, bill of 200 lines", scan, 0, "under 16 ms", scan < 16});

    double banks = bestOf(5, [&] {
        s.panel()->loadGroups(3);
        s.panel()->repaint();
    });
    out.push_back({"touch banks of 40 groups of 60 items, a group page", banks, 0, "under 50 ms", banks < 50});

    // A settle while the office reads the largest table of all, page by page, on a connection of its own.
    {
        // Committed before the reader starts, so its separate connection sees all 300,000 rows.
        // The OLD numbers stay clear of the INV numbers that the settles use.
        Transaction tx(*db);
        db->exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300000) "
                 "INSERT INTO ar_invoice (refno, unicode, type, inv_date, total_amt) "
                 "SELECT 'OLD' || i, 'K' || i, 'I', '2025-06-01 12:00:00', 48000000 FROM n");
        tx.commit();
    }
    std::atomic<bool> stop{false};
    std::atomic<long> pages{0};
    std::thread reader([&] {
        auto office = Database::open(folder.databasePath());
        while (!stop) {
            // Each page continues after the last recno read instead of using an offset, so late
            // pages cost no more than early ones. The loaded rows alone fill 150 pages; an empty
            // page ends the pass and the next starts again from 0. Checking stop after each page
            // keeps the final join short.
            qint64 from = 0;
            for (;;) {
                auto rows = office->query("SELECT recno, refno, total_amt FROM ar_invoice WHERE recno > ? "
                                          "ORDER BY recno LIMIT 2000",
                                          {from});
                ++pages;
                if (rows.empty() || stop)
                    break;
                from = rows.back().recno();
            }
        }
    });
    // Keeps the slowest of the 40 settles, unlike the best-of figures above, because here the
    // longest wait is what counts.
    double worst = 0;
    QString templ = "INV00000000";
    for (int i = 0; i < 40; ++i) {
        bills::SettleInput in;
        for (int k = 0; k < 3; ++k) {
            bills::Line l;
            l.prodCode = QString::number(100000 + k);
            l.prodName = "貨品";
            l.qty = Decimal::fromInt(1);
            l.unitPrice = l.amt = Decimal::fromInt(38);
            l.unitQty = Decimal::fromInt(1);
            in.lines.push_back(l);
        }
        in.templ = templ;
        // Pays the bill exactly: three lines at 38 make 114.
        in.payAmt = Decimal::fromInt(114);
        auto t0 = std::chrono::steady_clock::now();
        try {
            auto r = bills::settle(*db, {"U", "MAIN", "HK$", QDateTime::currentDateTime()}, in);
            worst = std::max(worst,
                             std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            // A finished settle returns the template for the next bill. Any other result counts as
            // 1e9 ms, far over the 200 ms limit, so a settle that did not go through fails the
            // figure instead of dropping out of it.
            if (r.result == bills::Result::Done)
                templ = r.templ;
            else
                worst = 1e9;
        } catch (const StoreError&) {
            worst = 1e9; // refused: the reader kept the settle out
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Stop must be set before the join, or the reader would loop for ever. Joining before the
    // figure is built makes the page count final, and it ends the thread while the variables it
    // refers to still exist.
    stop = true;
    reader.join();
    out.push_back({QString("a settle while the office reads 300,000 bills in pages (%1 pages; %2)")
                       .arg(pages.load())
                       .arg(machineLoad()),
                   worst, 0, "worst wait under 200 ms", worst < 200});
    return out;
}

} // namespace orl::bench
