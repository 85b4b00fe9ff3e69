#include "rules/refill.h"

#include "rules/adjustments.h"
#include "rules/payables.h"
#include "rules/purchasing.h"

#include <string>

namespace orl::refill {
namespace {

QString periodTotalsZero() {
    QStringList set;
    for (int i = 1; i <= 24; ++i)
        set << QStringLiteral("dperiod%1 = 0, cperiod%1 = 0").arg(i);
    return set.join(QStringLiteral(", "));
}

// Visits the rows of a table in number order, a slice at a time, so that a table of half a million
// documents is never held in memory at once. `columns` must include refno and recno.
void eachSlice(Database& db, const QString& columns, const QString& table,
               const std::function<void(const std::vector<Record>&)>& f) {
    const QString sql =
        QStringLiteral("SELECT %1 FROM %2 WHERE (refno, recno) > (?, ?) ORDER BY refno, recno LIMIT 2000")
            .arg(columns, table);
    QString refno;
    qint64 recno = -1;
    for (;;) {
        const auto rows = db.query(sql, {refno, recno});
        if (!rows.empty())
            f(rows);
        if (rows.size() < 2000)
            break;
        refno = rows.back().text("refno");
        recno = rows.back().recno();
    }
}

void eachRow(Database& db, const QString& columns, const QString& table, const std::function<void(const Record&)>& f) {
    eachSlice(db, columns, table, [&](const std::vector<Record>& rows) {
        for (const Record& r : rows)
            f(r);
    });
}

// A sales row as the replay visits it: its number and what its return mark names ("" for none, and
// for a row that is no live memo or bill).
struct Sale {
    QString refno;
    qint64 recno = 0;
    QString returns;
};

// The sales rows in number order, a slice at a time, each value read once off the statement; with
// their return marks, or without them, read off the index of numbers alone.
enum class Marks { Read, Skip };
void eachSaleSlice(Database& db, Marks marks, const std::function<void(const std::vector<Sale>&)>& f) {
    const QString sql =
        QStringLiteral("SELECT refno, recno, %1 FROM ar_invoice WHERE (refno, recno) > (?, ?) "
                       "ORDER BY refno, recno LIMIT 2000")
            .arg(marks == Marks::Read ? QStringLiteral("CASE WHEN type = 'I' AND f_cancel = 0 THEN trim(inv_no) "
                                                       "ELSE '' END")
                                      : QStringLiteral("''"));
    std::vector<Sale> slice;
    slice.reserve(2000);
    QString refno;
    qint64 recno = -1;
    for (;;) {
        slice.clear();
        db.each(sql, {refno, recno}, [&](const Row& r) { slice.push_back({r.text(0), r.integer(1), r.text(2)}); });
        if (!slice.empty())
            f(slice);
        if (slice.size() < 2000)
            break;
        refno = slice.back().refno;
        recno = slice.back().recno;
    }
}

// The sales replay of a slice of memos and counter bills, as the stock rule posts them: every line of a
// live sale as a movement out of its shop, quantity 0 included, in number and line order, for goods
// that exist; and the memo's return mark on the sales row it names. The quantities follow once for
// the whole replay (salesQuantities). The slice's numbers bound the query: `type` is compared as text so
// that the index of order types, which would visit every sale of the file, is never taken instead.
void replaySales(Database& db, const std::vector<Sale>& slice) {
    const Sale &first = slice.front(), &last = slice.back();
    db.exec(QStringLiteral(
                "INSERT INTO g_history (refno, all_refno, date, \"desc\", prod_code, qty, amount, inoutflag, shop, "
                "size, color) "
                "SELECT h.unicode, h.refno, substr(h.inv_date, 1, 10), h.cust_name, trim(l.prod_code), l.qty, l.amt, "
                "'O', h.shop, '', '' FROM ar_invoice h JOIN ar_invtran l ON l.unicode = h.unicode "
                "WHERE (h.refno, h.recno) >= (?, ?) AND (h.refno, h.recno) <= (?, ?) AND h.type || '' = 'I' "
                "AND h.f_cancel = 0 AND trim(l.prod_code) IN (SELECT code FROM goods) "
                "ORDER BY h.refno, h.recno, l.recno"),
            {first.refno, first.recno, last.refno, last.recno});
    for (const Sale& h : slice)
        if (!h.returns.isEmpty())
            db.exec(QStringLiteral("UPDATE ar_invoice SET f_rtn = 1 WHERE refno = ? AND f_rtn <> 1"), {h.returns});
}

// The sums of movements by goods code and shop, in the order of each pair's first movement. The pairs
// are found through an open-addressed array of slots, each holding part of its pair's hash and its place,
// so that a lookup among tens of thousands of goods reads one slot and one pair.
class MovedSums {
public:
    struct Sum {
        std::string key;
        QString code, shop;
        qint64 qty = 0, first = 0;
    };
    // False when the sum passes what a quantity can hold.
    bool add(const Row& r) {
        const QByteArrayView code = r.utf8(0), shop = r.utf8(1);
        key_.assign(std::to_string(code.size()));
        key_.push_back(':');
        key_.append(code.data(), size_t(code.size()));
        key_.append(shop.data(), size_t(shop.size()));
        const quint64 hash = std::hash<std::string>{}(key_);
        size_t at = hash & (slots_.size() - 1);
        for (; slots_[at] != 0; at = (at + 1) & (slots_.size() - 1)) {
            if (slots_[at] >> 32 != hash >> 32)
                continue;
            Sum& s = sums_[quint32(slots_[at]) - 1];
            if (s.key == key_)
                return !__builtin_add_overflow(s.qty, r.integer(2), &s.qty);
        }
        sums_.push_back({key_, r.text(0), r.text(1), r.integer(2), r.integer(3)});
        slots_[at] = (hash >> 32 << 32) | sums_.size();
        if (sums_.size() * 2 > slots_.size())
            grow();
        return true;
    }
    const std::vector<Sum>& sums() const { return sums_; }

private:
    void grow() {
        std::vector<quint64> wider(slots_.size() * 2);
        for (size_t i = 0; i < sums_.size(); ++i) {
            const quint64 hash = std::hash<std::string>{}(sums_[i].key);
            size_t at = hash & (wider.size() - 1);
            while (wider[at] != 0)
                at = (at + 1) & (wider.size() - 1);
            wider[at] = (hash >> 32 << 32) | (i + 1);
        }
        slots_ = std::move(wider);
    }
    std::vector<Sum> sums_;
    std::vector<quint64> slots_ = std::vector<quint64>(1024);
    std::string key_; // the code's length, ':', the code and the shop
};

// What the sales movements from `after` on take from the goods (their first row of the code) and from
// the stock per shop (a row made with empty size and colour where there is none, in the order of the
// first movement of each), summed once for both. The sums are kept by code and shop as the movements
// are read in their order, in one pass without a sort: there are far fewer goods than movements.
void salesQuantities(Database& db, qint64 after) {
    db.exec(QStringLiteral("DROP TABLE IF EXISTS temp.refill_moved"));
    db.exec(QStringLiteral("CREATE TEMP TABLE refill_moved (prod_code TEXT, shop TEXT, moved INTEGER, first INTEGER)"));
    MovedSums moved;
    bool held = true;
    db.each(QStringLiteral("SELECT prod_code, shop, qty, recno FROM g_history WHERE recno > ?"), {after},
            [&](const Row& r) { held = moved.add(r) && held; });
    if (!held) // as SQL's sum() refuses it
        throw StoreError(QStringLiteral("errmsg.save_failed"), QStringLiteral("integer overflow [g_history.qty]"));
    for (const MovedSums::Sum& m : moved.sums())
        db.exec(QStringLiteral("INSERT INTO refill_moved VALUES (?, ?, ?, ?)"), {m.code, m.shop, m.qty, m.first});
    db.exec(QStringLiteral("INSERT INTO goods_stock (code, shop, size, color, qty) "
                           "SELECT prod_code, shop, '', '', -moved FROM refill_moved ORDER BY first "
                           "ON CONFLICT (code, shop) DO UPDATE SET qty = goods_stock.qty + excluded.qty"));
    db.exec(QStringLiteral("UPDATE goods SET qty = goods.qty - m.moved "
                           "FROM (SELECT prod_code, sum(moved) AS moved FROM refill_moved GROUP BY prod_code) AS m "
                           "WHERE goods.code = m.prod_code "
                           "AND goods.recno = (SELECT min(g.recno) FROM goods g WHERE g.code = m.prod_code)"));
    db.exec(QStringLiteral("DROP TABLE temp.refill_moved"));
}

} // namespace

QStringList run(Database& db, const QDate& fiscalStart, bool autoCost, const Progress& progress) {
    auto step = [&](int p) {
        if (progress.step)
            progress.step(p);
    };
    auto doc = [&](const QString& what, const Record& r) {
        if (progress.document)
            progress.document(what + r.text("refno"));
    };
    const QString start = fiscalStart.isValid() ? fiscalStart.toString(Qt::ISODate) : QString();
    QStringList notFound;
    // The run reads and writes most of the file: with the connection's own small cache every slice
    // would spill its pages to the file (and sync the journal) again and again.
    struct Cache {
        Database& db;
        qint64 was;
        ~Cache() {
            try {
                db.restoreCache(was);
            } catch (const StoreError&) { // the larger cache only costs memory until the connection closes
            }
        }
    } cache{db, db.cacheForWholeFile()};
    Transaction tx(db);
    db.exec(QStringLiteral("UPDATE ac_cht SET ") + periodTotalsZero());
    step(20);
    db.exec(QStringLiteral("DELETE FROM ac_detail WHERE date >= ?"), {start});
    db.exec(QStringLiteral("UPDATE goods SET qty = 0 WHERE qty <> 0"));
    db.exec(QStringLiteral("DELETE FROM goods_stock"));
    step(40);
    db.exec(QStringLiteral("DELETE FROM g_history"));
    // The movements are written anew in bulk: the indexes are made once from them at the end, rather
    // than kept up row by row in three orders at once.
    const QStringList movementIndexes = db.dropIndexes(QStringLiteral("g_history"));
    db.exec(QStringLiteral("DELETE FROM history"));
    step(60);
    db.exec(QStringLiteral("DELETE FROM pay_history"));
    step(80);

    eachRow(db, QStringLiteral("refno, recno, unicode"), QStringLiteral("ap_po"), [&](const Record& po) {
        doc(QStringLiteral("AP PO :"), po);
        db.exec(QStringLiteral("UPDATE ap_potran SET shipped = 0, back_order = qty WHERE unicode = ?"),
                {po.text("unicode")});
    });
    // Open amounts: this year's documents from their totals, earlier ones from the amounts they were
    // saved with; a document saved before those amounts were kept counts with its own totals.
    db.exec(QStringLiteral("UPDATE ap_invoice SET "
                           "out_amt = CASE WHEN inv_date >= ? OR (ly_out_amt = 0 AND ly_rate_out = 0) "
                           "THEN inv_amt ELSE ly_out_amt END, "
                           "rate_out = CASE WHEN inv_date >= ? OR (ly_out_amt = 0 AND ly_rate_out = 0) "
                           "THEN rate_amt ELSE ly_rate_out END"),
            {start, start});
    eachRow(db, QStringLiteral("refno, recno, unicode, type"), QStringLiteral("ap_invoice"), [&](const Record& d) {
        doc(QStringLiteral("AP INVOICE :"), d);
        if (d.text("type") == QLatin1String("1"))
            purchasing::postBill(db, d.text("unicode"), autoCost, purchasing::Cost::Keep);
        else
            purchasing::postReturn(db, d.text("unicode"), autoCost, purchasing::Cost::Keep);
    });
    eachRow(db, QStringLiteral("refno, recno, unicode"), QStringLiteral("ap_pay"), [&](const Record& p) {
        doc(QStringLiteral("AP PAYMENT :"), p);
        notFound << payables::settle(db, p.text("unicode"), false);
    });
    const QString sales = QStringLiteral("AR INVOICE :");
    auto saleShown = [&](const std::vector<Sale>& slice) {
        if (progress.document)
            for (const Sale& h : slice)
                progress.document(sales + h.refno);
    };
    eachSaleSlice(db, Marks::Skip, saleShown);
    // Rows that already hold what the reset gives are left alone, so that a run after a run rewrites
    // no page of the sales for it.
    db.exec(QStringLiteral(
        "UPDATE ar_invoice SET deposit_paid = 0, f_cmp = 0 WHERE type = 'O' AND (deposit_paid <> 0 OR f_cmp <> 0)"));
    db.exec(
        QStringLiteral("UPDATE ar_invtran SET shipped = 0, back_order = qty WHERE shipped <> 0 OR back_order <> qty"));
    const qint64 salesFrom = db.scalar(QStringLiteral("SELECT coalesce(max(recno), 0) FROM g_history")).toLongLong();
    eachSaleSlice(db, Marks::Read, [&](const std::vector<Sale>& slice) {
        saleShown(slice);
        replaySales(db, slice);
    });
    salesQuantities(db, salesFrom);
    eachRow(db, QStringLiteral("refno, recno, unicode"), QStringLiteral("stock_adj"), [&](const Record& a) {
        doc(QStringLiteral("STOCK ADJUSTMENT :"), a);
        adjustments::post(db, a.text("unicode"));
    });
    db.sortInPieces([&] { db.remakeIndexes(movementIndexes); });
    tx.commit();
    step(100);
    return notFound;
}

} // namespace orl::refill
