/*
 * Turns a report into plain cell texts that tests can compare. A layout is found by its run name,
 * a Document is built from it and the state, and each band is sorted by kind into a Printed. The
 * query plan takes the same route to the layout but only asks SQLite how the query would run.
 */
#include "report_rows.h"

#include "report/layout.h"
#include "report/output.h"
#include "ui/listgrid.h"

#include <gtest/gtest.h>

namespace orl::test {

QStringList gridRow(ui::ListGrid* g, int row) {
    QStringList cells;
    for (int c = 0; c < g->model()->columnCount(); ++c)
        cells << g->model()->index(row, c).data().toString();
    return cells;
}

// Gives -1 for a caption that isn't there. sumCents then reads empty cells and returns 0, so a
// mistyped caption shows up as a zero sum.
int Printed::column(const QString& caption) const {
    return int(headings.indexOf(caption));
}

qint64 Printed::sumCents(int c) const {
    qint64 sum = 0;
    for (const QStringList& r : rows)
        sum += cents(r.value(c));
    return sum;
}

qint64 cents(const QString& shown) {
    QString s = shown;
    s.remove(',');
    if (s.trimmed().isEmpty())
        return 0;
    const auto d = Decimal::parse(s.trimmed());
    EXPECT_TRUE(d.has_value()) << s.toStdString();
    // Goes by way of millionths: 28.00 is 28000000, and divided by 10000 that is 2800 cents. Text
    // that is no number fails the test and counts as 0.
    return d ? d->rounded(2).millionths() / 10'000 : 0;
}

static report::Layout layoutOf(const QString& layoutRun, QString* lang) {
    const auto found = report::findLayout(report::layoutFolder(), layoutRun);
    EXPECT_TRUE(found.has_value()) << layoutRun.toStdString();
    if (!found)
        throw std::runtime_error("no layout");
    *lang = found->lang;
    return report::readLayout(found->path);
}

Printed printed(Database& db, const report::ReportState& state, const QString& layoutRun) {
    // Works on a copy, because the layout's language and the reset of the running values must not
    // reach the caller's state.
    report::ReportState s = state;
    report::Layout l = layoutOf(layoutRun, &s.lang);
    s.resetRunning();
    report::Document doc(db, l, s);
    Printed p;
    p.subtitle = doc.subtitle();
    for (const report::Column& c : doc.layout().columns)
        p.headings << c.caption.in(doc.lang());
    doc.forEachBand([&](const report::Band& b) {
        QStringList cells;
        for (size_t i = 0; i < b.values.size(); ++i)
            cells << doc.cellText(int(i), b.values[i]);
        switch (b.kind) {
        case report::BandKind::Detail:
            p.rows.push_back(cells);
            break;
        case report::BandKind::GroupFooter:
            p.subtotals.push_back(cells);
            break;
        case report::BandKind::GrandTotal:
            if (p.grand.isEmpty())
                p.grand = cells;
            p.grands.push_back(QStringList{b.label} + cells);
            break;
        case report::BandKind::GroupHeader:
            p.groups << b.label;
            break;
        }
    });
    return p;
}

Printed printed(office::PrintForm& form) {
    return printed(form.station().db, form.state(), form.layoutRun());
}

QStringList plan(Database& db, const report::ReportState& state, const QString& layoutRun) {
    QString lang;
    report::Layout l = layoutOf(layoutRun, &lang);
    QVariantList params;
    // A value the state doesn't hold is bound as an empty text, so the list keeps the order and
    // length of the layout's parameters.
    for (const QString& p : l.params)
        params << state.value(p).value_or(QVariant(QString()));
    QStringList lines;
    for (const Record& r : db.query(QStringLiteral("EXPLAIN QUERY PLAN ") + l.sql, params))
        lines << r.text(QStringLiteral("detail"));
    return lines;
}

} // namespace orl::test
