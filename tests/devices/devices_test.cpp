#include "devices/devices.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <thread>
#include <unistd.h>

using namespace orl;

namespace {

// A pseudo-terminal mapped to port `n` in a station.ini of its own; the test reads and writes the far end.
struct FakePort {
    QTemporaryDir config;
    int master = -1, slave = -1;
    explicit FakePort(int n) {
        char name[128];
        openpty(&master, &slave, name, nullptr, nullptr);
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        QDir().mkpath(config.path() + "/orlenta");
        QSettings ini(devices::stationIni(), QSettings::IniFormat);
        ini.setValue(QString("ports/com%1").arg(n), QString::fromLatin1(name));
        ini.setValue("ports/com9", config.path() + "/no-such-device");
        ini.sync();
    }
    ~FakePort() {
        ::close(master);
        ::close(slave);
    }
    QByteArray take() {
        QByteArray got;
        char buf[256];
        pollfd p{master, POLLIN, 0};
        while (poll(&p, 1, 200) > 0) {
            ssize_t n = ::read(master, buf, sizeof buf);
            if (n <= 0)
                break;
            got.append(buf, n);
        }
        return got;
    }
};

} // namespace

TEST(PoleDisplay, SendsTheLinesRightAlignedInTwentyCharacters) {
    EXPECT_EQ(devices::poleBytes("", " "), QByteArray("\x1b@"));
    EXPECT_EQ(devices::poleBytes("  Total :      24.70", ""), QByteArray("\x1bU  Total :      24.70"));
    EXPECT_EQ(devices::poleBytes("", "abcdefghijklmnop"), QByteArray("\x1b"
                                                                     "D") +
                                                              "    abcdefghijklmnop");
    EXPECT_EQ(devices::poleBytes("1234567890123456789012345", ""), QByteArray("\x1bU") + "67890123456789012345");

    FakePort port(3);
    devices::poleDisplay({3, "9600,n,8,1"}, "  Total : " + QString("24.70").rightJustified(10), "");
    EXPECT_EQ(port.take(), QByteArray("\x1bU  Total :      24.70"));
    devices::openDrawer({3, "9600,n,8,1"});
    EXPECT_EQ(port.take(), QByteArray("0000000000"));
    devices::poleDisplay({0, ""}, "x", "y"); // no display: nothing is touched
    EXPECT_EQ(port.take(), QByteArray());
    devices::poleDisplay({9, "9600,n,8,1"}, "x", "y"); // a missing device is passed over silently
    EXPECT_FALSE(devices::write({9, "9600,n,8,1"}, "x"));
}

TEST(Scale, ReadsTheFramedWeight) {
    EXPECT_EQ(devices::scaleWeight("@B\r1.2346@B\r"), *Decimal::parse("1.235"));
    EXPECT_EQ(devices::scaleWeight("xx@B\r 0.450kg @B\r@B\r9@B\r"), *Decimal::parse("0.45"));
    EXPECT_EQ(devices::scaleWeight("1.2346"), Decimal());      // unframed
    EXPECT_EQ(devices::scaleWeight("@B\r1.2346"), Decimal());  // cut off
    EXPECT_EQ(devices::scaleWeight("@B\rabc@B\r"), Decimal()); // garbled

    FakePort port(2);
    std::thread scale([&] {
        usleep(100 * 1000);
        ::write(port.master, "@B\r0.750@B\r", 11);
    });
    QByteArray got = devices::read({2, "9600,n,8,1"}, 500);
    scale.join();
    EXPECT_EQ(devices::scaleWeight(got), *Decimal::parse("0.75"));
    EXPECT_EQ(devices::read({9, "9600,n,8,1"}, 100), QByteArray());
}
