/*
 * Reads the menu, preset, payment, goods and member tables for the counter and writes nothing.
 * Lookups by goods code or barcode end in firstGoods, where the lowest recno wins among equal
 * values, and goodsOf turns the row into a Goods. goodsForCode and goodsExact differ in how they
 * prepare the typed text before they reach that path. weightCode and pageStart only calculate. No
 * state is kept between calls.
 */
#include "rules/touchmenu.h"

namespace orl::touchmenu {
namespace {

// goodsOf reads these columns by name, so a new field of Goods needs its column here and its read
// there.
const QString GoodsColumns =
    QStringLiteral("code, barcode, name, unit, price, unit_qty, weigmeasur, codeto, unit_rate");

// The values fill Goods by position: they must stay in the order in which the struct declares its
// fields.
Goods goodsOf(const Record& r) {
    return {r.text("code"),        r.text("barcode"),    r.text("name"),   r.text("unit"),        r.decimal("price"),
            r.decimal("unit_qty"), r.flag("weigmeasur"), r.text("codeto"), r.decimal("unit_rate")};
}

std::optional<Goods> firstGoods(Database& db, const QString& col, const QString& value) {
    // `col` becomes part of the statement's text, so it must be a fixed column name from this
    // file; the searched value is bound.
    Record r = db.queryOne(
        QStringLiteral("SELECT %2 FROM goods WHERE %1 = ? ORDER BY recno LIMIT 1").arg(col, GoodsColumns), {value});
    if (r.empty())
        return std::nullopt;
    return goodsOf(r);
}

std::vector<Preset> presets(Database& db, const QString& sql) {
    std::vector<Preset> out;
    // The value is read as `v`, so a query passed in here has to name its value column that way.
    for (const Record& r : db.query(sql))
        out.push_back({r.text("name").trimmed(), r.decimal("v")});
    return out;
}

} // namespace

std::vector<Group> groups(Database& db) {
    std::vector<Group> out;
    // The key is kept as stored, unlike the caption, because items() compares it with "=" against
    // fsubmnu.
    for (const Record& r : db.query(QStringLiteral("SELECT unicode, name FROM foodmenu ORDER BY orderno, recno")))
        out.push_back({r.text("unicode"), r.text("name").trimmed()});
    return out;
}

std::vector<Item> items(Database& db, const QString& groupKey) {
    std::vector<Item> out;
    if (groupKey.trimmed().isEmpty())
        return out;
    for (const Record& r :
         db.query(QStringLiteral("SELECT code, name FROM fsubmnu WHERE unicode = ? ORDER BY recno"), {groupKey}))
        out.push_back({r.text("code").trimmed(), r.text("name").trimmed()});
    return out;
}

std::vector<Preset> quantityPresets(Database& db) {
    return presets(db, QStringLiteral("SELECT name, qty AS v FROM setqty ORDER BY orderno, recno"));
}

std::vector<Preset> discountPresets(Database& db) {
    return presets(db, QStringLiteral("SELECT name, discount AS v FROM pdiscrset ORDER BY orderno, recno"));
}

QStringList remarkPresets(Database& db) {
    QStringList out;
    for (const Record& r : db.query(QStringLiteral("SELECT name FROM setremark ORDER BY orderno, recno")))
        out << r.text("name").trimmed();
    return out;
}

QStringList payTypes(Database& db) {
    QStringList out;
    for (const Record& r : db.query(QStringLiteral("SELECT name FROM b_paytype ORDER BY recno")))
        out << r.text("name").trimmed();
    return out;
}

std::optional<Goods> goodsByCode(Database& db, const QString& code) {
    return firstGoods(db, QStringLiteral("code"), code);
}

std::optional<Goods> goodsByBarcode(Database& db, const QString& barcode) {
    // An empty text would otherwise match the first goods stored with an empty barcode.
    if (barcode.isEmpty())
        return std::nullopt;
    return firstGoods(db, QStringLiteral("barcode"), barcode);
}

std::optional<QString> itemName(Database& db, const QString& code) {
    Record r = db.queryOne(QStringLiteral("SELECT name FROM fsubmnu WHERE code = ? ORDER BY recno LIMIT 1"), {code});
    if (r.empty())
        return std::nullopt;
    return r.text("name");
}

std::optional<Goods> goodsNamed(Database& db, const QString& text) {
    if (text.isEmpty())
        return std::nullopt;
    if (auto g = goodsByCode(db, text))
        return g;
    return goodsByBarcode(db, text);
}

std::optional<Goods> goodsForCode(Database& db, const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // "12" is looked up as "000012". A text of up to 6 characters is tried as a code only, never
    // as a barcode; from 7 characters on, goodsNamed tries it as a code first.
    if (t.size() <= 6)
        return goodsByCode(db, t.rightJustified(6, QLatin1Char('0')));
    return goodsNamed(db, t);
}

std::optional<Goods> goodsExact(Database& db, const QString& text) {
    QString t = text;
    // Leading blanks stay and count in the comparison. A text of blanks alone ends up empty, for
    // which goodsNamed returns nothing.
    while (t.endsWith(QLatin1Char(' ')))
        t.chop(1);
    return goodsNamed(db, t);
}

std::optional<Goods> firstPack(Database& db) {
    Record r = db.queryOne(
        QStringLiteral("SELECT %1 FROM goods WHERE codeto <> '' ORDER BY code, recno LIMIT 1").arg(GoodsColumns));
    if (r.empty())
        return std::nullopt;
    return goodsOf(r);
}

std::optional<WeightCode> weightCode(const QString& text) {
    const QString t = text.trimmed();
    if (t.size() != 18)
        return std::nullopt;
    bool ok = false;
    // With "2" + "001234" + "01500" + six more characters, the code is "001234" and the weight
    // 1500 grams. Five characters that are no number give 0 grams, not a refusal, so a caller that
    // needs a weight has to test for 0.
    qint64 g = t.mid(7, 5).toLongLong(&ok);
    return WeightCode{t.mid(1, 6), Decimal::fromInt(ok ? g : 0)};
}

int pageStart(int& page, int n, int count) {
    if (page < 1)
        page = 1;
    int first = (page - 1) * n;
    // With n = 10 and count = 25, page 3 starts at row 20. Page 4 would start at 30, past the end,
    // so it becomes page 3 again. With no rows at all the result is 0 on page 1, so the caller
    // still has to compare the index with `count`.
    if (count <= first) {
        page = std::max(1, page - 1);
        first = (page - 1) * n;
        if (count <= first)
            first = 0;
    }
    return first;
}

std::vector<Record> members(Database& db, bool activeOnly, const QString& text, bool byPhone) {
    // "1 = 1" keeps the WHERE clause valid when there is no status test, so that the search below
    // can simply append its " AND".
    QString where = activeOnly ? QStringLiteral("status = 0") : QStringLiteral("1 = 1");
    QVariantList params;
    const QString t = text.trimmed().toUpper();
    if (!t.isEmpty()) {
        // instr() matches the text literally, so "%" or "_" typed in the box are no wildcards.
        if (byPhone) {
            where +=
                QStringLiteral(" AND (instr(upper(trim(tel_home)), ?) > 0 OR instr(upper(trim(tel_mobile)), ?) > 0)");
            // Bound twice, once for each of the two telephone columns.
            params << t << t;
        } else {
            where += QStringLiteral(" AND instr(upper(trim(name)), ?) > 0");
            params << t;
        }
    }
    // At most the first 1000 members in code order come back; the others are reached by a narrower
    // search text.
    return db.query(QStringLiteral("SELECT * FROM customer WHERE %1 ORDER BY code, recno LIMIT 1000").arg(where),
                    params);
}

} // namespace orl::touchmenu
