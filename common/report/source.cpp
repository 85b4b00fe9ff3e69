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
    after_ =
        QStringLiteral("%1 WHERE (%2) > (%3) ORDER BY %2 LIMIT ?").arg(inner, keys, marks.join(QStringLiteral(", ")));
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
    db_.exec(
        QStringLiteral("CREATE TEMP TABLE %1 AS SELECT * FROM (%2) AS q ORDER BY %3").arg(table, layout_.sql, keys),
        params_);
    snapshot_ = table;
    params_.clear();
    first_ = QStringLiteral("SELECT rowid AS %1, * FROM %2 ORDER BY rowid LIMIT ?").arg(snapshotRow, table);
    after_ =
        QStringLiteral("SELECT rowid AS %1, * FROM %2 WHERE rowid > ? ORDER BY rowid LIMIT ?").arg(snapshotRow, table);
}

std::vector<Record> RowSource::slice(const QVariantList& after, int n) {
    if (layout_.snapshot && snapshot_.isEmpty())
        takeSnapshot();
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
