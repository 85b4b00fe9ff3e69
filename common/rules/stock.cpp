/*
 * Posts a document's stock movements and takes them back. post writes a history row for each
 * movement and adds its signed quantity to the goods row and the shop row; reverse finds those
 * history rows by the document's key and applies the opposite quantities. Neither opens a
 * transaction, so the caller's must hold all the writes together.
 */
#include "rules/stock.h"

namespace orl::stock {
namespace {

// The first goods row of a code; 0 when there is none.
qint64 goodsRow(Database& db, const QString& code) {
    return db.scalar(QStringLiteral("SELECT recno FROM goods WHERE code = ? ORDER BY recno LIMIT 1"), {code})
        .toLongLong();
}

void addToGoods(Database& db, qint64 recno, Decimal delta) {
    db.exec(QStringLiteral("UPDATE goods SET qty = qty + ? WHERE recno = ?"), {dec(delta), recno});
}

} // namespace

// The stored quantity is a whole number of millionths: 2500000 reads as 2.5.
Decimal shopQty(Database& db, const QString& code, const QString& shop) {
    return Decimal::fromMillionths(
        db.scalar(QStringLiteral("SELECT qty FROM goods_stock WHERE code = ? AND shop = ?"), {code, shop})
            .toLongLong());
}

void addToShop(Database& db, const QString& code, const QString& shop, Decimal delta, const QString& size,
               const QString& color) {
    // Relies on the unique key over code and shop. Size and colour are written only when the row
    // is created; later movements change the quantity alone.
    db.exec(QStringLiteral("INSERT INTO goods_stock (code, shop, size, color, qty) VALUES (?, ?, ?, ?, ?) "
                           "ON CONFLICT (code, shop) DO UPDATE SET qty = goods_stock.qty + excluded.qty"),
            {code, shop, size, color, dec(delta)});
}

void post(Database& db, const Document& doc, const std::vector<Movement>& moves) {
    for (const Movement& m : moves) {
        const QString code = m.prodCode.trimmed();
        qint64 g = goodsRow(db, code);
        // An unknown code leaves no history row either, so reverse has nothing to undo for it.
        if (g == 0)
            continue;
        db.exec(QStringLiteral("INSERT INTO g_history (refno, all_refno, date, \"desc\", prod_code, qty, amount, "
                               "inoutflag, shop, size, color) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {doc.key, doc.number, doc.date, doc.desc, code, dec(m.qty), dec(m.amount),
                 QString(QLatin1Char(m.direction)), m.shop, m.size, m.color});
        // Any direction other than 'I' counts as out: 3 out adds -3 here, and reverse later adds
        // 3.
        Decimal signedQty = m.direction == 'I' ? m.qty : -m.qty;
        addToGoods(db, g, signedQty);
        addToShop(db, code, m.shop, signedQty, m.size, m.color);
    }
}

std::vector<Undone> reverse(Database& db, const QString& key, MissingShopRow missing) {
    std::vector<Undone> out;
    auto rows = db.query(
        QStringLiteral("SELECT recno, prod_code, qty, inoutflag, shop FROM g_history WHERE refno = ? ORDER BY recno"),
        {key});
    for (const Record& r : rows) {
        const QString code = r.text("prod_code").trimmed();
        const char dir = r.text("inoutflag") == QLatin1String("I") ? 'I' : 'O';
        const Decimal signedQty = dir == 'I' ? r.decimal("qty") : -r.decimal("qty");
        db.exec(QStringLiteral("DELETE FROM g_history WHERE recno = ?"), {r.recno()});
        // Goods deleted since the posting are passed over here, but the shop's row is still
        // corrected below.
        if (qint64 g = goodsRow(db, code))
            addToGoods(db, g, -signedQty);
        if (missing == MissingShopRow::Create)
            addToShop(db, code, r.text("shop"), -signedQty);
        else
            db.exec(QStringLiteral("UPDATE goods_stock SET qty = qty + ? WHERE code = ? AND shop = ?"),
                    {dec(-signedQty), code, r.text("shop")});
        // The quantity is returned as recorded, with its direction beside it, not signed.
        out.push_back({code, r.decimal("qty"), dir, r.text("shop")});
    }
    return out;
}

} // namespace orl::stock
