#include "rules/numbering.h"
#include "rules/shop.h"
#include "rules/users.h"
#include "support/fixture.h"

#include <gtest/gtest.h>
#include <set>

using namespace orl;

TEST(Numbering, CountsOnTrailingDigitsAndSkipsNumbersInUse) {
    struct Case {
        const char* templ;
        std::set<QString> taken;
        const char* expected;
    } cases[] = {
        {"PO00000123", {"PO00000123"}, "PO00000124"},
        {"PO00000123", {}, "PO00000123"}, // a typed template no document bears yet
        {"INV", {"INV"}, "INV01"},
        {"INV", {}, "INV01"},
        {"A99", {}, "A99001"},
        {"A98", {"A98"}, "A99001"},
        {"2024-0007", {"2024-0007"}, "2024-0008"},
        {"X12345678901", {"X12345678901"}, "X12345678902"}, // eleven digits: the first three stay in the prefix
        {"B0009", {"B0009", "B0010", "B0011"}, "B0012"},
        {"A199999999", {}, "A199999999001"},       // the counter is the last eight digits alone
        {"A09999999", {"A09999999"}, "A10000000"}, // all eight of them
        {"99999999", {}, "99999999001"},
        {"", {}, ""},
        {"ABCDEFGHIJKLMNOPQR99", {}, ""}, // would not fit 20 characters
    };
    for (const Case& c : cases)
        EXPECT_EQ(numbering::next(c.templ, [&](const QString& n) { return c.taken.count(n) > 0; }), c.expected)
            << c.templ;
}

TEST(Numbering, SmartCodeReadsTheCurrentShopsTemplate) {
    test::TempShop shop;
    Station& st = shop.station();
    st.shop = "MAIN";
    shop.db().exec("INSERT INTO currency (code) VALUES ('PO00000000'), ('PO00000001')");
    EXPECT_EQ(numbering::smartCode(st, "fmt_po", "currency", "code"), "PO00000002");
    EXPECT_EQ(numbering::smartCode(st, "fmt_adj", "currency", "code"), ""); // empty template
    st.shop = "NONE";
    EXPECT_EQ(numbering::smartCode(st, "fmt_po", "currency", "code"), "");
    EXPECT_EQ(numbering::smartCode(st, "not_a_field; DROP TABLE pw", "currency", "code"), "");
}

TEST(Numbering, WriteBackTouchesOnlyTheTemplatesOfItsRow) {
    test::TempShop shop;
    Station& st = shop.station();
    Database& db = shop.db();
    db.exec("INSERT INTO system (shop, fmt_ar, tel) VALUES ('TST', 'T1', '123')");
    st.shop = "TST";
    st.signedOn = true;
    st.settings.templatesRow = db.scalar("SELECT recno FROM system WHERE shop = 'TST'").toLongLong();
    st.settings.templates["fmt_ar"] = "T9";
    st.settings.templates["fmt_sr"] = "never";
    db.exec("UPDATE system SET tel = 'typed elsewhere' WHERE shop = 'TST'");
    numbering::writeBack(st);
    Record r = db.queryOne("SELECT * FROM system WHERE shop = 'TST'");
    EXPECT_EQ(r.text("fmt_ar"), "T9");
    EXPECT_EQ(r.text("fmt_sr"), "");
    EXPECT_EQ(r.text("tel"), "typed elsewhere");
    EXPECT_EQ(db.queryOne("SELECT fmt_ar FROM system WHERE shop = 'MAIN'").text("fmt_ar"), "INV00000000");
}

TEST(Numbering, AfterARefusedShopTestTheTemplatesGoBackWhereTheyCameFrom) {
    // The first shop row is a branch: start-up reads its templates, the sign-on reads the head office's
    // and then refuses the user's shop. Quitting writes the head office's templates into the head
    // office's row, never into the branch's.
    test::TempShop shop;
    Station& st = shop.station();
    Database& db = shop.db();
    db.exec("UPDATE system SET shop = 'TST', fmt_ar = 'T0001' WHERE recno = (SELECT min(recno) FROM system)");
    db.exec("INSERT INTO system (shop, fmt_ar) VALUES ('MAIN', 'M0001')");
    shop.addUser("MAY", "pw", 127, false, "TST");
    shop::loadFirst(st);
    EXPECT_EQ(st.settings.templates["fmt_ar"], "T0001");
    st.shop = "MAIN";
    ASSERT_EQ(users::signOn(st, "MAY", "pw", "KAVLOGIN"), users::SignOn::ShopRefused);
    EXPECT_EQ(st.settings.templates["fmt_ar"], "M0001");
    st.settings.templates["fmt_ar"] = "M0002";
    numbering::writeBack(st);
    EXPECT_EQ(db.scalar("SELECT fmt_ar FROM system WHERE shop = 'TST'").toString(), "T0001");
    EXPECT_EQ(db.scalar("SELECT fmt_ar FROM system WHERE shop = 'MAIN'").toString(), "M0002");
}
