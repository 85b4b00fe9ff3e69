#pragma once
// The run-wide values of one program, passed by reference to every screen and rule.

#include "base/clock.h"
#include "store/database.h"
#include "store/datafolder.h"
#include "store/errors.h"
#include "store/locks.h"

#include <QByteArray>
#include <QDate>
#include <QObject>
#include <QString>
#include <chrono>
#include <functional>
#include <map>
#include <memory>

namespace orl {

// The 13 number templates of a shop row, by field name ("fmt_ar" …).
using Templates = std::map<QString, QString>;
const QStringList& templateFields();

// Settings of a shop row that both programs take into the run.
struct ShopSettings {
    QString shop, coName, address, tel, fax, logoName, footer, period;
    int fnYear = 0;
    QDate fnStart, fnEnd, entryStart, entryEnd;
    QString arAc, apAc, salesAc, purchaseAc, bankPAc, bankRAc, stockAc, stockCostAc;
    QString panelCom, panelPort;
    int cashDrawerPort = 0;
    QString cashDrawerSettings, drawerPrinter;
    int weightPort = 0;
    QString weightSettings;
    int autoPrint = 1;
    bool autoCost = false;
    QString invSize = QStringLiteral("1");
    QString backupPath, receiptPrinter, labelPrinter;
    int delayLock = 0;
    Templates templates;
    qint64 templatesRow = 0; // the shop row the templates were read from, which the write-back updates
};

struct Station {
    Database& db;
    DataFolder folder;
    const Clock& clock;
    std::unique_ptr<Presence> presence{};

    // Signed-on user; before sign-on the language is English and the skin "pistons".
    QString user{};
    QString userKey{};
    QString lang = QStringLiteral("E");
    QString skin = QStringLiteral("pistons");
    QByteArray rights{}; // one byte per rights position, codes 0..127
    bool signedOn = false;
    bool quitAtOnce = false;

    QString shop{};
    QString currency = QStringLiteral("HK$");
    ShopSettings settings{};

    // The list the basic-lists screen opens at: 1 member types, 2 categories, 3 payment methods.
    int basicFilePage = 1;

    // The export file name last typed or chosen on any print screen (g_exportfilename).
    QString exportFileName{};

    // The period the last print screen with dates left (null before any): the payables summary, which
    // has no dates of its own, reports on it.
    QDate reportFrom{}, reportTo{};

    // How long a record lock is retried before it is reported in use.
    std::chrono::milliseconds lockWait{5000};

    // How the program shows what its one guard caught, over the window `over` (a QWidget); unset, the
    // back office's message box.
    std::function<void(QObject* over, const Failure&)> showFailure{};
};

// The rights character of position n (1-based); 0 beyond the end.
int rightsAt(const Station& st, int position);

} // namespace orl
