/*
 * Settles, changes, cancels, holds and lists counter bills. Settled bills live in the ar_ tables
 * and held ones in the arh_ tables, and settling a held bill deletes it from there. A settle
 * stores header, lines and total, takes back the former posting if the bill is being changed, and
 * then posts from the stored rows, so the writes must come before postBill(). Customer orders,
 * kept in ar_invoice with type 'O', follow along: shipped quantities through postBill() and
 * revertBill(), deposits and completion through recountOrder().
 */
#include "rules/bills.h"

#include "base/dates.h"
#include "base/keys.h"
#include "rules/counter_numbering.h"
#include "rules/stock.h"

namespace orl::bills {
namespace {

const QString Sales = QStringLiteral("ar_invoice");
const QString SalesLines = QStringLiteral("ar_invtran");
const QString Held = QStringLiteral("arh_invoice");
const QString HeldLines = QStringLiteral("arh_invtran");

QString stamp(const QDateTime& t) {
    return dates::toStoredTime(t);
}

// The header fields that a settle and a hold write, as column list and values.
void headerValues(const Header& h, QStringList& cols, QVariantList& vals) {
    // Names and values are paired by position, so a column added here needs its value at the same
    // place in the second list. Both callers append their own pairs after these.
    cols << "cust_code"
         << "cust_name"
         << "paytype1"
         << "paytype2"
         << "paid1_amt"
         << "paid2_amt"
         << "disc_rate"
         << "disc_amt"
         << "deposit_amt";
    vals << h.custCode << h.custName << h.paytype1 << h.paytype2 << dec(h.paid1) << dec(h.paid2) << dec(h.discRate)
         << dec(h.discAmt) << dec(h.depositAmt);
}

} // namespace

// Only the values are bound; the table and column names go into the statement's text, so they must
// be names fixed in the code. The two lists must have the same length and order.
void insertRow(Database& db, const QString& table, const QStringList& cols, const QVariantList& vals) {
    QStringList marks;
    for (int i = 0; i < cols.size(); ++i)
        marks << QStringLiteral("?");
    db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(table, cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
            vals);
}

// vals is taken by value because the row number is added to it, last, to meet the final mark in
// the WHERE.
void updateRow(Database& db, const QString& table, qint64 recno, const QStringList& cols, QVariantList vals) {
    QStringList sets;
    for (const QString& c : cols)
        sets << c + QStringLiteral(" = ?");
    vals << recno;
    db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE recno = ?").arg(table, sets.join(QStringLiteral(", "))), vals);
}

// Stored rows are reused in recno order, whichever line they held before: with three stored and
// two live lines, two rows are rewritten and the third is deleted; with two stored and three live,
// one is inserted. A column that `values` does not name keeps what the reused row held.
void writeLines(Database& db, const QString& table, const QString& key, const QString& refno,
                const std::vector<Line>& lines, const LineValues& values) {
    auto stored = db.query(QStringLiteral("SELECT recno FROM %1 WHERE unicode = ? ORDER BY recno").arg(table), {key});
    size_t next = 0;
    for (const Line& l : lines) {
        // A deleted line uses up no stored row, so the lines after it move up and the surplus rows
        // at the end are removed.
        if (l.deleted)
            continue;
        QStringList cols;
        QVariantList vals;
        values(l, cols, vals);
        if (next < stored.size()) {
            updateRow(db, table, stored[next++].recno(), cols + QStringList{"refno"}, vals + QVariantList{refno});
        } else {
            insertRow(db, table, cols + QStringList{"unicode", "refno"}, vals + QVariantList{key, refno});
        }
    }
    for (; next < stored.size(); ++next)
        db.exec(QStringLiteral("DELETE FROM %1 WHERE recno = ?").arg(table), {stored[next].recno()});
}

namespace {

// The columns a take-away or held bill's line is stored with.
void billLineValues(const Line& l, QStringList& cols, QVariantList& vals) {
    cols << "prod_code"
         << "prod_name"
         << "unit_price"
         << "unit_qty"
         << "remark"
         << "qty"
         << "unit"
         << "discount"
         << "amt";
    vals << l.prodCode << l.prodName << dec(l.unitPrice) << dec(l.unitQty) << l.remark << dec(l.qty) << l.unit
         << dec(l.discount) << dec(l.amt);
}

} // namespace

// Posts the stored lines of a bill as outgoing movements at its shop; cancelled bills post nothing.
void postBill(Database& db, const QString& key) {
    Record h = db.queryOne(
        QStringLiteral("SELECT refno, inv_date, cust_name, shop, f_cancel FROM ar_invoice WHERE unicode = ? "
                       "ORDER BY recno LIMIT 1"),
        {key});
    if (h.empty() || h.flag("f_cancel"))
        return;
    std::vector<stock::Movement> moves;
    auto lines = db.query(
        QStringLiteral("SELECT prod_code, qty, amt, order_no FROM ar_invtran WHERE unicode = ? ORDER BY recno"), {key});
    for (const Record& l : lines) {
        if (!l.decimal("qty").isZero())
            moves.push_back({l.text("prod_code").trimmed(), l.decimal("qty"), l.decimal("amt"), 'O', h.text("shop")});
        // Order shipping: a line naming a customer order ships its line of the same goods.
        if (!l.text("order_no").isEmpty()) {
            // SQL reads the old `shipped` throughout the SET, so back_order repeats the addition:
            // 10 ordered, 4 shipped and 3 more give shipped 7 and back_order 3. Only the order's
            // first line of these goods is touched.
            db.exec(QStringLiteral("UPDATE ar_invtran SET shipped = shipped + ?, back_order = qty - (shipped + ?) "
                                   "WHERE recno = (SELECT recno FROM ar_invtran WHERE refno = ? AND prod_code = ? "
                                   "ORDER BY unicode, recno LIMIT 1)"),
                    {dec(l.decimal("qty")), dec(l.decimal("qty")), l.text("order_no"), l.text("prod_code")});
        }
    }
    stock::post(db, {key, h.text("refno"), h.text("inv_date").left(10), h.text("cust_name")}, moves);
}

namespace {

// An order is complete when it is not cancelled, its deposits cover `deposit` and every line with goods shipped.
void recountOrder(Database& db, const QString& orderNo, Decimal depositChange, Decimal deposit) {
    Record o = db.queryOne(
        QStringLiteral("SELECT recno, f_cancel, deposit_paid FROM ar_invoice WHERE refno = ? AND type = 'O' "
                       "ORDER BY recno LIMIT 1"),
        {orderNo});
    if (o.empty())
        return;
    // deposit_paid is a running sum moved by the difference and not added up anew from the bills,
    // so each change of a deposit must come through here just once.
    Decimal paid = o.decimal("deposit_paid") + depositChange;
    bool open = db.scalar(QStringLiteral("SELECT count(*) FROM ar_invtran WHERE refno = ? AND prod_code <> '' "
                                         "AND shipped < qty"),
                          {orderNo})
                    .toLongLong() > 0;
    bool complete = !o.flag("f_cancel") && paid >= deposit && !open;
    // f_cmp is written both ways, so a complete order opens again when a bill's goods or deposit
    // are taken back.
    db.exec(QStringLiteral("UPDATE ar_invoice SET deposit_paid = ?, f_cmp = ? WHERE recno = ?"),
            {dec(paid), complete ? 1 : 0, o.recno()});
}

// Takes a bill's posting back from its movements, restoring each at its own shop.
void revertBill(Database& db, const QString& key, const QString& oldOrderNo, Decimal depositAmt,
                Decimal oldDepositAmt) {
    // The quantities to undo come from the movements and not from the bill's lines, which settle()
    // has already overwritten by now.
    auto undone = stock::reverse(db, key, stock::MissingShopRow::Create);
    if (oldOrderNo.isEmpty())
        return;
    // The counterpart of the update in postBill(), with the order's line picked by number and
    // goods code again: 7 shipped less 3 leaves 4 and, of 10 ordered, a back_order of 6.
    for (const stock::Undone& u : undone)
        db.exec(QStringLiteral("UPDATE ar_invtran SET shipped = shipped - ?, back_order = qty - (shipped - ?) "
                               "WHERE recno = (SELECT recno FROM ar_invtran WHERE refno = ? AND prod_code = ? "
                               "ORDER BY unicode, recno LIMIT 1)"),
                {dec(u.qty), dec(u.qty), oldOrderNo, u.prodCode});
    // The old deposit comes off the order's sum, while completion is judged against the new one:
    // 80 paid less an old 50 leaves 30, which does not cover a deposit of 60.
    recountOrder(db, oldOrderNo, -oldDepositAmt, depositAmt);
}

// The tables and `col` go into the statement's text and must be fixed names; only `value` is
// bound. If several headers match, the one with the lowest recno is taken.
std::optional<Bill> load(Database& db, const QString& headTable, const QString& lineTable, const QString& col,
                         const QString& value) {
    Record h = db.queryOne(QStringLiteral("SELECT * FROM %1 WHERE %2 = ? ORDER BY recno LIMIT 1").arg(headTable, col),
                           {value});
    if (h.empty())
        return std::nullopt;
    Bill b;
    Header& x = b.header;
    x.refno = h.text("refno");
    x.unicode = h.text("unicode");
    x.custCode = h.text("cust_code");
    x.custName = h.text("cust_name");
    x.salesCode = h.text("sales_code");
    x.invDate = dates::fromStoredTime(h.text("inv_date"));
    x.paytype1 = h.text("paytype1");
    x.paytype2 = h.text("paytype2");
    x.paid1 = h.decimal("paid1_amt");
    x.paid2 = h.decimal("paid2_amt");
    x.discRate = h.decimal("disc_rate");
    x.discAmt = h.decimal("disc_amt");
    x.depositAmt = h.decimal("deposit_amt");
    x.totalAmt = h.decimal("total_amt");
    x.orderNo = h.text("order_no");
    // Settled bills' lines are found by number, held bills' by key.
    const QString lineCol = headTable == Sales ? QStringLiteral("refno") : QStringLiteral("unicode");
    const QString lineKey = headTable == Sales ? x.refno : x.unicode;
    for (const Record& r :
         db.query(QStringLiteral("SELECT * FROM %1 WHERE %2 = ? ORDER BY recno").arg(lineTable, lineCol), {lineKey})) {
        Line l;
        l.unicode = r.text("unicode");
        l.prodCode = r.text("prod_code");
        l.prodName = r.text("prod_name");
        l.unitPrice = r.decimal("unit_price");
        l.unitQty = r.decimal("unit_qty");
        l.remark = r.text("remark");
        l.qty = r.decimal("qty");
        l.amt = r.decimal("amt");
        l.discount = r.decimal("discount");
        l.unit = r.text("unit");
        l.orderNo = r.text("order_no");
        b.lines.push_back(l);
    }
    return b;
}

} // namespace

Decimal liveTotal(const std::vector<Line>& lines) {
    Decimal t;
    for (const Line& l : lines)
        if (!l.deleted)
            t += l.amt;
    return t;
}

// Eight characters of the generated key are kept and the suffix follows: a settled bill's key ends
// in its number, a held bill's in "NEW".
QString newKey(const QDateTime& now, const QString& suffix) {
    return keys::newKey(now).right(8) + suffix;
}

Outcome settle(Database& db, const Context& ctx, const SettleInput& in) {
    Transaction tx(db);
    Outcome out;
    QString refno, key;
    QStringList cols;
    QVariantList vals;
    headerValues(in.header, cols, vals);
    // The amount to pay is rounded to one decimal, while total_amt further down keeps the plain
    // sum of the lines. With 100 paid and 87.5 due, change_amt is 12.5.
    const Decimal payAmt = in.payAmt.rounded(1);
    const Decimal paid = in.header.paid1 + in.header.paid2;
    cols << "shop"
         << "sales_code"
         << "inv_amt"
         << "rate_amt"
         << "change_amt"
         << "currency"
         << "rate"
         << "type"
         << "type_name";
    vals << ctx.shop << ctx.user << dec(payAmt) << dec(payAmt) << dec(paid - payAmt) << ctx.currency
         << dec(Decimal::fromInt(1)) << QStringLiteral("I") << QStringLiteral("SALES MEMO");
    if (!in.change) {
        auto drawn = counternumbers::draw(db, QStringLiteral("ar_invoice"), in.templ, ctx.now.date());
        // Without a number the settle ends here, before a bill row is written or the held bill is
        // touched.
        if (!drawn.ok()) {
            out.result = Result::NoNumber;
            out.message = drawn.message;
            return out;
        }
        refno = drawn.number;
        key = newKey(ctx.now, refno);
        insertRow(db, Sales, cols + QStringList{"refno", "unicode", "inv_date", "c_man", "c_time"},
                  vals + QVariantList{refno, key, stamp(ctx.now), ctx.user, stamp(ctx.now)});
        // Deleted in the transaction that stores the settled bill, so the bill cannot end up in
        // both places or in neither.
        if (!in.heldKey.isEmpty()) {
            db.exec(QStringLiteral("DELETE FROM arh_invtran WHERE unicode = ?"), {in.heldKey});
            db.exec(QStringLiteral("DELETE FROM arh_invoice WHERE unicode = ?"), {in.heldKey});
        }
        out.templ = counternumbers::keepAfter(in.templ, refno);
    } else {
        Record h =
            db.queryOne(QStringLiteral("SELECT recno, unicode FROM ar_invoice WHERE refno = ? ORDER BY recno LIMIT 1"),
                        {in.header.refno});
        if (h.empty()) {
            out.result = Result::NoRecord;
            return out;
        }
        // A change keeps the bill's number, key, inv_date and creation fields, and adds who edited
        // it and when. The stored key is needed to find the lines and movements of the earlier
        // settle.
        refno = in.header.refno;
        key = h.text("unicode");
        updateRow(db, Sales, h.recno(), cols + QStringList{"e_man", "e_time"},
                  vals + QVariantList{ctx.user, stamp(ctx.now)});
    }
    writeLines(db, SalesLines, key, refno, in.lines, billLineValues);
    const Decimal total = liveTotal(in.lines);
    db.exec(QStringLiteral("UPDATE ar_invoice SET total_amt = ? WHERE unicode = ?"), {dec(total), key});
    // Both postings carry the same key, so the old one has to be taken back before postBill() adds
    // the new one; the other way round, both would be undone.
    if (in.change)
        revertBill(db, key, in.oldOrderNo, in.header.depositAmt, in.oldDepositAmt);
    postBill(db, key);
    // Runs after postBill(), as completion depends on the shipped quantities just updated there.
    // In a change, revertBill() has already taken the old deposit off the old order, so the new
    // one is added in full.
    if (!in.header.orderNo.isEmpty())
        recountOrder(db, in.header.orderNo, in.header.depositAmt, in.header.depositAmt);
    tx.commit();
    out.result = Result::Done;
    out.refno = refno;
    out.unicode = key;
    out.totalAmt = total;
    return out;
}

Outcome cancel(Database& db, const Context& /*ctx*/, const QString& unicode, const QString& oldOrderNo,
               Decimal depositAmt, Decimal oldDepositAmt) {
    Transaction tx(db);
    Outcome out;
    Record h = db.queryOne(
        QStringLiteral("SELECT recno, refno, f_cancel FROM ar_invoice WHERE unicode = ? ORDER BY recno LIMIT 1"),
        {unicode});
    if (h.empty()) {
        out.result = Result::NoRecord;
        return out;
    }
    // The header and lines stay stored; the flag keeps the bill out of recentBills() and
    // history(), and makes postBill() pass over it.
    db.exec(QStringLiteral("UPDATE ar_invoice SET f_cancel = 1 WHERE recno = ?"), {h.recno()});
    revertBill(db, unicode, oldOrderNo, depositAmt, oldDepositAmt);
    tx.commit();
    out.result = Result::Done;
    out.refno = h.text("refno");
    out.unicode = unicode;
    return out;
}

// Stores the bill under the number "NEW" without drawing a real one, and posts nothing, so a held
// bill moves no stock and changes no customer order.
Outcome hold(Database& db, const Context& ctx, const Header& header, const std::vector<Line>& lines,
             const QString& heldKey) {
    Transaction tx(db);
    Outcome out;
    QString key = heldKey;
    if (key.isEmpty()) {
        // Held bills share one suffix, so no bill number helps to tell their keys apart; a key
        // already taken is therefore drawn again.
        do
            key = newKey(ctx.now, QStringLiteral("NEW"));
        while (heldRow(db, key) != 0);
    }
    const Decimal amount = liveTotal(lines).rounded(1);
    QStringList cols;
    QVariantList vals;
    headerValues(header, cols, vals);
    cols << "refno"
         << "inv_date"
         << "inv_amt"
         << "rate_amt"
         << "sales_code"
         << "change_amt"
         << "currency"
         << "rate"
         << "type_name"
         << "type"
         << "shop";
    vals << QStringLiteral("NEW") << stamp(ctx.now) << dec(amount) << dec(amount) << ctx.user
         << dec(header.paid1 + header.paid2 - amount) << ctx.currency << dec(Decimal::fromInt(1))
         << QStringLiteral("SALES MEMO") << QStringLiteral("I") << ctx.shop;
    // A key that was passed in may no longer have a row, for instance after another station
    // settled the bill; it is then stored anew under that key.
    if (qint64 r = heldRow(db, key))
        updateRow(db, Held, r, cols, vals);
    else
        insertRow(db, Held, cols + QStringList{"unicode"}, vals + QVariantList{key});
    writeLines(db, HeldLines, key, QStringLiteral("NEW"), lines, billLineValues);
    tx.commit();
    out.result = Result::Done;
    out.refno = QStringLiteral("NEW");
    out.unicode = key;
    return out;
}

// There is no posting to take back for a held bill. The result is Done even when the key names no
// row.
Outcome deleteHeld(Database& db, const QString& key) {
    Transaction tx(db);
    db.exec(QStringLiteral("DELETE FROM arh_invoice WHERE unicode = ?"), {key});
    db.exec(QStringLiteral("DELETE FROM arh_invtran WHERE unicode = ?"), {key});
    tx.commit();
    Outcome out;
    out.result = Result::Done;
    out.unicode = key;
    return out;
}

std::optional<Bill> loadSettled(Database& db, const QString& refno) {
    return load(db, Sales, SalesLines, QStringLiteral("refno"), refno);
}

std::optional<Bill> loadHeld(Database& db, const QString& key) {
    return load(db, Held, HeldLines, QStringLiteral("unicode"), key);
}

// 0 stands for no such bill, and hold() relies on that both to test a key and to choose between
// update and insert.
qint64 heldRow(Database& db, const QString& key) {
    return db.scalar(QStringLiteral("SELECT recno FROM arh_invoice WHERE unicode = ? ORDER BY recno LIMIT 1"), {key})
        .toLongLong();
}

std::vector<Listed> recentBills(Database& db, const QDate& today) {
    std::vector<Listed> out;
    // Yesterday and today, compared as text: for 2026-12-29 the bounds are "2026-12-28 00:00:00"
    // and "2026-12-29 23:59:59".
    const QString from = dates::toStored(today.addDays(-1)) + QStringLiteral(" 00:00:00");
    const QString to = dates::toStored(today) + QStringLiteral(" 23:59:59");
    // With type wrapped in an expression, an index on the bare column cannot serve this condition,
    // which leaves the choice of index to the other terms.
    db.each(QStringLiteral("SELECT refno, unicode, inv_date FROM ar_invoice WHERE type || '' = 'I' AND f_cancel = 0 "
                           "AND inv_date >= ? AND inv_date <= ? ORDER BY refno DESC, recno"),
            {from, to}, [&](const Row& r) {
                out.push_back({r.text(0), r.text(1), r.text(2)});
            });
    return out;
}

std::vector<Listed> heldBills(Database& db) {
    std::vector<Listed> out;
    // hold() gives its bills the same refno, so among them recno decides and the row stored first
    // comes first.
    db.each(QStringLiteral("SELECT refno, unicode, inv_date FROM arh_invoice ORDER BY refno, recno"), {},
            [&](const Row& r) {
                out.push_back({r.text(0), r.text(1), r.text(2)});
            });
    return out;
}

std::vector<Purchase> history(Database& db, const QString& custCode) {
    std::vector<Purchase> out;
    // A blank code would otherwise match the bills that were settled without a customer.
    if (custCode.trimmed().isEmpty())
        return out;
    // The limit counts lines, not bills, so the oldest bill in the list may show only some of its
    // lines.
    db.each(QStringLiteral("SELECT h.refno, h.inv_date, l.prod_name, l.unit, l.qty, l.amt FROM ar_invoice h "
                           "JOIN ar_invtran l ON l.unicode = h.unicode WHERE h.type || '' = 'I' AND h.f_cancel = 0 "
                           "AND h.cust_code = ? ORDER BY h.inv_date DESC, h.refno DESC, l.recno LIMIT 500"),
            {custCode}, [&](const Row& r) {
                out.push_back({r.text(0), r.text(1), r.text(2), r.text(3), r.decimal(4), r.decimal(5)});
            });
    return out;
}

} // namespace orl::bills
