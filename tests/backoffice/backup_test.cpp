/*
 * Exercises backing up the data folder to a zip and restoring it, both through the maintenance
 * screens and through the archive functions beneath them. The tests fill a temporary shop, click
 * the start button or call the functions, then compare the message boxes, the database contents
 * and the folder listing with what is expected. Rival stations and interrupted restores are real
 * child processes made with fork and ended with SIGKILL, so their locks and half-done work are
 * left as a crash would leave them. Presence is the state they share: a station holds it on the
 * data folder, and a backup or restore needs it exclusively.
 */
#include "archive/backup.h"
#include "archive/restore.h"
#include "forms/maintenance/backup.h"
#include "forms/system/kavlogin.h"
#include "libs/mainwindow.h"
#include "libs/startup.h"
#include "rules/bills.h"
#include "rules/newfolder.h"
#include "support/office.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <SQLiteCpp/Database.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <set>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

using namespace orl;
using namespace orl::test;

// GoogleTest finds a PrintTo by argument-dependent lookup, so these overloads sit in the global
// namespace with the Qt types and not in the anonymous one below. Without them a failed comparison
// would not show the text in readable form.
void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
void PrintTo(const QStringList& l, std::ostream* os) {
    *os << '[' << l.join(" | ").toStdString() << ']';
}

namespace {

// Another station: a process that holds the presence lock until it is killed.
struct OtherStation {
    pid_t pid = -1;
    explicit OtherStation(const QString& dataDir) {
        int ready[2];
        if (pipe(ready) != 0)
            return;
        pid = fork();
        if (pid == 0) {
            // The lock belongs to this child and lasts as long as the process does. The byte is
            // written after the constructor has returned, so a reader of the pipe knows that the
            // lock is held.
            Presence here(dataDir);
            char c = 1;
            (void)!write(ready[1], &c, 1);
            pause();
            _exit(0);
        }
        // Blocks until the child reports its lock. Without this wait a test could click its button
        // before the other station counts as running.
        char c;
        (void)!read(ready[0], &c, 1);
        close(ready[0]);
        close(ready[1]);
    }
    ~OtherStation() {
        // SIGKILL lets no destructor run in the child; the kernel drops its lock when the process
        // ends. The waitpid makes sure that this has happened before the test goes on, and leaves
        // no zombie behind.
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
};

// What the data folder holds, file by file, to show that a refused run changed nothing.
QString folderPrint(const QString& dir) {
    QCryptographicHash h(QCryptographicHash::Sha256);
    // Sorting by name makes the digest independent of directory order, and hidden files are
    // included so that a stray dot file shows up as a change. Lock files are skipped, since they
    // are no part of the data being compared.
    for (const QFileInfo& f : QDir(dir).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
        if (f.fileName().endsWith(".lck"))
            continue;
        QFile file(f.absoluteFilePath());
        file.open(QIODevice::ReadOnly);
        h.addData(f.fileName().toUtf8());
        h.addData(file.readAll());
    }
    return QString::fromLatin1(h.result().toHex());
}

// Returns the sorted names in an archive. A file that cannot be opened as a zip gives an empty
// list, the same as an archive without entries, so callers look for names they expect.
QStringList entries(const QString& zipPath) {
    QStringList out;
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(zipPath).constData(), ZIP_RDONLY, &err);
    if (!z)
        return out;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i)
        out << QString::fromUtf8(zip_get_name(z, i, 0));
    // The archive was only read, so it is discarded, which frees the handle without writing
    // anything.
    zip_discard(z);
    out.sort();
    return out;
}

void writeZip(const QString& path, const std::vector<std::pair<QString, QByteArray>>& files) {
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    for (const auto& [name, bytes] : files) {
        // The buffer must come from malloc, because the last argument of zip_source_buffer hands
        // it to libzip to free. It must also stay alive until zip_close, which is when the
        // contents are read and written out. The extra byte keeps the request above zero for an
        // empty file.
        auto* copy = static_cast<char*>(malloc(bytes.size() + 1));
        memcpy(copy, bytes.constData(), bytes.size());
        zip_source_t* src = zip_source_buffer(z, copy, bytes.size(), 1);
        zip_file_add(z, name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8);
    }
    zip_close(z);
}

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Opens the backup screen with an empty temporary folder as its target. The path is put in the
// settings before the form is opened, with a trailing separator on purpose. The destructor deletes
// the form first, while the shop and the target folder it works on still exist.
struct BackupScreen : MaintenanceOffice {
    QTemporaryDir target;
    office::BackupForm* form = nullptr;
    BackupScreen() {
        shop.station().settings.backupPath = target.path() + "/";
        form = open<office::BackupForm>("kav_backup");
    }
    ~BackupScreen() { delete form; }
    QPushButton* start() { return form->findChild<QPushButton*>("cmdstart"); }
};

} // namespace

// Each row breaks one rule and must bring up exactly one box, so the table also fixes the order in
// which the checks run. The second spelling of the data folder goes through its parent and back,
// which shows that folders are compared by where they lead and not by their text. The typed
// "week1" collides with week1.ZIP because the extension is added before the lookup.
TEST(Backup, ChecksTheFolderAndTheTypedNameInTheirOrder) {
    BackupScreen s;
    QDir(s.target.path()).mkdir("taken");
    QFile(s.target.filePath("week1.ZIP")).open(QIODevice::WriteOnly);
    const QString dataDir = s.shop.station().folder.dataDir;
    struct Case {
        QString folder;
        bool automatic;
        QString name;
        QString said;
    } cases[] = {
        {"  ", true, "", "請選擇備份目錄."},
        {s.target.filePath("nowhere"), true, "", "備份目錄不存在."},
        {dataDir + "/", true, "", "不能選擇相同的資料夾"},
        {dataDir + "/../DATA1", true, "", "不能選擇相同的資料夾"},
        {s.target.path(), false, "  ", "請輸入備份檔名稱."},
        // An existing name is refused before the characters are looked at.
        {s.target.path(), false, "week1", "備份檔名稱已存在."},
        {s.target.path(), false, "week.1", "備份檔名稱不可以存在以下字元.\r\n\\ / : * ? ' < > | . \""},
        {s.target.path(), false, "../x", "備份檔名稱不可以存在以下字元.\r\n\\ / : * ? ' < > | . \""},
    };
    for (const Case& c : cases) {
        // The boxes are emptied for each case, so the comparison below covers the whole list and a
        // second message would fail it as well.
        s.boxes.clear();
        s.form->folderBox()->setText(c.folder);
        s.form->autoName()->setChecked(c.automatic);
        if (!c.automatic)
            typeInto(s.form, "txtname", c.name);
        s.start()->click();
        EXPECT_EQ(s.boxes.texts(), QStringList{c.said}) << c.folder.toStdString() << " " << c.name.toStdString();
    }
    // None of the refused runs may have written an archive: the file made at the start is still
    // the sole one.
    EXPECT_EQ(QDir(s.target.path()).entryList(QDir::Files), QStringList{"week1.ZIP"});
    EXPECT_EQ(s.form->folderBox()->text(), s.target.path()); // the trailing separator cut off
}

TEST(Backup, WritesAWholeArchiveUnderTheAutomaticNameAndIsDoneOnce) {
    BackupScreen s;
    // An empty file is enough to occupy the name that the shop's clock would give: the data
    // folder's name, then 261229 for the date and 103000 for the time.
    QFile(s.target.filePath("DATA1_261229_103000.zip")).open(QIODevice::WriteOnly);
    QFile extra(s.shop.station().folder.dataDir + "/logo.bmp");
    extra.open(QIODevice::WriteOnly);
    extra.write("BM picture");
    extra.close();
    s.start()->click();
    EXPECT_EQ(s.boxes.texts(), QStringList{"資料備份完成"});
    // 10:30:00 was taken: the time part is raised by one.
    const QString archive = s.target.filePath("DATA1_261229_103001.zip");
    EXPECT_EQ(s.form->nameBox()->text(), "DATA1_261229_103001");
    const QStringList held = entries(archive);
    EXPECT_TRUE(held.contains("DATA1/KAV10.db"));
    EXPECT_TRUE(held.contains("DATA1/logo.bmp"));
    for (const QString& e : held)
        EXPECT_FALSE(e.endsWith(".lck") || e.endsWith("-journal")) << e.toStdString();
    // The two files are the one that occupied the first name and the new archive. Hidden files are
    // counted so that a temporary file with a leading dot would be noticed.
    EXPECT_EQ(QDir(s.target.path()).entryList(QDir::Files | QDir::Hidden).size(), 2); // no temporary file left
    // After a success the screen blocks a second run by disabling the start button and the name
    // choice, while closing and choosing another folder stay possible.
    EXPECT_FALSE(s.start()->isEnabled());
    EXPECT_FALSE(s.form->autoName()->isEnabled());
    EXPECT_TRUE(s.form->closeButton()->isEnabled());
    EXPECT_TRUE(s.form->findChild<QPushButton*>("cmdother")->isEnabled());
    // The station is back on its shared hold: another station can start.
    EXPECT_NO_THROW(Presence(s.shop.station().folder.dataDir));
}

TEST(Backup, ATypedNameGetsTheCapitalExtension) {
    BackupScreen s;
    s.form->autoName()->setChecked(false);
    typeInto(s.form, "txtname", "week1");
    s.start()->click();
    EXPECT_EQ(s.boxes.last(), "資料備份完成");
    EXPECT_TRUE(QFileInfo(s.target.filePath("week1.ZIP")).isFile());
}

TEST(Backup, AFolderThatCannotBeWrittenGetsNoArchive) {
    BackupScreen t;
    // The folder /proc exists, so it passes the check for a missing folder, yet no file can be
    // created in it, even by root. The run therefore fails at the writing stage, after which the
    // name box must be empty and the button ready for another try.
    t.form->folderBox()->setText("/proc");
    t.start()->click();
    EXPECT_EQ(t.boxes.texts(), QStringList{"選擇資料夾不能建立備份."});
    EXPECT_TRUE(t.form->nameBox()->text().isEmpty());
    EXPECT_TRUE(t.start()->isEnabled());
}

TEST(Backup, RefusedWhileAnotherStationRunsOrAModelessScreenIsOpen) {
    BackupScreen s;
    {
        // The inner block ends the other station before the second half, so that the refusal there
        // can come from the open screen alone.
        OtherStation other(s.shop.station().folder.dataDir);
        s.start()->click();
        EXPECT_EQ(
            s.boxes.texts(),
            QStringList{"系統仍被其他使用者或程序使用中, 不能進行備份.\r\n所有使用者必須離開本系統才可以進行備份."});
        EXPECT_EQ(s.boxes.titles(), QStringList{""});
        EXPECT_TRUE(QDir(s.target.path()).isEmpty());
    }
    s.boxes.clear();
    auto* numbers = s.open("preset_code");
    s.start()->click();
    EXPECT_EQ(s.boxes.texts(), QStringList{"請先關閉以下畫面: 單號格式設定"});
    EXPECT_TRUE(QDir(s.target.path()).isEmpty());
    delete numbers;
}

// Two Presence objects in one process count as two stations, so no child is needed here. The
// exclusive hold is refused while another shared one exists; once it is taken, a newcomer's
// constructor throws, and endExclusive lets newcomers in again.
TEST(FolderHold, AStationStartedDuringTheRunIsRefused) {
    TempShop shop;
    const QString dir = shop.station().folder.dataDir;
    Presence mine(dir);
    {
        Presence other(dir);
        EXPECT_FALSE(mine.takeExclusive());
    }
    ASSERT_TRUE(mine.takeExclusive());
    EXPECT_THROW(Presence late(dir), StoreError);
    mine.endExclusive();
    EXPECT_NO_THROW(Presence late(dir));
}

namespace {

struct RestoreScreen : MaintenanceOffice {
    QTemporaryDir folder;
    office::RestoreForm* form = nullptr;
    RestoreScreen() { form = open<office::RestoreForm>("kav_restore"); }
    ~RestoreScreen() { delete form; }
    void restore(const QString& name) {
        // Old messages are dropped first, so texts() afterwards holds what this one restore said.
        // The folder is entered with a trailing backslash, which the form has to cope with.
        boxes.clear();
        form->folderBox()->setText(folder.path() + "\\");
        form->nameBox()->setText(name);
        form->findChild<QPushButton*>("cmdstart")->click();
    }
    qint64 currencies() { return shop.db().scalar("SELECT count(*) FROM currency").toLongLong(); }
    // Adds a row that tells database states apart: a currency added after a backup must be gone
    // once that backup has been restored.
    void addCurrency(const QString& code) {
        shop.db().exec("INSERT INTO currency (code, name) VALUES (?, ?)", {code, code});
    }
};

} // namespace

TEST(Restore, PutsTheBackupBackWholeAndTheStationGoesOnWorking) {
    RestoreScreen r;
    Station& st = r.shop.station();
    r.addCurrency("USD");
    QFile keep(st.folder.dataDir + "/notes.txt");
    keep.open(QIODevice::WriteOnly);
    keep.write("kept");
    keep.close();
    auto b = archive::writeBackup(
        r.shop.db(), st.folder.dataDir, r.folder.path(), [](int) { return QString("week1.ZIP"); }, false);
    ASSERT_TRUE(b.ok()) << b.failure.toStdString();
    // The count is taken after the backup and before JPY is added, so it is the figure the archive
    // holds. With n rows here the live file goes to n + 1, the restore must bring it back to n,
    // and adding EUR at the end gives n + 1 again, which proves that the connection can still
    // write.
    const qint64 before = r.currencies();
    r.addCurrency("JPY");
    QFile later(st.folder.dataDir + "/later.txt");
    later.open(QIODevice::WriteOnly);
    later.close();
    // Copies that restores stopped part way left behind.
    for (const char* left : {".DATA1.restore.0123456789ab", ".DATA1.before-restore.ba9876543210"}) {
        QDir(st.folder.root).mkpath(left);
        QFile f(QDir(st.folder.root).filePath(QString(left) + "/KAV10.db"));
        f.open(QIODevice::WriteOnly);
        f.write("old copy");
    }

    r.restore("week1.ZIP");
    EXPECT_EQ(r.boxes.texts(), QStringList{"資料回存完成"});
    EXPECT_EQ(r.currencies(), before); // the station's own connection reads the restored file
    EXPECT_TRUE(QFileInfo::exists(st.folder.dataDir + "/later.txt")); // a file the archive lacks stays
    EXPECT_EQ(fileBytes(st.folder.dataDir + "/notes.txt"), "kept");
    EXPECT_FALSE(QFileInfo::exists(st.folder.dataDir + "/KAV10.db-journal"));
    // Nothing is left beside the data folder, and the station holds the new folder's presence lock.
    EXPECT_EQ(QDir(st.folder.root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"DATA1"});
    // Both answers are needed. If the station still held the lock file of the folder that was
    // moved away, it would not notice a newcomer on the new folder, and the second check would
    // fail.
    EXPECT_FALSE(st.presence->othersRunning());
    {
        Presence late(st.folder.dataDir);
        EXPECT_TRUE(st.presence->othersRunning());
    }
    r.addCurrency("EUR");
    EXPECT_EQ(r.currencies(), before + 1);
}

// Builds one archive for each way a file can fail to be a usable backup, from bytes that are no
// zip to a sound zip around the wrong database. After each attempt the folder digest must equal
// the one taken before the first, so a refusal has to come before anything in the data folder is
// touched.
TEST(Restore, RefusesWhatIsNoWholeBackupAndChangesNothing) {
    RestoreScreen r;
    Station& st = r.shop.station();
    auto b = archive::writeBackup(
        r.shop.db(), st.folder.dataDir, r.folder.path(), [](int) { return QString("good.zip"); }, false);
    ASSERT_TRUE(b.ok());
    const QByteArray good = fileBytes(b.path);
    const QByteArray database = fileBytes(st.db.path());
    QFile(r.folder.filePath("plain.zip")).open(QIODevice::WriteOnly);
    {
        QFile f(r.folder.filePath("text.zip"));
        f.open(QIODevice::WriteOnly);
        f.write("this is no archive");
    }
    {
        QFile f(r.folder.filePath("cut.zip"));
        f.open(QIODevice::WriteOnly);
        // A zip keeps its central directory at the end, so half of a good archive has lost the
        // index needed to open it.
        f.write(good.left(good.size() / 2));
    }
    writeZip(r.folder.filePath("nodb.zip"), {{"DATA1/logo.bmp", "BM"}});
    writeZip(r.folder.filePath("escape.zip"), {{"DATA1/KAV10.db", database}, {"../x", "outside"}});
    writeZip(r.folder.filePath("absolute.zip"), {{"KAV10.db", database}, {"/tmp/x", "outside"}});
    writeZip(r.folder.filePath("deep.zip"), {{"KAV10.db", database}, {"DATA1/sub/x", "deeper"}});
    // The 100 bytes from offset 4096 are overwritten before packing. The zip and its checksums are
    // therefore in order, and the damage can be found only by checking the database inside.
    writeZip(r.folder.filePath("damaged.zip"),
             {{"KAV10.db", QByteArray(database).replace(4096, 100, QByteArray(100, 'x'))}});
    // Whole SQLite files that are not this program's: one of another program, and one a table short.
    const auto sqliteFile = [&](const std::string& sql) {
        // Both kinds of file use the same path, so the previous one is removed first. A non-empty
        // statement builds a new database from it; an empty one stands for a copy of the station's
        // own database with the vendor table dropped. The connections close at the end of their
        // blocks, before the bytes are read.
        const QString path = r.folder.filePath("other.db");
        QFile::remove(path);
        if (!sql.empty()) {
            SQLite::Database f(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
            f.exec(sql);
        } else {
            st.db.backupTo(path);
            SQLite::Database f(path.toStdString(), SQLite::OPEN_READWRITE);
            f.exec("DROP TABLE vendor");
        }
        return fileBytes(path);
    };
    writeZip(r.folder.filePath("foreign.zip"),
             {{"KAV10.db", sqliteFile("CREATE TABLE t(x); PRAGMA user_version = 1")}});
    writeZip(r.folder.filePath("short.zip"), {{"KAV10.db", sqliteFile("")}});
    // This row is in none of the archives, so a restore that went through by mistake would change
    // the digest. It is also why the accepted bare.zip at the end must bring the count from 1 back
    // to 0.
    r.addCurrency("USD");
    const auto printed = folderPrint(st.folder.dataDir);
    const QString bad = "備份檔損壞或不是本系統的備份檔. 資料沒有改變.";
    struct Case {
        QString file, said;
    } cases[] = {
        {"text.zip", bad},
        {"plain.zip", bad},
        {"cut.zip", bad},
        {"nodb.zip", "備份檔沒有資料庫. 資料沒有改變."},
        {"escape.zip", "備份檔含有資料夾以外的檔案, 不能回存. 資料沒有改變: ../x"},
        {"absolute.zip", "備份檔含有資料夾以外的檔案, 不能回存. 資料沒有改變: /tmp/x"},
        {"deep.zip", "備份檔含有資料夾以外的檔案, 不能回存. 資料沒有改變: DATA1/sub/x"},
        {"damaged.zip", bad},
        {"foreign.zip", bad},
        {"short.zip", bad},
        {"missing.zip", "備份檔不存在."},
    };
    for (const Case& c : cases) {
        r.restore(c.file);
        EXPECT_EQ(r.boxes.texts(), QStringList{c.said}) << c.file.toStdString();
        EXPECT_EQ(folderPrint(st.folder.dataDir), printed) << c.file.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(QDir(r.folder.path()).filePath("../x")));
    EXPECT_EQ(QDir(st.folder.root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"DATA1"});
    // Bare names, as an archive packed by hand holds them, are taken too.
    writeZip(r.folder.filePath("bare.zip"), {{"KAV10.db", database}});
    r.restore("bare.zip");
    EXPECT_EQ(r.boxes.texts(), QStringList{"資料回存完成"});
    EXPECT_EQ(r.currencies(), 0);
}

TEST(Restore, RefusedWhileAnotherStationRuns) {
    RestoreScreen r;
    Station& st = r.shop.station();
    auto b = archive::writeBackup(
        r.shop.db(), st.folder.dataDir, r.folder.path(), [](int) { return QString("good.zip"); }, false);
    r.addCurrency("USD");
    OtherStation other(st.folder.dataDir);
    r.restore("good.zip");
    EXPECT_EQ(r.boxes.texts(), QStringList{"系統仍被其他使用者或程序使用中, 不能進行資料回存.\r\n"
                                           "所有使用者必須離開本系統才可以進行資料回存."});
    // The archive was written before USD was added, so a count of 1 shows that the refused restore
    // did not replace the database.
    EXPECT_EQ(r.currencies(), 1);
    EXPECT_TRUE(r.form->findChild<QPushButton*>("cmdstart")->isEnabled());
}

namespace {

// A counter in a process of its own, settling one-line bills on the data folder as fast as it can and
// writing each bill's key to a pipe once the settle has returned: what its cashier was told was stored.
struct SettlingCounter {
    pid_t pid = -1;
    // The read end of the pipe. Text after the last newline waits in pending until the rest of its
    // key arrives.
    int reports = -1;
    std::string pending;
    SettlingCounter(const QString& dbPath, const QDateTime& now) {
        int p[2];
        if (pipe(p) != 0)
            return;
        pid = fork();
        if (pid == 0) {
            close(p[0]);
            // The child opens a connection of its own, since an SQLite connection must not be
            // carried across a fork.
            auto db = Database::open(dbPath);
            QString templ = "INV0000";
            for (;;) {
                bills::SettleInput in;
                bills::Line l;
                l.prodCode = l.prodName = "000101";
                l.qty = Decimal::fromInt(1);
                l.unitPrice = l.amt = Decimal::fromInt(48);
                l.unitQty = Decimal::fromInt(1);
                in.lines = {l};
                in.templ = templ;
                in.payAmt = in.header.paid1 = Decimal::fromInt(48);
                try {
                    const auto out = bills::settle(*db, {"ADMIN", "MAIN", "HK$", now}, in);
                    if (out.result == bills::Result::Done) {
                        // The template returned by one settle goes into the next, and the key is
                        // written after settle has returned Done. A kill between the two leaves a
                        // stored bill that was not reported, so the reported keys are a subset of
                        // the stored ones.
                        templ = out.templ;
                        const QByteArray key = out.unicode.toUtf8() + '\n';
                        (void)!write(p[1], key.constData(), key.size());
                    }
                } catch (const StoreError&) {
                    // Kept out by the backup's hold: the counter tries again, as a cashier would.
                }
            }
        }
        close(p[1]);
        reports = p[0];
        // With a non-blocking read end, reported() returns what is there and does not wait for the
        // next bill.
        fcntl(reports, F_SETFL, O_NONBLOCK);
    }
    ~SettlingCounter() {
        stop();
        close(reports);
    }
    void stop() {
        // Clearing pid makes a second call harmless, which matters because the destructor calls
        // stop() again after a test has done so. The guard also keeps -1 away from kill, where it
        // would address every process that may be signalled.
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            pid = -1;
        }
    }
    // The keys reported since the last call.
    QStringList reported() {
        char buf[4096];
        // A read can end in the middle of a key. If the buffer brings "K1\nK", then K1 is returned
        // and "K" stays pending; when "2\n" follows, the next call returns K2.
        for (ssize_t n; (n = read(reports, buf, sizeof buf)) > 0;)
            pending.append(buf, static_cast<size_t>(n));
        QStringList out;
        for (size_t nl; (nl = pending.find('\n')) != std::string::npos; pending.erase(0, nl + 1))
            out << QString::fromStdString(pending.substr(0, nl));
        return out;
    }
};

QStringList settledBy(SettlingCounter& a, SettlingCounter& b, int atLeastEach) {
    QStringList fromA, fromB;
    // Both counters must have reported enough bills, so that neither was merely starting up. The
    // limit of 3000 rounds at 5 ms keeps a stuck counter from hanging the test: after some 15
    // seconds the checks below fail instead.
    for (int i = 0; i < 3000 && (fromA.size() < atLeastEach || fromB.size() < atLeastEach); ++i) {
        fromA << a.reported();
        fromB << b.reported();
        QThread::msleep(5);
    }
    EXPECT_GE(fromA.size(), atLeastEach);
    EXPECT_GE(fromB.size(), atLeastEach);
    return fromA + fromB;
}

} // namespace

TEST(Restore, ABackupTakenWhileTwoCountersSettleBringsBackEveryBillSettledBeforeItAndNoneAfter) {
    RestoreScreen r;
    Station& st = r.shop.station();
    r.shop.db().exec("INSERT INTO goods (code, name, unit_qty, price) VALUES ('000101', '叉燒飯', 1000000, 48000000)");
    // The counter's own backup at quit makes no in-use check: this is the copy it takes.
    SettlingCounter a(st.db.path(), r.shop.clock().now()), b(st.db.path(), r.shop.clock().now());
    // These keys were reported before the backup began, so each of them has to be in the copy.
    // Bills settled while it is being written may fall on either side.
    const QStringList before = settledBy(a, b, 5);
    auto backup = archive::writeBackup(
        st.db, st.folder.dataDir, r.folder.path(), [](int) { return QString("busy.zip"); }, false);
    ASSERT_TRUE(backup.ok()) << backup.failure.toStdString();
    settledBy(a, b, 5); // and the counters go on settling after it
    a.stop();
    b.stop();
    // The full set of stored bills is read after both counters have stopped and before the restore
    // replaces the database, since it could not be read afterwards.
    std::set<QString> live;
    for (const Record& row : r.shop.db().query("SELECT unicode FROM ar_invoice"))
        live.insert(row.text("unicode"));

    r.restore("busy.zip");
    ASSERT_EQ(r.boxes.texts(), QStringList{"資料回存完成"});
    Database& db = r.shop.db();
    std::set<QString> restored;
    for (const Record& row : db.query("SELECT unicode FROM ar_invoice"))
        restored.insert(row.text("unicode"));
    for (const QString& key : before)
        EXPECT_TRUE(restored.count(key)) << key.toStdString() << " was settled before the backup";
    // The copy is one moment of the file: the bills up to one number, each whole with its line and
    // its stock, and none of those settled after.
    EXPECT_LT(restored.size(), live.size());
    for (const QString& key : restored)
        EXPECT_TRUE(live.count(key));
    // If the highest record number equals the number of rows, there is no gap, so no earlier bill
    // is missing beneath a later one. Each bill has one line and sells one unit, kept in
    // millionths: 12 restored bills must come with 12 lines and a stock of -12000000.
    const qint64 last = db.scalar("SELECT max(recno) FROM ar_invoice").toLongLong();
    EXPECT_EQ(db.scalar("SELECT count(*) FROM ar_invoice").toLongLong(), last);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM ar_invtran").toLongLong(), qint64(restored.size()));
    EXPECT_EQ(db.scalar("SELECT qty FROM goods WHERE code = '000101'").toLongLong(),
              -1000000 * qint64(restored.size()));
    EXPECT_EQ(db.scalar("PRAGMA integrity_check").toString(), "ok");
}

namespace {

// Lists what lies in the root, hidden entries included, because the working folders of a restore
// start with a dot. At rest the list is DATA1 alone; a second entry means a restore is under way
// or was cut short.
QStringList besideData(const QString& root) {
    return QDir(root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// A restore run by a station of its own in a child process, killed at `step`; with no step, killed while it
// unpacks (or, if it is quicker, once it has unpacked and before it swaps).
void restoreKilled(const QString& dataDir, const QString& archive, std::optional<archive::SwapStep> step,
                   bool twoRenames) {
    const pid_t pid = fork();
    if (pid == 0) {
        auto db = Database::open(QDir(dataDir).filePath("KAV10.db"));
        Presence presence(dataDir);
        // Each early exit has its own code, which the assertion at the end prints, so a restore
        // that was not killed as planned tells how far it got.
        if (!presence.takeExclusive())
            _exit(2);
        auto staged = archive::stageRestore(archive, dataDir);
        if (!staged.ok())
            _exit(3);
        if (!step) {
            // Holds the unpacked folder in place until the parent's kill arrives, for the case
            // where unpacking is quicker than the parent's polling.
            pause();
            _exit(4);
        }
        archive::swapIn(*db, presence, dataDir, staged,
                        {[&](archive::SwapStep s) {
                             if (s == *step)
                                 raise(SIGKILL);
                         },
                         twoRenames});
        _exit(5);
    }
    if (!step) {
        const QString root = QFileInfo(dataDir).absolutePath();
        QElapsedTimer waited;
        waited.start();
        // Polls every 100 microseconds for the second entry beside the data folder, the sign that
        // unpacking has begun, and gives up waiting after 20 seconds. The kill is sent in either
        // case, so the waitpid below cannot hang on the paused child.
        while (besideData(root).size() < 2 && waited.elapsed() < 20000)
            QThread::usleep(100);
        kill(pid, SIGKILL);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the restore ended with " << WEXITSTATUS(status);
}

} // namespace

TEST(Restore, StoppedAtAnyStepTheNextStartHasTheOldOrTheRestoredDataAndNoCopy) {
    const QString finished = "上次的資料回存在完成前中斷, 已於啟動時完成: 資料夾內是備份檔的資料.";
    const QString undone = "上次的資料回存在完成前中斷, 已於啟動時取消: 資料夾內是回存前的資料.";
    using archive::SwapStep;
    // The turning point is Swapping: a restore killed before it is undone at the next start, and
    // one killed from there on is finished. With twoRenames the kill falls when the data folder
    // has already moved aside and the unpacked one has not yet taken its place, and start-up must
    // still end with the backup's data.
    const struct {
        const char* name;
        std::optional<SwapStep> step;
        bool twoRenames;
        bool restored; // the backup's data, else the data from before
        QString said;
    } cases[] = {
        {"while unpacking", std::nullopt, false, false, undone},
        {"unpacked and on disk", SwapStep::Flushed, false, false, undone},
        {"between the exchange and the rename of the old folder", SwapStep::Swapping, false, true, finished},
        {"between the two renames", SwapStep::Swapping, true, true, finished},
        {"swapped", SwapStep::Swapped, false, true, finished},
        {"while removing the old folder", SwapStep::Removing, false, true, finished},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempShop shop;
        QTemporaryDir backups;
        Station& st = shop.station();
        shop.db().exec("INSERT INTO currency (code, name) VALUES ('USD', 'USD')");
        auto b = archive::writeBackup(
            shop.db(), st.folder.dataDir, backups.path(), [](int) { return QString("b.zip"); }, false);
        ASSERT_TRUE(b.ok());
        shop.db().exec("INSERT INTO currency (code, name) VALUES ('JPY', 'JPY')");
        // The count includes JPY, which was added after the backup. A finished restore must
        // therefore show one row less, and an undone one the same number.
        const qint64 before = shop.db().scalar("SELECT count(*) FROM currency").toLongLong();

        restoreKilled(st.folder.dataDir, b.path, c.step, c.twoRenames);
        EXPECT_GT(besideData(shop.root()).size(), 1u) << "the kill left nothing to recover";

        // The back office starts on the folder and says what it found.
        Boxes boxes;
        auto office = office::startUp(shop.root());
        ASSERT_TRUE(office) << boxes.texts().join("|").toStdString();
        EXPECT_EQ(boxes.texts(), QStringList{c.said});
        EXPECT_EQ(office->db->scalar("SELECT count(*) FROM currency").toLongLong(), c.restored ? before - 1 : before);
        EXPECT_EQ(office->db->scalar("PRAGMA integrity_check").toString(), "ok");
        EXPECT_EQ(besideData(shop.root()), QStringList{"DATA1"});
        // and so does the front counter beside it, with nothing left to recover.
        EXPECT_EQ(archive::recoverRestore(st.folder.dataDir), archive::Recovered::Nothing);
        EXPECT_NO_THROW(openDataFolder(st.folder));
        // The login form and the window are taken down before the office, the shop and its
        // temporary folder go out of scope, so the next case starts afresh.
        delete office->login;
        office->window.reset();
    }
}

TEST(Restore, StartUpLeavesARestoreUnderWayAlone) {
    RestoreScreen r;
    Station& st = r.shop.station();
    auto b = archive::writeBackup(
        r.shop.db(), st.folder.dataDir, r.folder.path(), [](int) { return QString("b.zip"); }, false);
    ASSERT_TRUE(b.ok());
    // The station's own hold is given up, so what recovery meets is the restore that is still
    // staged. Nothing is also the answer for a tidy folder, which is why the unpacked folder is
    // checked separately to be in its place.
    st.presence.reset();
    auto staged = archive::stageRestore(b.path, st.folder.dataDir);
    ASSERT_TRUE(staged.ok());
    EXPECT_EQ(archive::recoverRestore(st.folder.dataDir), archive::Recovered::Nothing);
    EXPECT_TRUE(QFileInfo(staged.dir).isDir());
    archive::discard(staged.dir);
}

TEST(Restore, ASwapThatFailsBetweenItsRenamesPutsTheDataFolderBack) {
    TempShop shop;
    QTemporaryDir backups;
    Station& st = shop.station();
    auto b = archive::writeBackup(
        shop.db(), st.folder.dataDir, backups.path(), [](int) { return QString("b.zip"); }, false);
    ASSERT_TRUE(b.ok());
    shop.db().exec("INSERT INTO currency (code, name) VALUES ('JPY', 'JPY')");
    Presence presence(st.folder.dataDir);
    ASSERT_TRUE(presence.takeExclusive());
    auto staged = archive::stageRestore(b.path, st.folder.dataDir);
    ASSERT_TRUE(staged.ok());
    // The unpacked folder goes missing once the data folder has moved aside.
    const QString away = backups.filePath("away");
    // The callback takes the unpacked folder away at Swapping, so the second rename has nothing to
    // move. swapIn must then move the old folder back, return the reason and leave the connection
    // usable: the JPY row, which the backup lacks, is still read through it.
    const QString failure = archive::swapIn(shop.db(), presence, st.folder.dataDir, staged,
                                            {[&](archive::SwapStep s) {
                                                 if (s == archive::SwapStep::Swapping)
                                                     QDir().rename(staged.dir, away);
                                             },
                                             true});
    EXPECT_EQ(failure, "the unpacked folder cannot be moved");
    EXPECT_EQ(shop.db().scalar("SELECT count(*) FROM currency WHERE code = 'JPY'").toLongLong(), 1);
    EXPECT_EQ(besideData(shop.root()), QStringList{"DATA1"});
    EXPECT_TRUE(presence.takeExclusive()); // the station still holds its own folder
}
