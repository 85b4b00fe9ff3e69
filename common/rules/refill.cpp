#include "rules/refill.h"

#include "rules/adjustments.h"
#include "rules/payables.h"
#include "rules/purchasing.h"
#include "rules/stock.h"

namespace orl::refill {
namespace {

QString periodTotalsZero() {
    QStringList set;
    for (int i = 1; i <= 24; ++i)
        set << QStringLiteral("dperiod%1 = 0, cperiod%1 = 0").arg(i);
    return set.join(QStringLiteral(", "));
}

// The sales replay: every line as a movement out of the memo's shop, quantity 0 included; the memo's
// return mark on the sales row it names.
void replaySale(Database& db, const Record& h) {
    const QString key = h.text("unicode");
    std::vector<stock::Movement> moves;
    for (const Record& l :
         db.query(QStringLiteral("SELECT prod_code, qty, amt FROM ar_invtran WHERE unicode = ? ORDER BY recno"), {key}))
        moves.push_back(
            {l.text("prod_code").trimmed(), l.decimal("qty"), l.decimal("amt"), 'O', h.text("shop"), {}, {}});
    stock::post(db, {key, h.text("refno"), h.text("inv_date").left(10), h.text("cust_name")}, moves);
    const QString invNo = h.text("inv_no").trimmed();
    if (!invNo.isEmpty())
        db.exec(QStringLiteral("UPDATE ar_invoice SET f_rtn = 1 WHERE refno = ?"), {invNo});
}

// Visits the rows of a table in number order, a slice at a time, so that a table of half a million
// documents is never held in memory at once. `columns` must include refno and recno.
void eachRow(Database& db, const QString& columns, const QString& table, const std::function<void(const Record&)>& f) {
    const QString sql =
        QStringLiteral("SELECT %1 FROM %2 WHERE (refno, recno) > (?, ?) ORDER BY refno, recno LIMIT 2000")
            .arg(columns, table);
    QString refno;
    qint64 recno = -1;
    for (;;) {
        const auto rows = db.query(sql, {refno, recno});
        for (const Record& r : rows)
            f(r);
        if (rows.size() < 2000)
            break;
        refno = rows.back().text("refno");
        recno = rows.back().value(QStringLiteral("recno")).toLongLong();
    }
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
    Transaction tx(db);
    db.exec(QStringLiteral("UPDATE ac_cht SET ") + periodTotalsZero());
    step(20);
    db.exec(QStringLiteral("DELETE FROM ac_detail WHERE date >= ?"), {start});
    db.exec(QStringLiteral("UPDATE goods SET qty = 0 WHERE qty <> 0"));
    db.exec(QStringLiteral("DELETE FROM goods_stock"));
    step(40);
    db.exec(QStringLiteral("DELETE FROM g_history"));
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
            purchasing::postBill(db, d.text("unicode"), autoCost);
        else
            purchasing::postReturn(db, d.text("unicode"), autoCost);
    });
    eachRow(db, QStringLiteral("refno, recno, unicode"), QStringLiteral("ap_pay"), [&](const Record& p) {
        doc(QStringLiteral("AP PAYMENT :"), p);
        notFound << payables::settle(db, p.text("unicode"), false);
    });
    eachRow(db, QStringLiteral("refno, recno"), QStringLiteral("ar_invoice"),
            [&](const Record& o) { doc(QStringLiteral("AR INVOICE :"), o); });
    db.exec(QStringLiteral("UPDATE ar_invoice SET deposit_paid = 0, f_cmp = 0 WHERE type = 'O'"));
    db.exec(QStringLiteral("UPDATE ar_invtran SET shipped = 0, back_order = qty"));
    eachRow(db, QStringLiteral("refno, recno, unicode, type, inv_date, cust_name, shop, f_cancel, inv_no"),
            QStringLiteral("ar_invoice"), [&](const Record& h) {
                doc(QStringLiteral("AR INVOICE :"), h);
                if (h.text("type") == QLatin1String("I") && !h.flag("f_cancel"))
                    replaySale(db, h);
            });
    eachRow(db, QStringLiteral("refno, recno, unicode"), QStringLiteral("stock_adj"), [&](const Record& a) {
        doc(QStringLiteral("STOCK ADJUSTMENT :"), a);
        adjustments::post(db, a.text("unicode"));
    });
    tx.commit();
    step(100);
    return notFound;
}

} // namespace orl::refill
