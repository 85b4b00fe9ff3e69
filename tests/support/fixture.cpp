/*
 * Makes a shop in a temporary data folder: the folder's database, one row of shop settings, then a
 * station working on both, on which the first load runs. Users are added afterwards, each with its
 * rights rows, through the same connection.
 */
#include "support/fixture.h"

#include "base/keys.h"
#include "rules/newfolder.h"
#include "rules/shop.h"
#include "rules/users.h"

namespace orl::test {

// The inner SELECT fixes the row order before the rows are joined with spaces; an empty table
// gives an empty string.
std::string storedMenuItems(Database& db) {
    return db
        .scalar("SELECT group_concat(recno || ':' || unicode || '/' || punicode || '/' || code || '/' || name, ' ')"
                " FROM (SELECT * FROM fsubmnu ORDER BY recno)")
        .toString()
        .toStdString();
}

TempShop::TempShop() {
    DataFolder folder = DataFolder::at(dir_.path());
    db_ = makeDataFolder(folder);
    db_->exec(
        QStringLiteral("INSERT INTO system (shop, co_name, fn_year, fn_start, fn_end, fmt_ar, fmt_po) "
                       "VALUES ('MAIN', '測試公司', 2026, '2026-01-01', '2026-12-31', 'INV00000000', 'PO00000000')"));
    station_ = std::make_unique<Station>(Station{*db_, folder, clock_});
    station_->lockWait = std::chrono::milliseconds(300);
    shop::loadFirst(*station_);
}

std::unique_ptr<Database> TempShop::otherStation() const {
    return Database::open(DataFolder::at(dir_.path()).databasePath());
}

QString TempShop::addUser(const QString& code, const QString& password, int rights, bool frontdesk,
                          const QString& shoplist) {
    QString key = keys::newKey(clock_.now());
    auto h = users::hashes(password);
    Transaction tx(*db_);
    db_->exec(QStringLiteral(
                  "INSERT INTO pw (user_code, user_name, user_pass, user_pass_ci, unicode, frontdesk, shoplist, skin) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?, 'commander')"),
              {code, code, h.office, h.counter, key, frontdesk ? 1 : 0, shoplist});
    // The rights rows must exist before the UPDATE, which only changes rows already there. One
    // transaction makes the user and its rights visible to other connections together.
    users::addRightsRows(*db_, key);
    db_->exec(QStringLiteral("UPDATE pwtran SET flag = ?, f_read = 1 WHERE unicode = ?"), {rights, key});
    tx.commit();
    return key;
}

} // namespace orl::test
