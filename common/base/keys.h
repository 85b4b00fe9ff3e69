#pragma once
// Record keys (`unicode`): a document, goods item, user or menu group carries one; its lines carry it too.

#include <QDateTime>
#include <QString>

namespace orl::keys {

// The seconds since midnight as digits, followed by an eight-character name unique to this moment and process.
QString newKey(const QDateTime& now);

// An eight-character name, time-based and unique among the names this process hands out.
QString shortName();
// A ten-character unique name followed by eight random digits (the touch-menu rebuild's keys).
QString longName();

} // namespace orl::keys
