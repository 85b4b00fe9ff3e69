/*
 * Talks to the pole display, cash drawer and scale over serial ports. A port number is mapped to a
 * device path through the station's settings file, then the port is opened, set up, used for one
 * exchange and closed. The byte strings are built and parsed by separate functions that touch no
 * port, and the display and drawer calls send them and drop the result.
 */
#include "devices/devices.h"

#include "rules/amounts.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSerialPort>
#include <QSettings>
#include <QStandardPaths>
#include <QThread>

namespace orl::devices {
namespace {

// A missing or unreadable field takes its default, so empty settings mean 9600 baud, no parity, 8
// data bits and 1 stop bit.
bool configure(QSerialPort& sp, const QString& settings) {
    // "9600,n,8,1": baud rate, parity, data bits, stop bits.
    const QStringList f = settings.split(QLatin1Char(','));
    bool ok = true;
    int baud = f.value(0).trimmed().toInt(&ok);
    sp.setBaudRate(ok && baud > 0 ? baud : 9600);
    const QString parity = f.value(1).trimmed().toLower();
    sp.setParity(parity == QLatin1String("e")   ? QSerialPort::EvenParity
                 : parity == QLatin1String("o") ? QSerialPort::OddParity
                 : parity == QLatin1String("m") ? QSerialPort::MarkParity
                 : parity == QLatin1String("s") ? QSerialPort::SpaceParity
                                                : QSerialPort::NoParity);
    int bits = f.value(2).trimmed().toInt();
    sp.setDataBits(bits == 7   ? QSerialPort::Data7
                   : bits == 6 ? QSerialPort::Data6
                   : bits == 5 ? QSerialPort::Data5
                               : QSerialPort::Data8);
    sp.setStopBits(f.value(3).trimmed() == QLatin1String("2") ? QSerialPort::TwoStop : QSerialPort::OneStop);
    return true;
}

bool openPort(QSerialPort& sp, const Port& port, QIODevice::OpenMode mode) {
    // Port 0 stands for no device, so nothing is opened and the caller sees a failure.
    if (port.number <= 0)
        return false;
    sp.setPortName(portPath(port.number));
    if (!sp.open(mode))
        return false;
    configure(sp, port.settings);
    return true;
}

QString line(const QString& text) {
    QString t = text.trimmed();
    // Keeps the end of a long text: 25 characters lose their first 5. The result has exactly 20,
    // so the new line covers all of an older one.
    if (t.size() > 20)
        t = t.right(20);
    return t.rightJustified(20, QLatin1Char(' '));
}

} // namespace

QString stationIni() {
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/orlenta/station.ini");
}

QString portPath(int number) {
    QSettings ini(stationIni(), QSettings::IniFormat);
    QString mapped = ini.value(QStringLiteral("ports/com%1").arg(number)).toString().trimmed();
    // Port numbers start at 1 and the system's at 0, so an unmapped port 1 is /dev/ttyS0.
    return mapped.isEmpty() ? QStringLiteral("/dev/ttyS%1").arg(number - 1) : mapped;
}

bool write(const Port& port, const QByteArray& bytes) {
    QSerialPort sp;
    if (!openPort(sp, port, QIODevice::ReadWrite))
        return false;
    bool ok = sp.write(bytes) == bytes.size();
    // The wait stands before "&& ok" so that it runs even after a short write. It gives the bytes
    // up to 500 ms to leave before the port closes.
    ok = sp.waitForBytesWritten(500) && ok;
    sp.flush();
    sp.close();
    return ok;
}

QByteArray read(const Port& port, int waitMs, const std::function<bool()>& stop) {
    QSerialPort sp;
    if (!openPort(sp, port, QIODevice::ReadWrite))
        return {};
    QByteArray got;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < waitMs) {
        // Waiting in steps of 20 ms lets `stop` be asked regularly even when nothing arrives.
        if (sp.waitForReadyRead(20))
            got += sp.readAll();
        if (stop && stop())
            break;
    }
    // Picks up bytes that came in after the last wait, for instance when `stop` ended the loop.
    got += sp.readAll();
    sp.close();
    return got;
}

QByteArray poleBytes(const QString& line1, const QString& line2) {
    QByteArray out;
    const bool empty1 = line1.trimmed().isEmpty(), empty2 = line2.trimmed().isEmpty();
    if (empty1 && empty2)
        return QByteArray("\x1b@");
    if (!empty1)
        out += QByteArray("\x1bU") + line(line1).toLatin1();
    // The literal is in two pieces because D is a hex digit: written together, the escape would
    // swallow it.
    if (!empty2)
        out += QByteArray("\x1b"
                          "D") +
               line(line2).toLatin1();
    return out;
}

void poleDisplay(const Port& port, const QString& line1, const QString& line2) {
    if (port.number <= 0)
        return;
    write(port, poleBytes(line1, line2));
}

QByteArray drawerBytes() {
    return QByteArray(10, '0');
}

void openDrawer(const Port& port) {
    if (port.number <= 0)
        return;
    write(port, drawerBytes());
}

Decimal scaleWeight(const QByteArray& received) {
    const QByteArray mark("@B\r");
    qsizetype a = received.indexOf(mark);
    if (a < 0)
        return {};
    a += mark.size();
    // The search starts after the first mark, so that mark can't be found twice. An answer cut off
    // before its second mark counts as no weight.
    qsizetype b = received.indexOf(mark, a);
    if (b < 0)
        return {};

    return amounts::leadingNumber(QString::fromLatin1(received.mid(a, b - a))).rounded(3);
}

} // namespace orl::devices
