#pragma once
// Store failures are exceptions; one guard in the form base shows them and keeps the user's entries.

#include <QString>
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

// The database stayed busy for longer than the wait allows.
class BusyError : public StoreError {
public:
    BusyError()
        : StoreError(QStringLiteral("errmsg.save_failed"), QStringLiteral("the database is busy")) {}
};

} // namespace orl
