// The masters' figures on 50,000 goods and 20,000 members: End beside Home on the goods screen, the quick
// search beside the same search in bare SQLite, each picker's first page, and a goods save beside the bare
// transaction of its rows and log row.

#include "bench.h"
#include "forms/master/masters.h"
#include "libs/screens.h"
#include "rules/newfolder.h"
#include "rules/shop.h"
#include "ui/picker.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <sqlite3.h>

namespace orl::bench {
namespace {

// Fills a new data folder with rows worked out from their loop numbers, so that each run measures
// the same data. The codes matter further down: the save figure names the last goods row by its
// code, key and barcode.
void fill(Database& db) {
    db.exec(
        "INSERT INTO system (shop, co_name, fn_start, fn_end) VALUES ('MAIN', 'Bench', '2026-01-01', '2026-12-31')");
    static const char* const dishes[] = {"叉燒飯",   "燒鵝飯",   "油雞飯", "燒肉飯",
                                         "星洲炒米", "乾炒牛河", "餐蛋麵", "凍檸茶"};
    // One transaction round all the bulk rows; without it each insert would be a commit of its
    // own, with its own wait for the disk.
    Transaction tx(db);
    // The last row, i = 49999, gets unicode G49999, code 149999, barcode 4890000049999 (the number
    // padded to ten digits) and price 97, from 18 + 49999 % 80.
    for (int i = 0; i < 50000; ++i)
        db.exec(
            "INSERT INTO goods (unicode, code, barcode, name, category, unit, price) VALUES (?, ?, ?, ?, ?, '份', ?)",
            {QString("G%1").arg(i), QString::number(100000 + i), QString("489%1").arg(i, 10, 10, QChar('0')),
             QString::fromUtf8(dishes[i % 8]) + QString::number(i), i % 3 ? "飯類" : "飲品",
             qlonglong((18 + i % 80) * Decimal::Scale)});
    for (int i = 0; i < 20000; ++i)
        db.exec("INSERT INTO customer (code, name) VALUES (?, ?)",
                {QString("L%1").arg(100000 + i), QString("會員 %1").arg(i)});
    for (int i = 0; i < 200; ++i)
        db.exec("INSERT INTO vendor (code, name) VALUES (?, ?)", {QString("V%1").arg(i, 4, 10, QChar('0')), "供應商"});
    for (int i = 0; i < 50000; ++i)
        db.exec("INSERT INTO ar_invoice (refno, unicode, type, inv_date, cust_name, total_amt) VALUES (?, ?, 'I', "
                "'2026-12-01 10:00:00', '', 1000000)",
                {QString("INV%1").arg(i, 8, 10, QChar('0')), QString("H%1").arg(i)});
    // 40 groups of 100 buttons, whose codes run from 100000 to 103999, so only the first 4,000
    // goods are on the menu.
    for (int g = 0; g < 40; ++g) {
        db.exec("INSERT INTO foodmenu (unicode, code, name, orderno) VALUES (?, ?, ?, ?)",
                {QString("M%1").arg(g), QString("M%1").arg(g), QString("組 %1").arg(g), g});
        for (int i = 0; i < 100; ++i)
            db.exec("INSERT INTO fsubmnu (unicode, code, name) VALUES (?, ?, ?)",
                    {QString("M%1").arg(g), QString::number(100000 + g * 100 + i), "item"});
    }
    tx.commit();
}

// Sorts its own copy, so the caller's list keeps its order. The list must not be empty; with an
// even count the upper of the two middle values is taken, for 8 values the fifth smallest.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

// All figures share one filled folder and one open goods form. The saves come last because they
// rename a goods row, which the searches and pickers before them would otherwise read changed.
std::vector<Figure> masterFigures() {
    // Declared first so that it is destroyed last: the forms and the database are gone before
    // their folder is removed.
    QTemporaryDir dir;
    auto db = makeDataFolder(DataFolder::at(dir.path()));
    fill(*db);
    SystemClock clock;
    Station st{*db, DataFolder::at(dir.path()), clock, nullptr};
    shop::loadFirst(st);
    st.user = "ADMIN";
    ui::ScreenTable screens = office::backOfficeScreens();
    std::vector<Figure> out;

    office::GoodsForm goods({st, screens, 127, nullptr});
    goods.show();
    // Lets the first showing and painting finish here, so that the first timed press does not pay
    // for it.
    QApplication::processEvents();
    {
        // Each press on a list read afresh, as after a change, and painted.
        auto press = [&](bool end) {
            goods.grid()->pagedModel()->reload();
            end ? goods.moveLast() : goods.moveFirst();
            QApplication::processEvents();
        };
        // Taken in turns, so that both meet the machine in the same state; each the best of its rounds.
        double home = 1e18, end = 1e18;
        for (int round = 0; round < 15; ++round) {
            home = std::min(home, bestOf(1, [&] { press(false); }));
            end = std::min(end, bestOf(1, [&] { press(true); }));
        }
        // Home stands in the place of the bare time, so the printed ratio is End against Home.
        Figure f{"goods screen End on 50,000 goods (Home beside it)", end, home, "End <= 2x Home, both < 30 ms", false};
        f.ok = end <= 2 * home && end < 30;
        out.push_back(f);
    }

    // The quick search: the first record and the list's first page, as bare SQLite reads them with the same
    // condition (the list counts nothing).
    sqlite3* raw = nullptr;
    // A second connection to the same file, read-only, so both searches go over the same rows.
    sqlite3_open_v2(db->path().toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    // Two reads, one for the record (LIMIT 1) and one for the page (LIMIT 64). The word is looked
    // for anywhere in the joined text, which no index on a column can answer, so the rows have to
    // be tested one by one.
    auto bareSearch = [&](const char* word) {
        const char* sqls[] = {
            "SELECT * FROM goods WHERE instr((trim(code) || trim(name) || trim(barcode) || trim(category)), ?) > 0 "
            "ORDER BY code, recno LIMIT 1",
            "SELECT * FROM goods WHERE instr((trim(code) || trim(name) || trim(barcode) || trim(category)), ?) > 0 "
            "ORDER BY code, recno LIMIT 64"};
        for (const char* sql : sqls) {
            sqlite3_stmt* s;
            sqlite3_prepare_v2(raw, sql, -1, &s, nullptr);
            // SQLITE_STATIC makes no copy, so `word` must stay valid until the statement is
            // finalized below.
            sqlite3_bind_text(s, 1, word, -1, SQLITE_STATIC);
            while (sqlite3_step(s) == SQLITE_ROW)
                (void)sqlite3_column_text(s, 0);
            sqlite3_finalize(s);
        }
    };
    {
        std::vector<double> ours, bare;
        const char* words[] = {"9999", "飲品", "燒鵝飯1", "49800"};
        // Eight rounds over four words, so each word is timed twice on both sides.
        for (int k = 0; k < 8; ++k) {
            const char* w = words[k % 4];
            // A cell of the first row is read inside the timing too, so that the list has to
            // deliver data and not only accept the search.
            ours.push_back(bestOf(1, [&] {
                goods.searchFor(QString::fromUtf8(w));
                (void)goods.grid()->model()->index(0, 1).data();
            }));
            // Cleared between the two timings, so neither side is charged for it.
            goods.searchFor(QString());
            bare.push_back(bestOf(1, [&] { bareSearch(w); }));
        }
        Figure f{"goods quick search over 50,000 goods", median(ours), median(bare), "<= 2x bare SQLite", false};
        f.ok = f.ours_ms <= 2 * f.bare_ms;
        out.push_back(f);
    }
    sqlite3_close(raw);

    // Each picker opened and showing its first page.
    for (const char* name : {"select_goods", "select_customer", "select_vendor", "select_invoice", "select_foods"})
        out.push_back(screenOpening(screens, st, name, "open with its first page"));

    // Screens whose lookups cover the growing tables: the project screen's member combo over 20,000
    // members, the print screens' code ranges over 50,000 goods and 20,000 members.
    for (const char* name : {"project", "p_goods", "p_customer"})
        out.push_back(screenOpening(screens, st, name, "open with its lookups"));

    // A goods save: the checks, the item, the menu button and the log row in one transaction.
    {
        QString bareCopy = dir.filePath("bare.db");
        // The bare saves work on a copy with the same rows, so they neither wait for the form's
        // database nor change it.
        db->backupTo(bareCopy);
        sqlite3* b = nullptr;
        sqlite3_open(bareCopy.toUtf8().constData(), &b);
        // With a rollback journal and full sync, each bare COMMIT waits for the disk, a cost that
        // belongs in the comparison.
        sqlite3_exec(b, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
        auto bareSave = [&](int k) {
            auto run = [&](const char* sql, std::initializer_list<std::string> args) {
                sqlite3_stmt* s;
                sqlite3_prepare_v2(b, sql, -1, &s, nullptr);
                // SQLite numbers its parameters from 1. The arguments are bound as text in the
                // order given, so they must follow the order of the question marks.
                int i = 1;
                for (const std::string& a : args)
                    sqlite3_bind_text(s, i++, a.c_str(), -1, SQLITE_TRANSIENT);
                while (sqlite3_step(s) == SQLITE_ROW) {
                }
                sqlite3_finalize(s);
            };
            const std::string code = "149999", key = "G49999", name = "Bench " + std::to_string(k);
            sqlite3_exec(b, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            // Looks for another goods row holding this value as its code or its barcode; `unicode
            // <> ?` leaves out the row being saved. The first check takes the code, the second the
            // barcode.
            run("SELECT recno FROM goods WHERE code = ? AND unicode <> ? UNION ALL SELECT recno FROM goods WHERE "
                "barcode = ? AND barcode <> '' AND unicode <> ? LIMIT 1",
                {code, key, code, key});
            run("SELECT recno FROM goods WHERE code = ? AND unicode <> ? UNION ALL SELECT recno FROM goods WHERE "
                "barcode = ? AND barcode <> '' AND unicode <> ? LIMIT 1",
                {"4890000049999", key, "4890000049999", key});
            run("UPDATE goods SET name = ?, e_man = 'ADMIN', e_time = '2026-12-30 10:00:00' WHERE code = ?",
                {name, code});
            // Code 149999 is beyond the menu's last code, 103999, so here the inner SELECT finds
            // nothing and no button is changed; the cost is the lookup.
            run("UPDATE fsubmnu SET name = ? WHERE recno = (SELECT recno FROM fsubmnu WHERE code = ? ORDER BY code, "
                "recno LIMIT 1)",
                {name, code});
            run("INSERT INTO logfile (user_id, action_time, prog_name, action) VALUES ('ADMIN', '2026-12-30 "
                "10:00:00', 'GOODS', ?)",
                {code + "-edit"});
            sqlite3_exec(b, "COMMIT", nullptr, nullptr, nullptr);
        };
        goods.moveLast();
        std::vector<double> ours, bare;
        auto* nameBox = goods.findChild<QLineEdit*>("name");
        // The two saves take turns, so both meet the same state of the disk, and the median keeps
        // one slow sync from deciding the figure. Opening the edit and typing the name are not
        // timed; the new name each round gives the save a change to write.
        for (int k = 0; k < 40; ++k) {
            goods.edit();
            nameBox->setText(QString("Bench %1").arg(k));
            ours.push_back(bestOf(1, [&] { goods.save(); }));
            bare.push_back(bestOf(1, [&] { bareSave(k); }));
        }
        sqlite3_close(b);
        Figure f{"goods save (per save)", median(ours), median(bare), "<= 2x its bare transaction", false};
        f.ok = f.ours_ms <= 2 * f.bare_ms;
        out.push_back(f);
    }
    goods.hide();
    return out;
}

} // namespace orl::bench
