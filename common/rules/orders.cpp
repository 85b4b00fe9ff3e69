/*
 * Stores, changes, cancels and reads customer orders, which share the tables of the sales invoices
 * and are told apart by type 'O'. place() handles both new and changed orders: it builds one set
 * of header columns, inserts or updates with it, then writes the lines under the order's key. For
 * a changed order it first adds up what live invoices naming it have shipped and taken as deposit.
 * Failures come back as a result in the Outcome, and the early returns leave the transaction
 * uncommitted.
 */
#include "rules/orders.h"

#include "base/dates.h"
#include "rules/amounts.h"
#include "rules/counter_numbering.h"
#include "rules/stock.h"

#include <map>

namespace orl::orders {
namespace {

const QString Sales = QStringLiteral("ar_invoice");
const QString SalesLines = QStringLiteral("ar_invtran");

// What live invoices naming the order have shipped, by goods code.
std::map<QString, Decimal> shippedByGoods(Database& db, const QString& refno) {
    // Goods no live invoice has shipped are absent from the map, and place() reads that as zero.
    std::map<QString, Decimal> out;
    for (const Record& r : db.query(QStringLiteral("SELECT l.prod_code, sum(l.qty) AS shipped FROM ar_invtran l "
                                                   "JOIN ar_invoice h ON h.unicode = l.unicode "
                                                   "WHERE l.order_no = ? AND h.type = 'I' AND h.f_cancel = 0 "
                                                   "GROUP BY l.prod_code"),
                                    {refno}))
        out[r.text("prod_code").trimmed()] = r.decimal("shipped");
    return out;
}

// The deposits live invoices naming the order have taken.
Decimal depositsPaid(Database& db, const QString& refno) {
    // The sum arrives as an integer count of millionths, so 12.5 is 12500000; coalesce turns the
    // null sum of no invoices into 0.
    return Decimal::fromMillionths(db.scalar(QStringLiteral("SELECT coalesce(sum(deposit_amt), 0) FROM ar_invoice "
                                                            "WHERE order_no = ? AND type = 'I' AND f_cancel = 0"),
                                             {refno})
                                       .toLongLong());
}

} // namespace

// The fixed 1 stands where a unit quantity would go, so an order's quantity is priced as it is.
Decimal lineAmount(const bills::Line& l) {
    return amounts::lineAmount(l.qty, l.unitPrice, Decimal::fromInt(1), l.discount, 2);
}

// Rounded on its own, so quantity times this price can differ from the line amount: 12.34 less 10
// % is 11.11 here, and twice that is 22.22, while lineAmount gives 22.21 for two.
Decimal discountedPrice(const bills::Line& l) {
    return amounts::lineAmount(Decimal::fromInt(1), l.unitPrice, Decimal::fromInt(1), l.discount, 2);
}

Decimal total(const std::vector<bills::Line>& lines) {
    Decimal t;
    for (const bills::Line& l : lines)
        if (!l.deleted)
            t += lineAmount(l);
    return t;
}

// Works at 6 decimals, so it can differ from total(), which is what place() stores: 22.212 against
// 22.21 for the same line.
Decimal exactTotal(const std::vector<bills::Line>& lines) {
    Decimal t;
    for (const bills::Line& l : lines)
        if (!l.deleted)
            t += amounts::lineAmount(l.qty, l.unitPrice, Decimal::fromInt(1), l.discount, 6);
    return t;
}

bills::Outcome place(Database& db, const bills::Context& ctx, const PlaceInput& in) {
    // Opened before the number is drawn, so that the number, the header and the lines are stored
    // together or not at all.
    Transaction tx(db);
    bills::Outcome out;
    const bills::Header& h = in.header;
    const QString now = dates::toStoredTime(ctx.now);
    // Names and values are paired by position: a column added here needs its value at the same
    // place in `vals`.
    QStringList cols{"type",     "type_name", "shop",      "sales_code", "cust_code", "cust_name",   "currency",
                     "rate",     "total_amt", "disc_rate", "disc_amt",   "inv_amt",   "deposit_amt", "rate_amt",
                     "paytype1", "paytype2",  "paid1_amt", "paid2_amt",  "change_amt"};
    const Decimal sum = total(in.lines);
    // The change is what both tenders exceed the deposit by, not the order amount: 30 and 40 paid
    // on a deposit of 50 give 20.
    QVariantList vals{QStringLiteral("O"),
                      QStringLiteral("SALES MEMO"),
                      ctx.shop,
                      ctx.user,
                      h.custCode,
                      h.custName,
                      ctx.currency,
                      dec(Decimal::fromInt(1)),
                      dec(sum),
                      dec(h.discRate),
                      dec(h.discAmt),
                      dec(in.orderAmt.rounded(1)),
                      dec(h.depositAmt),
                      dec(h.depositAmt.rounded(1)),
                      h.paytype1,
                      h.paytype2,
                      dec(h.paid1),
                      dec(h.paid2),
                      dec(h.paid1 + h.paid2 - h.depositAmt)};
    QString refno, key;
    std::map<QString, Decimal> shipped;
    if (!in.change) {
        auto drawn = counternumbers::draw(db, QStringLiteral("ar_invoice"), in.templ, ctx.now.date());
        if (!drawn.ok()) {
            out.result = bills::Result::NoNumber;
            out.message = drawn.message;
            return out;
        }
        // The key is built from the number, so the number has to be drawn first.
        refno = drawn.number;
        key = bills::newKey(ctx.now, refno);
        bills::insertRow(db, Sales, cols + QStringList{"refno", "unicode", "inv_date", "c_man", "c_time"},
                         vals + QVariantList{refno, key, now, ctx.user, now});
        // Only a new order moves the template on; for a change out.templ stays unset.
        out.templ = counternumbers::keepAfter(in.templ, refno);
    } else {
        Record stored = db.queryOne(
            QStringLiteral("SELECT recno, unicode FROM ar_invoice WHERE refno = ? ORDER BY recno LIMIT 1"), {h.refno});
        if (stored.empty()) {
            out.result = bills::Result::NoRecord;
            return out;
        }
        refno = h.refno;
        // The stored key is kept, because the order's lines are tied to it.
        key = stored.text("unicode");
        // These columns and their values are appended in step, as the base lists are. The creation
        // stamps are not among them and stay.
        cols << "e_man"
             << "e_time";
        vals << ctx.user << now;
        if (const Decimal paid = depositsPaid(db, refno); !paid.isZero()) {
            cols << "deposit_paid";
            vals << dec(paid);
        }
        bills::updateRow(db, Sales, stored.recno(), cols, vals);
        // Filled only for a change; with the empty map a new order's lines get shipped 0 and their
        // full quantity as back order.
        shipped = shippedByGoods(db, refno);
    }
    bills::writeLines(db, SalesLines, key, refno, in.lines, [&](const bills::Line& l, QStringList& c, QVariantList& v) {
        // Trimmed like the keys of the map, or a padded code would miss its entry.
        auto it = shipped.find(l.prodCode.trimmed());
        const Decimal s = it == shipped.end() ? Decimal() : it->second;
        c << "prod_code"
          << "prod_name"
          << "unit"
          << "unit_price"
          << "discount"
          << "remark"
          << "qty"
          << "disc_price"
          << "amt"
          << "shipped"
          << "back_order";
        // With 10 ordered and 4 shipped the back order is 6; cutting the quantity to 3 afterwards
        // makes it -1.
        v << l.prodCode << l.prodName << l.unit << dec(l.unitPrice) << dec(l.discount) << l.remark << dec(l.qty)
          << dec(discountedPrice(l)) << dec(lineAmount(l)) << dec(s) << dec(l.qty - s);
    });
    tx.commit();
    out.result = bills::Result::Done;
    out.refno = refno;
    out.unicode = key;
    out.totalAmt = sum;
    return out;
}

bills::Outcome cancel(Database& db, const QString& unicode) {
    Transaction tx(db);
    bills::Outcome out;
    Record h = db.queryOne(
        QStringLiteral("SELECT recno, refno FROM ar_invoice WHERE unicode = ? ORDER BY recno LIMIT 1"), {unicode});
    if (h.empty()) {
        out.result = bills::Result::NoRecord;
        return out;
    }
    // Only the flag changes, and openOrders leaves the order out from then on. Cancelling an order
    // twice gives Done both times.
    db.exec(QStringLiteral("UPDATE ar_invoice SET f_cancel = 1 WHERE recno = ?"), {h.recno()});
    tx.commit();
    out.result = bills::Result::Done;
    out.refno = h.text("refno");
    out.unicode = unicode;
    return out;
}

std::optional<bills::Bill> load(Database& db, const QString& refno, const QString& shop) {
    auto b = bills::loadSettled(db, refno);
    if (!b)
        return b;
    // Stock is read at loading time and is not part of the stored order. The unit quantity is set
    // to 1, matching the factor lineAmount uses.
    for (bills::Line& l : b->lines) {
        l.stockQty = stock::shopQty(db, l.prodCode.trimmed(), shop);
        l.unitQty = Decimal::fromInt(1);
        l.amt = Decimal(); // the stored amounts are not loaded: a placing computes them again
    }
    return b;
}

std::vector<bills::Listed> openOrders(Database& db) {
    std::vector<bills::Listed> out;
    for (const Record& r : db.query(QStringLiteral("SELECT refno, unicode, inv_date FROM ar_invoice "
                                                   "WHERE type = 'O' AND f_cmp = 0 AND f_cancel = 0 "
                                                   "ORDER BY refno DESC, recno")))
        out.push_back({r.text("refno"), r.text("unicode"), r.text("inv_date")});
    return out;
}

} // namespace orl::orders
