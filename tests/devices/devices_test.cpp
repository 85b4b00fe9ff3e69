/*
 * Checks the bytes sent to the pole display and the cash drawer, and the reading of weights from
 * the scale, over a pseudo-terminal that stands in for the serial port. Port 0 means no device,
 * and port 9 leads to a path that does not exist.
 */
#include "devices/devices.h"
#include "support/serial_wire.h"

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

// A pseudo-terminal on port `n` in a station.ini of its own, and port 9 mapped to a device that is not there.
struct FakePort {
    // Declared before the wire, whose constructor needs the path, and destroyed after it.
    QTemporaryDir config;
    test::SerialWire wire;
    explicit FakePort(int n)
        : wire(config.path(), n) {
        QSettings ini(devices::stationIni(), QSettings::IniFormat);
        ini.setValue("ports/com9", config.path() + "/no-such-device");
    }
    QByteArray take() { return wire.take(); }
};

} // namespace

TEST(PoleDisplay, SendsTheLinesRightAlignedInTwentyCharacters) {
    // Two blank lines send the clear code alone; a single space counts as blank.
    EXPECT_EQ(devices::poleBytes("", " "), QByteArray("\x1b@"));
    EXPECT_EQ(devices::poleBytes("  Total :      24.70", ""), QByteArray("\x1bU  Total :      24.70"));
    // The literal is split because D is a hex digit and would be read as part of the escape.
    // Sixteen letters get four blanks in front.
    EXPECT_EQ(devices::poleBytes("", "abcdefghijklmnop"), QByteArray("\x1b"
                                                                     "D") +
                                                              "    abcdefghijklmnop");
    // Text that is too long keeps its last twenty characters, so an amount on the right survives.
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
    // The first complete frame counts; the noise before it, the unit inside it and the 9 in a
    // later frame are ignored.
    EXPECT_EQ(devices::scaleWeight("xx@B\r 0.450kg @B\r@B\r9@B\r"), *Decimal::parse("0.45"));
    EXPECT_EQ(devices::scaleWeight("1.2346"), Decimal());      // unframed
    EXPECT_EQ(devices::scaleWeight("@B\r1.2346"), Decimal());  // cut off
    EXPECT_EQ(devices::scaleWeight("@B\rabc@B\r"), Decimal()); // garbled

    FakePort port(2);
    std::thread scale([&] {
        // The delay lets the read begin first, so it has to wait for data instead of finding it
        // there.
        usleep(100 * 1000);
        port.wire.send(QByteArray("@B\r0.750@B\r", 11));
    });
    QByteArray got = devices::read({2, "9600,n,8,1"}, 500);
    // Joined before the checks, since destroying a thread that is still joinable ends the program.
    scale.join();
    EXPECT_EQ(devices::scaleWeight(got), *Decimal::parse("0.75"));
    EXPECT_EQ(devices::read({9, "9600,n,8,1"}, 100), QByteArray());
}
