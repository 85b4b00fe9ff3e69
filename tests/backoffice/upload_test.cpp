/*
 * Runs the upload form against local FTP servers and checks both ends of the transfer. Each
 * station writes its own settings file in a temporary directory, opens the form on it, and then
 * types a name, accepts the terms and starts. The outcome is read from the message boxes, the
 * cabinet left in the shop's folder and the bytes the server stored, so a failure has to leave the
 * first two in place and the third empty. The environment variable that names the settings
 * directory is shared by the whole process, so the latest station built decides where settings are
 * found.
 */
#include "archive/cabinet.h"
#include "forms/maintenance/upload.h"
#include "support/ftp_server.h"
#include "support/office.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orl;
using namespace orl::test;

namespace {

// Held at namespace scope because Qt takes a plain function as message handler, which cannot
// capture a local list.
QStringList logged;
void keepLog(QtMsgType, const QMessageLogContext&, const QString& m) {
    logged << m;
}

// A station whose settings name the test's server; the file is its owner's alone unless asked.
struct UploadStation : Office {
    QTemporaryDir config;
    Boxes boxes;
    office::UploadForm* form = nullptr;
    // The environment variable is set before the file is written and the form opened, so lookups
    // made by the form land in this station's directory. Without a port the settings name port 1.
    explicit UploadStation(std::optional<int> port, const QString& user = "anonymous", bool plain = false,
                           const QString& ca = {}) {
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        const QString ini = config.filePath("orlenta/station.ini");
        {
            // QSettings writes its file when it is destroyed, so the inner scope has to end before
            // the permissions below are set; until then there may be no file to set them on.
            QSettings s(ini, QSettings::IniFormat);
            s.setValue("upload/host", "127.0.0.1");
            s.setValue("upload/port", port.value_or(1));
            s.setValue("upload/user", user);
            s.setValue("upload/password", "s3cret-word");
            if (plain)
                s.setValue("upload/plain_ftp", true);
            if (!ca.isEmpty())
                s.setValue("upload/ca_file", ca);
        }
        QFile::setPermissions(ini, QFile::ReadOwner | QFile::WriteOwner);
        form = open<office::UploadForm>("kav_upload", std::nullopt); // offered before sign-on
    }
    // Runs before the members and the Office base are destroyed, so the form goes while the boxes,
    // the settings and the shop still exist.
    ~UploadStation() { delete form; }
    // Clears the boxes first, so the texts read afterwards belong to this attempt alone. The tick
    // is clicked only when it is off, since a second click would withdraw the acceptance.
    void upload(const QString& name) {
        boxes.clear();
        typeInto(form, "txtname", name);
        if (!form->termsTick()->isChecked())
            form->termsTick()->click();
        form->startButton()->click();
    }
    // The form adds a 1 to the name: "week1" becomes week11.cab.
    QString cabinet(const QString& name) const { return shop.root() + "/" + name + "1.cab"; }
};

} // namespace

TEST(Upload, NamesTheCabinetByTheBoxOrTheClock) {
    // Blanks at the ends go, capitals become small and inner blanks become underscores; an empty
    // box gives date, underscore, hour and minute.
    const QDateTime at(QDate(2024, 3, 15), QTime(9, 5, 0));
    EXPECT_EQ(office::uploadName("  My Data ", at), "my_data");
    EXPECT_EQ(office::uploadName("", at), "20240315_0905");
    // A refused name is a null string, which isNull tells apart from one that is merely empty.
    for (const char* bad : {"../x", "a/b", "a\\b", "x.cab", "a:b", "tab\there"})
        EXPECT_TRUE(office::uploadName(bad, at).isNull()) << bad;
}

TEST(Upload, SendsAConsistentCabinetOverTlsAndLeavesItBeside) {
    FtpServer server;
    ASSERT_TRUE(server.ok()) << server.problem().toStdString();
    // The server's certificate is given as the CA file, so the client has something to verify the
    // TLS connection against.
    UploadStation s(server.port(), "anonymous", false, server.certificate());
    // Opened at 10:30 on 29 December 2026; the terms must be accepted first.
    EXPECT_EQ(s.form->nameBox()->text(), "upload20261229_1030");
    EXPECT_FALSE(s.form->startButton()->isEnabled());
    s.form->termsTick()->click();
    EXPECT_TRUE(s.form->startButton()->isEnabled());
    s.form->termsTick()->click();
    EXPECT_FALSE(s.form->startButton()->isEnabled());

    // Written after the form was opened, so the copy checked below must have been taken at upload
    // time.
    s.shop.db().exec("INSERT INTO currency (code, name) VALUES ('USD', 'US dollar')");
    logged.clear();
    // The old handler is put back straight after the upload, before an ASSERT can leave the test
    // with keepLog still installed.
    auto previous = qInstallMessageHandler(keepLog);
    s.upload("My Data");
    qInstallMessageHandler(previous);
    EXPECT_EQ(s.boxes.texts(), QStringList{"Upload finished!!!"});
    const QString local = s.cabinet("my_data");
    QFile f(local);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray sent = f.readAll();
    EXPECT_EQ(server.stored("/upload/my_data1.cab"), sent);

    // The cabinet holds every file of the folder, the database whole and with the row just written.
    const auto held = archive::readCabinet(local);
    ASSERT_TRUE(held.count("KAV10.db"));
    EXPECT_TRUE(held.count("alien1.bmp"));
    EXPECT_FALSE(held.count("userfile.lck"));
    // The database is unpacked into a directory of its own and closed, which flushes it, before it
    // is checked and opened as a database.
    QTemporaryDir check;
    QFile db(check.filePath("KAV10.db"));
    db.open(QIODevice::WriteOnly);
    db.write(held.at("KAV10.db"));
    db.close();
    EXPECT_EQ(Database::checkFile(db.fileName()), "");
    EXPECT_EQ(Database::open(db.fileName())->scalar("SELECT name FROM currency WHERE code = 'USD'").toString(),
              "US dollar");
    // The station's tables stayed open and "開始" is there for another upload.
    EXPECT_EQ(s.shop.db().scalar("SELECT count(*) FROM currency WHERE code = 'USD'").toLongLong(), 1);
    EXPECT_TRUE(s.form->startButton()->isEnabled());
    for (const QString& m : logged)
        EXPECT_FALSE(m.contains("s3cret")) << m.toStdString();
}

TEST(Upload, FailuresAreReportedAndTheCabinetStays) {
    // Both servers outlive the blocks below and keep what they stored, so each block uploads under
    // a different name.
    FtpServer server;
    ASSERT_TRUE(server.ok()) << server.problem().toStdString();
    FtpServer plainServer(false);
    ASSERT_TRUE(plainServer.ok()) << plainServer.problem().toStdString();
    {
        // The server refuses the account.
        UploadStation s(server.port(), "nobody", false, server.certificate());
        s.upload("week1");
        EXPECT_EQ(s.boxes.texts(), QStringList{"Upload failed!! Please try again!"});
        EXPECT_TRUE(QFile::exists(s.cabinet("week1")));
        EXPECT_TRUE(server.stored("/upload/week11.cab").isEmpty());
    }
    {
        // A server without TLS is refused unless the station allows plain FTP.
        UploadStation s(plainServer.port());
        s.upload("week2");
        EXPECT_EQ(s.boxes.texts(), QStringList{"Upload failed!! Please try again!"});
        EXPECT_TRUE(plainServer.stored("/upload/week21.cab").isEmpty());
    }
    {
        UploadStation s(plainServer.port(), "anonymous", true);
        s.upload("week3");
        EXPECT_EQ(s.boxes.texts(), QStringList{"Upload finished!!!"});
        EXPECT_FALSE(plainServer.stored("/upload/week31.cab").isEmpty());
    }
    {
        // Settings that other users can read are not used.
        UploadStation s(plainServer.port(), "anonymous", true);
        // Changed once the form is open, so the refusal must come from a check made after that.
        // Apart from this the station is set up like the one that succeeded with week3.
        QFile::setPermissions(s.config.filePath("orlenta/station.ini"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
        s.upload("week4");
        EXPECT_EQ(s.boxes.texts(), QStringList{"Upload failed!! Please try again!"});
        EXPECT_TRUE(plainServer.stored("/upload/week41.cab").isEmpty());
    }
    {
        UploadStation s(plainServer.port(), "anonymous", true);
        s.upload("../../x");
        // One box means the name stops the upload by itself, with no failure message after it.
        EXPECT_EQ(s.boxes.texts().size(), 1);
        EXPECT_TRUE(s.boxes.last().startsWith("檔案名稱不可以存在以下字元"));
        EXPECT_FALSE(QFile::exists(s.shop.root() + "/../../x1.cab"));
    }
}
