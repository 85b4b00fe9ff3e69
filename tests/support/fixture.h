#pragma once
// A real data folder in a temporary directory, made the way a new shop's folder is made.

#include "base/clock.h"
#include "rules/station.h"
#include "store/database.h"

#include <QTemporaryDir>
#include <memory>
#include <string>

namespace orl::test {

// Every touch-menu item row as stored, in row order, "recno:group/key/code/name" each: what the front
// counter reads.
std::string storedMenuItems(Database& db);

class TempShop {
public:
    TempShop();
    Database& db() { return *db_; }
    Station& station() { return *station_; }
    QString root() const { return dir_.path(); }
    FixedClock& clock() { return clock_; }
    // A second connection to the same file, as another station would have.
    std::unique_ptr<Database> otherStation() const;

    // A user with the given rights byte at every position; returns its key.
    QString addUser(const QString& code, const QString& password, int rights = 127, bool frontdesk = false,
                    const QString& shoplist = {});

private:
    QTemporaryDir dir_;
    FixedClock clock_{QDateTime(QDate(2026, 12, 29), QTime(10, 30, 0))};
    std::unique_ptr<Database> db_;
    std::unique_ptr<Station> station_;
};

} // namespace orl::test
