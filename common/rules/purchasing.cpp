/*
 * Saves and deletes purchase orders, supplier bills and returns, and posts what bills and returns
 * do to order counts, stock and goods cost. Bills and returns share saveDocument and
 * removeDocument, with a Kind carrying what differs in a save. Posting works from the stored rows,
 * not from the Doc in hand, so header and lines must be written before postBill or postReturn
 * runs. On an edit the old movements are taken back before the new lines are posted. Order counts
 * are never adjusted by a difference: recount sums the stored lines again, so it may be run
 * repeatedly.
 */
#include "rules/purchasing.h"

#include "rules/stock.h"

namespace orl::purchasing {
namespace {

using documents::Doc;
using documents::refuse;
using documents::Saved;

const QString Bills = QStringLiteral("ap_invoice");
const QString BillLines = QStringLiteral("ap_invtran");
const QString Orders = QStringLiteral("ap_po");
const QString OrderLines = QStringLiteral("ap_potran");

// po_no has to stay first: saveDocument drops it for a return with mid(1).
const QStringList BillLineCols{"po_no", "prod_code", "prod_name", "qty", "unit", "unit_price", "amt"};
const QStringList OrderLineCols{"prod_code", "prod_name", "qty", "unit", "unit_price", "amt"};

Decimal one() {
    return Decimal::fromInt(1);
}

// A header without a rate field counts at 1. A rate that is present is used as it stands, 0
// included.
Decimal rateOf(const Record& r) {
    return r.has(QStringLiteral("rate")) ? r.decimal("rate") : one();
}

// Lines with their amounts worked out as stored: qty × unit price to the cent.
std::vector<Record> priced(std::vector<Record> lines) {
    // Any amount that came with the line is overwritten, so this has to run before the lines are
    // totalled. For example, 3 at 1.333 is stored as 4.00.
    for (Record& l : lines)
        l.set(QStringLiteral("amt"), dec(lineAmount(l.decimal("qty"), l.decimal("unit_price"))));
    return lines;
}

struct Goods {
    qint64 recno = 0;
    Decimal qty, cost;
};
// A recno of 0 in the result means that no goods carry the code. Where several rows share a code,
// the one with the lowest recno is taken.
Goods goodsOf(Database& db, const QString& code) {
    Record r =
        db.queryOne(QStringLiteral("SELECT recno, qty, cost FROM goods WHERE code = ? ORDER BY recno LIMIT 1"), {code});
    if (r.empty())
        return {};
    return {r.recno(), r.decimal("qty"), r.decimal("cost")};
}

// One movement per line at the document's shop, the cost following each line in turn unless it is kept.
void postLines(Database& db, const QString& key, char direction, Cost keepOrAverage) {
    // The header supplies the shop, the rate and the texts of the movements. A key without a
    // header posts nothing.
    Record h = db.queryOne(
        QStringLiteral("SELECT refno, inv_date, \"desc\", shop, rate FROM ap_invoice WHERE unicode = ? ORDER BY "
                       "recno LIMIT 1"),
        {key});
    if (h.empty())
        return;
    const Decimal rate = h.decimal("rate");
    const stock::Document doc{key, h.text("refno"), h.text("inv_date"), h.text("desc")};
    for (const Record& l : db.query(
             QStringLiteral("SELECT prod_code, qty, unit_price, amt FROM ap_invtran WHERE unicode = ? ORDER BY recno"),
             {key})) {
        const QString code = l.text("prod_code").trimmed();
        // Read before stock::post, because the average needs the quantity and cost from before
        // this line's movement. Read again for each line, so that a second line of the same goods
        // starts from the cost the first one left.
        Goods g = goodsOf(db, code);
        // A line whose code is not in goods makes no movement and changes no cost, but its amount
        // still counts in the document's totals.
        if (g.recno == 0)
            continue;
        const Decimal q = l.decimal("qty");
        // The line's worth in base currency: an amount of 120.00 at rate 7.8 gives 936.00. The
        // unit value below is not rounded, since it can become the cost itself.
        const Decimal value = (l.decimal("amt") * rate).rounded(2);
        stock::post(db, doc, {{code, q, value, direction, h.text("shop"), {}, {}}});
        if (keepOrAverage == Cost::Keep)
            continue;
        const Decimal unitValue = l.decimal("unit_price") * rate;
        const Decimal cost = direction == 'I' ? receiptCost(g.cost, g.qty, q, value, unitValue)
                                              : returnCost(g.cost, g.qty, q, value, unitValue);
        db.exec(QStringLiteral("UPDATE goods SET cost = ? WHERE recno = ?"), {dec(cost), g.recno});
    }
}

// The order lines a document's stored lines name, for a recount once they have changed or gone.
std::vector<std::pair<QString, QString>> namedOrderLines(Database& db, const QString& key) {
    std::vector<std::pair<QString, QString>> out;
    // DISTINCT lets an order line that the document names several times be recounted once. Lines
    // that name no order are left out, having nothing to recount.
    for (const Record& l : db.query(QStringLiteral("SELECT DISTINCT po_no, prod_code FROM ap_invtran WHERE unicode = ? "
                                                   "AND po_no <> ''"),
                                    {key}))
        out.emplace_back(l.text("po_no"), l.text("prod_code"));
    return out;
}

void recountAll(Database& db, const std::vector<std::pair<QString, QString>>& pairs) {
    for (const auto& [po, code] : pairs)
        recount(db, po, code);
}

// Bills and returns are numbered apart, so a bill and a return may share a number. `self` keeps an
// edited document from clashing with its own row; a new one passes 0.
bool numberTaken(Database& db, const QString& type, const QString& n, qint64 self) {
    return db.scalar(QStringLiteral("SELECT count(*) FROM ap_invoice WHERE refno = ? AND type = ? AND recno <> ?"),
                     {n, type, self})
               .toLongLong() > 0;
}

// Bill and return: one design, two kinds.
struct Kind {
    // `type` is compared as text, and openAmounts relies on a bill's type sorting before a
    // return's.
    QString type, templ, screen;
    bool isReturn;
};
const Kind BillKind{QStringLiteral("1"), QStringLiteral("fmt_ap"), QStringLiteral("AP_INVOICE"), false};
const Kind ReturnKind{QStringLiteral("2"), QStringLiteral("fmt_pr"), QStringLiteral("AP_PR"), true};

Saved saveDocument(Station& st, Doc doc, const Kind& kind) {
    Database& db = st.db;
    Transaction tx(db);
    const bool isNew = doc.recno == 0;
    const QString refno = documents::numberFor(
        st, doc, kind.templ, [&](const QString& n) { return numberTaken(db, kind.type, n, doc.recno); });
    if (refno.isEmpty())
        return refuse(QStringLiteral("errmsg.code_dup"), QStringLiteral("refno"));
    if (doc.header.text("vend_name").trimmed().isEmpty())
        return refuse(QStringLiteral("errmsg.co_name_no_blank"), QStringLiteral("vend_name"));
    Record& h = doc.header;
    h.set(QStringLiteral("refno"), refno);
    h.set(QStringLiteral("type"), kind.type);
    QString key = documents::keyFor(st, doc, refno);
    // An edit keeps the key it was stored under, whatever keyFor gave, because the lines and the
    // movements are found by that key. A changed document number therefore does not cut them off.
    if (!isNew) {
        Record old = db.queryOne(QStringLiteral("SELECT unicode FROM ap_invoice WHERE recno = ?"), {doc.recno});
        if (old.empty())
            throw StoreError(QStringLiteral("errmsg.save_failed"), QStringLiteral("the document is gone"));
        key = old.text("unicode");
    }
    h.set(QStringLiteral("unicode"), key);
    doc.lines = priced(std::move(doc.lines));
    // Must be read before writeLines puts the new lines in place; afterwards the order lines the
    // edit dropped could no longer be found.
    const auto before = isNew ? std::vector<std::pair<QString, QString>>() : namedOrderLines(db, key);
    const Totals t = totals(documents::total(doc.lines), rateOf(h), kind.isReturn);
    const Open open = openAmounts(db, refno, kind.type, t.invAmt, t.rateAmt);
    h.set(QStringLiteral("rate_amt"), dec(t.rateAmt));
    h.set(QStringLiteral("inv_amt"), dec(t.invAmt));
    h.set(QStringLiteral("out_amt"), dec(open.outAmt));
    h.set(QStringLiteral("rate_out"), dec(open.rateOut));
    // These keep the whole amounts, without the payments taken off for out_amt and rate_out. The
    // replay in rules/refill starts documents from before the fiscal year with them and then goes
    // through the payments again.
    h.set(QStringLiteral("ly_out_amt"), dec(t.invAmt));
    h.set(QStringLiteral("ly_rate_out"), dec(t.rateAmt));
    documents::stamp(st, h, isNew);
    const qint64 recno = isNew ? documents::insertRow(db, Bills, h) : doc.recno;
    if (!isNew)
        documents::updateRow(db, Bills, recno, h);
    documents::writeLines(db, BillLines, key, refno, doc.lines, kind.isReturn ? BillLineCols.mid(1) : BillLineCols);
    // Without this step each edit would move the goods once more on top of the previous save's
    // movements. A new document has none to take back.
    if (!isNew)
        reverse(db, key, st.settings.autoCost);
    if (kind.isReturn)
        postReturn(db, key, st.settings.autoCost, Cost::Average);
    else
        postBill(db, key, st.settings.autoCost, Cost::Average);
    // Order lines this document named before the edit and names no more count without it.
    recountAll(db, before);
    return documents::finish(st, tx, kind.screen, kind.templ, {recno, refno, key, isNew});
}

// Serves bills and returns alike, since the row's key is enough to find its lines and movements. A
// recno that is no longer there is passed over silently, unlike in a save, which throws.
void removeDocument(Station& st, qint64 recno) {
    Database& db = st.db;
    Transaction tx(db);
    Record h = db.queryOne(QStringLiteral("SELECT unicode FROM ap_invoice WHERE recno = ?"), {recno});
    if (h.empty())
        return;
    const QString key = h.text("unicode");
    // The order lines are noted while the document's lines still exist, and recounted only after
    // the delete, so that the new sums leave this document out.
    const auto named = namedOrderLines(db, key);
    reverse(db, key, st.settings.autoCost);
    db.exec(QStringLiteral("DELETE FROM ap_invoice WHERE recno = ?"), {recno});
    db.exec(QStringLiteral("DELETE FROM ap_invtran WHERE unicode = ?"), {key});
    recountAll(db, named);
    tx.commit();
}

} // namespace

// A stock of 10 at 5.00 that receives 10 worth 70.00 costs (50 + 70) ÷ 20 = 6.00 afterwards. A
// zero or negative stock has no meaningful average, so the line's unit value replaces the cost
// outright.
Decimal receiptCost(Decimal oldCost, Decimal oldQty, Decimal lineQty, Decimal value, Decimal unitValue) {
    Decimal cost;
    if (oldQty > Decimal()) {
        const Decimal q = oldQty + lineQty;
        // Reached when a negative line quantity cancels the stock exactly; it also guards the
        // division below.
        if (q.isZero())
            return oldCost;
        cost = (oldCost * oldQty + value) / q;
    } else {
        cost = unitValue;
    }
    return cost.isNegative() ? oldCost : cost;
}

Decimal returnCost(Decimal oldCost, Decimal oldQty, Decimal lineQty, Decimal value, Decimal unitValue) {
    Decimal cost;
    if (oldQty > Decimal()) {
        const Decimal q = oldQty - lineQty;
        if (q.isZero())
            return oldCost;
        cost = (oldCost * oldQty - value) / q;
    } else {
        cost = unitValue;
    }
    return cost.isNegative() ? oldCost : cost;
}

Decimal lineAmount(Decimal qty, Decimal unitPrice) {
    return (qty * unitPrice).rounded(2);
}

// Lines of 120.00 at rate 7.8 give a rateAmt of 120.00 and an invAmt of 936.00; a return gives
// -120.00 and -936.00. The unconverted total is the one in rateAmt.
Totals totals(Decimal linesTotal, Decimal rate, bool isReturn) {
    const Decimal sum = isReturn ? -linesTotal : linesTotal;
    return {sum, (sum * rate).rounded(2)};
}

void recount(Database& db, const QString& poNo, const QString& prodCode) {
    if (poNo.trimmed().isEmpty())
        return;
    // The summed column comes back as a whole number of millionths, so 2500000 stands for 2.5.
    // With no matching lines left the sum is 0, which puts the full quantity back on order.
    const Decimal total = Decimal::fromMillionths(
        db.scalar(QStringLiteral("SELECT coalesce(sum(qty), 0) FROM ap_invtran WHERE po_no = ? AND prod_code = ?"),
                  {poNo, prodCode})
            .toLongLong());
    // An order line of 10 with bills of 4 and 7 gets shipped 11 and back_order -1: receiving too
    // much is not cut off at zero. If the order or the goods line does not exist, no row is
    // changed.
    db.exec(QStringLiteral("UPDATE ap_potran SET shipped = ?, back_order = qty - ? WHERE recno = (SELECT recno FROM "
                           "ap_potran WHERE refno = ? AND prod_code = ? ORDER BY recno LIMIT 1)"),
            {dec(total), dec(total), poNo, prodCode});
}

// The recount does not depend on autoCost: a shop that keeps no automatic stock still sees what
// its orders have received. Two lines for the same order and goods just repeat the same sum.
void postBill(Database& db, const QString& key, bool autoCost, Cost cost) {
    for (const Record& l :
         db.query(QStringLiteral("SELECT po_no, prod_code FROM ap_invtran WHERE unicode = ? ORDER BY recno"), {key}))
        recount(db, l.text("po_no"), l.text("prod_code"));
    if (autoCost)
        postLines(db, key, 'I', cost);
}

void postReturn(Database& db, const QString& key, bool autoCost, Cost cost) {
    if (autoCost)
        postLines(db, key, 'O', cost);
}

void reverse(Database& db, const QString& key, bool autoCost) {
    if (autoCost)
        stock::reverse(db, key, stock::MissingShopRow::Skip);
}

Open openAmounts(Database& db, const QString& refno, const QString& type, Decimal invAmt, Decimal rateAmt) {
    // A payment settles the first document of a number, a bill before a return of the same number.
    const bool first =
        type == QLatin1String("1") ||
        db.scalar(QStringLiteral("SELECT count(*) FROM ap_invoice WHERE refno = ? AND type < ?"), {refno, type})
                .toLongLong() == 0;
    // A return that shares its number with a bill leaves the payments to the bill and stays open
    // for its whole amount.
    if (!first)
        return {invAmt, rateAmt};
    // `amount` is taken off the base currency total and `r_amount` off the document's own. With
    // totals of 936.00 and 120.00, payments of 390.00 and 50.00 leave 546.00 and 70.00 open.
    Record s = db.queryOne(QStringLiteral("SELECT coalesce(sum(amount), 0) AS a, coalesce(sum(r_amount), 0) AS r "
                                          "FROM pay_history WHERE inv_no = ?"),
                           {refno});
    return {invAmt - s.decimal("a"), rateAmt - s.decimal("r")};
}

Saved saveBill(Station& st, Doc doc) {
    return saveDocument(st, std::move(doc), BillKind);
}

Saved saveReturn(Station& st, Doc doc) {
    return saveDocument(st, std::move(doc), ReturnKind);
}

void removeBill(Station& st, qint64 recno) {
    removeDocument(st, recno);
}

void removeReturn(Station& st, qint64 recno) {
    removeDocument(st, recno);
}

// Follows the same steps as saveDocument as far as the lines, but with no stock, cost or open
// amounts to handle. The closing recount also runs for a new order, so bill lines that already
// name its number are counted at once.
Saved saveOrder(Station& st, Doc doc) {
    Database& db = st.db;
    Transaction tx(db);
    const bool isNew = doc.recno == 0;
    const QString refno = documents::numberFor(st, doc, QStringLiteral("fmt_po"), [&](const QString& n) {
        return db.scalar(QStringLiteral("SELECT count(*) FROM ap_po WHERE refno = ? AND recno <> ?"), {n, doc.recno})
                   .toLongLong() > 0;
    });
    if (refno.isEmpty())
        return refuse(QStringLiteral("errmsg.code_dup"), QStringLiteral("refno"));
    if (doc.header.text("vend_name").trimmed().isEmpty())
        return refuse(QStringLiteral("errmsg.co_name_no_blank"), QStringLiteral("vend_name"));
    Record& h = doc.header;
    h.set(QStringLiteral("refno"), refno);
    QString key = documents::keyFor(st, doc, refno);
    if (!isNew) {
        Record old = db.queryOne(QStringLiteral("SELECT unicode FROM ap_po WHERE recno = ?"), {doc.recno});
        if (old.empty())
            throw StoreError(QStringLiteral("errmsg.save_failed"), QStringLiteral("the order is gone"));
        key = old.text("unicode");
    }
    h.set(QStringLiteral("unicode"), key);
    doc.lines = priced(std::move(doc.lines));
    const Totals t = totals(documents::total(doc.lines), rateOf(h));
    h.set(QStringLiteral("rate_amt"), dec(t.rateAmt));
    h.set(QStringLiteral("inv_amt"), dec(t.invAmt));
    documents::stamp(st, h, isNew);
    const qint64 recno = isNew ? documents::insertRow(db, Orders, h) : doc.recno;
    if (!isNew)
        documents::updateRow(db, Orders, recno, h);
    documents::writeLines(db, OrderLines, key, refno, doc.lines, OrderLineCols);
    // What the bills received stays counted on the lines as saved, and the back orders follow the quantities.
    for (const Record& l :
         db.query(QStringLiteral("SELECT DISTINCT prod_code FROM ap_potran WHERE unicode = ?"), {key}))
        recount(db, refno, l.text("prod_code"));
    return documents::finish(st, tx, QStringLiteral("AP_PO"), QStringLiteral("fmt_po"), {recno, refno, key, isNew});
}

// Bill lines that name the order are left as they are. A later recount for them finds no order
// line and changes nothing.
void removeOrder(Station& st, qint64 recno) {
    Database& db = st.db;
    Transaction tx(db);
    Record h = db.queryOne(QStringLiteral("SELECT unicode FROM ap_po WHERE recno = ?"), {recno});
    if (h.empty())
        return;
    db.exec(QStringLiteral("DELETE FROM ap_po WHERE recno = ?"), {recno});
    db.exec(QStringLiteral("DELETE FROM ap_potran WHERE unicode = ?"), {h.text("unicode")});
    tx.commit();
}

std::vector<Record> orderLines(Database& db, const QString& poNo) {
    Record o = db.queryOne(QStringLiteral("SELECT unicode FROM ap_po WHERE refno = ? ORDER BY recno LIMIT 1"), {poNo});
    if (o.empty())
        return {};
    std::vector<Record> out;
    for (const Record& r : db.query(QStringLiteral("SELECT refno, prod_code, prod_name, qty, unit_price, unit, amt "
                                                   "FROM ap_potran WHERE unicode = ? ORDER BY recno"),
                                    {o.text("unicode")})) {
        // Built afresh instead of passing the order's row on, because the order's refno has to
        // become po_no, the field by which a bill line names its order.
        Record l;
        l.set(QStringLiteral("po_no"), r.text("refno"));
        for (const char* c : {"prod_code", "prod_name", "qty", "unit_price", "unit", "amt"})
            l.set(QString::fromLatin1(c), r.value(QString::fromLatin1(c)));
        out.push_back(l);
    }
    return out;
}

Record order(Database& db, const QString& poNo) {
    return db.queryOne(QStringLiteral("SELECT * FROM ap_po WHERE refno = ? ORDER BY recno LIMIT 1"), {poNo});
}

// Newest goes by the order number, not by a date.
std::vector<std::pair<QString, QString>> recentOrders(Database& db, int limit) {
    std::vector<std::pair<QString, QString>> out;
    for (const Record& r :
         db.query(QStringLiteral("SELECT refno, vend_name FROM ap_po ORDER BY refno DESC LIMIT ?"), {limit}))
        out.emplace_back(r.text(QStringLiteral("refno")), r.text(QStringLiteral("vend_name")));
    return out;
}

std::vector<std::pair<QString, QString>> ordersOf(Database& db, const QString& vendorCode, int limit) {
    std::vector<std::pair<QString, QString>> out;
    for (const Record& r :
         db.query(QStringLiteral(
                      "SELECT refno, vend_name FROM ap_po WHERE vend_code = ? ORDER BY vend_code DESC, refno DESC "
                      "LIMIT ?"),
                  {vendorCode, limit}))
        out.emplace_back(r.text(QStringLiteral("refno")), r.text(QStringLiteral("vend_name")));
    return out;
}

// With 30 credit days a bill of 15 January falls due on 14 February; with 0 it falls due on its
// own date. An invalid bill date gives none, just as an unknown supplier does.
std::optional<QDate> dueDate(Database& db, const QString& vendorCode, QDate billDate) {
    const Record v =
        db.queryOne(QStringLiteral("SELECT pay_days FROM vendor WHERE code = ? ORDER BY recno LIMIT 1"), {vendorCode});
    if (v.empty() || !billDate.isValid())
        return std::nullopt;
    return billDate.addDays(v.integer(QStringLiteral("pay_days")));
}

// Return lines are not filtered out here: whatever line in ap_invtran names the order and goods is
// listed, the same rows that recount sums.
std::vector<Record> receiptsOf(Database& db, const QString& poNo, const QString& prodCode, int limit) {
    return db.query(QStringLiteral("SELECT refno, prod_code, prod_name, qty, unit FROM ap_invtran "
                                   "WHERE po_no = ? AND prod_code = ? ORDER BY recno LIMIT ?"),
                    {poNo, prodCode, limit});
}

std::vector<std::pair<QString, QString>> numbersFrom(Database& db, Documents kind, const QString& from, int limit) {
    QString sql;
    QVariantList params;
    if (kind == Documents::Orders) {
        sql = QStringLiteral("SELECT refno, vend_name FROM ap_po WHERE refno >= ? ORDER BY refno LIMIT ?");
    } else {
        sql = QStringLiteral(
            "SELECT refno, vend_name FROM ap_invoice WHERE type = ? AND refno >= ? ORDER BY refno LIMIT ?");
        // The type has to go in ahead of the starting number and the limit, since the parameters
        // are bound in the order of the question marks. The query for orders has no type, so
        // nothing is added there.
        params << (kind == Documents::Bills ? QStringLiteral("1") : QStringLiteral("2"));
    }
    params << from << limit;
    std::vector<std::pair<QString, QString>> out;
    for (const Record& r : db.query(sql, params))
        out.emplace_back(r.text(QStringLiteral("refno")), r.text(QStringLiteral("vend_name")));
    return out;
}

} // namespace orl::purchasing
