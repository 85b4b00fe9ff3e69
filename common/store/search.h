#pragma once
// Conditions for the searches of lists: every word must occur, as literal text compared letter case
// counting, in a text made of a row's fields. The words are bound as parameters, so quotes, "%" and "_"
// are searched for like letters; nothing of them reaches the statement's text.

#include <QStringList>
#include <QVariantList>

namespace orl::search {

struct Condition {
    QString where;       // empty: no restriction
    QVariantList params; // one per word
};

// The words of a typed text: split at runs of spaces, no empty words.
QStringList words(const QString& typed);
// Each word occurs in the fields joined in order without separators, each stripped of surrounding blanks.
Condition inJoined(const QStringList& columns, const QStringList& words);
// Each word occurs in the key at its full stored width (blanks after it included) followed by the name.
Condition inPadded(const QString& key, int width, const QString& name, const QStringList& words);
// Each word occurs in one of the columns, letter case ignored.
Condition inAnyIgnoringCase(const QStringList& columns, const QString& word);

} // namespace orl::search
