#include "cups_server.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <dlfcn.h>

namespace orl::test {

namespace {

bool writeFile(const QString& path, const QString& text) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(text.toUtf8());
    return true;
}

int runTool(const QString& program, const QStringList& args, QString* err) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000))
        return -1;
    if (err)
        *err = QString::fromUtf8(p.readAllStandardError() + p.readAllStandardOutput());
    return p.exitCode();
}

// The print client keeps the first server it was told of, and its connection to it, for the whole
// process: without this a second service in one test process would never be asked, and its test would
// wait for a printout that went to the first, stopped one. Only a client the process has loaded already
// can hold an old server; one loaded later reads CUPS_SERVER afresh.
void pointClientAt(const QByteArray& server) {
    void* client = dlopen("libcups.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (!client)
        return;
    using SetServer = void (*)(const char*);
    if (auto set = reinterpret_cast<SetServer>(dlsym(client, "cupsSetServer")))
        set(server.isEmpty() ? nullptr : server.constData());
    dlclose(client);
}

} // namespace

CupsServer::CupsServer() {
    ok_ = start();
    if (!ok_)
        qWarning("print service: %s", qPrintable(problem_));
}

bool CupsServer::start() {
    if (!dir_.isValid())
        return problem_ = QStringLiteral("no temporary folder"), false;
    // Filters run as the service's user, which must reach the folders.
    QFile::setPermissions(dir_.path(), QFileDevice::Permissions(0x7777));
    const QDir d(dir_.path());
    for (const char* sub : {"etc", "spool", "tmp", "cache", "state", "log", "out", "pdfspool"}) {
        d.mkpath(QString::fromLatin1(sub));
        QFile::setPermissions(d.filePath(QString::fromLatin1(sub)), QFileDevice::Permissions(0x7777));
    }
    {
        QTcpServer probe;
        if (!probe.listen(QHostAddress::LocalHost, 0))
            return problem_ = QStringLiteral("no free port"), false;
        port_ = probe.serverPort();
    }
    queue_ = QStringLiteral("orl%1x%2")
                 .arg(QCoreApplication::applicationPid())
                 .arg(QRandomGenerator::global()->bounded(1 << 30));
    const QString etc = d.filePath(QStringLiteral("etc"));
    writeFile(etc + "/cupsd.conf",
              QStringLiteral("Listen 127.0.0.1:%1\nLogLevel warn\nBrowsing No\nWebInterface No\n"
                             "DefaultAuthType None\nMaxJobs 0\nPreserveJobFiles Yes\n"
                             "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                             "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
                  .arg(port_));
    writeFile(
        etc + "/cups-files.conf",
        QStringLiteral("ServerRoot %1/etc\nRequestRoot %1/spool\nTempDir %1/tmp\nCacheDir %1/cache\nStateDir %1/state\n"
                       "ErrorLog %1/log/error_log\nAccessLog %1/log/access_log\nPageLog %1/log/page_log\n"
                       "ServerBin /usr/lib/cups\nDataDir /usr/share/cups\nFileDevice No\nSandboxing Relaxed\n")
            .arg(dir_.path()));
    // The PDF backend reads its settings by queue name from its own folder, so this queue writes here.
    conf_ = QStringLiteral("/etc/cups/cups-pdf-%1.conf").arg(queue_);
    if (!writeFile(conf_, QStringLiteral(
                              "Out %1/out\nAnonDirName %1/out\nSpool %1/pdfspool\nLog %1/log\nLabel 0\nTitlePref 0\n"
                              "Grp root\nUserUMask 0000\nAnonUMask 0000\n")
                              .arg(dir_.path())))
        return problem_ = QStringLiteral("cannot write %1 (the PDF queue needs it)").arg(conf_), false;

    cupsd_.setProcessChannelMode(QProcess::MergedChannels);
    cupsd_.start(QStringLiteral("/usr/sbin/cupsd"), {"-f", "-c", etc + "/cupsd.conf", "-s", etc + "/cups-files.conf"});
    if (!cupsd_.waitForStarted(10000))
        return problem_ = QStringLiteral("cupsd does not start: %1").arg(cupsd_.errorString()), false;
    QElapsedTimer t;
    t.start();
    for (;;) {
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, quint16(port_));
        if (s.waitForConnected(200))
            break;
        if (t.elapsed() > 15000 || cupsd_.state() != QProcess::Running)
            return problem_ = QStringLiteral("cupsd does not listen: %1").arg(QString::fromUtf8(cupsd_.readAll())),
                   false;
        QThread::msleep(50);
    }
    QString err;
    if (runTool(QStringLiteral("lpadmin"),
                {"-h", server(), "-p", queue_, "-E", "-v", "cups-pdf:/" + queue_, "-P",
                 "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"},
                &err) != 0)
        return problem_ = QStringLiteral("lpadmin: %1").arg(err), false;
    qputenv("CUPS_SERVER", server().toLatin1());
    pointClientAt(server().toLatin1());
    return true;
}

bool CupsServer::setAccepting(bool accepting) {
    return runTool(accepting ? QStringLiteral("cupsaccept") : QStringLiteral("cupsreject"), {"-h", server(), queue_},
                   nullptr) == 0;
}

QString CupsServer::lastJobFile() const {
    const QDir spool(QDir(dir_.path()).filePath(QStringLiteral("spool")));
    const QStringList jobs = spool.entryList({QStringLiteral("d*-001")}, QDir::Files, QDir::Time);
    return jobs.isEmpty() ? QString() : spool.filePath(jobs.first());
}

QString CupsServer::waitForOutput(int ms) {
    QElapsedTimer t;
    t.start();
    const QDir out(QDir(dir_.path()).filePath(QStringLiteral("out")));
    while (t.elapsed() < ms) {
        const QStringList pdfs = out.entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time);
        // The backend writes the file and then closes it; wait until no process holds it open
        // by waiting until the job list is empty.
        if (!pdfs.isEmpty()) {
            QString err;
            QProcess lpstat;
            lpstat.start(QStringLiteral("lpstat"), {"-h", server(), "-o", queue_});
            lpstat.waitForFinished(10000);
            if (lpstat.readAllStandardOutput().trimmed().isEmpty())
                return out.filePath(pdfs.first());
        }
        QThread::msleep(100);
    }
    return {};
}

CupsServer::~CupsServer() {
    if (ok_) {
        // The next test in this process starts from no service at all, as a process of its own would.
        qunsetenv("CUPS_SERVER");
        pointClientAt({});
    }
    if (cupsd_.state() == QProcess::Running) {
        cupsd_.terminate();
        if (!cupsd_.waitForFinished(10000)) {
            cupsd_.kill();
            cupsd_.waitForFinished(5000);
        }
    }
    if (!conf_.isEmpty())
        QFile::remove(conf_);
}

} // namespace orl::test
