#pragma once
// The rows of a layout's query, read in slices by key: each slice is one short statement that
// starts after the last row of the one before, so no reader holds the file between slices and a
// late page costs no more than the first.
//
// A snapshot layout's rows are copied into a temporary table (on disk, not in memory) and read from
// there by row number, so that every page and the totals see the same rows whatever other stations
// write meanwhile. A query that an index walks in its order is copied a slice ahead of the pages
// that read it, so the first page costs what one slice costs at any size; one that must sort or group
// all its rows first (a sum, a ranking) is copied whole by one statement, since every slice would
// repeat that work.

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

    // Rows a snapshot copies from the query for the first page, and four times as many at a time after
    // it, ahead of the pages.
    static constexpr int copySlice = 2000;

private:
    void takeSnapshot();
    // Copies the query's next rows into the snapshot until it holds the row numbered `upTo` or the
    // query has no more.
    void copyUpTo(qint64 upTo);

    Database& db_;
    const Layout& layout_;
    QVariantList params_;
    QString first_, after_;
    QString snapshot_;       // the temporary table of a snapshot layout, once taken
    qint64 copied_ = 0;      // rows in the snapshot so far
    bool copiedAll_ = true;  // the snapshot holds every row of the query
    QVariantList copiedKey_; // the order's values of the snapshot's last row
    QString copyFirst_, copyAfter_, lastCopied_;
};

} // namespace orl::report
