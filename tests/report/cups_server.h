#pragma once
// A real print service for one test: its own cupsd on a free loopback port, with a PDF queue whose
// files land in the test's own folder. Started and stopped by the test, so tests run side by side, and
// one after another in one process: the print client is pointed at it and, at the end, away again.

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace orl::test {

class CupsServer {
public:
    CupsServer();
    ~CupsServer();
    bool ok() const { return ok_; }
    const QString& problem() const { return problem_; }
    const QString& queue() const { return queue_; }
    QString server() const { return QStringLiteral("127.0.0.1:%1").arg(port_); }
    // Sets the queue to take jobs or to refuse them, as cupsaccept and cupsreject do.
    bool setAccepting(bool accepting);
    // The PDF the queue wrote for the next job, waited for up to `ms`.
    QString waitForOutput(int ms = 90000);
    // The document the service received for the last job, as the program sent it.
    QString lastJobFile() const;

private:
    bool start();
    QTemporaryDir dir_;
    QProcess cupsd_;
    QString queue_, conf_, problem_;
    int port_ = 0;
    bool ok_ = false;
};

} // namespace orl::test
