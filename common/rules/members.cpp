#include "rules/members.h"

#include "base/dates.h"

namespace orl::members {

bool expired(const QString& storedExpireDate, const QDateTime& t) {
    QDate d = dates::fromStored(storedExpireDate.trimmed());
    if (!d.isValid())
        return false;
    return t > QDateTime(d, QTime(0, 0, 0));
}

Decimal rateOnChoice(const Record& member, const QDateTime& t, Decimal current) {
    return expired(member.text("expire_date"), t) ? current : member.decimal("mb_disc");
}

} // namespace orl::members
