#pragma once
// A pseudo-terminal mapped to serial port n in the station.ini of a test's own config folder: what the
// program sends to the port can be read at the far end, and bytes written there reach the program.

#include <QByteArray>
#include <QString>

namespace orl::test {

class SerialWire {
public:
    SerialWire(const QString& configDir, int n);
    ~SerialWire();
    SerialWire(const SerialWire&) = delete;
    SerialWire& operator=(const SerialWire&) = delete;

    // What arrived, read until the line stays quiet for `quietMs`.
    QByteArray take(int quietMs = 200);
    // Bytes the device sends to the program.
    void send(const QByteArray& bytes);

private:
    int master_ = -1, slave_ = -1;
};

} // namespace orl::test
