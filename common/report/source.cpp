#include "report/source.h"

#include <SQLiteCpp/Statement.h>
#include <atomic>

namespace orl::report {

namespace {
// The row number of a snapshot's row, handed back with its columns as its key.
const QString snapshotRow = QStringLiteral("snapshot_row");
} // namespace

RowSource::RowSource(Database& db, const Layout& layout, const ReportState& state)
    : db_(db)
    , layout_(layout) {
    for (const QString& p : layout.params)
        params_ << state.value(p).value_or(QVariant(QString()));
    const QString keys = layout.order.join(QStringLiteral(", "));
    QStringList marks;
    for (int i = 0; i < layout.order.size(); ++i)
        marks << QStringLiteral("?");
    const QString inner = QStringLiteral("SELECT * FROM (%1) AS q").arg(layout.sql);
    first_ = QStringLiteral("%1 ORDER BY %2 LIMIT ?").arg(inner, keys);
    const QString afterLast =
        Database::fewRows(QStringLiteral("(%1) > (%2)").arg(keys, marks.join(QStringLiteral(", "))));
    after_ = QStringLiteral("%1 WHERE %2 ORDER BY %3 LIMIT ?").arg(inner, afterLast, keys);
}

RowSource::~RowSource() {
    if (snapshot_.isEmpty())
        return;
    try {
        db_.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(snapshot_));
    } catch (const std::exception&) {
        // a temporary table goes with the connection anyway
    }
}

// The query's rows into a temporary table in the layout's order, read from then on in place of the query. The
// rows go in sorted, so their row numbers are the order itself and a slice starts after the last row number
// read: no index to build and none to look up.
void RowSource::takeSnapshot() {
    static std::atomic<int> serial{0};
    const QString table = QStringLiteral("report_rows_%1").arg(++serial);
    const QString keys = layout_.order.join(QStringLiteral(", "));
    const QString ordered = QStringLiteral("SELECT * FROM (%1) AS q ORDER BY %2").arg(layout_.sql, keys);
    if (db_.sortsWhole(ordered)) {
        // One statement, so that the rows are those of one moment.
        db_.exec(QStringLiteral("CREATE TEMP TABLE %1 AS %2").arg(table, ordered), params_);
        copiedAll_ = true;
    } else {
        // The first slice makes the table; the next ones are added as the pages reach them, each a
        // statement of its own that starts after the last row copied.
        QStringList marks;
        for (int i = 0; i < layout_.order.size(); ++i)
            marks << QStringLiteral("?");
        copyFirst_ = QStringLiteral("CREATE TEMP TABLE %1 AS %2 LIMIT %3").arg(table, ordered).arg(copySlice);
        const QString afterLast =
            Database::fewRows(QStringLiteral("(%1) > (%2)").arg(keys, marks.join(QStringLiteral(", "))));
        copyAfter_ = QStringLiteral("INSERT INTO %1 SELECT * FROM (%2) AS q WHERE %3 ORDER BY %4 LIMIT %5")
                         .arg(table, layout_.sql, afterLast, keys)
                         .arg(copySlice * 4);
        lastCopied_ =
            QStringLiteral("SELECT rowid AS %1, %2 FROM %3 ORDER BY rowid DESC LIMIT 1").arg(snapshotRow, keys, table);
        copiedAll_ = false;
    }
    snapshot_ = table;
    first_ = QStringLiteral("SELECT rowid AS %1, * FROM %2 ORDER BY rowid LIMIT ?").arg(snapshotRow, table);
    after_ =
        QStringLiteral("SELECT rowid AS %1, * FROM %2 WHERE rowid > ? ORDER BY rowid LIMIT ?").arg(snapshotRow, table);
    if (!copiedAll_)
        copyUpTo(1);
}

void RowSource::copyUpTo(qint64 upTo) {
    while (!copiedAll_ && copied_ < upTo) {
        int added = 0;
        if (copied_ == 0) {
            db_.exec(copyFirst_, params_);
            added = int(db_.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(snapshot_)).toLongLong());
        } else {
            added = db_.exec(copyAfter_, QVariantList(params_) << copiedKey_);
        }
        copiedAll_ = added < (copied_ == 0 ? copySlice : copySlice * 4);
        if (added == 0)
            break;
        const Record last = db_.queryOne(lastCopied_);
        copied_ = last.value(snapshotRow).toLongLong();
        copiedKey_.clear();
        for (const QString& o : layout_.order)
            copiedKey_ << last.value(o);
    }
}

std::vector<Record> RowSource::slice(const QVariantList& after, int n) {
    if (layout_.snapshot && snapshot_.isEmpty())
        takeSnapshot();
    if (!snapshot_.isEmpty()) {
        const qint64 from = after.isEmpty() ? 0 : after.first().toLongLong();
        copyUpTo(from + n);
        if (after.isEmpty())
            return db_.query(first_, {n});
        return db_.query(after_, {from, n});
    }
    QVariantList p = params_;
    if (after.isEmpty()) {
        p << n;
        return db_.query(first_, p);
    }
    p << after << n;
    return db_.query(after_, p);
}

QVariantList RowSource::keyOf(const Record& r) const {
    if (!snapshot_.isEmpty())
        return {r.value(snapshotRow)};
    QVariantList k;
    for (const QString& o : layout_.order)
        k << r.value(o);
    return k;
}

QStringList RowSource::check() {
    QStringList cols;
    try {
        SQLite::Statement st(db_.raw(), layout_.sql.toStdString());
        for (int i = 0; i < st.getColumnCount(); ++i)
            cols << QString::fromUtf8(st.getColumnName(i));
    } catch (const std::exception& e) {
        throw LayoutError(layout_.file, layout_.sqlLine,
                          QStringLiteral("the query does not run: %1").arg(QString::fromUtf8(e.what())));
    }
    for (const QString& o : layout_.order)
        if (!cols.contains(o))
            throw LayoutError(layout_.file, layout_.sqlLine,
                              QStringLiteral("\"order\" names %1, which the query does not select").arg(o));
    for (const Column& c : layout_.columns)
        if (!c.computed && !cols.contains(c.field))
            throw LayoutError(layout_.file, c.line, QStringLiteral("the query has no field %1").arg(c.field));
    for (const Group& g : layout_.groups)
        if (!cols.contains(g.field))
            throw LayoutError(layout_.file, g.line, QStringLiteral("the query has no field %1").arg(g.field));
    return cols;
}

} // namespace orl::report
