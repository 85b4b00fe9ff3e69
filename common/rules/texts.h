#pragma once
// Texts by key from lang_file: message keys ("errmsg.save_failed") and caption keys
// ("CURRENCY.txtcode.Caption"). A key that is missing shows itself.

#include "store/database.h"

#include <QString>
#include <utility>
#include <vector>

namespace orl::texts {

// The Traditional Chinese text of a message key, or nothing when lang_file has no such key.
std::optional<QString> find(Database& db, const QString& key, const QString& lang = QStringLiteral("C"));
// The program's own text of a message key, as a new data folder starts with it: for messages about a database
// that cannot be read. Nothing when the key is not shipped.
std::optional<QString> shipped(const QString& key, const QString& lang = QStringLiteral("C"));
// The text shown for a key: its text, or the key itself.
QString message(Database& db, const QString& key, const QString& lang = QStringLiteral("C"));

struct CaptionKey {
    QString path; // member path and property after the form's name: "txtcode.Caption", "Caption"
    QString text; // in the asked language, without surrounding blanks
};
// The caption keys of a form for language "S" or "E", in code order. The back office matches the form's name
// exactly; the front counter without regard to letter case (`anyCase`).
std::vector<CaptionKey> captions(Database& db, const QString& formName, const QString& lang, bool anyCase = false);

// Loads the shipped texts (data/texts.tsv and data/captions.tsv) into lang_file, replacing rows of the same key.
void install(Database& db);
// Adds the shipped texts whose keys the folder lacks (a folder made before they were shipped), leaving every
// text the folder already has as the shop keeps it. Returns how many were added; writes nothing when none is
// missing.
int addMissing(Database& db);

} // namespace orl::texts
