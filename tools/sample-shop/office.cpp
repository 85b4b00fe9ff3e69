/*
 * Fills the office side of a new database in one transaction: the two shops, three users with
 * their rights, and the short code lists. Each user gets a key that ties the pw row to its pwtran
 * rights rows, and one bit mask sets the same rights on all of those rows. The shop rows come
 * first in the sample, because later parts update the number templates of shop MAIN in place.
 */
#include "base/keys.h"
#include "rules/users.h"
#include "sample.h"

namespace orl::sample {

// The rights mask adds up 1 read, 2 add, 4 edit, 8 delete, 16 print, 32 visible and 64 approve.
// MAY's 1 | 16 is 17: read and print.
static void addUser(Database& db, const QString& code, const QString& name, const QString& password, const QString& pos,
                    bool frontdesk, int rights, const QString& shoplist = {}) {
    QString key = keys::newKey(QDateTime::currentDateTime());
    auto h = users::hashes(password);
    db.exec(
        "INSERT INTO pw (user_code, user_name, user_pass, user_pass_ci, pos, shoplist, frontdesk, unicode, skin, lang) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'commander', 'C')",
        {code, name, h.office, h.counter, pos, shoplist, frontdesk ? 1 : 0, key});
    // The rows must exist before the UPDATE below, which finds them by the same key.
    users::addRightsRows(db, key);
    auto bit = [&](int b) { return (rights & b) ? 1 : 0; };
    // set_all is 1 only for the full mask of 127, and flag keeps the mask itself beside the single
    // columns.
    db.exec(
        "UPDATE pwtran SET f_read = ?, f_add = ?, f_edit = ?, f_delete = ?, f_print = ?, f_visible = ?, f_approve = ?, "
        "set_all = ?, flag = ? WHERE unicode = ?",
        {bit(1), bit(2), bit(4), bit(8), bit(16), bit(32), bit(64), rights == 127 ? 1 : 0, rights, key});
}

void addOffice(Database& db, const Options& o) {
    Transaction tx(db);
    const int year = o.today.year();
    const QString start = QDate(year, 1, 1).toString("yyyy-MM-dd");
    const QString end = QDate(year, 12, 31).toString("yyyy-MM-dd");
    // Twelve periods of six digits run together with no separator, so 2026 starts 202601202602.
    // The zero padding keeps the width fixed.
    QString periods;
    for (int m = 1; m <= 12; ++m)
        periods += QString::number(year) + QString::number(m).rightJustified(2, '0');
    const char* shopSql =
        "INSERT INTO system (shop, co_name, address, tel, fax, footer, fn_year, fn_start, fn_end, period, panel_com, "
        "panel_port, drawer_com, drawer_port, weight_com, weight_port, auto_print, auto_cost, inv_size, delaylock, "
        "fmt_ar, fmt_ap, fmt_bp, fmt_po, fmt_pr, fmt_adj, fmt_order) "
        "VALUES (?, '金滿樓燒味茶餐廳有限公司', ?, ?, ?, '多謝惠顧，歡迎再來！', ?, ?, ?, ?, '-', '9600,n,8,1', '-', "
        "'', '-', "
        "'9600,n,8,1', 1, 1, '1', ?, ?, 'AP00000000', 'BP00000000', 'PO00000000', 'PR00000000', 'ADJ0000000', "
        "'OD00000000')";
    db.exec(shopSql, {"MAIN", "九龍旺角彌敦道 688 號地下", "2388 1234", "2388 1235", year, start, end, periods, 300,
                      "INV00000000"});
    db.exec(shopSql, {"TST", "九龍尖沙咀加拿分道 12 號地下", "2722 5678", "2722 5679", year, start, end, periods, 300,
                      "TST00000000"});

    addUser(db, "ADMIN", "系統管理員", o.password, "經理", true, 127);
    // MAY and KEN get the given password with 1 or 2 added. Each code in a shop list ends with a
    // comma, the last one too.
    addUser(db, "MAY", "陳小美", o.password + "1", "收銀員", true, 1 | 16, "TST,");
    addUser(db, "KEN", "黃家健", o.password + "2", "會計", false, 1 | 2 | 4 | 16, "MAIN,TST,");

    // Rates are millionths of a Hong Kong dollar per unit: 7800000 is 7.8.
    db.exec("INSERT INTO currency (code, name, rate, df) VALUES ('HK$', '港幣', 1000000, 1), ('RMB', '人民幣', "
            "1085000, 0), "
            "('US$', '美元', 7800000, 0), ('JPY', '日圓', 52000, 0)");
    db.exec("INSERT INTO remarks (code, remark) VALUES ('DLV', '早上十時前送貨'), ('COD', '貨到付款'), "
            "('CHK', '收貨時請點算清楚\n如有損壞請即通知')");
    db.exec("INSERT INTO department (code, name) VALUES ('KIT', '廚房'), ('BBQ', '燒味部'), ('FRT', '樓面'), ('ADM', "
            "'辦公室')");
    db.exec(
        "INSERT INTO mb_type (name, disc) VALUES ('普通會員', 5000000), ('銀卡會員', 8000000), ('金卡會員', 10000000)");
    db.exec("INSERT INTO category (name) VALUES ('燒味'), ('飯類'), ('粉麵'), ('飲品'), ('甜品'), ('凍肉'), ('米糧'), "
            "('雜貨')");
    db.exec("INSERT INTO b_paytype (name) VALUES ('CASH'), ('八達通'), ('VISA'), ('MASTER'), ('支付寶'), ('微信支付')");
    tx.commit();
}

} // namespace orl::sample
