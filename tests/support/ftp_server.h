#pragma once
// A real FTP server for one test: its own vsftpd on a free loopback port, serving a folder of the
// test's own, with TLS on a certificate made for it (or plain FTP). Logins: "anonymous" with any
// password; every other user is refused, as a server refuses a wrong account.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace orl::test {

class FtpServer {
public:
    explicit FtpServer(bool tls = true);
    ~FtpServer();
    bool ok() const { return ok_; }
    const QString& problem() const { return problem_; }
    int port() const { return port_; }
    QString certificate() const { return dir_.filePath("cert.pem"); }
    // The file stored under `remote` ("/upload/x.cab"), as the server holds it.
    QByteArray stored(const QString& remote) const;

private:
    QTemporaryDir dir_;
    QProcess vsftpd_;
    QString problem_;
    int port_ = 0;
    bool ok_ = false;
};

} // namespace orl::test
