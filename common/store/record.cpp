/*
 * Keeps a row as two parallel lists, sorted names and their values, in which equal positions
 * belong together; find() halves its way through that order and set() preserves it.
 */
#include "store/record.h"

#include "base/dates.h"

#include <algorithm>

namespace orl {

qsizetype Record::find(const QString& col) const {
    const auto it = std::lower_bound(names_.cbegin(), names_.cend(), col);
    return it != names_.cend() && *it == col ? qsizetype(it - names_.cbegin()) : -1;
}

QVariant Record::value(const QString& col) const {
    const qsizetype i = find(col);
    return i < 0 ? QVariant() : values_[size_t(i)];
}

void Record::set(const QString& col, QVariant v) {
    const auto it = std::lower_bound(names_.cbegin(), names_.cend(), col);
    const qsizetype i = it - names_.cbegin();
    if (it != names_.cend() && *it == col) {
        values_[size_t(i)] = std::move(v);
        return;
    }
    // With names a and c, setting b inserts at position 1 in both lists; rows sharing the name
    // list keep theirs unchanged.
    names_.insert(i, col);
    values_.insert(values_.begin() + i, std::move(v));
}

QDate Record::date(const QString& col) const {
    return dates::fromStored(text(col));
}

} // namespace orl
