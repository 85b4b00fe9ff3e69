#pragma once
// One row as read: column name to value. Text is QString, integers (and Decimal millionths) qlonglong, null invalid.

#include "base/decimal.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <map>

namespace orl {

class Record {
public:
    bool has(const QString& col) const { return values_.count(col) > 0; }
    QVariant value(const QString& col) const;
    void set(const QString& col, QVariant v) { values_[col] = std::move(v); }

    QString text(const QString& col) const { return value(col).toString(); }
    qint64 integer(const QString& col) const { return value(col).toLongLong(); }
    bool flag(const QString& col) const { return value(col).toLongLong() != 0; }
    Decimal decimal(const QString& col) const { return Decimal::fromMillionths(value(col).toLongLong()); }
    QDate date(const QString& col) const;
    qint64 recno() const { return integer(QStringLiteral("recno")); }

    const std::map<QString, QVariant>& values() const { return values_; }
    bool empty() const { return values_.empty(); }

private:
    std::map<QString, QVariant> values_;
};

// Values bound into statements: Decimal is stored as its millionths.
inline QVariant dec(Decimal d) {
    return QVariant::fromValue<qlonglong>(d.millionths());
}

} // namespace orl
