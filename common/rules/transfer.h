#pragma once
// Whole tables in and out of the data folder through table files: the table update from the update
// folder, and the document and goods transfer files.
//
// The table update replaces every table that has a file in one transaction, after every file has been
// checked: a file is taken only when it holds one table whose columns are all columns of the table it
// replaces. Column names always come from this database's own schema and every value is bound.
//
// The imports commit each header, line and goods row as it is written, so an import that stops keeps
// what it wrote; what they return says how far they got. The exports write the file whole or not at all.

#include "store/database.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace orl::transfer {

// How far an export or an import got: rows written, out of how many, and why it stopped ("" when every
// row was copied).
struct Outcome {
    qint64 done = 0, total = 0;
    QString failure; // what the database or the file said, for the log
    QString why;     // the message key that tells the user why, and what it names (a column), if anything
    QString whyOf;
    bool whole() const { return failure.isEmpty(); }
    // "done/total: failure", for the log.
    QString detail() const;
};

// "done/total: " and why in the system's own words, for the message after the failure's key.
QString told(Database& db, const Outcome& o);

// The sales documents through `export_view`, the rows of a document together, into a new file at `path`.
Outcome exportDocuments(Database& db, const QString& path);
// Every goods row, every column, into a new file at `path`.
Outcome exportGoods(Database& db, const QString& path);

// Adds the documents of a document transfer file: a header for each number not yet in ar_invoice, a line
// for each row with a member code. A document whose number is there already is passed over whole, and
// `status` hears its number followed by "duplicate". Throws StoreError ("errmsg.not_table_file") before
// anything is written when the file is no document transfer file.
Outcome importDocuments(Database& db, const QString& path, const std::function<void(const QString&)>& status);
// Merges a goods transfer file into goods: a code not yet there is added with every column the file has;
// one that is there is overwritten except its price, or left alone with `onlyNew`. `each` hears every row.
// Throws Refusal before anything is written when the file is no goods transfer file
// ("errmsg.not_goods_file") or a row of it has no code ("errmsg.import_code_blank" and the row's number).
Outcome importGoods(Database& db, const QString& path, bool onlyNew, const std::function<void()>& each = {});

// The file of `table` in the update folder (table name and ".DBF", in any letter case), or "".
QString updateFile(const QString& folder, const QString& table);
// The table update: every table of the update list that has a file in `folder` is emptied and filled
// from it, all in one transaction, each rebuilt afterwards. `step` hears each table's place in the list
// (1 to 45) once it is done, and the file it takes before it starts on it. Returns the tables replaced.
// Throws Refusal ("errmsg.update_file_refused", the file and why) before anything changes when a file
// does not fit its table, and Refusal ("errmsg.update_failed", the file, the row and why) when a row of it
// cannot be written; nothing is then changed. A busy or damaged database throws its StoreError.
QStringList updateTables(Database& db, const QString& folder, const std::function<void(int)>& step,
                         const std::function<void(const QString&)>& file);

} // namespace orl::transfer
