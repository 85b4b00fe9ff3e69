// The till's and the office's reads on the large sample and on one ten times smaller, each beside the
// same statement stepped by bare SQLite on the same file: the receipt, the invoice picker, a member's
// history and a list opened on the sales table. A read bounded by its index costs the same at both sizes.

#include "bench.h"
#include "report/document.h"
#include "report/layout.h"
#include "report/output.h"
#include "rules/bills.h"
#include "rules/newfolder.h"
#include "rules/shop.h"
#include "sample-shop/sample.h"
#include "store/table.h"
#include "ui/listgrid.h"

#include <QLocale>
#include <QTemporaryDir>
#include <functional>
#include <map>
#include <sqlite3.h>

namespace orl::bench {
namespace {

// A statement stepped to its end by bare SQLite, each value taken as the system holds it: text made a
// QString, an integer read as one. `shown` turns each row into the texts a list shows.
class Bare {
public:
    explicit Bare(const QString& path) {
        sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READONLY, nullptr);
    }
    ~Bare() {
        for (auto& [sql, st] : prepared_)
            sqlite3_finalize(st);
        sqlite3_close(db_);
    }
    Bare(const Bare&) = delete;
    Bare& operator=(const Bare&) = delete;
    // The rows the statement gave, or -1 when SQLite refused it. Each statement is prepared once and
    // reset after every run, as the system's own connection keeps them.
    int run(const char* sql, const QStringList& params, const std::function<void(sqlite3_stmt*)>& shown = {}) {
        sqlite3_stmt*& st = prepared_[sql];
        if (!st && sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) != SQLITE_OK)
            return -1;
        int i = 1;
        for (const QString& p : params)
            sqlite3_bind_text(st, i++, p.toUtf8().constData(), -1, SQLITE_TRANSIENT);
        int rows = 0, rc = 0;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            ++rows;
            if (shown) {
                shown(st);
                continue;
            }
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                if (sqlite3_column_type(st, c) == SQLITE_INTEGER)
                    sink_ += sqlite3_column_int64(st, c);
                else
                    sink_ += text(st, c).size();
            }
        }
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        return rc == SQLITE_DONE ? rows : -1;
    }
    static QString text(sqlite3_stmt* st, int c) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
        return QString::fromUtf8(t, sqlite3_column_bytes(st, c));
    }

private:
    sqlite3* db_ = nullptr;
    std::map<std::string, sqlite3_stmt*> prepared_;
    qint64 sink_ = 0; // what was read, so that nothing is left unread
};

std::vector<Figure> readsAt(int shrink) {
    QTemporaryDir dir;
    auto db = makeDataFolder(DataFolder::at(dir.path()));
    db->exec("INSERT INTO system (shop, co_name, fmt_ar) VALUES ('MAIN', '金滿樓燒味茶餐廳有限公司', 'INV00000000')");
    QRandomGenerator random(7);
    const QDate today = QDate::currentDate();
    sample::Options o{QString(), true, today, &random, shrink};
    sample::addLarge(*db, o);
    db->analyze(); // as the sample shop leaves it
    SystemClock clock;
    Station st{*db, DataFolder::at(dir.path()), clock, nullptr};
    shop::loadFirst(st);
    Bare bare(DataFolder::at(dir.path()).databasePath());
    const int bills = 500000 / shrink;
    const QString size = QStringLiteral("%1 bills").arg(QLocale(QLocale::English).toString(bills));
    std::vector<Figure> out;
    auto add = [&](const QString& what, double ours, double bareMs, bool rowsAgree) {
        Figure f{QStringLiteral("%1, %2").arg(what, size), ours, bareMs, "<= 2x bare SQLite, same rows", false};
        f.ok = rowsAgree && ours <= 2 * bareMs;
        out.push_back(f);
    };

    // The receipt of a bill from the middle of the year, as the till prints it.
    {
        const QString refno = "INV" + QString::number(bills / 2).rightJustified(8, '0');
        auto located = report::findLayout(report::layoutFolder(), QStringLiteral("rs_settle_c"));
        report::ReportState state = report::ReportState::forStation(st);
        state.printfrom = refno;
        const report::Layout layout = report::readLayout(located->path);
        report::Document doc(*db, layout, state);
        int ours = 0;
        const double ms = bestOf(30, [&] {
            ours = 0;
            doc.forEachBand([&](const report::Band& b) { ours += b.kind == report::BandKind::Detail; });
        });
        int rows = 0;
        const QByteArray sql = layout.sql.toUtf8();
        const double bareMs = bestOf(30, [&] { rows = bare.run(sql.constData(), {refno}); });
        add("the receipt of a bill", ms, bareMs, ours == rows && rows == 3);
    }
    // The invoice picker: yesterday's and today's bills.
    {
        size_t ours = 0;
        const double ms = bestOf(30, [&] { ours = bills::recentBills(*db, today).size(); });
        const QString from = today.addDays(-1).toString(Qt::ISODate) + " 00:00:00";
        const QString to = today.toString(Qt::ISODate) + " 23:59:59";
        int rows = 0;
        const double bareMs = bestOf(30, [&] {
            rows =
                bare.run("SELECT refno, unicode, inv_date FROM ar_invoice WHERE type || '' = 'I' AND f_cancel = 0 AND "
                         "inv_date >= ? AND inv_date <= ? ORDER BY refno DESC, recno",
                         {from, to});
        });
        add("the invoice picker", ms, bareMs, int(ours) == rows && rows > 0);
    }
    // A member's history, newest first.
    {
        const QString member = QStringLiteral("L100007");
        size_t ours = 0;
        const double ms = bestOf(30, [&] { ours = bills::history(*db, member).size(); });
        int rows = 0;
        const double bareMs = bestOf(30, [&] {
            rows = bare.run("SELECT h.refno, h.inv_date, l.prod_name, l.unit, l.qty, l.amt FROM ar_invoice h "
                            "JOIN ar_invtran l ON l.unicode = h.unicode WHERE h.type || '' = 'I' AND h.f_cancel = 0 "
                            "AND h.cust_code = ? ORDER BY h.inv_date DESC, h.refno DESC, l.recno LIMIT 500",
                            {member});
        });
        add("a member's history", ms, bareMs, int(ours) == rows && rows > 0);
    }
    // A list opened on the sales table by number: its window read and every cell of it shown.
    {
        Table t(*db, QStringLiteral("ar_invoice"));
        t.setOrder({QStringLiteral("refno")});
        ui::PagedModel model(t, {{"單號", "refno"}, {"日期", "inv_date"}, {"金額", "inv_amt", ui::Kind::Number}},
                             nullptr);
        int ours = 0;
        qint64 shownChars = 0;
        const double ms = bestOf(30, [&] {
            model.reload();
            ours = model.rowCount();
            for (int r = 0; r < ours; ++r)
                for (int c = 0; c < model.columnCount(); ++c)
                    shownChars += model.data(model.index(r, c), Qt::DisplayRole).toString().size();
        });
        int rows = 0;
        const double bareMs = bestOf(30, [&] {
            rows = bare.run("SELECT refno, inv_date, inv_amt, recno FROM ar_invoice ORDER BY refno, recno LIMIT 64", {},
                            [&](sqlite3_stmt* q) {
                                shownChars += Bare::text(q, 0).size() + Bare::text(q, 1).size() +
                                              Decimal::fromMillionths(sqlite3_column_int64(q, 2)).toDisplay(2).size();
                                (void)sqlite3_column_int64(q, 3);
                            });
        });
        add("a list opened on the bills", ms, bareMs, ours == rows && rows == 64 && shownChars > 0);
    }
    return out;
}

} // namespace

std::vector<Figure> readFigures() {
    std::vector<Figure> out = readsAt(1);
    for (Figure& f : readsAt(10))
        out.push_back(f);
    return out;
}

} // namespace orl::bench
