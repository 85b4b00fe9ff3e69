#pragma once
// One row as read: column name to value. Text is QString, integers (and Decimal millionths) qlonglong, null invalid.

#include "base/decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>
#include <vector>

namespace orl {

class Record {
public:
    Record() = default;
    // From names in order, each once, and a value for each: the rows of one statement share one list of names.
    static Record ofColumns(QStringList sortedNames, std::vector<QVariant> values) {
        Record r;
        r.names_ = std::move(sortedNames);
        r.values_ = std::move(values);
        return r;
    }

    bool has(const QString& col) const { return find(col) >= 0; }
    QVariant value(const QString& col) const;
    void set(const QString& col, QVariant v);

    QString text(const QString& col) const { return value(col).toString(); }
    qint64 integer(const QString& col) const { return value(col).toLongLong(); }
    bool flag(const QString& col) const { return value(col).toLongLong() != 0; }
    Decimal decimal(const QString& col) const { return Decimal::fromMillionths(value(col).toLongLong()); }
    QDate date(const QString& col) const;
    qint64 recno() const { return integer(QStringLiteral("recno")); }

    // The fields in name order, as (name, value) pairs.
    class Fields {
    public:
        struct iterator {
            const Record* r;
            qsizetype i;
            std::pair<const QString&, const QVariant&> operator*() const {
                return {r->names_.at(i), r->values_[size_t(i)]};
            }
            iterator& operator++() {
                ++i;
                return *this;
            }
            bool operator!=(const iterator& o) const { return i != o.i; }
        };
        explicit Fields(const Record* r)
            : r_(r) {}
        iterator begin() const { return {r_, 0}; }
        iterator end() const { return {r_, r_->names_.size()}; }

    private:
        const Record* r_;
    };
    Fields values() const { return Fields(this); }
    bool empty() const { return values_.empty(); }

private:
    qsizetype find(const QString& col) const;

    // Names in order, shared by the rows of one statement until one of them gains a column; looked up by halving.
    QStringList names_;
    std::vector<QVariant> values_;
};

// Values bound into statements: Decimal is stored as its millionths.
inline QVariant dec(Decimal d) {
    return QVariant::fromValue<qlonglong>(d.millionths());
}

} // namespace orl
