#pragma once
// The data folder DATA1 inside the folder the programs start in, and its database KAV10.db.

#include "store/database.h"

#include <QString>
#include <memory>

namespace orl {

struct DataFolder {
    QString root;    // the folder the program started in
    QString dataDir; // root/DATA1

    static DataFolder at(const QString& root);
    QString databasePath() const;

    // Opens the folder's database for shared use. Throws StoreError with a sentence for the user
    // when the folder is missing, read-only, locked by another program or written by a newer version.
    std::unique_ptr<Database> open(std::chrono::milliseconds wait = std::chrono::milliseconds(5000)) const;
    // Makes a new, empty data folder; refuses one that already has a database.
    std::unique_ptr<Database> create() const;
};

} // namespace orl
