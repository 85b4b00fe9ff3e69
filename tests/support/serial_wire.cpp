#include "support/serial_wire.h"

#include "devices/devices.h"

#include <QDir>
#include <QSettings>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace orl::test {

SerialWire::SerialWire(const QString& configDir, int n) {
    char name[128];
    if (openpty(&master_, &slave_, name, nullptr, nullptr) != 0)
        throw std::runtime_error("no pseudo-terminal");
    // Raw from the start, as a serial line is: what the device sends before the program opens the port
    // waits for it unchanged, instead of going through a terminal's line editing and echo.
    termios raw{};
    tcgetattr(slave_, &raw);
    cfmakeraw(&raw);
    tcsetattr(slave_, TCSANOW, &raw);
    qputenv("XDG_CONFIG_HOME", configDir.toUtf8());
    QDir().mkpath(configDir + "/orlenta");
    QSettings ini(devices::stationIni(), QSettings::IniFormat);
    ini.setValue(QString("ports/com%1").arg(n), QString::fromLatin1(name));
    ini.sync();
}

SerialWire::~SerialWire() {
    ::close(master_);
    ::close(slave_);
}

QByteArray SerialWire::take(int quietMs) {
    QByteArray got;
    char buf[512];
    pollfd p{master_, POLLIN, 0};
    while (poll(&p, 1, quietMs) > 0) {
        ssize_t n = ::read(master_, buf, sizeof buf);
        if (n <= 0)
            break;
        got.append(buf, int(n));
    }
    return got;
}

void SerialWire::send(const QByteArray& bytes) {
    (void)!::write(master_, bytes.constData(), size_t(bytes.size()));
}

} // namespace orl::test
