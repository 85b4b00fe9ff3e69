#include "support/mariadb_server.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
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

    const QString user = getuid() == 0 ? "--user=root" : "--user=" + qEnvironmentVariable("USER");
    // The server's temporary tables go in a folder of its own: in the shared /tmp, servers set up at the
    // same moment take and remove each other's files, and one of them aborts its set-up.
    d.mkdir("tmp");
    tmpdir_ = "--tmpdir=" + d.filePath("tmp");
    QProcess install;
    install.start("mariadb-install-db", {"--no-defaults", "--datadir=" + d.filePath("data"), tmpdir_, user,
                                         "--auth-root-authentication-method=normal", "--skip-test-db"});
    if (!install.waitForFinished(300000) || install.exitCode() != 0) {
        problem_ = "mariadb-install-db failed: " + QString::fromUtf8(install.readAllStandardError());
        return;
    }
    // A free port is only free until someone takes it: any outgoing connection on the machine may be
    // given it as its own port before the server binds it. A server that cannot bind ends at once, and
    // is started again on another port.
    for (int attempt = 0; attempt < 5 && !ok_; ++attempt)
        ok_ = start(user);
    if (!ok_)
        return;
    admin("create database shop character set utf8mb4; create user 'kav'@'127.0.0.1' identified by 'pw;1}x'; "
          "grant all on shop.* to 'kav'@'127.0.0.1';");
    if (admin("select count(*) from mysql.user where user = 'kav'").trimmed() != "1") {
        ok_ = false;
        problem_ = "the account of the tests could not be made";
    }
}

bool MariaDbServer::start(const QString& user) {
    QDir d(dir_.path());
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        port_ = probe.serverPort();
    }
    QFile::remove(d.filePath("sock"));
    server_.setProcessChannelMode(QProcess::MergedChannels);
    server_.start("/usr/sbin/mariadbd",
                  {"--no-defaults", "--datadir=" + d.filePath("data"), tmpdir_, "--socket=" + d.filePath("sock"),
                   QString("--port=%1").arg(port_), "--bind-address=127.0.0.1", user, "--skip-log-bin",
                   "--pid-file=" + d.filePath("pid"), "--innodb-buffer-pool-size=16M"});
    if (!server_.waitForStarted(30000)) {
        problem_ = "mariadbd does not start: " + server_.errorString();
        return false;
    }
    // Ready once it answers on its socket and takes connections on its port; a loaded machine may take
    // a minute to get there.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 120000) {
        if (server_.state() == QProcess::NotRunning || server_.waitForFinished(50)) {
            problem_ = "mariadbd ended: " + QString::fromUtf8(server_.readAll());
            return false;
        }
        if (!QFile::exists(d.filePath("sock")) || admin("select 1").trimmed() != "1")
            continue;
        QTcpSocket tcp;
        tcp.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port_));
        if (tcp.waitForConnected(5000))
            return true;
    }
    problem_ = "mariadbd does not answer: " + QString::fromUtf8(server_.readAll());
    server_.kill();
    server_.waitForFinished(5000);
    return false;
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
    c.waitForFinished(120000);
    return QString::fromUtf8(c.readAllStandardOutput());
}

} // namespace orl::test
