#include "rules/log.h"

#include "base/dates.h"

namespace orl {

void addlog(Station& st, const QString& screen, const QString& action) {
    st.db.exec(QStringLiteral(
                   "INSERT INTO logfile (user_id, action_time, prog_name, action, del_flag) VALUES (?, ?, ?, ?, 0)"),
               {st.user, dates::toStoredTime(st.clock.now()), screen, action});
}

void markLogRow(Database& db, qint64 recno, bool on) {
    Transaction tx(db);
    db.exec(QStringLiteral("UPDATE logfile SET del_flag = ? WHERE recno = ?"), {on ? 1 : 0, recno});
    tx.commit();
}

void markLogDays(Database& db, const QDate& from, const QDate& to) {
    Transaction tx(db);
    db.exec(QStringLiteral("UPDATE logfile SET del_flag = 1 WHERE action_time >= ? AND action_time <= ?"),
            {dates::toStored(from) + QStringLiteral(" 00:00:00"), dates::toStored(to) + QStringLiteral(" 23:59:59")});
    tx.commit();
}

void removeMarkedLog(Database& db) {
    Transaction tx(db);
    db.exec(QStringLiteral("DELETE FROM logfile WHERE del_flag = 1"));
    tx.commit();
}

} // namespace orl
