#pragma once
// The front counter's run-wide values: the station, the shop record's settings read once at start-up,
// the signed-on cashier, the number templates held until quit, the idle stamps and the devices.

#include "devices/devices.h"
#include "rules/station.h"

#include <QDateTime>
#include <functional>

class QDialog;
class QWidget;

namespace orl::fc {

struct Counter {
    // The station's failures show in the counter's own message box.
    explicit Counter(Station st);
    Counter(const Counter&) = delete;
    Counter& operator=(const Counter&) = delete;

    Station station;
    Database& db() { return station.db; }
    QDateTime now() const { return station.clock.now(); }

    // The cashier (`g_user`, `g_user_name`) and the approve switches of B02 and B01.
    QString userName;
    bool editInvoicePrice = false;
    bool editOrderPrice = false;

    // The shop record's first row, read once.
    QString coName;
    QString fmtInvoice, fmtOrder, fmtAdj;
    qint64 shopRecno = 0;
    int idleSeconds = 180;
    int tickMs = 1000;
    QString backupPath;
    devices::Port pole, drawer, scale;
    QString drawerPrinter, receiptPrinter;
    int printSet = 0;
    QString currency = QStringLiteral("HK$");

    // Idle lock: the last mouse click, the last load of the menu groups, and whether the lock screen shows.
    QDateTime lastClick, lastMenuLoad;
    bool locked = false;
    bool textsOpen = true; // false once the backup at quit has closed the tables
    QWidget* mainWindow = nullptr;
    // Opens the lock screen over everything (set by start-up; tests replace it).
    std::function<void(QWidget*)> lock;
    // Runs a modal dialog and returns its result; tests replace it to drive dialogs by touches.
    std::function<int(QDialog&)> runDialog;
};

// Runs `d` modally through the counter's runDialog, or its own event loop.
int execDialog(Counter& c, QDialog& d);

// The counter's one guard: every till action runs in it. A refusal or a store failure shows its message
// over `over` and the action stops with the bill as it was; false then.
bool guard(Counter& c, QWidget* over, const std::function<void()>& f);

// The first shop row into the counter: shop, idle time, devices, templates, backup folder.
void loadShop(Counter& c);
// "Orlenta前台 -::::::::: [company] :::::::::- [User: code]".
QString mainCaption(const Counter& c);
// Writes the three templates back into the row read at start-up, and nothing else of it.
bool saveTemplates(Counter& c);

// "下午 03 : 05" and "2024 年 3 月 15 日 星期五 上午 09 : 30".
QString timeText(const QDateTime& t);
QString dateTimeText(const QDateTime& t);

// Whether a file can be created in the folder of `file`, found by creating and removing a probe file of
// its own there: the named file itself is never opened, truncated or deleted.
bool canWrite(const QString& file);

// The backup archive name for a moment, "DATA1_yymmdd_hhmmss.zip", with its time part raised by `bump`.
QString archiveName(const QDateTime& t, int bump = 0);

} // namespace orl::fc
