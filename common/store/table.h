#pragma once
// A Table is one screen's view of a stored table: an order, a filter, a position and the pending
// changes of the current row. Rows are read by key one at a time or a page at a time, never all.
// A commit writes only the fields this station changed, and fails when another station changed the
// row meanwhile (columns that postings and numbering maintain do not count).

#include "store/database.h"

#include <QStringList>
#include <optional>
#include <vector>

namespace orl {

class Table {
public:
    Table(Database& db, QString name);

    Database& db() { return db_; }
    const QString& name() const { return name_; }

    // Key columns of the order; recno is always the last tie-break. Names come from code, never from input.
    void setOrder(QStringList keyColumns);
    const QStringList& order() const { return order_; }
    // A condition written in code with bound parameters ("shop = ?").
    void setFilter(QString where, QVariantList params = {});
    // Only the rows of these record numbers (none when it is empty), as a search that found them limits a list.
    void setRows(const std::vector<qint64>& recnos);
    // Columns maintained by postings or numbering, left out of the changed-meanwhile check.
    void setVolatile(QStringList cols) { volatile_ = std::move(cols); }

    bool first();
    bool last();
    // Steps forward; false (and the position unchanged) when the current row is the last.
    bool next();
    // Steps back; from the first row it leaves the position before it (the first row still current),
    // and returns false only when the position was already there.
    bool previous();
    bool goTo(qint64 recno);
    // The first row whose first key column equals or sorts after `text`; the last row when none does.
    bool seek(const QString& text);
    // No current row (a lookup that matched nothing shows an empty record).
    void clearPosition() { setCurrent(std::nullopt); }
    // Re-reads the current row from the file (pending changes stay).
    void reload();

    bool hasRow() const { return current_.has_value() || adding_; }
    bool atBof() const { return bof_; }
    qint64 recno() const { return current_ ? current_->recno() : 0; }
    // Every row of the filter counted: for reports and checks, never for a list, which reads by key.
    qint64 count();
    // No row passes the filter (one row read at most).
    bool isEmpty();

    // The current row with this station's pending changes applied.
    Record row() const;
    // The current row as it was read, without pending changes: where it stands in the order.
    Record storedRow() const { return current_ ? *current_ : Record(); }
    QVariant value(const QString& col) const;
    QString text(const QString& col) const { return value(col).toString(); }
    Decimal decimal(const QString& col) const { return Decimal::fromMillionths(value(col).toLongLong()); }
    bool flag(const QString& col) const { return value(col).toLongLong() != 0; }

    void set(const QString& col, const QVariant& v);
    bool dirty() const { return adding_ || !pending_.empty(); }
    bool adding() const { return adding_; }
    const std::map<QString, QVariant>& pending() const { return pending_; }

    // A new row, held here until save(); it becomes the current row.
    void append();
    // Drops the pending changes; a row being added disappears and the previous row is current again.
    void revert();
    // Writes the pending changes inside `tx`. The new state is taken only when `tx` commits.
    void save(Transaction& tx);
    // Deletes the current row inside `tx`; afterwards the row before it is current (or the new first).
    void remove(Transaction& tx);

    // Up to `n` rows after (or before, when !forward) the row `from`, in order; from the start or
    // the end when `from` is empty. Used by lists, which page by key. With `columns`, a row holds those
    // columns, its order keys and recno, and nothing else: a list reads what it shows.
    std::vector<Record> rows(const Record* from, bool forward, int n, bool inclusive = false,
                             const QStringList& columns = {});

private:
    QString where(const QString& extra = {}) const;
    QString orderBy(bool forward) const;
    QVariantList keyOf(const Record& r) const;
    QString keyTuple() const;
    QString placeholders(int n) const;
    std::optional<Record> fetch(const QString& cond, const QVariantList& params, bool forward);
    void setCurrent(std::optional<Record> r);

    Database& db_;
    QString name_;
    QStringList order_;
    QString filter_;
    QVariantList filterParams_;
    QStringList volatile_;
    std::optional<Record> current_;
    std::map<QString, QVariant> pending_;
    bool adding_ = false;
    bool bof_ = false;
    std::optional<qint64> beforeAdd_;
};

} // namespace orl
