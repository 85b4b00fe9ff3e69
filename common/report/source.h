#pragma once
// The rows of a layout's query, read in slices by key: each slice is one short statement that
// starts after the last row of the one before, so no reader holds the file between slices and a
// late page costs no more than the first.

#include "report/layout.h"
#include "report/state.h"
#include "store/database.h"

#include <QVariantList>
#include <vector>

namespace orl::report {

class RowSource {
public:
    RowSource(Database& db, const Layout& layout, const ReportState& state);
    ~RowSource();
    RowSource(const RowSource&) = delete;
    RowSource& operator=(const RowSource&) = delete;

    // Up to `n` rows after the row whose key is `after` (from the first row when it is empty).
    std::vector<Record> slice(const QVariantList& after, int n);
    // A row's key: its values of the layout's order, or its row number in the snapshot.
    QVariantList keyOf(const Record& r) const;
    // The query's column names; checks that the query runs and that the layout's fields are among them.
    // Throws LayoutError naming the line of the query or of the column.
    QStringList check();

private:
    void takeSnapshot();

    Database& db_;
    const Layout& layout_;
    QVariantList params_;
    QString first_, after_;
    QString snapshot_; // the temporary table of a snapshot layout, once taken
};

} // namespace orl::report
