/*
 * Checks passwords, signs users on at the back office and the counter, and keeps their rights
 * rows. A password is brought into an office form and a counter form, each hashed on its own, and
 * signOn and counterUser verify against the one that belongs to them. The switches in pwtran are
 * stored together with a combined `flag`; rightsOf turns those flags into the byte string that
 * signOn puts into the station. addRightsRows, storeRights and removeRights open no transaction,
 * so the caller decides what is saved together.
 */
#include "rules/users.h"

#include "base/dates.h"
#include "rules/log.h"
#include "rules/shop.h"

#include <sodium.h>

namespace orl::users {
namespace {

// Cheap enough that thirty users verify within 0.3 s on a till, still salted and memory-hard.
constexpr unsigned long long OpsLimit = 1;
// 4 MiB. The hash string records the limits it was made with, so changing them affects new hashes
// only and the stored ones still verify.
constexpr size_t MemLimit = size_t{4} * 1024 * 1024;

void ensureSodium() {
    // Runs once, on first use. sodium_init() gives 1 when the library is already started, which is
    // fine too; after a failure every later call throws again.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("libsodium cannot start");
}

} // namespace

QString hash(const QString& normalForm) {
    ensureSodium();
    QByteArray pw = normalForm.toUtf8();
    // Each call draws a new salt, so the same password gives a different string every time: hashes
    // can be checked with verify() but not compared or searched for.
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, pw.constData(), pw.size(), OpsLimit, MemLimit, crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return QString::fromLatin1(out);
}

bool verify(const QString& storedHash, const QString& normalForm) {
    ensureSodium();
    // A user without a stored hash matches no password.
    if (storedHash.isEmpty())
        return false;
    QByteArray h = storedHash.toLatin1();
    QByteArray pw = normalForm.toUtf8();
    return crypto_pwhash_str_verify(h.constData(), pw.constData(), pw.size()) == 0;
}

// Both ends are trimmed and letter case counts: " Ab1 " becomes "Ab1", while counterForm makes "
// AB1" of it. Stored hashes were made from these forms, so a change to either would lock out
// existing passwords.
QString officeForm(const QString& typed) {
    return typed.trimmed();
}

QString counterForm(const QString& typed) {
    qsizetype n = typed.size();
    while (n > 0 && typed[n - 1].isSpace())
        --n;
    return typed.left(n).toUpper();
}

PasswordHashes hashes(const QString& typed) {
    return {hash(officeForm(typed)), hash(counterForm(typed))};
}

bool shopAllowed(const QString& shoplist, const QString& shop) {
    QString list = shoplist.trimmed();
    // Without a head office row there is no shop to find in the list: only an empty list passes.
    return list.isEmpty() || (!shop.trimmed().isEmpty() && list.contains(shop.trimmed(), Qt::CaseInsensitive));
}

QByteArray rightsOf(Database& db, const QString& userKey) {
    // One byte for each item_list row, in item_code order; a right is found by position. The flag
    // comes from a subquery and not a join, so that a doubled or absent pwtran row cannot shift
    // the bytes behind it.
    auto rows =
        db.query(QStringLiteral("SELECT i.item_code, "
                                "(SELECT t.flag FROM pwtran t WHERE t.unicode = ? AND t.item_code = i.item_code "
                                " ORDER BY t.recno LIMIT 1) AS flag "
                                "FROM item_list i ORDER BY i.item_code, i.recno"),
                 {userKey});
    QByteArray out;
    // Seven bits, one for each switch, as RightsRow::flag() sets them.
    for (const Record& r : rows)
        out.append(char(r.integer("flag") & 0x7f));
    return out;
}

SignOn signOn(Station& st, const QString& code, const QString& password, const QString& screen) {
    // Cleared before any check, so a sign-on that fails leaves no rights of the previous user
    // behind.
    st.rights.clear();
    const QString c = code.trimmed();
    const QString p = officeForm(password);
    if (c.isEmpty() || p.isEmpty())
        return SignOn::Incorrect;
    // If several users share the code, only the first by user_name is tried.
    Record u = st.db.queryOne(
        QStringLiteral("SELECT * FROM pw WHERE trim(user_code) = ? ORDER BY user_name, recno LIMIT 1"), {c});
    if (u.empty() || !verify(u.text("user_pass"), p))
        return SignOn::Incorrect;

    // These fields and the log entry below also stand after ShopRefused; only `rights` and
    // `signedOn` wait for the shop check.
    st.user = c;
    st.userKey = u.text("unicode");
    st.skin = u.text("skin").trimmed();
    st.lang = u.text("lang").trimmed().isEmpty() ? QStringLiteral("C") : u.text("lang").trimmed();
    dates::showTimesIn(st.lang);
    {
        Transaction tx(st.db);
        addlog(st, screen, QStringLiteral("login"));
        tx.commit();
    }
    // Held in a local until the shop is accepted. The check further down reads st.shop after the
    // reload.
    QByteArray rights = rightsOf(st.db, st.userKey);
    shop::reloadAtSignOn(st, shop::rowOf(st.db, st.shop));
    if (!shopAllowed(u.text("shoplist"), st.shop))
        return SignOn::ShopRefused;
    st.rights = rights;
    st.signedOn = true;
    return SignOn::Ok;
}

std::optional<Record> counterUser(Database& db, const QString& typed) {
    const QString p = counterForm(typed);
    if (p.isEmpty())
        return std::nullopt;
    // The counter asks for no user code, and salted hashes cannot be searched for, so the password
    // is verified against one user after another. Each try costs a full hash computation; the
    // first match by user_name is the user.
    auto rows =
        db.query(QStringLiteral("SELECT * FROM pw WHERE frontdesk = 1 AND user_code <> '' AND user_pass_ci <> '' "
                                "ORDER BY user_name, recno"));
    for (const Record& r : rows)
        if (verify(r.text("user_pass_ci"), p))
            return r;
    return std::nullopt;
}

bool approves(Database& db, const QString& userKey, const QString& itemCode) {
    // Without a rights row the result is null, which counts as 0: no approval.
    return db.scalar(QStringLiteral(
                         "SELECT f_approve FROM pwtran WHERE unicode = ? AND item_code = ? ORDER BY recno LIMIT 1"),
                     {userKey, itemCode})
               .toLongLong() != 0;
}

void addRightsRows(Database& db, const QString& userKey) {
    // Only keys and names are copied; the switches start with the table's defaults. Existing rows
    // are not looked for, so a second call for the same user would double them.
    db.exec(QStringLiteral(
                "INSERT INTO pwtran (unicode, item_code, item_name_c, item_name_s, item_name_e) "
                "SELECT ?, item_code, item_name_c, item_name_s, item_name_e FROM item_list ORDER BY item_code, recno"),
            {userKey});
}

qint64 addBlankUser(Database& db, const QString& userKey) {
    Transaction tx(db);
    db.exec(QStringLiteral("INSERT INTO pw (unicode, skin) VALUES (?, 'commander')"), {userKey});
    // Has to be read before addRightsRows, whose inserts would replace it.
    const qint64 recno = db.lastInsertRecno();
    addRightsRows(db, userKey);
    tx.commit();
    return recno;
}

// `recno` is the user's own row, left out so that saving an unchanged code is not a clash.
bool codeTaken(Database& db, const QString& code, qint64 recno) {
    // Compared as the sign-on finds a user: blanks around the code do not make another user.
    return db.scalar(QStringLiteral("SELECT count(*) FROM pw WHERE trim(user_code) = ? AND recno <> ?"),
                     {code.trimmed(), recno})
               .toLongLong() > 0;
}

namespace {
// The order is the bit order of `flag`, from f_read as bit 0 to f_approve as bit 6, and
// storeRights binds the switches in it too.
const char* const SwitchColumns[7] = {"f_read", "f_add", "f_edit", "f_delete", "f_print", "f_visible", "f_approve"};
}

int RightsRow::flag() const {
    int f = 0;
    // Read, add and print give 1 + 2 + 16 = 19; all seven give 127.
    for (int i = 0; i < 7; ++i)
        f += switches[i] ? (1 << i) : 0;
    return f;
}

std::vector<RightsRow> rightsRows(Database& db, const QString& userKey, const QString& lang) {
    // A language other than "C" and "S" gets the item_name_e names.
    const QString nameCol = lang == QLatin1String("C")   ? QStringLiteral("item_name_c")
                            : lang == QLatin1String("S") ? QStringLiteral("item_name_s")
                                                         : QStringLiteral("item_name_e");
    std::vector<RightsRow> out;
    for (const Record& r :
         db.query(QStringLiteral("SELECT * FROM pwtran WHERE unicode = ? ORDER BY recno"), {userKey})) {
        RightsRow row;
        row.recno = r.recno();
        row.itemCode = r.text(QStringLiteral("item_code"));
        row.name = r.text(nameCol);
        row.all = r.flag(QStringLiteral("set_all"));
        for (int i = 0; i < 7; ++i)
            row.switches[i] = r.flag(QString::fromLatin1(SwitchColumns[i]));
        out.push_back(row);
    }
    return out;
}

void storeRights(Database& db, const std::vector<RightsRow>& rows) {
    for (const RightsRow& r : rows) {
        QVariantList params;
        for (bool on : r.switches)
            params << (on ? 1 : 0);
        // `flag` is worked out anew from the switches on each save, so that rightsOf, which reads
        // `flag`, and approves, which reads f_approve, agree.
        params << (r.all ? 1 : 0) << r.flag() << r.recno;
        db.exec(QStringLiteral("UPDATE pwtran SET f_read = ?, f_add = ?, f_edit = ?, f_delete = ?, f_print = ?, "
                               "f_visible = ?, f_approve = ?, set_all = ?, flag = ? WHERE recno = ?"),
                params);
    }
}

void removeRights(Database& db, const QString& userKey) {
    // Blanks around the key are ignored on both sides, so rows stored with a padded key go too.
    db.exec(QStringLiteral("DELETE FROM pwtran WHERE trim(unicode) = ?"), {userKey.trimmed()});
}

} // namespace orl::users
