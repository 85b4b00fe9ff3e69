#include "rules/memo.h"

#include "rules/amounts.h"
#include "rules/bills.h"
#include "rules/numbering.h"
#include "rules/pricing.h"
#include "rules/stock.h"

namespace orl::memo {
namespace {

using documents::refuse;
using documents::Saved;

const QStringList LineCols{"prod_code", "prod_name", "qty", "unit",  "unit_price",
                           "unit_qty",  "discount",  "amt", "remark"};

} // namespace

QString newKey(const Station& st) {
    return bills::newKey(st.clock.now(), st.clock.now().toString(QStringLiteral("yyyyMMdd")));
}

Saved save(Station& st, documents::Doc doc, bool approve) {
    Database& db = st.db;
    Record& h = doc.header;
    const bool isNew = doc.recno == 0;
    // Quantities and prices within the till's bounds, and no line or memo amount past what a bill holds:
    // whatever path filled the lines, nothing larger is stored or posted.
    auto beyond = [](Decimal v, Decimal bound) { return v > bound || v < -bound; };
    Decimal sum;
    for (int i = 0; i < int(doc.lines.size()); ++i) {
        const Record& l = doc.lines[size_t(i)];
        for (auto [column, bound] : {std::pair{"qty", amounts::MaxQty}, std::pair{"unit_price", amounts::MaxPrice},
                                     std::pair{"amt", amounts::MaxAmount}})
            if (beyond(l.decimal(QString::fromLatin1(column)), bound))
                return refuse(QStringLiteral("errmsg.amount_too_great"), QString::fromLatin1(column), i);
        sum += l.decimal("amt");
        if (beyond(sum, amounts::MaxAmount))
            return refuse(QStringLiteral("errmsg.amount_too_great"), QStringLiteral("amt"), i);
    }
    const Decimal rate = h.has(QStringLiteral("rate")) ? h.decimal("rate") : Decimal::fromInt(1);
    const pricing::MemoTotals t =
        pricing::memoTotals(sum, h.decimal("disc_rate"), rate, h.decimal("paid1_amt"), h.decimal("paid2_amt"));
    if (h.decimal("paid1_amt") + h.decimal("paid2_amt") - t.invAmt < Decimal())
        return refuse(QStringLiteral("付款金額不足."), QStringLiteral("paid1_amt"));
    h.set(QStringLiteral("total_amt"), dec(t.totalAmt));
    h.set(QStringLiteral("disc_amt"), dec(t.discAmt));
    h.set(QStringLiteral("inv_amt"), dec(t.invAmt));
    h.set(QStringLiteral("rate_amt"), dec(t.rateAmt));
    h.set(QStringLiteral("change_amt"), dec(t.changeAmt));
    h.set(QStringLiteral("type"), QStringLiteral("I"));

    Transaction tx(db);
    QString refno, key;
    if (isNew) {
        refno =
            numbering::smartCode(st, QStringLiteral("fmt_ar"), QStringLiteral("ar_invoice"), QStringLiteral("refno"));
        if (refno.isEmpty())
            throw StoreError(QStringLiteral("errmsg.save_failed"), QStringLiteral("fmt_ar gives no number"));
        key = h.text("unicode").isEmpty() ? newKey(st) : h.text("unicode");
        if (!approve)
            h.set(QStringLiteral("f_cancel"), 0);
        h.set(QStringLiteral("type_name"), QStringLiteral("SALES MEMO"));
    } else {
        Record old =
            db.queryOne(QStringLiteral("SELECT refno, unicode, f_cancel FROM ar_invoice WHERE recno = ?"), {doc.recno});
        if (old.empty())
            throw StoreError(QStringLiteral("errmsg.save_failed"), QStringLiteral("the memo is gone"));
        refno = old.text("refno");
        key = old.text("unicode");
        if (!approve)
            h.set(QStringLiteral("f_cancel"), old.value("f_cancel"));
    }
    h.set(QStringLiteral("refno"), refno);
    h.set(QStringLiteral("unicode"), key);
    documents::stamp(st, h, isNew);
    const qint64 recno = isNew ? documents::insertRow(db, QStringLiteral("ar_invoice"), h) : doc.recno;
    if (!isNew)
        documents::updateRow(db, QStringLiteral("ar_invoice"), recno, h);
    documents::writeLines(db, QStringLiteral("ar_invtran"), key, refno, doc.lines, LineCols);
    if (!isNew)
        reverse(db, key);
    post(db, key, st.shop);
    return documents::finish(st, tx, QStringLiteral("AR_INVOICE"), QStringLiteral("fmt_ar"),
                             {recno, refno, key, isNew});
}

void remove(Station& st, qint64 recno) {
    Database& db = st.db;
    Transaction tx(db);
    Record h = db.queryOne(QStringLiteral("SELECT unicode FROM ar_invoice WHERE recno = ?"), {recno});
    if (h.empty())
        return;
    reverse(db, h.text("unicode"));
    db.exec(QStringLiteral("DELETE FROM ar_invoice WHERE recno = ?"), {recno});
    db.exec(QStringLiteral("DELETE FROM ar_invtran WHERE unicode = ?"), {h.text("unicode")});
    tx.commit();
}

void post(Database& db, const QString& key, const QString& signedShop) {
    Record h = db.queryOne(QStringLiteral("SELECT refno, inv_date, cust_name, shop, f_cancel, inv_no FROM ar_invoice "
                                          "WHERE unicode = ? ORDER BY recno LIMIT 1"),
                           {key});
    if (h.empty() || h.flag("f_cancel"))
        return;
    std::vector<stock::Movement> moves;
    for (const Record& l :
         db.query(QStringLiteral("SELECT prod_code, qty, amt FROM ar_invtran WHERE unicode = ? ORDER BY recno"), {key}))
        moves.push_back(
            {l.text("prod_code").trimmed(), l.decimal("qty"), l.decimal("amt"), 'O', h.text("shop"), {}, {}});
    stock::post(db, {key, h.text("refno"), h.text("inv_date").left(10), h.text("cust_name")}, moves);
    const QString invNo = h.text("inv_no").trimmed();
    if (invNo.isEmpty())
        return;
    if (signedShop == QLatin1String("MAIN"))
        db.exec(QStringLiteral("UPDATE ar_invoice SET f_rtn = 1 WHERE recno = (SELECT recno FROM ar_invoice WHERE "
                               "refno = ? AND type || '' = 'I' ORDER BY refno, recno LIMIT 1)"),
                {invNo});
    else
        db.exec(QStringLiteral("UPDATE ar_invoice SET f_rtn = 1 WHERE recno = (SELECT recno FROM ar_invoice WHERE "
                               "refno = ? AND type || '' = 'I' AND shop = ? ORDER BY refno, recno LIMIT 1)"),
                {invNo, signedShop});
}

void reverse(Database& db, const QString& key) {
    stock::reverse(db, key, stock::MissingShopRow::Create);
}

} // namespace orl::memo
