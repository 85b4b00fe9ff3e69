#include "store/record.h"

#include "base/dates.h"

namespace orl {

QVariant Record::value(const QString& col) const {
    auto it = values_.find(col);
    return it == values_.end() ? QVariant() : it->second;
}

QDate Record::date(const QString& col) const {
    return dates::fromStored(text(col));
}

} // namespace orl
