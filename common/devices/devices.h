#pragma once
// The counter devices on serial ports: the customer pole display, the cash drawer and the scale.
// A port is opened for one exchange and closed again, and every error of a port is ignored, so that
// a missing, busy or switched-off device never stops a sale.

#include "base/decimal.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace orl::devices {

// A numbered port with its settings text ("9600,n,8,1"); port 0 means no device.
struct Port {
    int number = 0;
    QString settings;
};

// The device path of port n: `[ports] comN=` in the station's settings file, else /dev/ttyS(n-1).
QString portPath(int number);
// The station's settings file: $XDG_CONFIG_HOME/orlenta/station.ini.
QString stationIni();

// Writes `bytes` to the port; false on any failure (the callers ignore it).
bool write(const Port& port, const QByteArray& bytes);
// Opens the port, collects what arrives for `waitMs` (or until `stop` says so), closes it.
QByteArray read(const Port& port, int waitMs, const std::function<bool()>& stop = {});

// The pole display's bytes: ESC "@" when both lines are empty, else ESC "U" and/or ESC "D" followed by
// each non-empty line trimmed and right-aligned in 20 characters (a longer text keeps its last 20).
QByteArray poleBytes(const QString& line1, const QString& line2);
void poleDisplay(const Port& port, const QString& line1, const QString& line2);

// The serial cash drawer opens on ten "0" characters.
QByteArray drawerBytes();
void openDrawer(const Port& port);

// The weight between the first two "@B" + CR of a scale's answer, to 3 decimals; 0 when the answer
// has no such frame.
Decimal scaleWeight(const QByteArray& received);

} // namespace orl::devices
