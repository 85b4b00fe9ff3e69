#include "rules/log.h"

#include "base/dates.h"

namespace orl {

void addlog(Station& st, const QString& screen, const QString& action) {
    st.db.exec(QStringLiteral(
                   "INSERT INTO logfile (user_id, action_time, prog_name, action, del_flag) VALUES (?, ?, ?, ?, 0)"),
               {st.user, dates::toStoredTime(st.clock.now()), screen, action});
}

} // namespace orl
