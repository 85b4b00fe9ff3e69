/*
 * Does the storing work that document saves have in common, inside a transaction the caller has
 * opened. The pieces fit a save in this order: numberFor settles the number, keyFor the key, stamp
 * completes the header, insertRow or updateRow stores it, writeLines stores the lines, and finish
 * logs and commits. The row writers go by the table's own column list, so a Record may carry
 * values the table does not have.
 */
#include "rules/documents.h"

#include "base/dates.h"
#include "rules/bills.h"
#include "rules/log.h"
#include "rules/numbering.h"
#include "rules/shop.h"

#include <set>

namespace orl::documents {

Saved refuse(const QString& key, const QString& column, int line, const QString& suffix) {
    Saved s;
    s.refusal = key;
    s.column = column;
    s.line = line;
    s.suffix = suffix;
    return s;
}

qint64 insertRow(Database& db, const QString& table, const Record& values) {
    // The three lists grow in the same pass, so each value meets its own column and placeholder.
    QStringList cols, marks;
    QVariantList params;
    for (const QString& c : db.columns(table)) {
        if (c == QLatin1String("recno") || !values.has(c))
            continue;
        // The quotes let a column bear the name of an SQL keyword, such as desc.
        cols << QLatin1Char('"') + c + QLatin1Char('"');
        marks << QStringLiteral("?");
        params << values.value(c);
    }
    db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(table, cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
            params);
    return db.lastInsertRecno();
}

void updateRow(Database& db, const QString& table, qint64 recno, const Record& values) {
    QStringList sets;
    QVariantList params;
    for (const QString& c : db.columns(table)) {
        if (c == QLatin1String("recno") || !values.has(c))
            continue;
        sets << QLatin1Char('"') + c + QStringLiteral("\" = ?");
        params << values.value(c);
    }
    // With no column to set, the statement would have an empty SET list and fail.
    if (sets.isEmpty())
        return;
    // Bound last, because the placeholder for recno follows those of the SET list.
    params << recno;
    db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE recno = ?").arg(table, sets.join(QStringLiteral(", "))), params);
}

// Matches the lines to the stored rows by recno. With rows 4, 5 and 6 stored and lines carrying 5,
// no recno and 5 again, row 5 is updated, two rows are inserted, and 4 and 6 are deleted.
void writeLines(Database& db, const QString& table, const QString& key, const QString& refno,
                const std::vector<Record>& lines, const QStringList& cols) {
    std::set<qint64> stored;
    for (const Record& r : db.query(QStringLiteral("SELECT recno FROM %1 WHERE unicode = ?").arg(table), {key}))
        stored.insert(r.recno());
    std::set<qint64> kept;
    for (const Record& l : lines) {
        Record values;
        for (const QString& c : cols)
            if (l.has(c))
                values.set(c, l.value(c));
        values.set(QStringLiteral("refno"), refno);
        const qint64 at = l.has(QStringLiteral("recno")) ? l.recno() : 0;
        // A recno that belongs to another document, or that an earlier line has used, falls
        // through to the insert, so no foreign row is overwritten and no line is lost.
        if (at > 0 && stored.count(at) && !kept.count(at)) {
            updateRow(db, table, at, values);
            kept.insert(at);
        } else {
            values.set(QStringLiteral("unicode"), key);
            insertRow(db, table, values);
        }
    }
    for (qint64 r : stored)
        if (!kept.count(r))
            db.exec(QStringLiteral("DELETE FROM %1 WHERE recno = ?").arg(table), {r});
}

QString numberFor(Station& st, const Doc& doc, const QString& templateField,
                  const std::function<bool(const QString&)>& taken) {
    QString typed = doc.header.text(QStringLiteral("refno")).trimmed();
    if (!taken(typed))
        return typed;
    // Only a new document still showing its untouched proposal may be renumbered; a stored
    // document or a number typed by hand is refused instead.
    if (doc.recno != 0 || typed.isEmpty() || typed != doc.proposed.trimmed())
        return {};
    Record r = st.db.queryOne(
        QStringLiteral("SELECT %1 AS t FROM system WHERE shop = ? ORDER BY recno LIMIT 1").arg(templateField),
        {st.shop});
    // The template may lag behind numbers stored by hand: count on from the proposal itself.
    const QString from = r.empty() || r.text("t").trimmed().isEmpty() ? typed : r.text("t");
    QString n = numbering::next(from, taken);
    // If counting from the template gives nothing or a taken number, a second count starts from
    // the proposal.
    if (n.isEmpty() || taken(n))
        n = numbering::next(typed, taken);
    return n;
}

void keepTemplate(Station& st, const QString& field, const QString& refno) {
    // The field name becomes part of the SQL text, so a name outside the known template fields
    // ends here without a write.
    if (!templateFields().contains(field))
        return;
    st.db.exec(
        QStringLiteral("UPDATE system SET %1 = ? WHERE recno = (SELECT recno FROM system WHERE shop = ? ORDER BY "
                       "recno LIMIT 1)")
            .arg(field),
        {refno, st.shop});
    // Waiting for the commit keeps a rolled-back save from moving the station's copy. The strings
    // are captured by value because the callback runs later; the station is captured by reference
    // and must still exist then.
    st.db.afterCommit([&st, field, refno] { st.settings.templates[field] = refno; });
}

Decimal total(const std::vector<Record>& lines) {
    Decimal sum;
    for (const Record& l : lines)
        sum += l.decimal("amt");
    return sum;
}

Saved finish(Station& st, Transaction& tx, const QString& screen, const QString& templateField, const Stored& doc,
             QStringList postErrors) {
    // The template and the log row must be written before the commit to stand or fall with the
    // document. An edit leaves the template alone.
    if (doc.isNew)
        keepTemplate(st, templateField, doc.refno);
    addlog(st, screen, doc.refno + (doc.isNew ? QStringLiteral("-new") : QStringLiteral("-edit")));
    tx.commit();
    Saved s;
    s.recno = doc.recno;
    s.refno = doc.refno;
    s.key = doc.key;
    s.postErrors = std::move(postErrors);
    return s;
}

QString keyFor(const Station& st, const Doc& doc, const QString& refno) {
    const QString k = doc.header.text(QStringLiteral("unicode"));
    return k.isEmpty() ? bills::newKey(st.clock.now(), refno) : k;
}

QString now(const Station& st) {
    return dates::toStoredTime(st.clock.now());
}

// Changes the Record alone, so it has to run before the header row is written.
void stamp(Station& st, Record& header, bool isNew) {
    if (isNew) {
        header.set(QStringLiteral("c_man"), st.user);
        header.set(QStringLiteral("c_time"), now(st));
    } else {
        header.set(QStringLiteral("e_man"), st.user);
        header.set(QStringLiteral("e_time"), now(st));
    }
}

} // namespace orl::documents
