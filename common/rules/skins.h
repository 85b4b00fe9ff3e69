#pragma once
// The skins a new data folder starts with: a row of `skin` each, and the eight bitmaps of each in DATA1.

#include "store/database.h"

#include <QStringList>

namespace orl::skins {

// The skins the picker offers, in its order; "default" means no skin.
const QStringList& pickerOrder();
// Writes the shipped rows (those not there yet) and copies the bitmaps into `dataDir`.
void install(Database& db, const QString& dataDir);
// The preview picture of a skin in the picker.
QString previewResource(const QString& code);

} // namespace orl::skins
