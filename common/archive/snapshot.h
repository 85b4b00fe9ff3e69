#pragma once
// What a copy of the data folder holds: the database as SQLite's backup API copies it from the live
// file, and every other file of the folder as it stands. Lock files and the database's journal are
// left out: locks belong to running stations, and the copied database needs no journal.

#include "store/database.h"

#include <QString>
#include <functional>
#include <vector>

namespace orl::archive {

struct FolderFile {
    QString name; // the file's name in the data folder
    QString path; // where its content is read from
};

// What a long archive job reports as it goes, from the thread it runs on: the bytes handled so far of
// all it has to handle, and the file in hand.
using Progress = std::function<void(qint64 done, qint64 total, const QString& file)>;

// True for the files that belong to the database itself (the file and its journal) or are lock files.
bool isDatabaseOrLock(const QString& name);

// The data folder's files, the database taken into `stagingDir` by the backup API first; `copied`
// hears the bytes of the database copied so far of its size. Throws StoreError when the copy cannot
// be made.
std::vector<FolderFile> snapshotFolder(Database& db, const QString& dataDir, const QString& stagingDir,
                                       const std::function<void(qint64 done, qint64 total)>& copied = {});

// Removes a file a slice at a time from its end, `removed` hearing the bytes of each slice: removing a
// file of the database's size at once takes seconds when the system is short of memory.
void removeInSlices(const QString& path, const std::function<void(qint64)>& removed);

} // namespace orl::archive
