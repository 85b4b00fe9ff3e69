#pragma once
// The front counter's sign-on by password alone.

#include "store/database.h"

#include <QByteArray>

namespace orl::counterusers {

enum class Answer { Ok, Incorrect, NotAdmitted };
struct SignedOn {
    Answer answer = Answer::Incorrect;
    QString code, name, key, skin, lang;
    bool editInvoicePrice = false; // approve switch of B02
    bool editOrderPrice = false;   // approve switch of B01
};

// The first user in user-name order whose password verifies (letter case and trailing blanks aside);
// refused when that user is not admitted to the front counter.
SignedOn identify(Database& db, const QString& typed);

} // namespace orl::counterusers
