/*
 * Derives the paths of DATA1 and its database from the start folder, and opens or creates that
 * database. Opening first checks the file system and then runs a trial transaction, so a missing
 * folder, a missing file or a foreign lock is told with its path. The other methods read only what
 * at() filled in.
 */
#include "store/datafolder.h"

#include <QDir>
#include <QFileInfo>

namespace orl {

DataFolder DataFolder::at(const QString& root) {
    // Made absolute at once, so that a later change of the working directory cannot move the data
    // folder.
    QString r = QDir(root).absolutePath();
    return {r, QDir(r).filePath(QStringLiteral("DATA1"))};
}

QString DataFolder::databasePath() const {
    return QDir(dataDir).filePath(QStringLiteral("KAV10.db"));
}

std::unique_ptr<Database> DataFolder::open(std::chrono::milliseconds wait) const {
    QFileInfo dir(dataDir);
    if (!dir.isDir())
        throw StoreError(QStringLiteral("errmsg.data_lost"),
                         QStringLiteral("找不到資料夾 %1").arg(QDir::toNativeSeparators(dataDir)));
    if (!dir.isWritable())
        throw StoreError(QStringLiteral("errmsg.data_lost"),
                         QStringLiteral("資料夾 %1 不能寫入").arg(QDir::toNativeSeparators(dataDir)));
    if (!QFileInfo::exists(databasePath()))
        throw StoreError(QStringLiteral("errmsg.data_lost"),
                         QStringLiteral("資料夾 %1 沒有資料庫 KAV10.db").arg(QDir::toNativeSeparators(dataDir)));
    auto db = Database::open(databasePath(), wait);
    // A short write probes for another program holding the file locked.
    db->setBusyWait(wait);
    try {
        Transaction probe(*db);
        probe.commit();
    } catch (const BusyError&) {
        throw StoreError(QStringLiteral("errmsg.data_lost"),
                         QStringLiteral("資料庫 %1 正被其他程式鎖定").arg(QDir::toNativeSeparators(databasePath())));
    }
    // The caller's wait covers only the opening and the probe: after open(200 ms) the connection
    // still waits up to 5 s.
    db->setBusyWait(std::chrono::milliseconds(5000));
    return db;
}

std::unique_ptr<Database> DataFolder::create() const {
    QDir().mkpath(dataDir);
    return Database::create(databasePath());
}

} // namespace orl
