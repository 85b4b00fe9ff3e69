#pragma once
// Restoring a backup archive over the data folder. The archive is checked and unpacked into a new
// folder beside the data folder, with the data folder's other files copied beside what it holds;
// only when that folder is whole and on disk does it take the data folder's place, while this
// station holds the presence lock of both folders alone. The database and its journal are one unit:
// no journal of the old file survives, none from the archive is used.
//
// The swap is one exchange of the two folders' names where the file system offers it, else two
// renames. The folders beside the data folder say how far a restore got, so that a restore stopped at
// any step (a crash, a power cut) is finished or undone at the next start of either program:
//   .DATA1.restore.ID          being unpacked: not whole, removed
//   .DATA1.ready.ID.INODE      whole and on disk; after the exchange it holds the old data, which the
//                              data folder's inode tells apart
//   .DATA1.before-restore.ID   the old data folder, set aside; removed once the new one is in place

#include "archive/snapshot.h"
#include "store/database.h"
#include "store/locks.h"

#include <QString>
#include <functional>
#include <memory>

namespace orl::archive {

struct Staged {
    QString dir;    // the unpacked folder, beside the data folder
    QString key;    // the message key of a refusal ("" when staged)
    QString detail; // what was wrong
    // The unpacked folder's presence lock, held from the moment it is made: a start-up that finds the
    // folder leaves it alone while this is held.
    std::unique_ptr<LockFile> hold = {};
    bool ok() const { return key.isEmpty(); }
};

// Accepts an archive whose entries are plain file names of the data folder, bare or under "DATA1/",
// and which holds a whole database of this program (the tables and columns the programs read); anything
// else is refused before the data folder is touched. The back office's and the front counter's backups
// alike. `progress` hears each file unpacked and the database checked.
Staged stageRestore(const QString& archivePath, const QString& dataDir, const Progress& progress = {});

// The steps of the swap, for a test that stops a restore at each of them.
enum class SwapStep {
    Flushed,  // the unpacked folder is on disk under its ready name
    Swapping, // between the two renames where the file system has no exchange; after the exchange else
    Swapped,  // the new folder is the data folder; the old one is about to be removed
    Removing, // part of the old folder is removed
};
struct SwapOptions {
    std::function<void(SwapStep)> at = {};
    bool twoRenames = false; // the way of a file system without an exchange of names
    // When set, the old folder is left where the swap put it, its path here, for the caller to remove
    // with `removeOld` while the screen keeps painting; a start-up's recovery removes it if it is left.
    QString* oldFolder = nullptr;
};

// Puts the staged folder in the data folder's place: the staged folder's presence lock is handed to
// `presence`, the connection closed, the folders swapped, the connection reopened and the old folder
// removed. "" on success, else why nothing was changed.
QString swapIn(Database& db, Presence& presence, const QString& dataDir, Staged& staged,
               const SwapOptions& options = {});

// Removes the folder the data folder held before a restore, its large files a slice at a time, `removed`
// hearing the bytes of each slice.
void removeOld(const QString& dir, const std::function<void(qint64)>& removed);
// The bytes `removeOld` has to remove.
qint64 sizeOfOld(const QString& dir);

// Removes a staged folder that was not used.
void discard(const QString& stagedDir);

// What start-up found of a restore that stopped part way.
enum class Recovered {
    Nothing,
    Finished, // the backup's data is in the data folder
    Undone,   // the data folder holds what it held before the restore
};
// Finishes or undoes a restore that stopped part way beside the data folder `dataDir`, and removes the
// copies that restores left behind. Works only while no station runs on the folder; `folderHeld` when
// this station already holds the data folder's presence lock alone (a restore about to start).
Recovered recoverRestore(const QString& dataDir, bool folderHeld = false);
// The message key that tells the user what start-up did ("" for nothing).
QString recoveredMessage(Recovered r);

} // namespace orl::archive
