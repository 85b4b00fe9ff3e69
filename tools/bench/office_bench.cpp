// The back office's figures: the list on half a million rows, a master record's save, the start to
// the sign-on form, and the counter's sign-on among thirty users.

#include "base/keys.h"
#include "bench.h"
#include "forms/system/kavlogin.h"
#include "libs/mainwindow.h"
#include "libs/startup.h"
#include "rules/log.h"
#include "rules/newfolder.h"
#include "rules/shop.h"
#include "rules/users.h"
#include "ui/listgrid.h"
#include "ui/recordform.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <sqlite3.h>

namespace orl::bench {
namespace {

// The folder has to outlive the returned database, whose file lies in it. Callers therefore
// declare the QTemporaryDir first: locals are destroyed in reverse, so the database closes before
// its folder is deleted.
std::unique_ptr<Database> newFolder(const QTemporaryDir& dir) {
    auto db = makeDataFolder(DataFolder::at(dir.path()));
    db->exec(
        "INSERT INTO system (shop, co_name, fn_start, fn_end) VALUES ('MAIN', 'Bench', '2026-01-01', '2026-12-31')");
    return db;
}

Figure listEnds() {
    QTemporaryDir dir;
    auto db = newFolder(dir);
    {
        // One transaction round all the inserts; without it each of the 500,000 rows would be a
        // commit of its own.
        Transaction tx(*db);
        // Codes are padded to six digits, D000000 to D499999, so that their text order is also
        // their number order.
        for (int i = 0; i < 500000; ++i)
            db->exec("INSERT INTO department (code, name) VALUES (?, ?)",
                     {QString("D%1").arg(i, 6, 10, QChar('0')), QString("部門 %1").arg(i)});
        tx.commit();
    }
    Table t(*db, "department");
    t.setOrder({"code"});
    ui::PagedModel model(t, {{"部門編號", "code"}, {"部門名稱", "name"}}, nullptr);
    // Each press reads the list afresh, as a screen does after a change.
    double home = bestOf(5, [&] {
        model.reload();
        t.first();
        (void)model.data(model.index(0, 1), Qt::DisplayRole);
        (void)model.rowOfCurrent();
    });
    // The same four steps from the other end, so a list that walked through its rows to reach the
    // last one would show an End far slower than Home.
    double end = bestOf(5, [&] {
        model.reload();
        t.last();
        (void)model.data(model.index(model.rowCount() - 1, 1), Qt::DisplayRole);
        (void)model.rowOfCurrent();
    });
    // Home's time goes in the place where other figures keep the bare time. The closing false only
    // fills the field until the next line decides it.
    Figure f{"list End on 500,000 rows (Home beside it)", end, home, "End <= 2x Home, both < 20 ms", false};
    // Both limits count: an End of 9 ms beside a Home of 4 ms fails, being over 8, though each is
    // under 20.
    f.ok = end <= 2 * home && end < 20 && home < 20;
    return f;
}

Figure masterSave() {
    QTemporaryDir dir;
    auto db = newFolder(dir);
    SystemClock clock;
    Station st{*db, DataFolder::at(dir.path()), clock, nullptr};
    shop::loadFirst(st);
    ui::ScreenTable screens;
    const int n = 200;
    // Numbers the form's records as k numbers the bare ones, so both sides write A0 to A199. It
    // must move on every round because the form demands a unique code.
    int i = 0;
    // The screen's own Save: the checks, the row and its log entry in one transaction.
    ui::CodeTableForm form(
        {st, screens, 127, nullptr},
        {.name = "DEPARTMENT", .caption = "部門資料", .table = "department", .order = {"code"}, .cursor = "txtcode"});
    form.list({{"部門編號", "code"}, {"部門名稱", "name"}});
    form.page(ui::Grid{
        {ui::text("部門編號", "code").max(10).named("txtcode"), ui::text("部門名稱", "name").named("txtname")}});
    form.require("code", "errmsg.dept_code_no_blank");
    form.unique("code", "errmsg.dept_code_dup");
    form.logAs("code");
    auto* code = form.findChild<QLineEdit*>("txtcode");
    auto* name = form.findChild<QLineEdit*>("txtname");

    // Bare SQLite: the same insert with its log row, one transaction each, on the same kind of file.
    QString path = dir.filePath("bare.db");
    // A second file in the same temporary folder. With a rollback journal and full sync each
    // COMMIT below waits for the disk.
    sqlite3* raw = nullptr;
    sqlite3_open(path.toUtf8().constData(), &raw);
    sqlite3_exec(
        raw,
        "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;"
        "CREATE TABLE department (recno INTEGER PRIMARY KEY AUTOINCREMENT, code TEXT NOT NULL DEFAULT '', name "
        "TEXT NOT NULL DEFAULT '') STRICT;"
        "CREATE INDEX d ON department(code);"
        "CREATE TABLE logfile (recno INTEGER PRIMARY KEY AUTOINCREMENT, user_id TEXT, action_time TEXT, "
        "prog_name TEXT, action TEXT, del_flag INTEGER) STRICT;",
        nullptr, nullptr, nullptr);
    // Writes one record and its log row as one transaction. The handle s serves both statements in
    // turn, so the first is finalized before the second is prepared.
    auto bareOne = [&](int k) {
        sqlite3_exec(raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_stmt* s;
        sqlite3_prepare_v2(raw, "INSERT INTO department (code, name) VALUES (?, ?)", -1, &s, nullptr);
        std::string c = "A" + std::to_string(k);
        // SQLite takes its own copy of the text, as c is a local that changes below. The literal
        // bound next lives as long as the program and needs no copy.
        sqlite3_bind_text(s, 1, c.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 2, "廚房", -1, SQLITE_STATIC);
        sqlite3_step(s);
        sqlite3_finalize(s);
        sqlite3_prepare_v2(raw,
                           "INSERT INTO logfile (user_id, action_time, prog_name, action, del_flag) VALUES ('', "
                           "'2026-12-29 10:00:00', 'DEPARTMENT', ?, 0)",
                           -1, &s, nullptr);
        // The log's action is the code with a suffix, such as A7-new for the eighth record.
        c += "-new";
        sqlite3_bind_text(s, 1, c.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(s);
        sqlite3_finalize(s);
        sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
    };
    // One of ours and one bare in turn, so that both meet the same load; the medians are compared.
    std::vector<double> oursTimes, bareTimes;
    // Only save() is inside the timing; opening the new record and filling its two fields are left
    // out of it.
    for (int k = 0; k < n; ++k, ++i) {
        form.add();
        code->setText(QString("A%1").arg(i));
        name->setText("廚房");
        oursTimes.push_back(bestOf(1, [&] { form.save(); }));
        bareTimes.push_back(bestOf(1, [&] { bareOne(k); }));
    }
    sqlite3_close(raw);
    // Takes its vector by value, so sorting leaves the caller's times in their order. Of 200 times
    // it gives the one at index 100, the upper of the middle two. The vector must not be empty.
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    double ours = median(oursTimes), bare = median(bareTimes);
    Figure f{"master record Save (per record)", ours, bare, "<= 2x a bare insert with its log row", false};
    f.ok = ours <= 2 * bare;
    return f;
}

Figure startToSignOn() {
    QTemporaryDir dir;
    { auto db = newFolder(dir); }
    // Kept outside the timed block so that the last round's instance is still there for the
    // visibility check.
    std::unique_ptr<office::Running> r;
    double ms = bestOf(3, [&] {
        // The instance from the round before is let go first, so two never hold the folder at
        // once. From the second round on, that closing falls within the time.
        r.reset();
        r = office::startUp(dir.path());
        // Handles the events already waiting, so that the form's pending work counts as part of
        // the start.
        QApplication::processEvents();
    });
    // Has to be read before the reset below, which ends the instance that owns the form.
    bool shown = r && r->login && r->login->isVisible();
    r.reset();
    Figure f{"start to the sign-on form", ms, 0, "< 500 ms", false};
    f.ok = shown && ms < 500;
    return f;
}

Figure counterSignOn() {
    QTemporaryDir dir;
    auto db = newFolder(dir);
    {
        Transaction tx(*db);
        for (int i = 0; i < 30; ++i) {
            // One password gives two hashes, office and counter, and each row stores both.
            auto h = users::hashes(QString("pass%1").arg(i));
            db->exec("INSERT INTO pw (user_code, user_name, user_pass, user_pass_ci, frontdesk, unicode) VALUES (?, ?, "
                     "?, ?, 1, ?)",
                     {QString("U%1").arg(i), QString("N%1").arg(i, 2, 10, QChar('0')), h.office, h.counter,
                      QString("K%1").arg(i)});
        }
        tx.commit();
    }
    // The last user in the order tried: every hash is verified.
    double ms = bestOf(3, [&] { (void)users::counterUser(*db, "PASS29"); });
    Figure f{"counter sign-on among 30 users", ms, 0, "< 300 ms", false};
    // A fast answer is not enough: the lower-case spelling is tried once more, untimed, and the
    // figure fails if no user comes back.
    f.ok = ms < 300 && users::counterUser(*db, "pass29").has_value();
    return f;
}

} // namespace

// The four run one after another in this order, each on a temporary folder of its own. Two of them
// open widgets, so a QApplication must exist before the call.
std::vector<Figure> officeFigures() {
    return {listEnds(), masterSave(), startToSignOn(), counterSignOn()};
}

} // namespace orl::bench
