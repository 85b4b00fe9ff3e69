/*
 * Stores a break-down as one stock adjustment inside a single transaction. breakDown draws the
 * number first, so a template that yields none ends the call before a row is written; then come
 * the header, a line out for the source, a line in for the target, and the posting of both.
 * Header, lines and movements share the key from newKey, which ties them together.
 */
#include "rules/breakdown.h"

#include "base/dates.h"
#include "base/keys.h"
#include "rules/counter_numbering.h"
#include "rules/stock.h"
#include "rules/touchmenu.h"

#include <QRandomGenerator>

namespace orl::breakdown {

// Half a pack at a rate of 25 is 12.5 and comes in as 13 units.
Decimal targetQty(Decimal qty, Decimal unitRate) {
    return (qty * unitRate).rounded(0);
}

// The random part is padded to eight digits, so 1234 becomes 00001234 and the key keeps its
// length.
QString newKey(const QDateTime& now) {
    const QString digits = QString::number(QRandomGenerator::global()->bounded(100000000)).rightJustified(8, '0');
    return QStringLiteral("_") + keys::newKey(now).right(9) + digits;
}

bills::Outcome breakDown(Database& db, const bills::Context& ctx, const Input& in) {
    Transaction tx(db);
    bills::Outcome out;
    auto drawn = counternumbers::draw(db, QStringLiteral("stock_adj"), in.templ, ctx.now.date());
    if (!drawn.ok()) {
        out.result = bills::Result::NoNumber;
        out.message = drawn.message;
        return out;
    }
    const QString key = newKey(ctx.now);
    const QString today = dates::toStored(ctx.now.date());
    const QString desc = QStringLiteral("拆貨");
    bills::insertRow(db, QStringLiteral("stock_adj"), {"unicode", "refno", "date", "\"desc\"", "c_man", "c_time"},
                     {key, drawn.number, today, desc, ctx.user, dates::toStoredTime(ctx.now)});
    auto source = touchmenu::goodsByCode(db, in.source);
    auto target = touchmenu::goodsByCode(db, in.target);
    // The rate the dialog showed wins over the stored one, which is used only when the input has
    // none and the source still exists.
    const Decimal qtyIn = targetQty(in.qty, in.rate ? *in.rate : source ? source->unitRate : Decimal());
    auto nameOf = [](const std::optional<touchmenu::Goods>& g, const QString& shown) {
        return !shown.isEmpty() ? shown : g ? g->name : QString();
    };
    struct Side {
        QString code, name;
        std::optional<touchmenu::Goods> goods;
        Decimal qty;
        bool out;
    };
    const Side sides[] = {{in.source, nameOf(source, in.sourceName), source, in.qty, true},
                          {in.target, nameOf(target, in.targetName), target, qtyIn, false}};
    std::vector<stock::Movement> moves;
    for (const Side& s : sides) {
        // Unit and stock before are filled only for goods that exist; a missing one is not posted.
        const QString unit = s.goods ? s.goods->unit : QString();
        // Read before stock::post runs, so qty_org holds the quantity as it stood without this
        // document.
        const Decimal before = s.goods ? stock::shopQty(db, s.code, ctx.shop) : Decimal();
        bills::insertRow(db, QStringLiteral("stock_adjtran"),
                         {"unicode", "stock_out", "stock_in", "prod_code", "prod_name", "qty", "unit", "qty_org"},
                         {key, s.out ? ctx.shop : QString(), s.out ? QString() : ctx.shop, s.code, s.name, dec(s.qty),
                          unit, dec(before)});
        moves.push_back({s.code, s.qty, Decimal(), s.out ? 'O' : 'I', ctx.shop, {}, {}});
    }
    stock::post(db, {key, drawn.number, today, desc}, moves);
    tx.commit();
    out.result = bills::Result::Done;
    out.refno = drawn.number;
    out.unicode = key;
    out.templ = counternumbers::keepAfter(in.templ, drawn.number);
    return out;
}

} // namespace orl::breakdown
