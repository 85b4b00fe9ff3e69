/*
 * Finds a user by the typed password alone, trying the rows of pw in name order until one
 * verifies, then fills in that user's profile and two price permissions.
 */
#include "rules/counter_users.h"

#include "rules/users.h"

namespace orl::counterusers {

SignedOn identify(Database& db, const QString& typed) {
    SignedOn s;
    const QString p = users::counterForm(typed);
    for (const Record& r :
         db.query(QStringLiteral("SELECT user_code, user_name, user_pass_ci, frontdesk, unicode, skin, lang FROM pw "
                                 "ORDER BY user_name, recno"))) {
        if (!users::verify(r.text("user_pass_ci"), p))
            continue;
        // The first match decides: without the frontdesk flag the search ends here, and a later
        // user with the same password is not tried.
        if (!r.flag("frontdesk")) {
            s.answer = Answer::NotAdmitted;
            return s;
        }
        s.answer = Answer::Ok;
        s.code = r.text("user_code").trimmed();
        s.name = r.text("user_name").trimmed().isEmpty() ? s.code : r.text("user_name").trimmed();
        s.key = r.text("unicode");
        s.skin = r.text("skin").trimmed();
        s.lang = r.text("lang").trimmed().isEmpty() ? QStringLiteral("C") : r.text("lang").trimmed();
        s.editInvoicePrice = users::approves(db, s.key, QStringLiteral("B02"));
        s.editOrderPrice = users::approves(db, s.key, QStringLiteral("B01"));
        return s;
    }
    // No row verified, so the answer is still its default, Incorrect.
    return s;
}

} // namespace orl::counterusers
