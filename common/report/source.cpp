#include "report/source.h"

#include <SQLiteCpp/Statement.h>

namespace orl::report {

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

std::vector<Record> RowSource::slice(const QVariantList& after, int n) {
    QVariantList p = params_;
    if (after.isEmpty()) {
        p << n;
        return db_.query(first_, p);
    }
    p << after << n;
    return db_.query(after_, p);
}

QVariantList RowSource::keyOf(const Record& r) const {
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
