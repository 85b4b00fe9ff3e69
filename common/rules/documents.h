#pragma once
// What the trading documents share: a document as the screen hands it over (header values and lines),
// the outcome of a save, and the writes every document save makes the same way. Each save of a
// document is one transaction: number, header, lines, postings, stamps and log.

#include "rules/station.h"
#include "store/database.h"
#include "store/record.h"

#include <QStringList>
#include <vector>

namespace orl::documents {

struct Doc {
    qint64 recno = 0;          // the stored header; 0 for a new document
    Record header;             // the header's columns as they stand on the screen
    std::vector<Record> lines; // in entry order; a line read from the file keeps its recno
    // The number proposed at Add: when another station has taken it meanwhile, the save draws the next.
    QString proposed;
};

// A refusal names its message key and where the focus goes; a stored document its row and number.
struct Saved {
    QString refusal;
    QString suffix;
    QString column; // the header field or line column to put the focus into
    int line = -1;  // the line the refusal is about
    qint64 recno = 0;
    QString refno, key;
    QStringList postErrors; // "errmsg.post_error" suffixes of documents the posting did not find
    bool ok() const { return refusal.isEmpty(); }
};
Saved refuse(const QString& key, const QString& column = {}, int line = -1, const QString& suffix = {});

// Inserts the columns of `values` that `table` has (recno aside); returns the new recno.
qint64 insertRow(Database& db, const QString& table, const Record& values);
void updateRow(Database& db, const QString& table, qint64 recno, const Record& values);

// Rewrites the lines of document `key`: a line with a stored recno of this document is updated in
// the columns `cols`, a new one is appended with the key, the rest of the stored lines are deleted.
// Every line then carries `refno`. Columns left out of `cols` (receipt counts) keep their values.
void writeLines(Database& db, const QString& table, const QString& key, const QString& refno,
                const std::vector<Record>& lines, const QStringList& cols);

// The number a document is stored under. A number typed over the proposal that another document
// of the same kind has is refused ("" back); the proposal itself, taken meanwhile, gives way to the
// next free number of `templateField`. `taken` tests a number among the other documents.
QString numberFor(Station& st, const Doc& doc, const QString& templateField,
                  const std::function<bool(const QString&)>& taken);

// The template of the shop row moves on to `refno`, inside the transaction; the station follows at commit.
void keepTemplate(Station& st, const QString& field, const QString& refno);

// The document's total: the sum of its lines' amounts ("amt").
Decimal total(const std::vector<Record>& lines);

// What a save has stored: the header's row, number and key.
struct Stored {
    qint64 recno = 0;
    QString refno, key;
    bool isNew = false;
};

// How every document's save ends once its rows and postings are written: a new document moves the shop's
// number template `templateField` on to its number, the log row names `screen` and the number ("-new" or
// "-edit"), the unit of work commits, and the stored document is the result.
Saved finish(Station& st, Transaction& tx, const QString& screen, const QString& templateField, const Stored& doc,
             QStringList postErrors = {});

// Creator or editor stamps of a header being stored.
void stamp(Station& st, Record& header, bool isNew);

QString now(const Station& st);

// The key of a new document: the one Add gave it, or a fresh one followed by its number.
QString keyFor(const Station& st, const Doc& doc, const QString& refno);

} // namespace orl::documents
