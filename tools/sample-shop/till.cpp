// The till's part of the sample: goods, members, the touch menu, presets and a few days of bills.

#include "base/keys.h"
#include "rules/amounts.h"
#include "rules/bills.h"
#include "sample.h"

namespace orl::sample {
namespace {

// price is decimal text and is parsed when the row is stored. byWeight marks goods priced by the
// kg, and an empty barcode means the goods has none.
struct GoodsRow {
    const char* code;
    const char* name;
    const char* unit;
    const char* price;
    bool byWeight;
    const char* barcode;
    const char* category;
};

// Other parts name these codes directly: the menu and the bills below, the orders, the purchases
// and the suppliers' lists. Look for a code there before you change or drop it.
const GoodsRow Goods[] = {
    {"000101", "叉燒飯", "碗", "48", false, "", "飯類"},
    {"000102", "燒鵝飯", "碗", "58", false, "", "飯類"},
    {"000103", "油雞飯", "碗", "46", false, "", "飯類"},
    {"000104", "燒肉飯", "碗", "48", false, "", "飯類"},
    {"000105", "切雞飯", "碗", "46", false, "", "飯類"},
    {"000106", "燒鴨飯", "碗", "52", false, "", "飯類"},
    {"000107", "雙拼飯", "碗", "56", false, "", "飯類"},
    {"000108", "三寶飯", "碗", "62", false, "", "飯類"},
    {"000109", "四寶飯", "碗", "68", false, "", "飯類"},
    {"000110", "燒鵝髀飯", "碗", "78", false, "", "飯類"},
    {"000111", "乳豬飯", "碗", "66", false, "", "飯類"},
    {"000112", "滷水鵝片飯", "碗", "60", false, "", "飯類"},
    {"000121", "叉燒", "kg", "220", true, "", "燒味"},
    {"000122", "燒肉", "kg", "220", true, "", "燒味"},
    {"000123", "燒鵝", "kg", "320", true, "", "燒味"},
    {"000131", "加飯", "份", "8", false, "", "飯類"},
    {"000132", "加鹹蛋", "隻", "6", false, "", "飯類"},
    {"000133", "加油菜", "份", "10", false, "", "飯類"},
    {"000201", "乾炒牛河", "碟", "58", false, "", "粉麵"},
    {"000202", "星洲炒米", "碟", "56", false, "", "粉麵"},
    {"000203", "雲吞麵", "碗", "38", false, "", "粉麵"},
    {"000204", "牛腩麵", "碗", "46", false, "", "粉麵"},
    {"000301", "凍檸茶", "杯", "18", false, "4891234500011", "飲品"},
    {"000302", "熱奶茶", "杯", "16", false, "", "飲品"},
    {"000303", "凍奶茶", "杯", "18", false, "", "飲品"},
    {"000304", "鴛鴦", "杯", "18", false, "", "飲品"},
    {"000305", "維他檸檬茶", "盒", "8", false, "4890008100309", "飲品"},
    {"000306", "可樂(罐)", "罐", "9", false, "4890008110155", "飲品"},
    {"000307", "蒸餾水", "支", "7", false, "4891234500028", "飲品"},
    {"000401", "紅豆冰", "杯", "22", false, "", "甜品"},
    {"000402", "西米露", "碗", "20", false, "", "甜品"},
    {"000501", "例湯", "碗", "15", false, "", "飯類"},
    {"000601", "公司三文治", "份", "36", false, "", "飯類"},
    {"000602", "火腿蛋三文治", "份", "26", false, "", "飯類"},
};

// One page of the touch menu: its title and the codes of its buttons, in the order they are
// stored.
struct MenuGroup {
    const char* name;
    std::vector<const char*> codes;
};

} // namespace

// Runs after addOffice, because the last step updates the row of shop MAIN and would change
// nothing without it. The goods go in before the menu and the bills, which both read names back
// from the goods table.
void addTill(Database& db, const Options& o) {
    Transaction tx(db);
    const QString today = o.today.toString("yyyy-MM-dd");
    for (const GoodsRow& g : Goods)
        db.exec("INSERT INTO goods (unicode, code, barcode, name, category, unit, unit_qty, price, weigmeasur, "
                "file_date, c_man, c_time) VALUES (?, ?, ?, ?, ?, ?, 1000000, ?, ?, ?, 'ADMIN', ?)",
                {keys::newKey(QDateTime::currentDateTime()), g.code, g.barcode, g.name, g.category, g.unit,
                 dec(*Decimal::parse(g.price)), g.byWeight ? 1 : 0, today, today + " 09:00:00"});

    // The full menu: every goods item on one button, once.
    const MenuGroup groups[] = {
        {"燒味飯",
         {"000101", "000102", "000103", "000104", "000105", "000106", "000107", "000108", "000109", "000110", "000111",
          "000112"}},
        {"秤重熟食", {"000121", "000122", "000123"}},
        {"加配", {"000131", "000132", "000133"}},
        {"粉麵", {"000203", "000204"}},
        {"小炒", {"000201", "000202"}},
        {"例湯", {"000501"}},
        {"三文治", {"000601", "000602"}},
        {"凍飲", {"000301", "000303", "000304", "000305", "000306", "000307"}},
        {"熱飲", {"000302"}},
        {"甜品", {"000401", "000402"}},
    };
    // Groups are numbered from 1 in the order of the array, so moving a group in the array moves
    // it in the menu.
    int order = 1;
    for (const MenuGroup& g : groups) {
        // The group's key serves as its code too, and the buttons carry it in unicode, which ties
        // them to the group. Each button has a further key of its own in punicode.
        const QString key = keys::newKey(QDateTime::currentDateTime());
        db.exec("INSERT INTO foodmenu (unicode, code, name, orderno) VALUES (?, ?, ?, ?)", {key, key, g.name, order++});
        for (const char* code : g.codes) {
            // The name is copied from the goods row, so a goods item renamed above shows the same
            // name on its button.
            QString name = db.scalar("SELECT name FROM goods WHERE code = ?", {code}).toString();
            db.exec("INSERT INTO fsubmnu (unicode, punicode, code, name) VALUES (?, ?, ?, ?)",
                    {key, keys::newKey(QDateTime::currentDateTime()), code, name});
        }
    }
    // Quantities are in millionths, so 1000000 is one piece, and a negative step takes a piece
    // off.
    db.exec("INSERT INTO setqty (name, qty, orderno) VALUES ('+1', 1000000, 1), ('+2', 2000000, 2), "
            "('+3', 3000000, 3), ('+5', 5000000, 4), ('+10', 10000000, 5), ('-1', -1000000, 6)");
    // discount is the percentage taken off, not the part still paid: the Chinese label for 95 per
    // cent of the price holds 5000000, which is 5 per cent off.
    db.exec("INSERT INTO pdiscrset (name, discount, orderno) VALUES ('九五折', 5000000, 1), ('九折', 10000000, 2), "
            "('八五折', 15000000, 3), ('八折', 20000000, 4), ('七折', 30000000, 5), ('半價', 50000000, 6), "
            "('員工價', 25000000, 7)");
    db.exec("INSERT INTO setremark (name, orderno) VALUES ('走冰', 1), ('少甜', 2), ('走蔥', 3), ('加底', 4)");
    db.exec("INSERT INTO sales (code, name, pos) VALUES ('S001', '陳志明', '店長'), ('S002', '李嘉欣', '收銀員'), "
            "('S003', '黃國強', '燒味師傅'), ('S004', '何美玲', '樓面'), ('S005', 'Mary Chan', '兼職收銀員')");
    db.exec("UPDATE goods SET pqty = 2 WHERE code IN ('000301', '000305', '000306')");

    const QString expired = o.today.addDays(-30).toString("yyyy-MM-dd");
    const QString later = o.today.addYears(1).toString("yyyy-MM-dd");
    // The members differ on purpose in the fields that matter to a lookup: M0002 has no expiry
    // date, M0003's expiry was 30 days ago, M0004 has status 1, and M0003's telephone is written
    // with brackets and a dash. The seven dates fill the placeholders member by member.
    db.exec("INSERT INTO customer (code, name, mb_type, mb_disc, join_date, expire_date, status, tel_home, tel_mobile) "
            "VALUES ('M0001', '李大文', '金卡會員', 10000000, ?, ?, 0, '2388 0001', '9123 4567'), "
            "('M0002', '陳美玲', '銀卡會員', 8000000, ?, '', 0, '2711 2233', '6012 3456'), "
            "('M0003', '黃志強', '普通會員', 5000000, ?, ?, 0, '(852) 2345-6789', '9876 5432'), "
            "('M0004', '張家明', '金卡會員', 10000000, ?, ?, 1, '2456 7788', '5123 9876')",
            {today, later, today, today, expired, today, later});
    // Two members ticked for address labels.
    db.exec("UPDATE customer SET label_tag = 1, address = CASE address WHEN '' THEN ? ELSE address END WHERE code = "
            "'M0001'",
            {"九龍灣宏照道 38 號企業廣場五期 2 座 12 樓 A 室"});
    // An address that is already there is kept. addMasters later writes its own address over both
    // members' ones.
    db.exec("UPDATE customer SET label_tag = 1, address = CASE address WHEN '' THEN ? ELSE address END WHERE code = "
            "'M0002'",
            {"新界沙田石門安群街 1 號京瑞廣場一期 19 樓 F 室"});

    // A few days of bills, numbered as the counter numbers them.
    QString templ = "INV00000000";
    const char* menu[] = {"000101", "000102", "000104", "000107", "000203", "000301", "000302", "000305"};
    // Makes 24 bills, six a day from three days ago up to today, oldest first so that numbers and
    // dates rise together.
    for (int day = 3; day >= 0; --day) {
        for (int n = 0; n < 6; ++n) {
            bills::SettleInput in;
            // n % 3 gives bills of one, two, three, one, two and three lines, so 12 lines a day.
            for (int k = 0; k <= n % 3; ++k) {
                // The draw is from 0 to 7, the indexes of menu. The same goods can come up twice
                // in one bill and then makes two lines. Each line takes two draws, first the goods
                // and then the quantity.
                const char* code = menu[o.random->bounded(int(std::size(menu)))];
                Record g = db.queryOne("SELECT name, unit, price FROM goods WHERE code = ?", {code});
                bills::Line l;
                l.prodCode = code;
                l.prodName = g.text("name");
                l.unit = g.text("unit");
                // One or two pieces.
                l.qty = Decimal::fromInt(1 + o.random->bounded(2));
                l.unitPrice = g.decimal("price");
                l.unitQty = Decimal::fromInt(1);
                // liveTotal below works from the lines, so each amount is set before the line is
                // added.
                l.amt = amounts::lineAmount(l.qty, l.unitPrice, l.unitQty, {}, 2);
                in.lines.push_back(l);
            }
            in.templ = templ;
            // Line amounts are kept to cents but the sum to pay is rounded to ten cents. Paying
            // exactly that sum leaves no change to give.
            in.payAmt = bills::liveTotal(in.lines).rounded(1);
            in.header.paid1 = in.payAmt;
            // The fifth bill of each day, at 15:20, goes to member M0002; the others have no
            // customer.
            if (n == 4) {
                in.header.custCode = "M0002";
                in.header.custName = "陳美玲";
            }
            // The bills of a day are 65 minutes apart: 11:00, 12:05, and so on to 16:25.
            QDateTime at(o.today.addDays(-day), QTime(11 + n, 5 * n, 0));
            auto out = bills::settle(db, {"MAY", "MAIN", "HK$", at}, in);
            // The template moves on only when the bill was stored, so a bill that was not leaves
            // its number for the next one.
            if (out.result == bills::Result::Done)
                templ = out.templ;
        }
    }
    // Saved so that the next bill at this shop carries on from here; addOrders reads it back for
    // its own bill.
    db.exec("UPDATE system SET fmt_ar = ? WHERE shop = 'MAIN'", {templ});
    tx.commit();
}

} // namespace orl::sample
