#pragma once
// What a report prints, read through the document model the preview and every exporter walk: the text
// of each row, subtotal and grand total cell by cell. And the plans of a layout's query.

#include "libs/launcher.h"
#include "libs/printform.h"
#include "report/document.h"
#include "support/office.h"

#include <QStringList>
#include <vector>

namespace orl::ui {
class ListGrid;
}

namespace orl::test {

// An office whose report launchers open as the menu opens them.
struct ReportOffice : Office {
    office::ReportLauncher* launcher(const QString& name) { return open<office::ReportLauncher>(name); }
};

// The texts of one row of a list grid, cell by cell.
QStringList gridRow(ui::ListGrid* g, int row);

struct Printed {
    QString subtitle;
    QStringList headings;
    std::vector<QStringList> rows;      // detail rows, one text a column
    std::vector<QStringList> subtotals; // group totals in the order printed
    QStringList grand;                  // the grand total row; empty when the layout has none
    std::vector<QStringList> grands;    // every grand total row, its label first (one a currency)
    QStringList groups;                 // the group headings in the order printed
    int column(const QString& caption) const;
    // A column's cells summed as the report prints them (amounts in cents, grouping ignored).
    qint64 sumCents(int column) const;
};

// The report of a print screen as its buttons would run it, with the screen's selections.
Printed printed(office::PrintForm& form);
Printed printed(Database& db, const report::ReportState& state, const QString& layoutRun);
// "1,234.50" as 123450.
qint64 cents(const QString& shown);
// EXPLAIN QUERY PLAN of a layout's query with the state's values bound, one detail line each.
QStringList plan(Database& db, const report::ReportState& state, const QString& layoutRun);

} // namespace orl::test
