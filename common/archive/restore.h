#pragma once
// Restoring a backup archive over the data folder. The archive is checked and unpacked into a new
// folder beside the data folder, with the data folder's other files copied beside what it holds;
// only when that folder is whole does it take the data folder's place, in one rename, while this
// station holds the presence lock of both folders alone. The database and its journal are one unit:
// no journal of the old file survives, none from the archive is used.

#include "archive/snapshot.h"
#include "store/database.h"
#include "store/locks.h"

#include <QString>

namespace orl::archive {

struct Staged {
    QString dir;    // the unpacked folder, beside the data folder
    QString key;    // the message key of a refusal ("" when staged)
    QString detail; // what was wrong
    bool ok() const { return key.isEmpty(); }
};

// Accepts an archive whose entries are plain file names of the data folder, bare or under "DATA1/",
// and which holds a whole database that this program can open; anything else is refused before a
// file is written. The back office's and the front counter's backups alike. `progress` hears each
// file unpacked and the database checked.
Staged stageRestore(const QString& archivePath, const QString& dataDir, const Progress& progress = {});

// Puts the staged folder in the data folder's place: the presence lock of the staged folder is held
// exclusively and handed to `presence`, the connection closed, the folders swapped, the connection
// reopened and the old folder removed. "" on success, else why nothing was changed.
QString swapIn(Database& db, Presence& presence, const QString& dataDir, const QString& stagedDir);

// Removes a staged folder that was not used.
void discard(const QString& stagedDir);

} // namespace orl::archive
