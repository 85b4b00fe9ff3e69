/*
 * Saves and removes supplier payments and keeps the open amounts of the documents they settle in
 * step. savePayment checks and stores the header and lines, then settle() reads those stored lines
 * back, lowers each document and writes a history row. takeBack() reverses a settlement from the
 * history rows alone, so it still works after the lines have been rewritten. settle() and
 * takeBack() open no transaction and can stop halfway on an exception, so their caller must hold
 * one.
 */
#include "rules/payables.h"

#include "base/dates.h"
#include "rules/log.h"

namespace orl::payables {
namespace {

using documents::Doc;
using documents::refuse;
using documents::Saved;

const QStringList LineCols{"inv_no", "date",     "desc", "bill_no", "out_amt",
                           "r_amt",  "currency", "rate", "amt",     "co_code"};

} // namespace

// With a limit of 100, the amounts 100, 0 and -20 pass and 100.01 does not. With a limit of -50,
// both -50 and -60 pass and -40 does not; settle() then stops the -60.
bool withinLimit(Decimal paid, Decimal limit) {
    return !(paid > limit);
}

Decimal localAmount(Decimal paid, Decimal rate) {
    return (paid * rate).rounded(2);
}

qint64 documentOf(Database& db, const QString& invNo) {
    // No row gives a null value, which toLongLong turns into 0, the sign for "none" that the
    // callers test.
    return db
        .scalar(QStringLiteral("SELECT recno FROM ap_invoice WHERE refno = ? ORDER BY refno, type LIMIT 1"),
                {invNo.trimmed()})
        .toLongLong();
}

Record document(Database& db, const QString& invNo) {
    const qint64 recno = documentOf(db, invNo);
    if (recno == 0)
        return {};
    return db.queryOne(QStringLiteral("SELECT * FROM ap_invoice WHERE recno = ?"), {recno});
}

std::vector<Record> documentsFrom(Database& db, const QString& vendorCode, bool openOnly, const QString& from,
                                  int limit) {
    // Tested as unequal to zero because a return is open with a negative amount.
    const QString open = openOnly ? QStringLiteral(" AND out_amt <> 0") : QString();
    if (vendorCode.isEmpty())
        return db.query(QStringLiteral("SELECT refno, inv_date, vend_name, currency, rate_out FROM ap_invoice "
                                       "WHERE refno >= ?%1 ORDER BY refno, type LIMIT ?")
                            .arg(open),
                        {from, limit});
    return db.query(QStringLiteral("SELECT refno, inv_date, vend_name, currency, rate_out FROM ap_invoice "
                                   "WHERE vend_code = ? AND refno >= ?%1 ORDER BY vend_code, refno LIMIT ?")
                        .arg(open),
                    {vendorCode, from, limit});
}

QStringList settle(Database& db, const QString& key, bool bounded) {
    QStringList errors;
    for (const Record& l :
         db.query(QStringLiteral("SELECT inv_no, amt, r_amt, co_code FROM ap_paytran WHERE unicode = ? ORDER BY recno"),
                  {key})) {
        const qint64 doc = documentOf(db, l.text("inv_no"));
        if (doc == 0) {
            // Such a line lowers nothing and leaves no history row, so a later takeBack has
            // nothing to reverse for it.
            errors << QStringLiteral("INVOICE:") + l.text("inv_no") + QStringLiteral(" NOT FOUND!");
            continue;
        }
        const Decimal paid = l.decimal("r_amt");
        // Two amounts move side by side: out_amt by the local amount, rate_out by the amount in
        // the document's currency. The subtraction happens in the database, on the value stored
        // now and not on the one the screen showed.
        db.exec(QStringLiteral("UPDATE ap_invoice SET out_amt = out_amt - ?, rate_out = rate_out - ? WHERE recno = ?"),
                {dec(l.decimal("amt")), dec(paid), doc});
        // Another payment may have settled the document since it was chosen: never past what was open.
        Record after = db.queryOne(QStringLiteral("SELECT rate_amt, rate_out FROM ap_invoice WHERE recno = ?"), {doc});
        // Read after the update, so two lines on one bill add up: with 100 open, 60 and 60 each
        // pass withinLimit, but the second leaves -20 and is past.
        const Decimal total = after.decimal("rate_amt"), open = after.decimal("rate_out");
        // Past means that the open amount has crossed zero in the direction of the payment: a bill
        // of 100 with 30 open and 40 paid ends at -10, a return of -50 paid with -60 ends at 10. A
        // negative amount on a bill or a positive one on a return is never past.
        const bool past = paid > Decimal() ? (!total.isNegative() && open.isNegative())
                                           : (paid.isNegative() && total.isNegative() && open > Decimal());
        if (past && bounded)
            throw Refused{l.text("inv_no").trimmed()};
        // The refno column of the history holds the payment's key, not its number; takeBack
        // selects by it. The amounts are those just subtracted.
        db.exec(
            QStringLiteral("INSERT INTO pay_history (refno, co_code, inv_no, amount, r_amount) VALUES (?, ?, ?, ?, ?)"),
            {key, l.text("co_code"), l.text("inv_no").trimmed(), l.value("amt"), l.value("r_amt")});
    }
    return errors;
}

QStringList takeBack(Database& db, const QString& key) {
    QStringList errors;
    for (const Record& r : db.query(
             QStringLiteral("SELECT recno, inv_no, amount, r_amount FROM pay_history WHERE refno = ? ORDER BY recno"),
             {key})) {
        // Deleted even when the document is gone, so a second takeBack of the same payment finds
        // no row and adds nothing twice.
        db.exec(QStringLiteral("DELETE FROM pay_history WHERE recno = ?"), {r.recno()});
        const qint64 doc = documentOf(db, r.text("inv_no"));
        if (doc == 0) {
            errors << QStringLiteral("Invoice: ") + r.text("inv_no") + QStringLiteral("!");
            continue;
        }
        db.exec(QStringLiteral("UPDATE ap_invoice SET out_amt = out_amt + ?, rate_out = rate_out + ? WHERE recno = ?"),
                {r.value("amount"), r.value("r_amount"), doc});
    }
    return errors;
}

Saved savePayment(Station& st, Doc doc) {
    Database& db = st.db;
    Transaction tx(db);
    const bool isNew = doc.recno == 0;
    // The payment's own row is left out of the test, otherwise an edit that keeps its number would
    // clash with itself.
    const QString refno = documents::numberFor(st, doc, QStringLiteral("fmt_bp"), [&](const QString& n) {
        return db.scalar(QStringLiteral("SELECT count(*) FROM ap_pay WHERE refno = ? AND recno <> ?"), {n, doc.recno})
                   .toLongLong() > 0;
    });
    if (refno.isEmpty())
        return refuse(QStringLiteral("errmsg.refno_dup"), QStringLiteral("refno"));
    for (int i = 0; i < int(doc.lines.size()); ++i) {
        Record& l = doc.lines[size_t(i)];
        if (l.text("inv_no").trimmed().isEmpty())
            return refuse(QStringLiteral("errmsg.inv_no_blank"), QStringLiteral("inv_no"), i);
        // Compares with the open amount carried by the line, which may be out of date; settle()
        // checks again against the stored document.
        if (!withinLimit(l.decimal("r_amt"), l.decimal("out_amt")))
            return refuse(QStringLiteral("errmsg.amount_too_great"), QStringLiteral("r_amt"), i);
        // A line stored with its date as the box showed it is written back in the store's form.
        if (const QDate day = dates::fromStored(l.text("date")); day.isValid())
            l.set(QStringLiteral("date"), dates::toStored(day));
        // A line without a rate counts as local currency.
        const Decimal rate = l.has(QStringLiteral("rate")) ? l.decimal("rate") : Decimal::fromInt(1);
        l.set(QStringLiteral("amt"), dec(localAmount(l.decimal("r_amt"), rate)));
    }
    const Decimal amount = documents::total(doc.lines);
    Record& h = doc.header;
    h.set(QStringLiteral("refno"), refno);
    h.set(QStringLiteral("amount"), dec(amount));
    QString key = documents::keyFor(st, doc, refno);
    // An edit keeps the stored key, since its old lines and history rows are found by it.
    if (!isNew) {
        Record old = db.queryOne(QStringLiteral("SELECT unicode FROM ap_pay WHERE recno = ?"), {doc.recno});
        if (old.empty())
            throw StoreError(QStringLiteral("errmsg.save_failed"), QStringLiteral("the payment is gone"));
        key = old.text("unicode");
    }
    h.set(QStringLiteral("unicode"), key);
    documents::stamp(st, h, isNew);
    const qint64 recno = isNew ? documents::insertRow(db, QStringLiteral("ap_pay"), h) : doc.recno;
    if (!isNew)
        documents::updateRow(db, QStringLiteral("ap_pay"), recno, h);
    // Has to come before settle(), which reads the lines from the table.
    documents::writeLines(db, QStringLiteral("ap_paytran"), key, refno, doc.lines, LineCols);
    // The old settlement goes back before the new one is measured. A bill of 100 paid in full and
    // edited to 80 returns to 100 open and ends at 20; without this step it would go to -80 and be
    // refused.
    QStringList postErrors;
    if (!isNew)
        postErrors = takeBack(db, key);
    try {
        postErrors += settle(db, key);
    } catch (const Refused& r) {
        // Returning without a commit also drops the header, the lines and the settlement taken
        // back above. The line index is -1, and the document number is passed instead.
        return refuse(QStringLiteral("errmsg.amount_too_great"), QStringLiteral("r_amt"), -1, r.invNo);
    }
    return documents::finish(st, tx, QStringLiteral("AP_PAYMENT"), QStringLiteral("fmt_bp"), {recno, refno, key, isNew},
                             std::move(postErrors));
}

QStringList removePayment(Station& st, qint64 recno) {
    Database& db = st.db;
    Transaction tx(db);
    Record h = db.queryOne(QStringLiteral("SELECT unicode FROM ap_pay WHERE recno = ?"), {recno});
    if (h.empty())
        return {};
    // Documents that are not found are reported but do not stop the deletion.
    QStringList errors = takeBack(db, h.text("unicode"));
    db.exec(QStringLiteral("DELETE FROM ap_pay WHERE recno = ?"), {recno});
    db.exec(QStringLiteral("DELETE FROM ap_paytran WHERE unicode = ?"), {h.text("unicode")});
    tx.commit();
    return errors;
}

} // namespace orl::payables
