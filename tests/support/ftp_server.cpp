/*
 * Prepares a folder, a certificate and a configuration, starts vsftpd on them and waits for its
 * greeting. Each step that fails leaves its reason in problem_ and ok_ false, so a test must check
 * ok() before it connects.
 */
#include "support/ftp_server.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace orl::test {

FtpServer::FtpServer(bool tls) {
    // Port 0 lets the system choose a free port; the probe is closed so that vsftpd can bind the
    // same one.
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0)) {
        problem_ = "no free port";
        return;
    }
    port_ = probe.serverPort();
    probe.close();
    QDir d(dir_.path());
    d.mkpath("root/upload");
    d.mkpath("empty");
    // vsftpd refuses an anonymous root that is writable, so the root is read-only and uploads go
    // to the folder below it.
    QFile::setPermissions(d.filePath("root"), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                                                  QFile::ReadOther | QFile::ExeOther);
    // Qt gives each class of user one hex digit, so 0x7777 is read, write and execute for
    // everyone.
    QFile::setPermissions(d.filePath("root/upload"), QFile::Permissions(0x7777));
    QProcess openssl;
    openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", d.filePath("key.pem"), "-out",
                              d.filePath("cert.pem"), "-days", "2", "-subj", "/CN=127.0.0.1", "-addext",
                              "subjectAltName=IP:127.0.0.1"});
    if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0) {
        problem_ = "openssl could not make a certificate";
        return;
    }
    // background=NO keeps the server in the process that vsftpd_ holds, so the destructor's kill
    // reaches it.
    QString conf = QString("listen=YES\nlisten_address=127.0.0.1\nlisten_port=%1\nrun_as_launching_user=YES\n"
                           "anonymous_enable=YES\nlocal_enable=NO\nwrite_enable=YES\nanon_upload_enable=YES\n"
                           "anon_mkdir_write_enable=YES\nanon_root=%2\nno_anon_password=NO\nsecure_chroot_dir=%3\n"
                           "background=NO\nseccomp_sandbox=NO\nxferlog_enable=NO\n")
                       .arg(port_)
                       .arg(d.filePath("root"), d.filePath("empty"));
    if (tls)
        conf += QString("ssl_enable=YES\nallow_anon_ssl=YES\nforce_anon_logins_ssl=YES\nforce_anon_data_ssl=YES\n"
                        "rsa_cert_file=%1\nrsa_private_key_file=%2\nrequire_ssl_reuse=NO\n")
                    .arg(d.filePath("cert.pem"), d.filePath("key.pem"));
    QFile f(d.filePath("vsftpd.conf"));
    f.open(QIODevice::WriteOnly);
    f.write(conf.toUtf8());
    f.close();
    vsftpd_.setProcessChannelMode(QProcess::MergedChannels);
    vsftpd_.start("/usr/sbin/vsftpd", {d.filePath("vsftpd.conf")});
    if (!vsftpd_.waitForStarted(5000)) {
        problem_ = "vsftpd did not start";
        return;
    }
    // A server still starting refuses the connection at once, so 100 tries take about 5 seconds;
    // only a "220" greeting counts as ready.
    for (int i = 0; i < 100 && !ok_; ++i) {
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, port_);
        ok_ = s.waitForConnected(100) && s.waitForReadyRead(500) && s.readAll().startsWith("220");
        if (!ok_)
            QThread::msleep(50);
    }
    if (!ok_)
        problem_ = "vsftpd does not answer: " + QString::fromUtf8(vsftpd_.readAll());
}

FtpServer::~FtpServer() {
    // The server has to end before dir_ removes the folder it serves.
    vsftpd_.kill();
    vsftpd_.waitForFinished(5000);
}

QByteArray FtpServer::stored(const QString& remote) const {
    // The remote path brings its own leading slash: "/upload/x.cab" becomes "root/upload/x.cab". A
    // missing file and an empty one both return an empty array.
    QFile f(QDir(dir_.path()).filePath("root" + remote));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

} // namespace orl::test
