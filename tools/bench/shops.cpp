// The shops the growth figures run on, made once a run (or once for good in $ORLENTA_BENCH_SHOPS).

#include "bench.h"
#include "rules/newfolder.h"
#include "sample-shop/sample.h"

#include <QDir>
#include <QTemporaryDir>
#include <cstdio>

namespace orl::bench {

// The first call for a size builds the folder and later calls find its database and return at
// once. The temporary folder is static, so calls in one run share it and it goes when the program
// ends, while a folder named by the variable outlives the run.
DataFolder benchShop(int bills) {
    static QTemporaryDir runDir;
    const QString kept = qEnvironmentVariable("ORLENTA_BENCH_SHOPS");
    const QString root = (kept.isEmpty() ? runDir.path() : kept) + QStringLiteral("/bills-%1").arg(bills);
    DataFolder folder = DataFolder::at(root);
    if (QFile::exists(folder.databasePath()))
        return folder;
    std::fprintf(stderr, "bench: making a shop of %d bills in %s\n", bills, qPrintable(root));
    if (bills > 500000) {
        // The large shop's folder copied and its bills grown in the copy.
        const DataFolder large = benchShop(500000);
        QDir().mkpath(folder.dataDir);
        // Only plain files directly in the folder are taken, and those ending in .lck stay behind
        // so that the copy does not begin with the other folder's lock files.
        for (const QFileInfo& f : QDir(large.dataDir).entryInfoList(QDir::Files))
            if (!f.fileName().endsWith(QLatin1String(".lck")))
                QFile::copy(f.absoluteFilePath(), QDir(folder.dataDir).filePath(f.fileName()));
        auto db = openDataFolder(folder);
        sample::growBills(*db, bills / 500000);
        db->analyze();
        return folder;
    }
    QDir().mkpath(root);
    auto db = makeDataFolder(folder);
    const QDate today = QDate::currentDate();
    db->exec("INSERT INTO system (shop, co_name, fn_start, fn_end) VALUES ('MAIN', '金滿樓燒味茶餐廳有限公司', ?, ?), "
             "('TST', '尖沙咀分店', ?, ?)",
             {QDate(today.year(), 1, 1).toString(Qt::ISODate), QDate(today.year(), 12, 31).toString(Qt::ISODate),
              QDate(today.year(), 1, 1).toString(Qt::ISODate), QDate(today.year(), 12, 31).toString(Qt::ISODate)});
    db->exec("INSERT INTO pw (user_code, user_name) VALUES ('ADMIN', 'Administrator')");
    // A fixed seed gives the generator the same sequence for each shop made.
    QRandomGenerator random(7);
    // Whole-number division: 50,000 bills give a shrink of 10, and 500,000 give 1. The count must
    // be above zero.
    const int shrink = bills >= 500000 ? 1 : 500000 / bills;
    sample::Options o{QString(), true, today, &random, shrink};
    sample::addLarge(*db, o);
    if (bills > 500000)
        sample::growBills(*db, bills / 500000);
    db->analyze(); // as the sample shop leaves it
    return folder;
}

} // namespace orl::bench
