#include "support/mariadb_server.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QThread>
#include <unistd.h>

namespace orl::test {

MariaDbServer::MariaDbServer() {
    QDir d(dir_.path());
    QFile ini(d.filePath("odbcinst.ini"));
    ini.open(QIODevice::WriteOnly);
    ini.write("[MySql ODBC 3.51 Driver]\nDriver=/usr/lib/x86_64-linux-gnu/odbc/libmaodbc.so\nThreading=0\n");
    ini.close();
    qputenv("ODBCSYSINI", dir_.path().toUtf8());
    qputenv("ODBCINSTINI", "odbcinst.ini");

    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    port_ = probe.serverPort();
    probe.close();
    const QString user = getuid() == 0 ? "--user=root" : "--user=" + qEnvironmentVariable("USER");
    // Temporary tables in a folder of its own: in the shared /tmp two servers set up at once clash.
    d.mkdir("tmp");
    const QString tmp = "--tmpdir=" + d.filePath("tmp");
    QProcess install;
    install.start("mariadb-install-db", {"--no-defaults", "--datadir=" + d.filePath("data"), user,
                                         "--auth-root-authentication-method=normal", "--skip-test-db", tmp});
    if (!install.waitForFinished(120000) || install.exitCode() != 0) {
        problem_ = "mariadb-install-db failed: " + QString::fromUtf8(install.readAllStandardError());
        return;
    }
    server_.setProcessChannelMode(QProcess::MergedChannels);
    server_.start("/usr/sbin/mariadbd",
                  {"--no-defaults", "--datadir=" + d.filePath("data"), "--socket=" + d.filePath("sock"),
                   QString("--port=%1").arg(port_), "--bind-address=127.0.0.1", user, "--skip-log-bin",
                   "--pid-file=" + d.filePath("pid"), "--innodb-buffer-pool-size=16M", tmp});
    for (int i = 0; i < 300 && !ok_; ++i) {
        QThread::msleep(50);
        ok_ = QFile::exists(d.filePath("sock")) && admin("select 1").trimmed() == "1";
    }
    if (!ok_) {
        problem_ = "mariadbd does not answer: " + QString::fromUtf8(server_.readAll());
        return;
    }
    admin("create database shop character set utf8mb4; create user 'kav'@'127.0.0.1' identified by 'pw;1}x'; "
          "grant all on shop.* to 'kav'@'127.0.0.1';");
}

MariaDbServer::~MariaDbServer() {
    server_.terminate();
    if (!server_.waitForFinished(10000))
        server_.kill();
    server_.waitForFinished(5000);
}

QString MariaDbServer::admin(const QString& sql) const {
    QProcess c;
    c.start("mariadb", {"--no-defaults", "-S", QDir(dir_.path()).filePath("sock"), "-uroot", "-N", "-B", "-e", sql});
    c.waitForFinished(30000);
    return QString::fromUtf8(c.readAllStandardOutput());
}

} // namespace orl::test
