/*
 * Checks, stores, posts and deletes stock adjustments, and works out quantities for their lines.
 * save() writes the header and lines first and then posts by key, because post() reads the stored
 * rows and not the document in memory. The key ties header, lines and movements together, so an
 * edit keeps the one it was stored with. save() and remove() open a transaction; post() and
 * reverse() open none themselves and run within theirs.
 */
#include "rules/adjustments.h"

#include "rules/stock.h"
#include "rules/touchmenu.h"

namespace orl::adjustments {
namespace {

using documents::refuse;
using documents::Saved;

const QStringList LineCols{"stock_out", "stock_in", "prod_code", "prod_name", "unit",       "size",
                           "color",     "qty",      "qty_org",   "remark",    "unit_price", "amt"};

} // namespace

Saved checkLines(const std::vector<Record>& lines) {
    for (int i = 0; i < int(lines.size()); ++i) {
        const Record& l = lines[size_t(i)];
        const QString out = l.text("stock_out").trimmed(), in = l.text("stock_in").trimmed();
        if (out.isEmpty() && in.isEmpty())
            return refuse(QStringLiteral("errmsg.stock_no_blank"), QStringLiteral("stock_out"), i);
        // Shops are compared trimmed, so "A" and "A " count as the same. Neither is blank here, as
        // two blanks were refused above.
        if (out == in)
            return refuse(QStringLiteral("errmsg.io_stock_no_same"), QStringLiteral("stock_out"), i);
        if (l.text("prod_code").trimmed().isEmpty())
            return refuse(QStringLiteral("errmsg.goods_code_no_blank"), QStringLiteral("prod_code"), i);
        if (!(l.decimal("qty") > Decimal()))
            return refuse(QStringLiteral("errmsg.qty_must_positive"), QStringLiteral("qty"), i);
    }
    return {};
}

void post(Database& db, const QString& key) {
    Record h = db.queryOne(
        QStringLiteral("SELECT refno, date, \"desc\" FROM stock_adj WHERE unicode = ? ORDER BY recno LIMIT 1"), {key});
    if (h.empty())
        return;
    std::vector<stock::Movement> moves;
    for (const Record& l : db.query(QStringLiteral("SELECT stock_in, stock_out, prod_code, qty, amt, size, color FROM "
                                                   "stock_adjtran WHERE unicode = ? ORDER BY recno"),
                                    {key})) {
        const QString code = l.text("prod_code").trimmed();
        // A line with both shops makes two movements of the same quantity, and the letter carries
        // the direction: 5 moved from A to B gives 'I' 5 at B and 'O' 5 at A.
        if (!l.text("stock_in").trimmed().isEmpty())
            moves.push_back({code, l.decimal("qty"), l.decimal("amt"), 'I', l.text("stock_in").trimmed(),
                             l.text("size"), l.text("color")});
        if (!l.text("stock_out").trimmed().isEmpty())
            moves.push_back({code, l.decimal("qty"), l.decimal("amt"), 'O', l.text("stock_out").trimmed(),
                             l.text("size"), l.text("color")});
    }
    stock::post(db, {key, h.text("refno"), h.text("date"), h.text("desc")}, moves);
}

void reverse(Database& db, const QString& key) {
    stock::reverse(db, key, stock::MissingShopRow::Skip);
}

Saved save(Station& st, documents::Doc doc) {
    Database& db = st.db;
    Transaction tx(db);
    const bool isNew = doc.recno == 0;
    // The test leaves out the document's own row, so an edit may keep its number; a new document
    // has recno 0 and is compared with all stored rows.
    const QString refno = documents::numberFor(st, doc, QStringLiteral("fmt_adj"), [&](const QString& n) {
        return db.scalar(QStringLiteral("SELECT count(*) FROM stock_adj WHERE refno = ? AND recno <> ?"),
                         {n, doc.recno})
                   .toLongLong() > 0;
    });
    if (refno.isEmpty())
        return refuse(QStringLiteral("errmsg.code_dup"), QStringLiteral("refno"));
    if (Saved bad = checkLines(doc.lines); !bad.ok())
        return bad;
    Record& h = doc.header;
    h.set(QStringLiteral("refno"), refno);
    QString key = documents::keyFor(st, doc, refno);
    if (!isNew) {
        Record old = db.queryOne(QStringLiteral("SELECT unicode FROM stock_adj WHERE recno = ?"), {doc.recno});
        // Another station may have deleted the document since it was opened; the throw stops the
        // save before lines are written under a key that has no header.
        if (old.empty())
            throw StoreError(QStringLiteral("errmsg.save_failed"), QStringLiteral("the document is gone"));
        key = old.text("unicode");
    }
    h.set(QStringLiteral("unicode"), key);
    documents::stamp(st, h, isNew);
    const qint64 recno = isNew ? documents::insertRow(db, QStringLiteral("stock_adj"), h) : doc.recno;
    if (!isNew)
        documents::updateRow(db, QStringLiteral("stock_adj"), recno, h);
    documents::writeLines(db, QStringLiteral("stock_adjtran"), key, refno, doc.lines, LineCols);
    // The old movements go before the new ones are posted: both carry the same key, so reversing
    // afterwards would take back the new ones too.
    if (!isNew)
        reverse(db, key);
    post(db, key);
    return documents::finish(st, tx, QStringLiteral("STOCK_ADJ"), QStringLiteral("fmt_adj"),
                             {recno, refno, key, isNew});
}

void remove(Station& st, qint64 recno) {
    Database& db = st.db;
    Transaction tx(db);
    Record h = db.queryOne(QStringLiteral("SELECT unicode FROM stock_adj WHERE recno = ?"), {recno});
    if (h.empty())
        return;
    reverse(db, h.text("unicode"));
    db.exec(QStringLiteral("DELETE FROM stock_adj WHERE recno = ?"), {recno});
    db.exec(QStringLiteral("DELETE FROM stock_adjtran WHERE unicode = ?"), {h.text("unicode")});
    tx.commit();
}

Decimal onHand(Database& db, const QString& code, const QString& stockIn, const QString& stockOut) {
    Decimal sum;
    for (const QString& shop : {stockIn.trimmed(), stockOut.trimmed()}) {
        if (shop.isEmpty())
            continue;
        // goods_stock holds quantities as whole millionths, so 2500000 reads as 2.5. A blank shop
        // has been passed over above and adds nothing.
        sum += Decimal::fromMillionths(
            db.scalar(QStringLiteral("SELECT qty FROM goods_stock WHERE code = ? AND shop = ?"), {code.trimmed(), shop})
                .toLongLong());
    }
    return sum;
}

std::vector<Record> zeroingLines(Database& db) {
    std::vector<Record> out;
    // In slices by key, so that no statement stays open over a long walk.
    QString code, shop;
    qint64 last = 0;
    for (;;) {
        // recno closes the key, so that rows with the same code and shop that straddle two slices
        // are neither skipped nor read twice.
        auto rows = db.query(
            QStringLiteral("SELECT s.recno, s.code, s.shop, s.qty, (SELECT name FROM goods g WHERE g.code = s.code "
                           "ORDER BY g.recno LIMIT 1) AS name FROM goods_stock s WHERE (s.code, s.shop, s.recno) > "
                           "(?, ?, ?) ORDER BY s.code, s.shop, s.recno LIMIT 500"),
            {code, shop, last});
        for (const Record& r : rows) {
            const Decimal q = r.decimal("qty");
            if (q.isZero())
                continue;
            Record l;
            // Stock above zero leaves through the out shop, and stock below zero is filled through
            // the in shop: -3 at A gives stock_in A, qty 3 and qty_org -3.
            l.set(QStringLiteral("stock_out"), q > Decimal() ? r.text("shop") : QString());
            l.set(QStringLiteral("stock_in"), q > Decimal() ? QString() : r.text("shop"));
            l.set(QStringLiteral("prod_code"), r.text("code"));
            l.set(QStringLiteral("prod_name"), r.text("name"));
            l.set(QStringLiteral("qty_org"), dec(q));
            l.set(QStringLiteral("qty"), dec(q.isNegative() ? -q : q));
            out.push_back(l);
        }
        // The count is of rows read, not of lines made, since zero stocks are skipped. A slice of
        // exactly 500 leads to one more query, which may come back empty. The figure has to match
        // the LIMIT.
        if (rows.size() < 500)
            return out;
        code = rows.back().text("code");
        shop = rows.back().text("shop");
        last = rows.back().recno();
    }
}

QString goodsCodeOf(Database& db, const QString& typed) {
    const QString t = typed.trimmed();
    if (t.isEmpty())
        return {};
    auto g = touchmenu::goodsNamed(db, t);
    return g ? g->code : QString();
}

} // namespace orl::adjustments
