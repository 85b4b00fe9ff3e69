/*
 * Turns a layout and its query into printable pages. A cursor reads rows in slices, evaluates the
 * columns and queues bands: headings, rows, subtotals and totals. The page filler takes bands from
 * that queue until the page is full, and either draws them or just measures. Counting pages leaves
 * a snapshot of the cursor every few pages, and a single page is drawn by replaying from the
 * nearest one. Measuring and drawing must therefore agree exactly, and whatever affects later
 * bands must be part of the snapshot.
 */
#include "report/document.h"

#include "base/dates.h"
#include "report/functions.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <algorithm>
#include <climits>
#include <cmath>

namespace orl::report {

namespace {

// Pages are laid out in quarter points, so that fonts get whole pixel sizes that no device changes.
constexpr double U = 4;
// About 11.34 units to the millimetre, so A4's 210 mm are about 2381 units.
constexpr double unitsPerMm = U * 72.0 / 25.4;
// Rows asked for in one read: few when drawing a page near its start, many when running through
// the whole report.
constexpr int renderSlice = 96;
constexpr int countSlice = 2000;

// Accepts a Decimal, text or a stored integer. The integer already counts millionths, so 1500000
// is 1.5. Text that is not a number gives 0.
Decimal toDecimal(const QVariant& v) {
    if (v.metaType() == QMetaType::fromType<Decimal>())
        return v.value<Decimal>();
    if (v.typeId() == QMetaType::QString)
        return Decimal::parse(v.toString()).value_or(Decimal());
    return Decimal::fromMillionths(v.toLongLong());
}

// A null number or date (a row with no document behind it) is left blank rather than printed as zero.
QVariant typed(Kind k, const QVariant& raw) {
    // Text and flags are let through, since null reads naturally there as empty and as not set.
    if (!raw.isValid() && k != Kind::Text && k != Kind::Flag)
        return {};
    switch (k) {
    case Kind::Text:
        return raw.toString();
    case Kind::Integer:
        return QVariant::fromValue<qlonglong>(raw.toLongLong());
    case Kind::Amount:
    case Kind::Decimal:
        return QVariant::fromValue(toDecimal(raw));
    case Kind::Date:
        return dates::fromStored(raw.toString());
    case Kind::DateTime:
        return dates::fromStoredTime(raw.toString());
    case Kind::Flag:
        return raw.toString() == QLatin1String("true") || raw.toLongLong() != 0;
    }
    return raw;
}

} // namespace

// Everything a cursor needs to go on from a point in the report. It is copied as a whole, so a
// value that influences later bands must live here and not in the cursor.
struct Document::Start {
    // Key of the last row turned into bands; the next slice is read from after it.
    QVariantList lastKey;
    bool rowsDone = false;
    // Set once the closing subtotals and totals are queued, so that they are not queued twice.
    bool endQueued = false;
    // Bands already made but not yet placed on a page. One row can make several.
    std::deque<Band> pending;
    std::vector<QVariant> groupValues;
    bool inGroup = false;
    std::vector<std::vector<Decimal>> groupSums; // per level, per column
    std::vector<Decimal> grand;
    std::vector<std::pair<QString, std::vector<Decimal>>> grandBy; // [totals] by: per value, in the order met
    Record lastRow; // for the subtotals and closing rows, which a page laid out again from here must still see
    ReportState state;
};

// Walks the report from a start. It holds its own copy of that start, so several cursors can stand
// at different places without disturbing each other.
struct Document::Cursor {
    Document& d;
    Start s;
    // Rows read but not yet turned into bands. They are not part of a snapshot, which reads them
    // again.
    std::deque<Record> buffer;
    int sliceSize;

    Cursor(Document& doc, const Start& from, int slice)
        : d(doc)
        , s(from)
        , sliceSize(slice) {}

    // Gets the value of a layout expression; arguments are evaluated by recursion. Calls work on
    // this cursor's state, so what they leave there is seen by later expressions, and the order of
    // evaluation matters.
    QVariant eval(const Expr& e, const Record& row) {
        switch (e.kind) {
        case Expr::Kind::Field:
            return row.value(e.name);
        case Expr::Kind::State:
            return s.state.value(e.name).value_or(QVariant());
        case Expr::Kind::Literal:
            return e.name;
        case Expr::Kind::Call:
            break;
        }
        if (e.name == QLatin1String("DOLLAR_OUT"))
            return dollarOut(toDecimal(eval(e.args[0], row)), eval(e.args[1], row).toString());
        if (e.name == QLatin1String("GET_CUSTINFO"))
            return getCustInfo(d.db_, s.state, eval(e.args[0], row).toString());
        if (e.name == QLatin1String("CLEAR_TOTAL_CO"))
            return clearTotalCo(s.state);
        if (e.name == QLatin1String("E_DATE"))
            return dates::eDate(dates::fromStored(eval(e.args[0], row).toString()));
        if (e.name == QLatin1String("SET_ARAP"))
            return setArap(s.state);
        if (e.name == QLatin1String("SET_ARAP1"))
            return setArap1(s.state);
        if (e.name == QLatin1String("RTN_TOTAL3A") || e.name == QLatin1String("RTN_TOTAL2"))
            return QVariant::fromValue(
                amountOnce(s.state, eval(e.args[0], row).toString(), toDecimal(eval(e.args[1], row))));
        if (e.name == QLatin1String("STM"))
            return stm();
        if (e.name == QLatin1String("STM1"))
            return stm1(d.db_, s.state, eval(e.args[0], row).toString());
        if (e.name == QLatin1String("STM2"))
            return stm2(d.db_, s.state, eval(e.args[0], row).toString());
        if (e.name == QLatin1String("RTNSTOCK"))
            return QVariant::fromValue(rtnStock(d.db_, s.state, eval(e.args[0], row).toString()));
        // Names not handled above are tried here; one that is unknown there as well gives a null
        // value.
        return ledgerCall(e, row);
    }

    QVariant ledgerCall(const Expr& e, const Record& row) {
        auto column = [&] { return eval(e.args[0], row).toInt(); };
        // The two names share one function; the final 2 selects its variant.
        if (e.name == QLatin1String("CLEAR_DATA1") || e.name == QLatin1String("CLEAR_DATA2"))
            return clearData(s.state, e.name.endsWith(QLatin1Char('2')));
        if (e.name == QLatin1String("RTN_TB"))
            return QVariant::fromValue(rtnTb(s.state, row, column()));
        if (e.name == QLatin1String("RTN_PL") || e.name == QLatin1String("RTN_BS"))
            return QVariant::fromValue(rtnPl(s.state, row, column(), e.name == QLatin1String("RTN_BS")));
        if (e.name == QLatin1String("RTN_PL_DEPT"))
            return QVariant::fromValue(rtnPlDept(d.db_, s.state, row, column()));
        if (e.name == QLatin1String("RTN_AC_BL"))
            return QVariant::fromValue(
                rtnAcBl(d.db_, s.state, eval(e.args[0], row).toString(), eval(e.args[1], row).toString()));
        if (e.name == QLatin1String("RTN_ACNAME"))
            return rtnAcname(d.db_, eval(e.args[0], row).toString());
        return {};
    }

    // Whether any "{name}" of the template has a value that is not empty in `row`.
    bool namesAValue(const QString& tmpl, const Record& row) {
        for (int open = tmpl.indexOf('{'); open >= 0; open = tmpl.indexOf('{', open + 1)) {
            const int close = tmpl.indexOf('}', open);
            if (close < 0)
                break;
            const QString name = placeholder(tmpl.mid(open + 1, close - open - 1)).name;
            // A name known to the report state is looked up there, any other in the row. The same
            // choice is made when the text is filled, so both agree on what a placeholder means.
            const QVariant v = ReportState::isName(name) ? s.state.value(name).value_or(QVariant()) : row.value(name);
            if (!v.toString().trimmed().isEmpty())
                return true;
        }
        return false;
    }

    // The word the layout gives this value of `name` ([words.name]), or null.
    const Captions* wordFor(const QString& name, const QVariant& v) const {
        // The value is looked up by its text form, so a number is matched by its digits.
        const auto words = d.layout_.words.find(name);
        if (words == d.layout_.words.end())
            return nullptr;
        const auto word = words->second.find(v.toString());
        return word == words->second.end() ? nullptr : &word->second;
    }

    QString fill(const QString& tmpl, const Record& row) {
        QString out;
        int pos = 0;
        for (;;) {
            int open = tmpl.indexOf('{', pos);
            if (open < 0)
                break;
            int close = tmpl.indexOf('}', open);
            if (close < 0)
                break; // an open brace stays as it stands (the layout check refuses it in headings)
            out += tmpl.mid(pos, open - pos);
            // Splits the text between the braces into a name and, when given, a number of
            // decimals. That number is what marks a plain integer as a stored amount: 1500000 with
            // two places prints 1.50, and without places it prints as it is.
            const Placeholder p = placeholder(tmpl.mid(open + 1, close - open - 1));
            const QString& name = p.name;
            QVariant v = ReportState::isName(name) ? s.state.value(name).value_or(QVariant()) : row.value(name);
            // The order of these tests matters: a word from the layout wins over any formatting,
            // and the period names are shown as dates or times before the general cases see them.
            if (const Captions* word = wordFor(name, v))
                out += word->in(d.lang());
            else if (name == QLatin1String("m.datefrom") || name == QLatin1String("m.dateto"))
                out += dates::toDisplay(dates::fromStored(v.toString()));
            else if (name == QLatin1String("m.timefrom") || name == QLatin1String("m.timeto"))
                out += dates::toDisplayTime(dates::fromStoredTime(v.toString()), d.lang());
            else if (v.metaType() == QMetaType::fromType<Decimal>())
                out += v.value<Decimal>().toDisplay(p.places);
            else if (p.placesGiven && (v.metaType().id() == QMetaType::LongLong || v.metaType().id() == QMetaType::Int))
                out += Decimal::fromMillionths(v.toLongLong()).toDisplay(p.places); // a stored amount
            else
                out += v.toString();
            pos = close + 1;
        }
        // Adds the text after the last placeholder, and with it a brace that was never closed.
        return out + tmpl.mid(pos);
    }

    // `sums` holds one entry per column. Columns without a total stay null in the band and print
    // blank.
    Band totalBand(BandKind kind, int level, const QString& label, const std::vector<Decimal>& sums) {
        Band b;
        b.kind = kind;
        b.level = level;
        b.label = label;
        const auto& cols = d.layout_.columns;
        b.values.resize(cols.size());
        for (size_t i = 0; i < cols.size(); ++i)
            if (cols[i].total)
                b.values[i] = cols[i].kind == Kind::Integer ? QVariant::fromValue<qlonglong>(sums[i].truncatedUnits())
                                                            : QVariant::fromValue(sums[i]);
        return b;
    }

    // Puts a field of the last row under the column named by the closing line, in that column's
    // own kind. The other columns stay null.
    Band closingBand(const Closing& c) {
        Band b;
        b.kind = BandKind::GrandTotal;
        b.label = fill(c.caption.in(d.lang()), s.lastRow);
        const auto& cols = d.layout_.columns;
        b.values.resize(cols.size());
        for (size_t i = 0; i < cols.size(); ++i)
            if (cols[i].field == c.under)
                b.values[i] = typed(cols[i].kind, s.lastRow.value(c.field));
        return b;
    }

    // Ends the groups from the innermost out to level `downTo`. With three levels and a change at
    // level 1, levels 2 and 1 are closed and level 0 keeps adding up. The sums of a closed level
    // go back to zero for the next group.
    void closeGroups(int downTo, const Record* row) {
        const auto& groups = d.layout_.groups;
        for (int lv = int(groups.size()) - 1; lv >= downTo; --lv) {
            // A group that has just a heading prints no subtotal, but its sums are cleared all the
            // same.
            if (groups[lv].headingOnly) {
                std::fill(s.groupSums[lv].begin(), s.groupSums[lv].end(), Decimal());
                continue;
            }
            const QString& f = groups[lv].footer.in(d.lang());
            // The group's last row, kept with a page's start: a page that begins with this subtotal still
            // names its group.
            QString label = f.isEmpty() ? d.subtotalWord() : fill(f, s.lastRow);
            s.pending.push_back(totalBand(BandKind::GroupFooter, lv, label, s.groupSums[lv]));
            std::fill(s.groupSums[lv].begin(), s.groupSums[lv].end(), Decimal());
        }
        (void)row;
    }

    // Turns one row into bands, in a fixed order: the calls before the row, subtotals of the
    // groups that ended, headings of the new ones, then the row itself. The row's amounts are
    // added after the subtotals are out, so they count towards the new group.
    void addRow(const Record& row) {
        const Layout& l = d.layout_;
        // These run before a group change is handled, so a subtotal or heading text filled below
        // sees the state they leave.
        for (const Expr& call : l.beforeRow)
            eval(call, row);
        const size_t nGroups = l.groups.size();
        if (nGroups) {
            std::vector<QVariant> gv;
            for (const Group& g : l.groups)
                gv.push_back(row.value(g.field));
            int from = 0;
            if (s.inGroup) {
                // The number of groups stands for "no change"; the loop lowers it to the outermost
                // level whose value differs. Going from A/1 to B/1 gives 0, so the inner group
                // ends as well although its own value is the same.
                from = int(nGroups);
                for (size_t i = 0; i < nGroups; ++i)
                    if (gv[i] != s.groupValues[i]) {
                        from = int(i);
                        break;
                    }
                if (from < int(nGroups))
                    closeGroups(from, &row);
            }
            if (!s.inGroup || from < int(nGroups)) {
                // Headings go from the outside in, the reverse of the subtotals. The calls of a
                // level run before its caption is filled, and they run even when the heading is
                // then left out.
                for (size_t lv = size_t(from); lv < nGroups; ++lv) {
                    for (const Expr& call : l.groups[lv].before)
                        eval(call, row);
                    const QString& caption = l.groups[lv].caption.in(d.lang());
                    if (l.groups[lv].headingOnly && !namesAValue(caption, row))
                        continue;
                    Band h;
                    h.kind = BandKind::GroupHeader;
                    h.level = int(lv);
                    h.label = fill(caption, row);
                    s.pending.push_back(std::move(h));
                }
            }
            // Stored after the comparison above, which needs the previous row's values.
            s.groupValues = std::move(gv);
            s.inGroup = true;
        }
        std::vector<Decimal>* by = nullptr;
        if (!l.totalsBy.isEmpty()) {
            const QString key = row.value(l.totalsBy).toString().trimmed();
            // Looked up one by one to keep the order in which the values were first met. `by` then
            // points into grandBy, so nothing may be added to that list until the row's amounts
            // are in.
            auto it = std::find_if(s.grandBy.begin(), s.grandBy.end(), [&](const auto& e) { return e.first == key; });
            if (it == s.grandBy.end())
                it = s.grandBy.insert(s.grandBy.end(), {key, std::vector<Decimal>(l.columns.size())});
            by = &it->second;
        }
        Band b;
        b.kind = BandKind::Detail;
        b.values.reserve(l.columns.size());
        for (size_t i = 0; i < l.columns.size(); ++i) {
            const Column& c = l.columns[i];
            // Columns are evaluated from left to right, which a computed column that relies on the
            // state may depend on.
            b.values.push_back(typed(c.kind, c.computed ? eval(c.value, row) : row.value(c.field)));
            if (c.total) {
                // Sums are kept as Decimal for every kind, so an integer is taken as whole units:
                // 3 is added as 3000000 millionths, and the total band turns it back. A null
                // amount adds 0.
                Decimal v = c.kind == Kind::Integer ? Decimal::fromInt(b.values.back().toLongLong())
                                                    : b.values.back().value<Decimal>();
                s.grand[i] += v;
                if (by)
                    (*by)[i] += v;
                // Each level keeps its own running sum, so an outer subtotal doesn't depend on
                // when the inner ones are cleared.
                for (auto& lv : s.groupSums)
                    lv[i] += v;
            }
        }
        s.pending.push_back(std::move(b));
        // Moved on once the row's bands are queued, so a snapshot continues with the row after
        // this one.
        s.lastKey = d.source_->keyOf(row);
        // Set last: the subtotals queued above must still see the last row of the group that
        // ended.
        s.lastRow = row;
    }

    // Makes sure that `n` bands are pending, unless the report ends first.
    void want(size_t n) {
        // One row is handled per round, because it can add one band or several. The caller must be
        // ready for fewer than n bands at the report's end.
        while (s.pending.size() < n && !s.endQueued) {
            if (buffer.empty() && !s.rowsDone) {
                auto rows = d.source_->slice(s.lastKey, sliceSize);
                // A short slice means the end. When the rows come out even, one more read returns
                // nothing and settles it.
                s.rowsDone = int(rows.size()) < sliceSize;
                for (auto& r : rows)
                    buffer.push_back(std::move(r));
            }
            if (!buffer.empty()) {
                Record r = std::move(buffer.front());
                buffer.pop_front();
                addRow(r);
                continue;
            }
            // Reached once, after the last row: open groups are closed first, then come the
            // totals, then the closing lines.
            if (s.inGroup)
                closeGroups(0, nullptr);
            // Either one total for the whole report or one for each value met. A report without
            // rows still gets the single total, with zeros, while the totals by value then have
            // nothing to show.
            if (d.layout_.hasTotals() && d.layout_.totalsBy.isEmpty())
                s.pending.push_back(totalBand(BandKind::GrandTotal, 0, d.layout_.totalCaption.in(d.lang()), s.grand));
            else if (d.layout_.hasTotals())
                for (const auto& [key, sums] : s.grandBy)
                    s.pending.push_back(totalBand(BandKind::GrandTotal, 0,
                                                  (d.layout_.totalCaption.in(d.lang()) + ' ' + key).trimmed(), sums));
            // The closing lines take their values from the last row, so a report without rows has
            // none.
            if (!s.lastRow.empty())
                for (const Closing& c : d.layout_.closing)
                    if (!c.unlessZero || !toDecimal(s.lastRow.value(c.field)).isZero())
                        s.pending.push_back(closingBand(c));
            s.endQueued = true;
        }
    }
    // The pointer survives further peeks, because appending to a deque leaves references to its
    // elements valid. It must not be used after that band has been taken.
    const Band* peek(size_t i) {
        want(i + 1);
        return i < s.pending.size() ? &s.pending[i] : nullptr;
    }
    // The rest of a row cut at a page's end comes first on the next page.
    void putBack(Band b) { s.pending.push_front(std::move(b)); }
    // There must be a band left: call it after peek or atEnd has shown one, since an empty queue
    // has no front.
    Band take() {
        want(1);
        Band b = std::move(s.pending.front());
        s.pending.pop_front();
        return b;
    }
    bool atEnd() {
        want(1);
        return s.pending.empty();
    }
    // A snapshot of where the cursor stands; the rows it has buffered are read again from the key.
    std::shared_ptr<const Start> snapshot() const {
        auto copy = std::make_shared<Start>(s);
        // Buffered rows are dropped from the copy, so it may claim to have read everything only
        // when none are waiting. Otherwise those rows would be missing from pages replayed from
        // here.
        copy->rowsDone = s.rowsDone && buffer.empty();
        return copy;
    }
};

QString Document::subtotalWord() const {
    return lang() == QLatin1String("E")
               ? QStringLiteral("Subtotal")
               : (lang() == QLatin1String("S") ? QStringLiteral("小计") : QStringLiteral("小計"));
}

// Checks the layout against the query's columns, runs the calls that come before the report, and
// works out the page geometry. The steps build on each other: the header's height needs the first
// start for its title and the column widths for its captions.
Document::Document(Database& db, Layout layout, ReportState state)
    : db_(db)
    , layout_(std::move(layout))
    , state_(std::move(state)) {
    // Built from the members, because the parameters have been moved from by now.
    source_ = std::make_unique<RowSource>(db_, layout_, state_);
    const QStringList cols = source_->check();
    // A std::function, so that it can call itself for nested arguments. A wrong field name is
    // reported here with its line in the layout, before any page is made.
    std::function<void(const Expr&, int)> checkExpr = [&](const Expr& e, int line) {
        if (e.kind == Expr::Kind::Field && !cols.contains(e.name))
            throw LayoutError(layout_.file, line, QStringLiteral("the query has no field %1").arg(e.name));
        for (const Expr& a : e.args)
            checkExpr(a, line);
    };
    for (const Column& c : layout_.columns)
        if (c.computed)
            checkExpr(c.value, c.line);
    for (const Expr& e : layout_.beforeRow)
        checkExpr(e, layout_.sqlLine);
    for (const Group& g : layout_.groups)
        for (const Expr& e : g.before)
            checkExpr(e, g.line);

    Start first;
    first.state = state_;
    // Sized here for all levels and columns, because adding a row indexes these sums directly.
    first.groupSums.assign(layout_.groups.size(), std::vector<Decimal>(layout_.columns.size()));
    first.grand.assign(layout_.columns.size(), Decimal());
    // This cursor just runs the opening calls. It works on a copy of `first`, so the state they
    // leave has to be taken back below. No rows are read.
    Cursor c(*this, first, 1);
    Record none;
    for (const Expr& call : layout_.beforeReport)
        c.eval(call, none);
    first.state = c.s.state;
    starts_.push_back(std::make_shared<Start>(first));

    // Paper and columns.
    if (layout_.paper == QLatin1String("A5"))
        size_ = {148 * unitsPerMm, 210 * unitsPerMm};
    else if (layout_.paper == QLatin1String("Letter"))
        size_ = {612 * U, 792 * U};
    else if (layout_.roll())
        size_ = {80 * unitsPerMm, 0};
    else
        size_ = {210 * unitsPerMm, 297 * unitsPerMm};
    // A roll is not turned: its height is still 0 here and is found when its content is laid out.
    if (layout_.landscape && !layout_.roll())
        size_.transpose();
    margin_ = layout_.roll() ? 4 * unitsPerMm : 12 * unitsPerMm;
    // Column widths are shares, not lengths: widths 1 and 3 take a quarter and three quarters of
    // the printable width.
    double sum = 0;
    for (const Column& c : layout_.columns)
        sum += c.width;
    double x = margin_;
    const double printable = size_.width() - 2 * margin_;
    for (const Column& c : layout_.columns) {
        colX_.push_back(x);
        colW_.push_back(printable * c.width / sum);
        x += colW_.back();
    }
    lineH_ = QFontMetricsF(font(PageItem::Font::Body)).height();
    pad_ = (layout_.roll() ? 1.5 : 2.5) * U;
    // Comes after margin, padding and columns are set, as the header's height is measured with
    // them.
    bodyTop_ = margin_ + headerHeight();
    // On a roll the bottom is so far away that no band moves to another page for want of room.
    bodyBottom_ = layout_.roll() ? std::numeric_limits<double>::max() / 4 : size_.height() - margin_ - footerHeight();
}

Document::~Document() = default;

QString Document::title() const {
    // The cursor wants a Document it could change, hence the cast; filling a text just reads it.
    // Starting from the first start gives the title the state as it was after the opening calls.
    Cursor c(const_cast<Document&>(*this), *starts_.front(), 1);
    return c.fill(layout_.title.in(lang()), Record());
}

// A subtitle whose values are all empty says nothing ("From  to") and is left out.
QString Document::subtitle() const {
    Cursor c(const_cast<Document&>(*this), *starts_.front(), 1);
    const QString tmpl = layout_.subtitle.in(lang());
    // A subtitle without placeholders is plain text and is shown as it stands. Otherwise each
    // placeholder is filled by itself, and one that gives text is enough to keep the whole line.
    bool any = !tmpl.contains('{');
    for (int pos = 0; (pos = tmpl.indexOf('{', pos)) >= 0; ++pos)
        if (!c.fill(tmpl.mid(pos, tmpl.indexOf('}', pos) - pos + 1), Record()).isEmpty())
            any = true;
    return any ? c.fill(tmpl, Record()) : QString();
}

// Returns two lines even when the second is empty; the page header reads them by position.
QStringList Document::companyLines() const {
    QStringList out;
    out << state_.coName;
    const bool e = lang() == QLatin1String("E"), s = lang() == QLatin1String("S");
    QStringList parts;
    if (!state_.address.isEmpty())
        parts << state_.address;
    if (!state_.tel.isEmpty())
        parts << (e ? QStringLiteral("Tel: ") : (s ? QStringLiteral("电话：") : QStringLiteral("電話："))) + state_.tel;
    if (!state_.fax.isEmpty())
        parts << (e ? QStringLiteral("Fax: ") : (s ? QStringLiteral("传真：") : QStringLiteral("傳真："))) + state_.fax;
    out << parts.join(QStringLiteral("    "));
    return out;
}

QString Document::printDateText() const {
    const QString d = dates::toDisplay(state_.printDate);
    if (lang() == QLatin1String("E"))
        return QStringLiteral("Printed: ") + d;
    return (lang() == QLatin1String("S") ? QStringLiteral("打印日期：") : QStringLiteral("列印日期：")) + d;
}

// A negative count means that the total is not known yet, and the page number is shown without it.
QString Document::pageText(int number, int count) const {
    if (lang() == QLatin1String("E"))
        return count < 0 ? QStringLiteral("Page %1").arg(number)
                         : QStringLiteral("Page %1 of %2").arg(number).arg(count);
    const QString p = lang() == QLatin1String("S") ? QStringLiteral("页") : QStringLiteral("頁");
    return count < 0 ? QStringLiteral("第 %1 %2").arg(number).arg(p)
                     : QStringLiteral("第 %1 %3，共 %2 %3").arg(number).arg(count).arg(p);
}

// Runs through the whole report with a cursor of its own, without page breaks. Rows arrive whole
// here, and page counting is not disturbed.
void Document::forEachBand(const std::function<void(const Band&)>& f) const {
    Cursor c(const_cast<Document&>(*this), *starts_.front(), countSlice);
    while (!c.atEnd())
        f(c.take());
}

// Makes text fit for drawing: every kind of line end becomes one line feed, and other control
// characters except the tab become their visible Unicode pictures. Code 0x07, for example, is
// drawn as U+2407. Running it again on its own result changes nothing, which matters for rows cut
// across pages.
QString Document::printable(const QString& s) {
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t u = s[i].unicode();
        if (u == '\r') {
            out += '\n';
            // Skips the line feed of a pair, so CR LF makes one break and not two.
            if (i + 1 < s.size() && s[i + 1] == '\n')
                ++i;
        } else if (u < 0x20 && u != '\n' && u != '\t') {
            out += QChar(char16_t(0x2400 + u));
        } else if (u == 0x7f) {
            out += QChar(char16_t(0x2421));
        } else {
            out += s[i];
        }
    }
    return out;
}

// Expects a value already converted to its column's kind, as the cursor leaves it. A null value is
// blank, which is not the same as a zero.
QString Document::cellText(int column, const QVariant& v) const {
    if (!v.isValid())
        return {};
    const Column& c = layout_.columns[size_t(column)];
    switch (c.kind) {
    case Kind::Text:
        return printable(v.toString());
    case Kind::Integer:
        return QString::number(v.toLongLong());
    case Kind::Amount:
    case Kind::Decimal: {
        const Decimal d = v.value<Decimal>();
        // With bareWhole set, 5.000000 prints as "5" while 5.5 keeps the column's decimals.
        const bool whole = c.bareWhole && d.millionths() % 1000000 == 0;
        return d.toDisplay(whole ? 0 : c.places, c.currency);
    }
    case Kind::Date:
        return dates::toDisplay(v.toDate());
    case Kind::DateTime:
        return v.toDateTime().isValid() ? dates::toDisplayTime(v.toDateTime(), lang()) : QString();
    case Kind::Flag:
        return v.toBool() ? QStringLiteral("✓") : QString();
    }
    return {};
}

// Latin text and digits from Noto Sans and Chinese from WenQuanYi Micro Hei: both map each glyph from
// one character only, so the text copied out of a PDF is the text printed. (The CJK fonts that share
// one glyph between a radical and its ideograph make a PDF reader give back the radical.)
QStringList fontFamilies(const QString& lang) {
    QStringList f{QStringLiteral("Noto Sans"), QStringLiteral("WenQuanYi Micro Hei")};
    f << (lang == QLatin1String("S") ? QStringLiteral("Noto Sans CJK SC") : QStringLiteral("Noto Sans CJK HK"));
    f << QStringLiteral("Symbola");
    return f;
}

QFont Document::font(PageItem::Font f) const {
    QFont font;
    font.setFamilies(fontFamilies(lang()));
    font.setHintingPreference(QFont::PreferNoHinting);
    double size = layout_.fontSize;
    switch (f) {
    case PageItem::Font::Body:
        break;
    case PageItem::Font::Bold:
        font.setBold(true);
        break;
    case PageItem::Font::Company:
        size = layout_.roll() ? size + 3 : size + 6;
        font.setBold(true);
        break;
    case PageItem::Font::Title:
        size = layout_.roll() ? size + 2 : size + 4;
        font.setBold(true);
        break;
    case PageItem::Font::Small:
        size = std::max(5.0, size - 1.5);
        break;
    }
    // Sizes are in points and a page unit is a quarter point, so 9 points become 36 pixels.
    // Rounding gives the whole size the layout counts on, and the lower limit keeps it valid.
    font.setPixelSize(std::max(1, int(std::lround(size * U))));
    return font;
}

// Height of a text wrapped to `width`. It uses the same fonts and wrapping as the row splitter, so
// both find the same line breaks.
double Document::textHeight(const QString& text, const QFont& f, double width) const {
    QFontMetricsF fm(f);
    // Most cells fit on one line, and this avoids setting up a full text layout for them.
    if (!text.contains('\n') && fm.horizontalAdvance(text) <= width)
        return fm.height();
    QString t = text;
    // QTextLayout breaks lines at the line separator character and not at a line feed.
    t.replace('\n', QChar::LineSeparator);
    QTextLayout tl(t, f);
    QTextOption opt;
    opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    tl.setTextOption(opt);
    tl.beginLayout();
    double h = 0;
    for (;;) {
        QTextLine line = tl.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        h += line.height();
    }
    tl.endLayout();
    // Even an empty text takes up one line.
    return std::max(h, fm.height());
}

// Must add up the same parts and gaps as the code that draws the header. That code finds the
// height of the caption row by subtracting from the body's top, so a difference would show up
// there.
double Document::headerHeight() const {
    const double width = size_.width() - 2 * margin_;
    const QStringList company = companyLines();
    double h = textHeight(printable(company.value(0)), font(PageItem::Font::Company), width) + 1 * U;
    h += textHeight(printable(company.value(1)), font(PageItem::Font::Small), width) + 4 * U;
    h += textHeight(printable(title()), font(PageItem::Font::Title), width) + 2 * U;
    if (!subtitle().isEmpty())
        h += textHeight(printable(subtitle()), font(PageItem::Font::Body), width) + 2 * U;
    h += 6 * U;
    // The tallest wrapped caption sets the height of the whole caption row.
    double captions = 0;
    for (size_t i = 0; i < layout_.columns.size(); ++i)
        captions = std::max(captions, textHeight(printable(layout_.columns[i].caption.in(lang())),
                                                 font(PageItem::Font::Bold), colW_[i] - 2 * pad_));
    return h + captions + 2 * pad_ + 2 * U;
}

// A roll has two lines at the foot, its closing text and the date; other paper has one.
double Document::footerHeight() const {
    return QFontMetricsF(font(PageItem::Font::Small)).height() * (layout_.roll() ? 2 : 1) + 8 * U;
}

// Height of a band including its padding. It must match what is drawn for the band, since page
// breaks are decided from this number alone.
double Document::bandHeight(const Band& b) const {
    const double inner = 2 * pad_;
    switch (b.kind) {
    case BandKind::GroupHeader:
        return textHeight(printable(b.label), font(PageItem::Font::Bold), size_.width() - 2 * margin_ - inner) + inner +
               2 * U;
    case BandKind::Detail:
    case BandKind::GroupFooter:
    case BandKind::GrandTotal: {
        const QFont f = font(b.kind == BandKind::Detail ? PageItem::Font::Body : PageItem::Font::Bold);
        double h = lineH_;
        for (size_t i = 0; i < b.values.size(); ++i)
            if (b.values[i].isValid())
                h = std::max(h, textHeight(cellText(int(i), b.values[i]), f, colW_[i] - inner));
        if (b.kind != BandKind::Detail) {
            size_t firstTotal = 0;
            while (firstTotal < layout_.columns.size() && !layout_.columns[firstTotal].total)
                ++firstTotal;
            // The label of a total may use the columns to the left of the first total, or the
            // whole width when no column is totalled.
            double labelW = firstTotal < colX_.size() ? colX_[firstTotal] - margin_ : size_.width() - 2 * margin_;
            if (labelW > inner)
                h = std::max(h, textHeight(printable(b.label), f, labelW - inner));
            else
                h += lineH_;
        }
        // A grand total has a second rule above it and needs 3 points more; the drawing code moves
        // its text down by the same amount.
        return h + inner + (b.kind == BandKind::GrandTotal ? 3 * U : 0);
    }
    }
    return lineH_;
}

// Cuts a row so that its first part fits in `height`, and returns nothing when no text column
// needs cutting. Numbers, dates and columns that fit stay in the first part; the second holds just
// the remainder of the columns that were cut.
std::optional<std::pair<Band, Band>> Document::splitRow(const Band& b, double height) const {
    const double inner = 2 * pad_;
    const QFont f = font(PageItem::Font::Body);
    Band head = b, rest = b;
    bool cut = false;
    for (size_t i = 0; i < b.values.size(); ++i) {
        rest.values[i] = QVariant();
        if (!b.values[i].isValid() || layout_.columns[i].kind != Kind::Text)
            continue;
        QString t = cellText(int(i), b.values[i]);
        // One character is exchanged for one, so positions found in the layout also hold in the
        // text.
        t.replace('\n', QChar::LineSeparator);
        QTextLayout tl(t, f);
        QTextOption opt;
        opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        tl.setTextOption(opt);
        tl.beginLayout();
        double used = 0;
        int end = int(t.size());
        for (;;) {
            QTextLine line = tl.createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(colW_[i] - inner);
            // The first line is accepted even when it is too high. Without that, a part could be
            // empty and the row would be cut for ever without getting shorter.
            if (used + line.height() > height - inner && used > 0) {
                end = line.textStart();
                break;
            }
            used += line.height();
        }
        tl.endLayout();
        if (end >= t.size())
            continue;
        t.replace(QChar::LineSeparator, '\n');
        QString first = t.left(end), second = t.mid(end);
        // The break at the cut is now the page's end; kept, it would add an empty line to the
        // first part.
        if (first.endsWith('\n'))
            first.chop(1);
        head.values[i] = first;
        rest.values[i] = second;
        cut = true;
    }
    if (!cut)
        return std::nullopt;
    return std::make_pair(std::move(head), std::move(rest));
}

void Document::addBand(Page& p, const Band& b, double y, double h) const {
    const double left = margin_, right = size_.width() - margin_;
    if (b.kind == BandKind::GroupHeader) {
        PageItem t;
        // Each group level is indented by 8 points, and the width shrinks by as much, so the right
        // edge stays in place.
        t.rect = QRectF(left + pad_ + 8 * U * b.level, y + pad_ + U, right - left - 2 * pad_ - 8 * U * b.level,
                        h - 2 * pad_);
        t.text = printable(b.label);
        t.font = PageItem::Font::Bold;
        t.align = Qt::AlignLeft | Qt::AlignTop;
        p.items.push_back(t);
        return;
    }
    const bool total = b.kind != BandKind::Detail;
    if (total) {
        PageItem rule;
        rule.type = PageItem::Type::Line;
        rule.rect = QRectF(left, y, right - left, 0);
        p.items.push_back(rule);
        if (b.kind == BandKind::GrandTotal) {
            rule.rect = QRectF(left, y + 1.5 * U, right - left, 0);
            p.items.push_back(rule);
        }
    }
    // Leaves room for the two rules of a grand total, in step with the measured height.
    const double top = y + pad_ + (b.kind == BandKind::GrandTotal ? 3 * U : 0);
    if (total) {
        size_t firstTotal = 0;
        while (firstTotal < layout_.columns.size() && !layout_.columns[firstTotal].total)
            ++firstTotal;
        PageItem t;
        double labelW = firstTotal < colX_.size() ? colX_[firstTotal] - left : right - left;
        // The lower limit keeps the width positive when the first column itself is a total.
        t.rect = QRectF(left + pad_, top, std::max(labelW, 2 * pad_ + 1) - 2 * pad_, h - 2 * pad_);
        t.text = printable(b.label);
        t.font = PageItem::Font::Bold;
        t.align = Qt::AlignLeft | Qt::AlignTop;
        p.items.push_back(t);
    }
    for (size_t i = 0; i < b.values.size(); ++i) {
        // Null values draw nothing at all, so a total line is empty under columns without a total.
        if (!b.values[i].isValid())
            continue;
        const Column& c = layout_.columns[i];
        PageItem t;
        t.rect = QRectF(colX_[i] + pad_, top, colW_[i] - 2 * pad_, h - 2 * pad_);
        t.text = cellText(int(i), b.values[i]);
        t.font = total ? PageItem::Font::Bold : PageItem::Font::Body;
        const bool number = c.kind == Kind::Amount || c.kind == Kind::Decimal || c.kind == Kind::Integer;
        t.align = (number ? Qt::AlignRight : (c.kind == Kind::Flag ? Qt::AlignHCenter : Qt::AlignLeft)) | Qt::AlignTop;
        p.items.push_back(t);
    }
}

// Draws what surrounds the body: header, captions and footer. The page's size must be set before
// the call, as the footer is placed from the bottom edge.
void Document::addPageFrame(Page& p, int count) const {
    const double left = margin_, right = size_.width() - margin_, width = right - left;
    double y = margin_;
    // Draws at the current y, which it sees by reference, and returns the height for the caller to
    // move on by.
    auto centred = [&](const QString& text, PageItem::Font f) {
        PageItem t;
        const double h = textHeight(text, font(f), width);
        t.rect = QRectF(left, y, width, h);
        t.text = text;
        t.font = f;
        t.align = Qt::AlignHCenter | Qt::AlignTop;
        p.items.push_back(t);
        return h;
    };
    const QStringList company = companyLines();
    y += centred(printable(company.value(0)), PageItem::Font::Company) + 1 * U;
    y += centred(printable(company.value(1)), PageItem::Font::Small) + 4 * U;
    y += centred(printable(title()), PageItem::Font::Title) + 2 * U;
    if (!subtitle().isEmpty())
        y += centred(printable(subtitle()), PageItem::Font::Body) + 2 * U;
    y += 6 * U;
    // What is left between here and the body, less the gap of 2 points, is the height of the
    // tallest caption with its padding.
    const double headH = bodyTop_ - y - 2 * U;
    PageItem shade;
    shade.type = PageItem::Type::Fill;
    shade.rect = QRectF(left, y, width, headH);
    p.items.push_back(shade);
    for (size_t i = 0; i < layout_.columns.size(); ++i) {
        const Column& c = layout_.columns[i];
        PageItem t;
        t.rect = QRectF(colX_[i] + pad_, y + pad_, colW_[i] - 2 * pad_, headH - 2 * pad_);
        t.text = printable(c.caption.in(lang()));
        t.font = PageItem::Font::Bold;
        const bool number = c.kind == Kind::Amount || c.kind == Kind::Decimal || c.kind == Kind::Integer;
        t.align = (number ? Qt::AlignRight : (c.kind == Kind::Flag ? Qt::AlignHCenter : Qt::AlignLeft)) | Qt::AlignTop;
        p.items.push_back(t);
    }
    PageItem rule;
    rule.type = PageItem::Type::Line;
    rule.rect = QRectF(left, y + headH, width, 0);
    p.items.push_back(rule);

    // Footer.
    const double smallH = QFontMetricsF(font(PageItem::Font::Small)).height();
    // The 4 points here and the 3 below fit in the 8 that the footer's height sets aside.
    const double fy = p.size.height() - margin_ - footerHeight() + 4 * U;
    rule.rect = QRectF(left, fy, width, 0);
    p.items.push_back(rule);
    PageItem date;
    date.font = PageItem::Font::Small;
    date.rect = QRectF(left, fy + 3 * U, width, smallH);
    date.text = printDateText();
    // A roll gets its closing text and then the date, both centred, and no page number.
    if (layout_.roll()) {
        date.align = Qt::AlignHCenter | Qt::AlignTop;
        PageItem foot = date;
        foot.text = printable(state_.footer);
        p.items.push_back(foot);
        date.rect.translate(0, smallH);
        p.items.push_back(date);
        return;
    }
    date.align = Qt::AlignLeft | Qt::AlignTop;
    p.items.push_back(date);
    PageItem number = date;
    number.text = pageText(p.number, count);
    number.align = Qt::AlignRight | Qt::AlignTop;
    p.items.push_back(number);
}

// Fills one page from the cursor; with `out` null it only measures, to find where the page ends.
void Document::fillPage(Cursor& c, Page* out, bool firstPage) {
    double y = bodyTop_;
    // Tells whether the page has a band yet. The breaks below depend on it: the first band is
    // accepted whatever its height, so every page makes progress.
    bool any = false;
    while (const Band* b = c.peek(0)) {
        if (b->kind == BandKind::GroupHeader && any && layout_.groups[size_t(b->level)].newPage)
            break;
        const double h = bandHeight(*b);
        double need = h;
        // A heading stays with the first row under it.
        if (b->kind == BandKind::GroupHeader) {
            // Looks past headings that follow one another to the first band of another kind and
            // asks for room for all of them. These bands are just looked at and stay in the queue.
            size_t i = 1;
            while (const Band* nb = c.peek(i)) {
                need += bandHeight(*nb);
                if (nb->kind != BandKind::GroupHeader)
                    break;
                ++i;
            }
        }
        // A row taller than a whole page starts where it is, when a few lines of it still fit.
        const bool tall = b->kind == BandKind::Detail && h > bodyBottom_ - bodyTop_;
        // A tall row begins here if at least two lines with padding remain; a row that would fit a
        // page of its own moves to the next one whole.
        if (any && y + need > bodyBottom_ && (!tall || bodyBottom_ - y < 2 * (lineH_ + pad_)))
            break;
        Band band = c.take();
        // Just rows are cut. When there is nothing to cut, the row is placed whole.
        if (y + h > bodyBottom_ && band.kind == BandKind::Detail) {
            // A row taller than the page is cut across pages, as the exports keep it whole.
            if (auto parts = splitRow(band, bodyBottom_ - y)) {
                if (out)
                    addBand(*out, parts->first, y, bandHeight(parts->first));
                // Put at the front of the queue, so a snapshot taken after this page includes the
                // remainder.
                c.putBack(std::move(parts->second));
                break;
            }
        }
        if (out)
            addBand(*out, band, y, h);
        y += h;
        any = true;
    }
    (void)firstPage;
    // A roll is as long as its content, so the page size is right once the page has been filled.
    if (layout_.roll())
        size_.setHeight(y + footerHeight() + margin_);
}

// Counts up to `pages` further pages and returns how many are known to exist. The counting cursor
// is kept between calls, so counting goes on where it stopped and can be done in small steps.
int Document::paginate(int pages) {
    if (done_)
        return known_;
    if (!counter_)
        counter_ = std::make_unique<Cursor>(*this, *starts_.back(), countSlice);
    for (int i = 0; i < pages && !done_; ++i) {
        fillPage(*counter_, nullptr, known_ == 1);
        // Looking for the end after each page shows whether another one follows; known_ therefore
        // includes a page that is known to exist but not measured yet.
        if (counter_->atEnd()) {
            done_ = true;
        } else {
            // The snapshot is the start of the page with index known_. If a start served 10 pages,
            // the one taken after page 10 would become starts_[1] and serve indexes 10 to 19.
            if (known_ % pagesPerStart == 0)
                starts_.push_back(counter_->snapshot());
            ++known_;
        }
    }
    // The counting cursor and the rows it holds are no longer needed.
    if (done_)
        counter_.reset();
    return known_;
}

bool Document::paginated() const {
    return done_;
}
int Document::pagesKnown() const {
    return known_;
}

int Document::pageCount() {
    paginate(INT_MAX);
    return known_;
}

QSizeF Document::pageSize() {
    // A roll's height is 0 until its content has been laid out once, so it is measured here on
    // demand.
    if (layout_.roll() && size_.height() <= 0) {
        Cursor c(*this, *starts_.front(), countSlice);
        fillPage(c, nullptr, true);
    }
    return size_;
}

// Counts just as far as the page asked for, so an early page of a long report comes quickly.
Page Document::page(int index) {
    while (!done_ && index >= known_)
        paginate(1);
    // An index outside the report gives the nearest page, the last one if it is too large.
    index = std::clamp(index, 0, known_ - 1);
    Page p;
    p.number = index + 1;
    // From the page's remembered start, past the pages before it that share it.
    const int skip = index % pagesPerStart;
    // The read size grows with the pages to pass: 96 rows for the first page of a start, 192 for
    // the second, up to 2000.
    Cursor c(*this, *starts_[size_t(index / pagesPerStart)], std::min(countSlice, renderSlice * (skip + 1)));
    // These pages are measured and not drawn; they bring the cursor, with its sums and state, to
    // the right place.
    for (int i = 0; i < skip; ++i)
        fillPage(c, nullptr, false);
    fillPage(c, &p, index == 0);
    // Read after the page is filled, because on a roll that sets the height.
    p.size = pageSize();
    addPageFrame(p, done_ ? known_ : -1);
    return p;
}

void Document::forEachPage(const std::function<bool(const Page&)>& f) {
    // The count comes first because every page shows the total. One cursor then runs through all
    // pages in order, with no replay from snapshots.
    const int count = pageCount();
    Cursor c(*this, *starts_.front(), countSlice);
    for (int i = 0; i < count; ++i) {
        Page p;
        p.number = i + 1;
        fillPage(c, &p, i == 0);
        p.size = pageSize();
        addPageFrame(p, count);
        // The callback ends the run early by returning false.
        if (!f(p))
            return;
    }
}

} // namespace orl::report
