// The business reports on the large sample (500,000 bills with 1.5 million lines): each sales report's
// query read whole by the report writer against the same rows in the same order read by bare SQLite; the first page of
// the daily report and of the month's sales analysis in the preview; the payables ageing of 10,000 open bills; and the
// memory of a preview of the month's lines.

#include "base/clock.h"
#include "bench.h"
#include "libs/printform.h"
#include "libs/screens.h"
#include "report/output.h"
#include "report/preview/preview.h"
#include "report/source.h"
#include "rules/enquiries.h"
#include "rules/newfolder.h"
#include "rules/shop.h"
#include "rules/users.h"
#include "sample-shop/sample.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <sqlite3.h>

namespace orl::bench {
namespace {

// The same work by the C API alone: the layout's query with the launcher's values, in the order the report lists
// its rows, every value of every row read into the program. A snapshot layout's rows are first taken into a
// temporary table by one statement and read back from it, as the report reads them.
double bareQuery(const QString& path, const report::Layout& l, const report::ReportState& s) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_exec(db, "PRAGMA temp_store=FILE", nullptr, nullptr, nullptr);
    const QString ordered =
        QStringLiteral("SELECT * FROM (%1) AS q ORDER BY %2").arg(l.sql, l.order.join(QStringLiteral(", ")));
    const QByteArray sql =
        (l.snapshot ? QStringLiteral("CREATE TEMP TABLE bare_rows AS %1").arg(ordered) : ordered).toUtf8();
    const double ms = bestOf(3, [&] {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
        int i = 1;
        for (const QString& p : l.params) {
            const QVariant v = s.value(p).value_or(QVariant(QString()));
            if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
                sqlite3_bind_int64(st, i++, v.toLongLong());
            else
                sqlite3_bind_text(st, i++, v.toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
        }
        std::vector<QVariant> row;
        while (sqlite3_step(st) == SQLITE_ROW) {
            row.clear();
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                switch (sqlite3_column_type(st, c)) {
                case SQLITE_NULL:
                    row.emplace_back();
                    break;
                case SQLITE_INTEGER:
                    row.emplace_back(QVariant::fromValue<qlonglong>(sqlite3_column_int64(st, c)));
                    break;
                default:
                    row.emplace_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                                       sqlite3_column_bytes(st, c)));
                }
        }
        sqlite3_finalize(st);
        if (l.snapshot) {
            sqlite3_prepare_v2(db, "SELECT * FROM bare_rows ORDER BY rowid", -1, &st, nullptr);
            while (sqlite3_step(st) == SQLITE_ROW) {
                row.clear();
                for (int c = 0; c < sqlite3_column_count(st); ++c)
                    row.emplace_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                                       sqlite3_column_bytes(st, c)));
            }
            sqlite3_finalize(st);
            sqlite3_exec(db, "DROP TABLE bare_rows", nullptr, nullptr, nullptr);
        }
    });
    sqlite3_close(db);
    return ms;
}

struct Shop {
    QTemporaryDir dir;
    std::unique_ptr<Database> db;
    SystemClock clock;
    std::unique_ptr<Station> station;
    ui::ScreenTable screens = office::backOfficeScreens();

    Shop() {
        db = makeDataFolder(DataFolder::at(dir.path()));
        db->exec(
            "INSERT INTO system (shop, co_name) VALUES ('MAIN', '金滿樓燒味茶餐廳有限公司'), ('TST', '尖沙咀分店')");
        db->exec("INSERT INTO pw (user_code, user_name) VALUES ('ADMIN', 'Administrator')");
        QRandomGenerator random(7);
        sample::Options o{QString(), true, QDate::currentDate(), &random};
        sample::addLarge(*db, o);
        // 10,000 open supplier bills over two years, for the ageing.
        Transaction tx(*db);
        db->exec("INSERT INTO vendor (code, name) VALUES ('V001', '新鮮肉食公司'), ('V002', 'Pacific Foods')");
        const QDate today = QDate::currentDate();
        for (int i = 0; i < 10000; ++i) {
            const QString d = today.addDays(-(i % 730)).toString(Qt::ISODate);
            db->exec("INSERT INTO ap_invoice (refno, unicode, type, vend_code, inv_date, due_date, inv_amt, rate_amt, "
                     "out_amt, rate_out) VALUES (?, ?, '1', ?, ?, ?, ?, ?, ?, ?)",
                     {QString("B%1").arg(i, 6, 10, QChar('0')), QString("KB%1").arg(i), i % 2 ? "V001" : "V002", d, d,
                      qint64(i % 900 + 100) * 1000000, qint64(i % 900 + 100) * 1000000, qint64(i % 500) * 1000000,
                      qint64(i % 500) * 1000000});
        }
        tx.commit();
        station = std::make_unique<Station>(Station{*db, DataFolder::at(dir.path()), clock, nullptr});
        shop::loadFirst(*station);
        station->shop = QStringLiteral("MAIN");
        station->lang = QStringLiteral("C");
        station->signedOn = true;
    }
    QString path() const { return DataFolder::at(dir.path()).databasePath(); }
    // A launcher's selections as it starts.
    report::ReportState launcherState(const QString& screen, QString* layout) {
        std::unique_ptr<ui::AppForm> f(screens.create(screen, {*station, screens, 127, nullptr}));
        auto* p = qobject_cast<office::PrintForm*>(f.get());
        *layout = p->layoutRun();
        return p->state();
    }
};

} // namespace

std::vector<Figure> tradingReportFigures() {
    std::vector<Figure> figures;
    Shop shop;
    const QString folder = report::layoutFolder();

    // 1. Each report's query read whole as the report reads it (in slices by key, from its snapshot where the
    //    layout takes one), against bare SQLite stepping the same query once (into the same snapshot, by one
    //    statement, where the layout takes one).
    for (const char* screen : {"p_ar_inv_record", "p_sales_inv", "p_product_sales", "p_top_product", "p_top_sales",
                               "p_pl_product", "p_pl_invoice", "p_daily_report", "p_rs_fmenu"}) {
        QString layout;
        report::ReportState s = shop.launcherState(screen, &layout);
        const auto found = report::findLayout(folder, layout);
        const report::Layout l = report::readLayout(found->path);
        qint64 rows = 0;
        const double ours = bestOf(3, [&] {
            report::RowSource source(*shop.db, l, s);
            QVariantList after;
            rows = 0;
            for (;;) {
                const std::vector<Record> slice = source.slice(after, 2000);
                rows += qint64(slice.size());
                if (slice.size() < 2000)
                    break;
                after = source.keyOf(slice.back());
            }
        });
        const double bare = bareQuery(shop.path(), l, s);
        figures.push_back({QStringLiteral("report %1 query: %2 rows").arg(layout).arg(rows), ours, bare,
                           QStringLiteral("1.5x bare SQLite (+2 ms)"), ours <= 1.5 * bare + 2});
    }

    // 2. The first page of the day's income and of the month's sales analysis in the preview.
    for (const char* screen : {"p_daily_report", "p_product_sales"}) {
        QString layout;
        report::ReportState s = shop.launcherState(screen, &layout);
        QElapsedTimer t;
        t.start();
        auto doc = std::make_unique<report::Document>(*shop.db,
                                                      report::readLayout(report::findLayout(folder, layout)->path), s);
        report::PreviewWindow w(std::move(doc));
        w.show();
        QApplication::processEvents();
        w.view()->viewport()->repaint();
        const double first = double(t.nsecsElapsed()) / 1e6;
        figures.push_back({QStringLiteral("report %1 preview, first page").arg(layout), first, 0,
                           QStringLiteral("under 500 ms"), first < 500});
    }

    // 3. The payables ageing of 10,000 open bills, of every supplier and of one.
    const double ageing = bestOf(3, [&] {
        (void)enquiries::ageing(*shop.db, QDate::currentDate());
        const QString v = QStringLiteral("V001");
        (void)enquiries::ageing(*shop.db, QDate::currentDate(), &v);
    });
    figures.push_back({QStringLiteral("payables ageing of 10,000 open bills"), ageing, 0,
                       QStringLiteral("under 500 ms"), ageing < 500});

    // 4. The memory of a preview of the month's lines, every page counted.
    {
        QString layout;
        report::ReportState s = shop.launcherState("p_sales_inv", &layout);
        const double before = residentMb();
        auto doc = std::make_unique<report::Document>(*shop.db,
                                                      report::readLayout(report::findLayout(folder, layout)->path), s);
        report::PreviewWindow w(std::move(doc));
        w.show();
        QApplication::processEvents();
        QElapsedTimer t;
        t.start();
        const double peak = countEveryPage(w);
        figures.push_back({QStringLiteral("report sales_inv: preview of the month's lines, %1 pages, %2 MB more")
                               .arg(w.view()->pagesKnown())
                               .arg(qRound(peak - before)),
                           double(t.elapsed()), 0, QStringLiteral("memory under 200 MB"), peak - before < 200});
    }
    return figures;
}

} // namespace orl::bench
