#include "archive/backup.h"
#include "archive/restore.h"
#include "support/fixture.h"

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orl;

namespace {

// What a job reported: each (done, total, file) in turn.
struct Reports {
    std::vector<std::tuple<qint64, qint64, QString>> seen;
    archive::Progress record() {
        return [this](qint64 done, qint64 total, const QString& file) { seen.emplace_back(done, total, file); };
    }
    // Done never goes back, never passes the total, and ends at it; the files named in the order first seen.
    QStringList checkedFiles() const {
        QStringList files;
        qint64 last = 0;
        for (const auto& [done, total, file] : seen) {
            EXPECT_GE(done, last) << file.toStdString();
            EXPECT_LE(done, total) << file.toStdString();
            last = done;
            if (!files.contains(file))
                files << file;
        }
        EXPECT_FALSE(seen.empty());
        if (!seen.empty()) {
            EXPECT_EQ(std::get<0>(seen.back()), std::get<1>(seen.back()));
        }
        return files;
    }
};

} // namespace

TEST(ArchiveProgress, TheBackupAndTheRestoreNameEachFileAsTheyCountItsBytes) {
    test::TempShop shop;
    Database& db = shop.db();
    {
        Transaction tx(db);
        for (int i = 0; i < 3000; ++i)
            db.exec("INSERT INTO customer (code, name, address) VALUES (?, ?, ?)",
                    {QString("C%1").arg(i), QString("會員 %1").arg(i), QString(300, QChar('a' + i % 26))});
        tx.commit();
    }
    const QString dataDir = shop.station().folder.dataDir;
    QFile logo(QDir(dataDir).filePath("logo.bmp"));
    ASSERT_TRUE(logo.open(QIODevice::WriteOnly));
    logo.write(QByteArray(200000, 'B'));
    logo.close();
    QTemporaryDir into;

    Reports packed;
    const archive::Backup b = archive::writeBackup(
        db, dataDir, into.path(), [](int) { return QString("week1.ZIP"); }, false, packed.record());
    ASSERT_TRUE(b.ok()) << b.failure.toStdString();
    const QStringList files = packed.checkedFiles();
    EXPECT_EQ(files.first(), "KAV10.db"); // copied first, then packed and read back
    EXPECT_TRUE(files.contains("logo.bmp"));
    // Every byte counts four times for the database (copied, packed, read back, checked), twice for the others.
    qint64 others = 0;
    for (const QFileInfo& f : QDir(dataDir).entryInfoList(QDir::Files | QDir::Hidden))
        if (!archive::isDatabaseOrLock(f.fileName()))
            others += f.size();
    EXPECT_GE(others, 200000);
    EXPECT_EQ(std::get<1>(packed.seen.back()), 4 * QFileInfo(db.path()).size() + 2 * others);

    Reports unpacked;
    archive::Staged staged = archive::stageRestore(b.path, dataDir, unpacked.record());
    ASSERT_TRUE(staged.ok()) << staged.detail.toStdString();
    EXPECT_TRUE(unpacked.checkedFiles().contains("logo.bmp"));
    // The unpacking ends with the check of the database, which moves on its own.
    EXPECT_EQ(std::get<2>(unpacked.seen.back()), "KAV10.db");
    archive::discard(staged.dir);
}

// The whole is reported once, when nothing is left to do: the archive is under its name, no part file
// is left beside it and the working copy of the database is gone.
TEST(ArchiveProgress, TheBackupReportsTheWholeOnlyOnceTheArchiveIsInPlaceAndTheCopyGone) {
    test::TempShop shop;
    QTemporaryDir into, temp;
    // The working copy goes into the system's temporary folder: here one of the test's own.
    struct Env {
        QByteArray was = qgetenv("TMPDIR");
        ~Env() { was.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", was); }
    } env;
    qputenv("TMPDIR", temp.path().toUtf8());
    const QString archive = QDir(into.path()).filePath("week1.ZIP");
    int whole = 0;
    QStringList left;
    const archive::Backup b = archive::writeBackup(
        shop.db(), shop.station().folder.dataDir, into.path(), [](int) { return QString("week1.ZIP"); }, false,
        [&](qint64 done, qint64 total, const QString&) {
            if (done < total)
                return;
            ++whole;
            if (!QFileInfo::exists(archive))
                left << "no archive";
            for (const QString& dir : {into.path(), temp.path()})
                for (QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
                    if (const QString f = it.next(); f != archive)
                        left << f;
        });
    ASSERT_TRUE(b.ok()) << b.failure.toStdString();
    EXPECT_EQ(b.path, archive);
    EXPECT_EQ(whole, 1);
    EXPECT_TRUE(left.isEmpty()) << left.join(", ").toStdString();
}
