/*
 * Builds its SQL from a filter, an order and the key of the current row, and holds edits in memory
 * until a save. The moves (first, next, goTo, seek and the like) read one row through fetch() and
 * hand it to setCurrent(), which drops unsaved edits, while rows() reads a page without touching
 * the position. set() collects changes in `pending_`, row() and value() lay them over the stored
 * row, and save() writes them. save() and remove() run their SQL at once but leave the change of
 * in-memory state to a callback after the commit, so a rollback keeps the edits. The Table must
 * therefore still exist when that callback runs.
 */
#include "store/table.h"

#include "base/text.h"

namespace orl {

Table::Table(Database& db, QString name)
    : db_(db)
    , name_(std::move(name)) {}

void Table::setOrder(QStringList keyColumns) {
    order_ = std::move(keyColumns);
}

void Table::setFilter(QString where, QVariantList params) {
    filter_ = std::move(where);
    filterParams_ = std::move(params);
}

// Replaces any filter set before. The position is not moved, so the current row may lie outside
// the new set until the next move.
void Table::setRows(const std::vector<qint64>& recnos) {
    if (recnos.empty()) {
        // An empty filter string would let every row through, so an empty list needs a condition
        // that is never true.
        setFilter(QStringLiteral("0 = 1"));
        return;
    }
    QStringList marks;
    QVariantList ids;
    for (qint64 r : recnos) {
        marks << QStringLiteral("?");
        ids << r;
    }
    setFilter(QStringLiteral("recno IN (%1)").arg(marks.join(QLatin1Char(','))), std::move(ids));
}

// The filter comes before `extra`, so callers must bind `filterParams_` first and the parameters
// of `extra` after them.
QString Table::where(const QString& extra) const {
    QStringList parts;
    // The parentheses keep a filter containing OR whole: without them "a OR b AND extra" would
    // apply `extra` to b alone.
    if (!filter_.isEmpty())
        parts << QLatin1Char('(') + filter_ + QLatin1Char(')');
    if (!extra.isEmpty())
        parts << extra;
    return parts.isEmpty() ? QString() : QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND "));
}

QString Table::orderBy(bool forward) const {
    QStringList cols;
    // Every column turns to DESC together, recno included, so that reading backward is the exact
    // reverse of reading forward and agrees with the tuple comparisons.
    for (const QString& c : order_)
        cols << c + (forward ? QString() : QStringLiteral(" DESC"));
    cols << (forward ? QStringLiteral("recno") : QStringLiteral("recno DESC"));
    return QStringLiteral(" ORDER BY ") + cols.join(QStringLiteral(", "));
}

// Used in row-value comparisons, which go column by column: with order {shop, name} the condition
// is "(shop, name, recno) > (?, ?, ?)". As recno breaks ties, rows with equal shop and name are
// neither skipped nor repeated.
QString Table::keyTuple() const {
    QStringList cols = order_;
    cols << QStringLiteral("recno");
    return QLatin1Char('(') + cols.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString Table::placeholders(int n) const {
    QStringList q;
    for (int i = 0; i < n; ++i)
        q << QStringLiteral("?");
    return QLatin1Char('(') + q.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// The values must come in the same order as the columns in keyTuple(), with recno last.
QVariantList Table::keyOf(const Record& r) const {
    QVariantList k;
    for (const QString& c : order_)
        k << r.value(c);
    k << r.value(QStringLiteral("recno"));
    return k;
}

std::optional<Record> Table::fetch(const QString& cond, const QVariantList& params, bool forward) {
    QVariantList all = filterParams_;
    all += params;
    Record r = db_.queryOne(
        QStringLiteral("SELECT * FROM ") + name_ + where(cond) + orderBy(forward) + QStringLiteral(" LIMIT 1"), all);
    if (r.empty())
        return std::nullopt;
    return r;
}

// Also ends an append and leaves the before-first state, so callers that need to keep any of this
// must save it first, as reload() does.
void Table::setCurrent(std::optional<Record> r) {
    current_ = std::move(r);
    pending_.clear();
    adding_ = false;
    bof_ = false;
}

bool Table::first() {
    setCurrent(fetch({}, {}, true));
    return current_.has_value();
}

bool Table::last() {
    setCurrent(fetch({}, {}, false));
    return current_.has_value();
}

bool Table::next() {
    if (!current_)
        return first();
    // The step starts from the stored key, not the pending one, so an unsaved edit of a key column
    // does not shift the position. Nothing is dropped unless a next row is found.
    auto r = fetch(keyTuple() + QStringLiteral(" > ") + placeholders(int(order_.size()) + 1), keyOf(*current_), true);
    if (!r) {
        bof_ = false;
        return false;
    }
    setCurrent(std::move(r));
    return true;
}

bool Table::previous() {
    if (bof_)
        return false;
    if (!current_)
        return false;
    auto r = fetch(keyTuple() + QStringLiteral(" < ") + placeholders(int(order_.size()) + 1), keyOf(*current_), false);
    if (!r) {
        bof_ = true;
        return true;
    }
    setCurrent(std::move(r));
    return true;
}

// The filter still applies: a row that exists but does not pass it gives false, and the position
// and pending changes stay.
bool Table::goTo(qint64 recno) {
    auto r = fetch(QStringLiteral("recno = ?"), {recno}, true);
    if (!r)
        return false;
    setCurrent(std::move(r));
    return true;
}

// Only the first order column is compared; the later ones just decide which of several equal rows
// comes first. The result is false only when no row passes the filter.
bool Table::seek(const QString& value) {
    QString key = order_.isEmpty() ? QStringLiteral("recno") : order_.first();
    auto r = fetch(key + QStringLiteral(" >= ?"), {value}, true);
    if (!r)
        return last();
    setCurrent(std::move(r));
    return true;
}

void Table::reload() {
    if (!current_)
        return;
    // setCurrent() clears both the edits and `bof_`, so they are put back afterwards. If the row
    // is gone or no longer passes the filter, there is no current row but the edits remain.
    auto keep = pending_;
    auto r = fetch(QStringLiteral("recno = ?"), {current_->recno()}, true);
    bool wasBof = bof_;
    setCurrent(std::move(r));
    pending_ = keep;
    bof_ = wasBof;
}

qint64 Table::count() {
    return db_.scalar(QStringLiteral("SELECT count(*) FROM ") + name_ + where(), filterParams_).toLongLong();
}

bool Table::isEmpty() {
    return db_
        .queryOne(QStringLiteral("SELECT recno FROM ") + name_ + where() + QStringLiteral(" LIMIT 1"), filterParams_)
        .empty();
}

Record Table::row() const {
    Record r;
    if (current_ && !adding_)
        r = *current_;
    for (const auto& [k, v] : pending_)
        r.set(k, v);
    return r;
}

QVariant Table::value(const QString& col) const {
    auto it = pending_.find(col);
    if (it != pending_.end())
        return it->second;
    if (adding_ || !current_)
        return {};
    return current_->value(col);
}

void Table::set(const QString& col, const QVariant& v) {
    // Trailing blanks go before the comparison, so typing "abc  " over a stored "abc" counts as no
    // change.
    QVariant stored = v.typeId() == QMetaType::QString ? QVariant(text::rtrim(v.toString())) : v;
    // A value set back to what is stored leaves `pending_`, so the row is no longer dirty on its
    // account. A row being added has no stored value to compare with.
    if (!adding_ && current_ && current_->value(col) == stored) {
        pending_.erase(col);
        return;
    }
    pending_[col] = stored;
}

void Table::append() {
    // Remembered for revert(), as the current row is given up here.
    beforeAdd_ = current_ ? std::optional<qint64>(current_->recno()) : std::nullopt;
    current_.reset();
    pending_.clear();
    adding_ = true;
    bof_ = false;
}

void Table::revert() {
    if (adding_) {
        adding_ = false;
        pending_.clear();
        // The earlier row may have been deleted or filtered out meanwhile; the first row is then
        // taken instead.
        if (!(beforeAdd_ && goTo(*beforeAdd_)))
            first();
        return;
    }
    pending_.clear();
}

void Table::save(Transaction& /*tx*/) {
    if (!dirty())
        return;
    if (adding_) {
        QStringList cols;
        QVariantList vals;
        for (const auto& [k, v] : pending_) {
            cols << k;
            vals << v;
        }
        // A new row with no field set has no column list to write, hence DEFAULT VALUES.
        QString sql = cols.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(name_)
                                     : QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                                           .arg(name_, cols.join(QStringLiteral(", ")), placeholders(int(vals.size())));
        db_.exec(sql, vals);
        qint64 id = db_.lastInsertRecno();
        // Read back so that the current row holds its recno and the defaults the database filled
        // in.
        Record stored = db_.queryOne(QStringLiteral("SELECT * FROM %1 WHERE recno = ?").arg(name_), {id});
        db_.afterCommit([this, stored] { setCurrent(stored); });
        return;
    }
    if (!current_)
        return;
    QStringList sets;
    QVariantList params;
    for (const auto& [k, v] : pending_) {
        sets << k + QStringLiteral(" = ?");
        params << v;
    }
    // The row is matched on the values it had when read, so a change by another station makes the
    // update hit no row. With qty changed from 3 to 5 in row 7, the statement is "SET qty = ?
    // WHERE recno = ? AND qty IS ?" with 5, 7, 3, plus a check for each other non-volatile column.
    // Parameters must follow that order.
    QStringList checks{QStringLiteral("recno = ?")};
    params << current_->recno();
    for (const auto& [k, v] : current_->values()) {
        if (k == QLatin1String("recno") || volatile_.contains(k))
            continue;
        // IS rather than =, because NULL = NULL is not true in SQL and a row with an empty column
        // would never match.
        checks << k + QStringLiteral(" IS ?");
        params << v;
    }
    int n = db_.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                         .arg(name_, sets.join(QStringLiteral(", ")), checks.join(QStringLiteral(" AND "))),
                     params);
    if (n == 0)
        throw ConflictError(name_);
    Record stored = db_.queryOne(QStringLiteral("SELECT * FROM %1 WHERE recno = ?").arg(name_), {current_->recno()});
    db_.afterCommit([this, stored] {
        current_ = stored;
        pending_.clear();
    });
}

void Table::remove(Transaction& /*tx*/) {
    if (adding_ || !current_)
        return;
    // The same check as in save(), against the stored values; pending changes play no part.
    QStringList checks{QStringLiteral("recno = ?")};
    QVariantList params{current_->recno()};
    for (const auto& [k, v] : current_->values()) {
        if (k == QLatin1String("recno") || volatile_.contains(k))
            continue;
        checks << k + QStringLiteral(" IS ?");
        params << v;
    }
    int n =
        db_.exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(name_, checks.join(QStringLiteral(" AND "))), params);
    if (n == 0)
        throw ConflictError(name_);
    Record gone = *current_;
    db_.afterCommit([this, gone] {
        // The key of the deleted row still marks its place in the order, although the row itself
        // is gone. When the table has become empty, first() leaves no current row.
        auto before =
            fetch(keyTuple() + QStringLiteral(" < ") + placeholders(int(order_.size()) + 1), keyOf(gone), false);
        if (before)
            setCurrent(std::move(before));
        else
            first();
    });
}

std::vector<Record> Table::rows(const Record* from, bool forward, int n, bool inclusive, const QStringList& columns) {
    QString read = QStringLiteral("*");
    if (!columns.isEmpty()) {
        QStringList names = columns;
        // The order keys and recno are added even when not asked for, because keyOf() needs them
        // when a returned row is passed back as `from` for the next page.
        for (const QString& k : order_)
            if (!names.contains(k))
                names << k;
        if (!names.contains(QLatin1String("recno")))
            names << QStringLiteral("recno");
        read = names.join(QStringLiteral(", "));
    }
    QVariantList params = filterParams_;
    QString cond;
    if (from) {
        cond = keyTuple() +
               (forward ? (inclusive ? QStringLiteral(" >= ") : QStringLiteral(" > "))
                        : (inclusive ? QStringLiteral(" <= ") : QStringLiteral(" < "))) +
               placeholders(int(order_.size()) + 1);
        params += keyOf(*from);
    }
    auto out = db_.query(QStringLiteral("SELECT ") + read + QStringLiteral(" FROM ") + name_ + where(cond) +
                             orderBy(forward) + QStringLiteral(" LIMIT %1").arg(n),
                         params);
    // Backward reading takes the rows nearest to `from` first: from recno 7 with n = 3 it yields
    // 6, 5, 4, turned here into 4, 5, 6 so that the caller gets ascending order either way.
    if (!forward)
        std::reverse(out.begin(), out.end());
    return out;
}

} // namespace orl
