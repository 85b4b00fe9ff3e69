#pragma once
// Users, passwords and rights. Passwords are kept only as salted Argon2id hashes, two per user:
// one of the form the back office compares (surrounding blanks removed, exact) and one of the form
// the front counter compares (trailing blanks removed, letter case ignored).

#include "rules/station.h"

#include <optional>
#include <vector>

namespace orl::users {

QString hash(const QString& normalForm);
bool verify(const QString& storedHash, const QString& normalForm);
QString officeForm(const QString& typed);  // trimmed
QString counterForm(const QString& typed); // trailing blanks removed, upper case

// Both hashes of a typed password, for the user row's user_pass and user_pass_ci.
struct PasswordHashes {
    QString office, counter;
};
PasswordHashes hashes(const QString& typed);

enum class SignOn { Ok, Incorrect, ShopRefused };
// The back office's sign-on: identifies the user, sets language, skin and rights, logs "login",
// reloads the head office's row and tests the shop list. Never signs on an empty code or password.
SignOn signOn(Station& st, const QString& code, const QString& password, const QString& screen);

// The rights string of a user: byte n from the user's row for the n-th rights item, 0 when missing.
QByteArray rightsOf(Database& db, const QString& userKey);

// The shop test: an empty list, or the shop found anywhere in it, letter case ignored.
bool shopAllowed(const QString& shoplist, const QString& shop);

// The front counter's sign-on by password alone: the first user, in user-name order, admitted to the
// counter whose password matches. Empty when none does.
std::optional<Record> counterUser(Database& db, const QString& typed);
// The approve switch of a rights item ("B01") of a user.
bool approves(Database& db, const QString& userKey, const QString& itemCode);

// Adds the rights rows of a new user, one per rights item, all switches off.
void addRightsRows(Database& db, const QString& userKey);

// A new user stored at once, blank but for its key and the skin "commander", with its rights rows; its recno.
qint64 addBlankUser(Database& db, const QString& userKey);
// Another user row (not `recno`) holds the code.
bool codeTaken(Database& db, const QString& code, qint64 recno);

// One rights row of a user as the users screen shows and ticks it.
struct RightsRow {
    qint64 recno = 0;
    QString itemCode, name;
    bool switches[7] = {}; // read, add, edit, delete, print, visible, approve
    bool all = false;
    int flag() const;
};
// A user's rights rows in the order they were made, named in the language `lang`.
std::vector<RightsRow> rightsRows(Database& db, const QString& userKey, const QString& lang);
// Writes the switches and their sum into each row; inside the caller's transaction.
void storeRights(Database& db, const std::vector<RightsRow>& rows);
// Removes a user's rights rows; inside the caller's transaction.
void removeRights(Database& db, const QString& userKey);

} // namespace orl::users
