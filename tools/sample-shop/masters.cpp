// The masters' part of the sample: the vendors' full records and the goods they supply with their
// prices, members' notes and purchases, and projects; `--large` adds 20,000 members.

#include "base/decimal.h"
#include "sample.h"

namespace orl::sample {

namespace {

// Turns decimal text into the form the columns hold. The amounts written straight into the SQL
// below show the scale: 24000000 stands for 24. The text must be a valid decimal, as the parsed
// result is used without a test.
QVariant money(const char* text) {
    return dec(*Decimal::parse(QString::fromLatin1(text)));
}

} // namespace

// Mostly updates rows that other parts have made, so it has to run after addTill (goods, members,
// bills) and addTrade (vendors). An UPDATE whose code matches no row changes nothing and raises no
// error.
void addMasters(Database& db, const Options& o) {
    Transaction tx(db);
    const QString filed = o.today.addDays(-90).toString("yyyy-MM-dd");
    struct VendorDetail {
        const char *code, *category, *address, *email, *http, *payment, *credit, *bank;
    } const details[] = {
        {"V001", "飲品", "九龍觀塘鴻圖道 52 號 8 樓", "order@wingcheong.hk", "www.wingcheong.hk", "月結 30 天", "50000",
         "004-123-456789-001"},
        {"V002", "米糧", "新界葵涌貨櫃碼頭路 88 號", "sales@taifungrice.hk", "", "支票", "80000", "024-555-123456"},
        {"V003", "凍肉", "香港仔田灣海旁道 7 號", "", "", "現金", "20000", ""},
        {"V004", "雜貨", "東京都中央区築地 4-16-2", "export@tokyofoods.jp", "www.tokyofoods.jp", "電匯", "0", ""},
    };
    // The mobile number is the vendor's telephone with its first character replaced by 9: V001's
    // 2789 3311 becomes 9789 3311. The telephone itself comes from addTrade.
    for (const VendorDetail& d : details)
        db.exec(
            "UPDATE vendor SET category = ?, address = ?, email = ?, http = ?, payment = ?, credit_amt = ?, "
            "bank_ac = ?, file_date = ?, mobile = '9' || substr(tel, 2), c_man = 'ADMIN', c_time = ? WHERE code = ?",
            {QString::fromUtf8(d.category), QString::fromUtf8(d.address), d.email, d.http, QString::fromUtf8(d.payment),
             money(d.credit), d.bank, filed, filed + " 09:30:00", d.code});

    // Who supplies what, at their price.
    struct Supply {
        const char *goods, *vendor, *price;
    } const supplies[] = {
        {"000305", "V001", "4.20"}, {"000306", "V001", "4.80"}, {"000307", "V001", "3.10"},
        {"000307", "V004", "2.90"}, {"000701", "V002", "268"},  {"000702", "V002", "385"},
        {"000703", "V003", "320"},  {"000704", "V002", "68"},   {"000705", "V003", "420"},
    };
    // Selecting from vendor copies the name as it stands there, and a vendor code that is not
    // found adds no row. Goods 000307 has two suppliers, at 3.10 and 2.90.
    for (const Supply& s : supplies)
        db.exec("INSERT INTO goods_vendor (code, vend_code, vend_name, price) "
                "SELECT ?, code, name, ? FROM vendor WHERE code = ?",
                {s.goods, money(s.price), s.vendor});
    // Quantity breaks on the bottled water and the lemon tea.
    db.exec("INSERT INTO goods_price (code, qty, amt) VALUES ('000307', 12000000, 32000000), "
            "('000307', 24000000, 60000000), ('000305', 6000000, 24000000)");
    // The column name desc is quoted because DESC is an SQL keyword.
    db.exec(
        "UPDATE goods SET \"desc\" = '港式奶茶, 每日新鮮沖製', pos = '水吧', qty_min = 20000000 WHERE code = '000305'");

    // Members' notes and their addresses; one of them buys often.
    db.exec("UPDATE customer SET email = 'david.lee@example.hk', address = '九龍旺角彌敦道 600 號 12 樓 C 室', "
            "sales_name = 'MAY', tel_co = '2388 9000' WHERE code = 'M0001'");
    db.exec(
        "UPDATE customer SET email = 'mei.chan@example.hk', address = '香港北角英皇道 250 號' WHERE code = 'M0002'");
    db.exec("INSERT INTO qa (mem_code, question, answer, filename) VALUES "
            "('M0001', '可否預訂生日蛋糕?', '可以, 需三日前預訂, 已記錄 12 月 20 日取貨.', ''), "
            "('M0001', '公司午餐每月結帳?', '已安排月結, 見附件協議.', ?), "
            "('M0002', '對花生敏感', '點餐時提醒廚房走花生.', '')",
            {QStringLiteral("/srv/shop/協議/M0001-月結.pdf")});
    // Gives M0001 the five earliest invoices by recno that have no customer. They are walk-in
    // bills from the parts that ran before, since addLarge comes later.
    db.exec("UPDATE ar_invoice SET cust_code = 'M0001', cust_name = '李大文' WHERE recno IN "
            "(SELECT recno FROM ar_invoice WHERE type = 'I' AND cust_code = '' ORDER BY recno LIMIT 5)");

    // The values fill the placeholders in row order: two for the first project, which has no
    // completion date, then three for the second, which ran from 20 to 5 days ago.
    db.exec(
        "INSERT INTO project (code, name, cust_code, cust_name, start_date, cmp_date, remark, c_man, c_time) VALUES "
        "('P2026-01', '旺角分店裝修', 'M0001', '李大文', ?, '', '兩層, 廚房重鋪', 'ADMIN', ?), "
        "('P2026-02', '年會到會 200 人', 'M0002', '陳美玲', ?, ?, '自助餐, 素食 20 份', 'ADMIN', ?)",
        {filed, filed + " 10:00:00", o.today.addDays(-20).toString("yyyy-MM-dd"),
         o.today.addDays(-5).toString("yyyy-MM-dd"), filed + " 11:00:00"});

    if (o.large) {
        static const char* const surnames[] = {"陳", "李", "張", "黃", "何", "林", "吳", "劉"};
        static const char* const given[] = {"志明", "美玲", "家豪", "嘉欣", "偉文", "淑儀", "子軒", "詠詩"};
        // Surname and given name make 64 pairs before they repeat, so the number at the end keeps
        // names distinct. For i = 9 the code is L100009, the surname and given name are both the
        // second in their lists, and the mobile is 90000009. Codes run from L100000 to L119999,
        // all of one width, so they sort as text in number order.
        for (int i = 0; i < 20000; ++i)
            db.exec("INSERT INTO customer (code, name, mb_type, mb_disc, join_date, tel_mobile) "
                    "VALUES (?, ?, '普通會員', 5000000, ?, ?)",
                    {"L" + QString::number(100000 + i),
                     QString::fromUtf8(surnames[i % 8]) + QString::fromUtf8(given[(i / 8) % 8]) + QString::number(i),
                     filed, QString::number(90000000 + i)});
    }
    tx.commit();
}

} // namespace orl::sample
