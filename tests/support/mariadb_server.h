#pragma once
// A real MariaDB server for one test: its own data folder and socket in a temporary directory, on a
// free loopback port, with a database "shop" and an account "kav" that has a password. The ODBC driver
// is registered for this process only (ODBCSYSINI) under the name the connection text uses.

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace orl::test {

class MariaDbServer {
public:
    MariaDbServer();
    ~MariaDbServer();
    bool ok() const { return ok_; }
    const QString& problem() const { return problem_; }
    int port() const { return port_; }
    // Runs SQL as the server's administrator; returns what the client printed (tab-separated rows).
    QString admin(const QString& sql) const;

private:
    bool start(const QString& user);
    QTemporaryDir dir_;
    QString tmpdir_;
    QProcess server_;
    QString problem_;
    int port_ = 0;
    bool ok_ = false;
};

} // namespace orl::test
