#pragma once
// Record keys (`unicode`): a document, goods item, user or menu group carries one; its lines carry it too.

#include <QDateTime>
#include <QString>

namespace orl::keys {

// The seconds since midnight as digits, followed by an eight-character name unique to this moment and process.
QString newKey(const QDateTime& now);

} // namespace orl::keys
