#pragma once
// The one error model of the tree:
//  - a store failure (busy, damaged, a row changed by another station, anything the database refused)
//    is an exception of the StoreError family; it passes through rules and screens untouched and
//    stops at the program's one guard, which shows its message and leaves the user's entries;
//  - a refusal by a rule or a check is a Refusal (a message key and the text after it): a rule returns
//    it as a value, a screen step that must abandon its transaction throws it to the same guard.
// failureOf() says what the guard shows for either.

#include <QString>
#include <exception>
#include <functional>
#include <stdexcept>

namespace orl {

class StoreError : public std::runtime_error {
public:
    // `key` is a message key of lang_file ("errmsg.save_failed"); `detail` says what the database said.
    StoreError(QString key, QString detail)
        : std::runtime_error(detail.toStdString())
        , key_(std::move(key))
        , detail_(std::move(detail)) {}
    const QString& key() const { return key_; }
    const QString& detail() const { return detail_; }

private:
    QString key_;
    QString detail_;
};

// The row was changed or removed by another station since this station read it.
class ConflictError : public StoreError {
public:
    explicit ConflictError(const QString& table)
        : StoreError(QStringLiteral("errmsg.save_failed"),
                     QStringLiteral("%1: the row was changed by another station").arg(table)) {}
};

// A row the store refuses: a value that repeats one it keeps unique, or one its column cannot hold.
// `column` is the refused column as "table.column", when the database names it.
class RowRefusedError : public StoreError {
public:
    enum class Why { Duplicate, WrongValue };
    RowRefusedError(Why why, QString column, const QString& detail)
        : StoreError(QStringLiteral("errmsg.save_failed"), detail)
        , why_(why)
        , column_(std::move(column)) {}
    Why why() const { return why_; }
    const QString& column() const { return column_; }

private:
    Why why_;
    QString column_;
};

// The database stayed busy for longer than the wait allows.
class BusyError : public StoreError {
public:
    BusyError()
        : StoreError(QStringLiteral("errmsg.save_failed"), QStringLiteral("the database is busy")) {}
};

// The database file is damaged: what it holds cannot be read back.
class DamagedError : public StoreError {
public:
    DamagedError(QString file, const QString& detail)
        : StoreError(QStringLiteral("errmsg.data_damaged"), file + QStringLiteral(": ") + detail)
        , file_(std::move(file)) {}
    const QString& file() const { return file_; }

private:
    QString file_;
};

// A refusal by a rule or a check: shown as the key's text followed by `suffix`; nothing is stored.
struct Refusal {
    QString key;
    QString suffix;
    QString field = {}; // the column of a record screen whose box takes the focus afterwards
    QString title = {}; // a plain box with this title and the key's text as it stands, for screens that say so
};

// What the guard shows for a failure.
struct Failure {
    enum class Kind {
        Refused, // a Refusal: its own key and suffix
        Busy,    // other stations kept the database busy: the save's message
        Damaged, // the file is damaged: names it and asks for a backup to be restored
        Failed,  // anything else: the step's failure message
    };
    Kind kind = Kind::Failed;
    QString key;
    QString suffix;
    QString detail;     // for the log, never shown
    QString title = {}; // a refusal told in a plain box of this title
    // The message's text comes from the program's own texts, not from the database, which cannot be read.
    bool storeUnreadable() const { return kind == Kind::Busy || kind == Kind::Damaged; }
};

// The program's guard bound to a window, for parts that have no station of their own (a list, a preview):
// runs the work and returns whether it finished; a failure has been shown when it returns false.
using Guard = std::function<bool(const std::function<void()>&)>;

// Classifies an exception caught by a guard; `failureKey` is the step's message ("errmsg.save_failed").
Failure failureOf(const std::exception_ptr& e, const QString& failureKey);

} // namespace orl
