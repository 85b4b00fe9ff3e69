#include "rules/library.h"

#include "base/text.h"

namespace orl {

QString buildshoplist(Database& db) {
    QStringList codes;
    for (const Record& r : db.query(QStringLiteral("SELECT shop FROM system ORDER BY recno")))
        codes << r.text(QStringLiteral("shop")).trimmed();
    return codes.join(',');
}

static void writeRow(Database& db, const QString& table, qint64 recno, const Record& contents) {
    QStringList sets;
    QVariantList params;
    for (const QString& c : db.columns(table)) {
        if (c == QLatin1String("recno"))
            continue;
        sets << c + QStringLiteral(" = ?");
        params << contents.value(c);
    }
    params << recno;
    db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE recno = ?").arg(table, sets.join(QStringLiteral(", "))), params);
}

bool moverec(Table& t, int direction, Transaction& tx) {
    if (direction == 0 || !t.hasRow())
        return true;
    const Record from = t.row();
    const qint64 start = t.recno();
    const bool moved = direction > 0 ? t.next() : (t.previous() && !t.atBof());
    if (!moved) {
        if (direction < 0)
            t.first();
        return true;
    }
    const Record to = t.row();
    const qint64 neighbour = t.recno();
    if (from.text(QStringLiteral("unicode")) != to.text(QStringLiteral("unicode"))) {
        t.goTo(start);
        return true;
    }
    writeRow(tx.db(), t.name(), neighbour, from);
    writeRow(tx.db(), t.name(), start, to);
    t.goTo(neighbour);
    return true;
}

} // namespace orl
