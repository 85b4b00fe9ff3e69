#pragma once
// Cabinet files (the upload's container), written and read with libgcab, compressed by MSZIP.

#include "archive/snapshot.h"

#include <QByteArray>
#include <QString>
#include <map>

namespace orl::archive {

// Writes `files` into the cabinet at `path` (through a temporary file, so it is whole or absent);
// "" on success, else why not.
QString writeCabinet(const QString& path, const std::vector<FolderFile>& files);

// The files a cabinet holds, by name; empty when it cannot be read.
std::map<QString, QByteArray> readCabinet(const QString& path);

} // namespace orl::archive
