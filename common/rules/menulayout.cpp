#include "rules/menulayout.h"

#include "base/keys.h"

#include <map>

namespace orl::menulayout {

namespace {

Item itemOf(const Record& r) {
    return {r.recno(), r.text(QStringLiteral("unicode")), r.text(QStringLiteral("punicode")),
            r.text(QStringLiteral("code")), r.text(QStringLiteral("name"))};
}

QVariantList contents(const Item& i) {
    return {i.unicode, i.punicode, i.code, i.name};
}

void insertItem(Database& db, const Item& i) {
    db.exec(QStringLiteral("INSERT INTO fsubmnu (unicode, punicode, code, name) VALUES (?, ?, ?, ?)"), contents(i));
}

void writeItem(Database& db, qint64 recno, const Item& now) {
    db.exec(QStringLiteral("UPDATE fsubmnu SET unicode = ?, punicode = ?, code = ?, name = ? WHERE recno = ?"),
            contents(now) << recno);
}

} // namespace

std::vector<Item> items(Database& db, const QString& groupKey) {
    std::vector<Item> out;
    for (const Record& r : db.query(QStringLiteral("SELECT recno, unicode, punicode, code, name FROM fsubmnu "
                                                   "WHERE unicode = ? ORDER BY recno"),
                                    {groupKey}))
        out.push_back(itemOf(r));
    return out;
}

std::optional<Group> groupNamed(Database& db, const QString& name) {
    const Record r = db.queryOne(
        QStringLiteral("SELECT recno, unicode, name FROM foodmenu WHERE name = ? ORDER BY orderno, recno LIMIT 1"),
        {name});
    if (r.empty())
        return std::nullopt;
    return Group{r.recno(), r.text(QStringLiteral("unicode")), r.text(QStringLiteral("name"))};
}

qint64 nextOrderNo(Database& db) {
    return db.scalar(QStringLiteral("SELECT COALESCE(MAX(orderno), 0) FROM foodmenu")).toLongLong() + 1;
}

bool groupKeyTaken(Database& db, const QString& key, const QString& code) {
    return db.scalar(QStringLiteral("SELECT count(*) FROM foodmenu WHERE unicode = ? OR code = ? OR code = ?"),
                     {key, key, code})
               .toLongLong() > 0;
}

QString newGroupKey(Database& db) {
    for (;;) {
        QString k = keys::shortName();
        if (!groupKeyTaken(db, k, k))
            return k;
    }
}

QString newItemKey(Database& db) {
    for (;;) {
        QString k = keys::shortName();
        if (db.scalar(QStringLiteral("SELECT count(*) FROM fsubmnu WHERE punicode = ?"), {k}).toLongLong() == 0)
            return k;
    }
}

std::optional<QString> goodsName(Database& db, const QString& code) {
    if (code.isEmpty())
        return std::nullopt;
    const Record r = db.queryOne(QStringLiteral("SELECT name FROM goods WHERE code = ? LIMIT 1"), {code});
    if (r.empty())
        return std::nullopt;
    return r.text(QStringLiteral("name"));
}

int codeCount(Database& db, const QString& code, const std::vector<Item>& loaded, const std::vector<Item>& edited) {
    qint64 n = db.scalar(QStringLiteral("SELECT count(*) FROM fsubmnu WHERE code = ?"), {code}).toLongLong();
    for (const Item& was : loaded)
        n -= was.code == code ? 1 : 0;
    for (const Item& e : edited)
        n += e.code == code ? 1 : 0;
    return int(n);
}

void deleteGroup(Database& db, qint64 recno, const QString& key) {
    Transaction tx(db);
    db.exec(QStringLiteral("DELETE FROM fsubmnu WHERE unicode = ?"), {key});
    if (db.exec(QStringLiteral("DELETE FROM foodmenu WHERE recno = ? AND unicode = ?"), {recno, key}) == 0)
        throw ConflictError(QStringLiteral("foodmenu"));
    tx.commit();
}

void exchangeGroups(Database& db, qint64 a, qint64 b) {
    Transaction tx(db);
    const Record ra = db.queryOne(QStringLiteral("SELECT * FROM foodmenu WHERE recno = ?"), {a});
    const Record rb = db.queryOne(QStringLiteral("SELECT * FROM foodmenu WHERE recno = ?"), {b});
    if (ra.empty() || rb.empty())
        throw ConflictError(QStringLiteral("foodmenu"));
    const QString sql = QStringLiteral("UPDATE foodmenu SET unicode = ?, code = ?, name = ? WHERE recno = ?");
    for (const auto& [from, to] : {std::pair{&rb, a}, std::pair{&ra, b}})
        db.exec(sql, {from->value(QStringLiteral("unicode")), from->value(QStringLiteral("code")),
                      from->value(QStringLiteral("name")), to});
    if (ra.integer(QStringLiteral("orderno")) == rb.integer(QStringLiteral("orderno"))) {
        qint64 n = 0;
        for (const Record& r : db.query(QStringLiteral("SELECT recno FROM foodmenu ORDER BY code, recno")))
            db.exec(QStringLiteral("UPDATE foodmenu SET orderno = ? WHERE recno = ?"), {++n, r.recno()});
    }
    tx.commit();
}

std::optional<qint64> moveItem(Database& db, qint64 recno, bool up) {
    Transaction tx(db);
    const Record me = db.queryOne(QStringLiteral("SELECT * FROM fsubmnu WHERE recno = ?"), {recno});
    if (me.empty())
        throw ConflictError(QStringLiteral("fsubmnu"));
    const Record other = db.queryOne(
        up ? QStringLiteral("SELECT * FROM fsubmnu WHERE unicode = ? AND recno < ? ORDER BY recno DESC LIMIT 1")
           : QStringLiteral("SELECT * FROM fsubmnu WHERE unicode = ? AND recno > ? ORDER BY recno LIMIT 1"),
        {me.text(QStringLiteral("unicode")), recno});
    if (other.empty())
        return std::nullopt;
    writeItem(db, recno, itemOf(other));
    writeItem(db, other.recno(), itemOf(me));
    tx.commit();
    return other.recno();
}

void placeItem(Database& db, const Group& from, const QString& code, const Group& to, const QString& before) {
    Transaction tx(db);
    const Record src =
        db.queryOne(QStringLiteral("SELECT * FROM fsubmnu WHERE unicode = ? AND code = ? ORDER BY recno LIMIT 1"),
                    {from.key, code});
    if (src.empty())
        throw ConflictError(QStringLiteral("fsubmnu"));
    Item carried = itemOf(src);
    carried.unicode = to.key;
    db.exec(QStringLiteral("DELETE FROM fsubmnu WHERE recno = ?"), {src.recno()});
    if (!before.isEmpty()) {
        // From the destination item to the group's last, each row takes the contents carried to it and
        // hands its own on; the group's last item ends in the row appended below.
        bool reached = false;
        for (const Item& row : items(db, to.key)) {
            reached = reached || row.code == before;
            if (!reached)
                continue;
            writeItem(db, row.recno, carried);
            carried = row;
        }
    }
    insertItem(db, carried);
    tx.commit();
}

void rebuild(Database& db) {
    Transaction tx(db);
    // The groups by trimmed name, the first in orderno order winning.
    std::map<QString, Group> groups;
    for (const Record& r :
         db.query(QStringLiteral("SELECT recno, unicode, name FROM foodmenu ORDER BY orderno, recno"))) {
        const QString name = r.text(QStringLiteral("name")).trimmed();
        if (!groups.count(name))
            groups[name] = {r.recno(), r.text(QStringLiteral("unicode")), r.text(QStringLiteral("name"))};
    }
    QString lastCode;
    qint64 lastRecno = -1;
    constexpr int slice = 1000;
    for (;;) {
        const auto goods =
            db.query(QStringLiteral("SELECT code, name, category, recno FROM goods WHERE code > ? OR (code = ? AND "
                                    "recno > ?) ORDER BY code, recno LIMIT %1")
                         .arg(slice),
                     {lastCode, lastCode, lastRecno});
        for (const Record& g : goods) {
            QString text = g.text(QStringLiteral("category"));
            if (text.trimmed().isEmpty())
                text = QStringLiteral("未分類");
            auto it = groups.find(text.trimmed());
            if (it == groups.end()) {
                const QString key = keys::longName();
                db.exec(QStringLiteral("INSERT INTO foodmenu (unicode, code, name, orderno) VALUES (?, ?, ?, ?)"),
                        {key, key, text, nextOrderNo(db)});
                it = groups.emplace(text.trimmed(), Group{db.lastInsertRecno(), key, text}).first;
            } else if (it->second.name != text) {
                db.exec(QStringLiteral("UPDATE foodmenu SET name = ? WHERE recno = ?"), {text, it->second.recno});
                it->second.name = text;
            }
            const QString code = g.text(QStringLiteral("code")), name = g.text(QStringLiteral("name"));
            const Record item = db.queryOne(
                QStringLiteral("SELECT recno, unicode, name FROM fsubmnu WHERE code = ? ORDER BY recno LIMIT 1"),
                {code});
            if (item.empty())
                db.exec(QStringLiteral("INSERT INTO fsubmnu (unicode, punicode, code, name) VALUES (?, ?, ?, ?)"),
                        {it->second.key, keys::longName(), code, name});
            else if (item.text(QStringLiteral("unicode")) != it->second.key ||
                     item.text(QStringLiteral("name")) != name)
                db.exec(QStringLiteral("UPDATE fsubmnu SET unicode = ?, name = ? WHERE recno = ?"),
                        {it->second.key, name, item.recno()});
        }
        if (int(goods.size()) < slice)
            break;
        lastCode = goods.back().text(QStringLiteral("code"));
        lastRecno = goods.back().recno();
    }
    db.exec(
        QStringLiteral("DELETE FROM fsubmnu WHERE NOT EXISTS (SELECT 1 FROM goods WHERE goods.code = fsubmnu.code)"));
    tx.commit();
}

} // namespace orl::menulayout
