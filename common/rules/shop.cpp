/*
 * Turns rows of the `system` table into the station's running settings. The row readers fetch a
 * Record, and fromRecord builds a complete ShopSettings from it through takeWindow, takeAccounts
 * and deriveDevices. loadFirst replaces the whole settings that way, while reloadAtSignOn and
 * applySaved overwrite chosen fields of the settings already in use and leave the rest alone.
 * Where several rows could match, the lowest recno wins.
 */
#include "rules/shop.h"

namespace orl::shop {

// A "-" as the drawer's port means it has no port of its own, and the second field then names a
// printer. So "-" with "COUNTER" gives port 0 and printer "COUNTER", while "2" with "9600,n,8,1"
// gives port 2, those line settings and no printer.
void deriveDevices(ShopSettings& s, const Record& r) {
    s.panelCom = r.text("panel_com").trimmed();
    s.panelPort = r.text("panel_port").trimmed();
    QString dcom = r.text("drawer_com").trimmed();
    QString dport = r.text("drawer_port").trimmed();
    if (dcom == QLatin1String("-")) {
        s.cashDrawerPort = 0;
        s.cashDrawerSettings = QStringLiteral("9600,n,8,1");
        s.drawerPrinter = dport;
    } else {
        // toInt gives 0 for an empty or non-numeric text, the same port number as the "-" case.
        s.cashDrawerPort = dcom.toInt();
        s.cashDrawerSettings = dport;
        // Cleared because applySaved runs this on settings in use, where an earlier printer name
        // would otherwise remain.
        s.drawerPrinter.clear();
    }
    QString wcom = r.text("weight_com").trimmed();
    if (wcom == QLatin1String("-")) {
        s.weightPort = 0;
        s.weightSettings = QStringLiteral("9600,n,8,1");
    } else {
        s.weightPort = wcom.toInt();
        s.weightSettings = r.text("weight_port").trimmed();
    }
}

static void takeWindow(ShopSettings& s, const Record& r) {
    s.fnYear = int(r.integer("fn_year"));
    s.fnStart = r.date("fn_start");
    s.fnEnd = r.date("fn_end");
    s.period = r.text("period");
    s.entryStart = r.date("entry_start");
    s.entryEnd = r.date("entry_end");
    // The fiscal dates must be read before this, since an entry date left blank falls back to
    // them, each end on its own.
    if (!s.entryStart.isValid())
        s.entryStart = s.fnStart;
    if (!s.entryEnd.isValid())
        s.entryEnd = s.fnEnd;
}

static void takeAccounts(ShopSettings& s, const Record& r) {
    s.arAc = r.text("ar_ac");
    s.apAc = r.text("ap_ac");
    s.salesAc = r.text("sales_ac");
    s.purchaseAc = r.text("purchase_ac");
    s.bankPAc = r.text("bank_p_ac");
    s.bankRAc = r.text("bank_r_ac");
    s.stockAc = r.text("stock");
    s.stockCostAc = r.text("stock_cost");
}

ShopSettings fromRecord(const Record& r) {
    ShopSettings s;
    s.shop = r.text("shop");
    s.coName = r.text("co_name");
    s.address = r.text("address");
    s.tel = r.text("tel");
    s.fax = r.text("fax");
    s.logoName = r.text("logo_name");
    s.footer = r.text("footer");
    takeWindow(s, r);
    takeAccounts(s, r);
    deriveDevices(s, r);
    s.autoPrint = int(r.integer("auto_print"));
    s.autoCost = r.flag("auto_cost");
    // A blank size keeps the struct's default of "1".
    if (!r.text("inv_size").isEmpty())
        s.invSize = r.text("inv_size");
    s.backupPath = r.text("backuppath");
    s.receiptPrinter = r.text("receiptprt");
    s.labelPrinter = r.text("labelprt");
    s.delayLock = int(r.integer("delaylock"));
    for (const QString& f : templateFields())
        s.templates[f] = r.text(f);
    // The number-template write-back goes to this row, so it is set together with the templates; 0
    // stands for no row.
    s.templatesRow = r.empty() ? 0 : r.recno();
    return s;
}

Record firstRow(Database& db) {
    return db.queryOne(QStringLiteral("SELECT * FROM system ORDER BY recno LIMIT 1"));
}

Record rowOf(Database& db, const QString& shop) {
    return db.queryOne(QStringLiteral("SELECT * FROM system WHERE shop = ? ORDER BY recno LIMIT 1"), {shop});
}

Record rowAt(Database& db, qint64 recno) {
    return db.queryOne(QStringLiteral("SELECT * FROM system WHERE recno = ?"), {recno});
}

// Uses the same filter and order as rowOf, so both pick the same row when a shop code occurs
// twice.
qint64 recnoOf(Database& db, const QString& shop) {
    return db.scalar(QStringLiteral("SELECT recno FROM system WHERE shop = ? ORDER BY recno LIMIT 1"), {shop})
        .toLongLong();
}

QStringList codes(Database& db) {
    QStringList out;
    for (const Record& r : db.query(QStringLiteral("SELECT shop FROM system ORDER BY recno")))
        out << r.text(QStringLiteral("shop"));
    return out;
}

std::vector<std::pair<QString, QString>> names(Database& db) {
    std::vector<std::pair<QString, QString>> out;
    for (const Record& r : db.query(QStringLiteral("SELECT shop, co_name FROM system ORDER BY recno")))
        out.emplace_back(r.text(QStringLiteral("shop")), r.text(QStringLiteral("co_name")));
    return out;
}

QString baseCurrency(Database& db) {
    Record r = db.queryOne(QStringLiteral("SELECT code FROM currency WHERE df = 1 ORDER BY recno LIMIT 1"));
    return r.empty() ? QStringLiteral("HK$") : r.text("code");
}

void loadFirst(Station& st) {
    Record r = firstRow(st.db);
    // The settings are replaced as a whole, so the station's shop code is copied from them
    // afterwards.
    st.settings = fromRecord(r);
    st.shop = st.settings.shop;
}

void reloadAtSignOn(Station& st, const Record& r) {
    // With no row the settings in use stay as they are.
    if (r.empty())
        return;
    ShopSettings& s = st.settings;
    s.address = r.text("address");
    s.tel = r.text("tel");
    s.fax = r.text("fax");
    s.footer = r.text("footer");
    takeWindow(s, r);
    takeAccounts(s, r);
    for (const QString& f : templateFields())
        s.templates[f] = r.text(f);
    // Moves with the templates just read; a stale number would send the write-back to another row.
    s.templatesRow = r.recno();
}

// Leaves the fiscal year, accounts and number templates as they are in the run.
void applySaved(Station& st, const Record& r) {
    ShopSettings& s = st.settings;
    s.address = r.text("address");
    s.tel = r.text("tel");
    s.fax = r.text("fax");
    s.footer = r.text("footer");
    s.autoPrint = int(r.integer("auto_print"));
    s.autoCost = r.flag("auto_cost");
    s.logoName = r.text("logo_name");
    s.backupPath = r.text("backuppath");
    s.receiptPrinter = r.text("receiptprt");
    s.labelPrinter = r.text("labelprt");
    if (!r.text("inv_size").isEmpty())
        s.invSize = r.text("inv_size");
    deriveDevices(s, r);
    // The edit window follows only a saved row of the current shop, as start-up would read it.
    if (r.text("shop") == st.shop) {
        // A blank entry date falls back to the fiscal date already in the settings, not to one
        // read from the saved row.
        s.entryStart = r.date("entry_start").isValid() ? r.date("entry_start") : s.fnStart;
        s.entryEnd = r.date("entry_end").isValid() ? r.date("entry_end") : s.fnEnd;
    }
}

} // namespace orl::shop
