#include "base/dates.h"
#include "rules/newfolder.h"
#include "rules/shop.h"
#include "rules/texts.h"
#include "rules/users.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

using namespace orl;

TEST(SignOn, ByTrimmedExactCodeAndPassword) {
    test::TempShop shop;
    shop.addUser("ADMIN", "Secret1");
    Station& st = shop.station();
    struct Case {
        const char* code;
        const char* pass;
        users::SignOn expected;
    } cases[] = {
        {"  ADMIN ", " Secret1 ", users::SignOn::Ok},
        {"admin", "Secret1", users::SignOn::Incorrect},
        {"ADMIN", "secret1", users::SignOn::Incorrect},
        {"NOBODY", "Secret1", users::SignOn::Incorrect},
        {"", "", users::SignOn::Incorrect},
    };
    for (const Case& c : cases) {
        st.signedOn = false;
        EXPECT_EQ(users::signOn(st, c.code, c.pass, "KAVLOGIN"), c.expected) << c.code << "/" << c.pass;
    }
    // One "login" row per successful sign-on, with the screen's name.
    EXPECT_EQ(shop.db()
                  .scalar("SELECT count(*) FROM logfile WHERE action = 'login' AND prog_name = 'KAVLOGIN' "
                          "AND user_id = 'ADMIN'")
                  .toLongLong(),
              1);
}

TEST(SignOn, NeverWithAnEmptyCodeOrStoredPassword) {
    test::TempShop shop;
    // A user row being added is stored blank from the moment Add is pressed.
    shop.db().exec("INSERT INTO pw (user_code, user_pass, user_pass_ci, unicode) VALUES ('', '', '', 'K1')");
    shop.db().exec("INSERT INTO pw (user_code, user_pass, user_pass_ci, unicode) VALUES ('GHOST', '', '', 'K2')");
    Station& st = shop.station();
    EXPECT_EQ(users::signOn(st, "", "", "KAVLOGIN"), users::SignOn::Incorrect);
    EXPECT_EQ(users::signOn(st, "GHOST", "", "KAVLOGIN"), users::SignOn::Incorrect);
    EXPECT_EQ(users::signOn(st, "GHOST", "x", "KAVLOGIN"), users::SignOn::Incorrect);
    EXPECT_FALSE(users::counterUser(shop.db(), ""));
    EXPECT_TRUE(st.rights.isEmpty());
}

TEST(SignOn, ShopListIsSearchedAsText) {
    for (auto [list, ok] : std::vector<std::pair<QString, bool>>{
             {"", true}, {"TST,MAIN,", true}, {"main,", true}, {"mainland,", true}, {"TST,KLN,", false}}) {
        EXPECT_EQ(users::shopAllowed(list, "MAIN"), ok) << list.toStdString();
    }
    // Without a head office row the shop is empty: only users with an empty list pass.
    EXPECT_TRUE(users::shopAllowed("", ""));
    EXPECT_FALSE(users::shopAllowed("TST,", ""));
    test::TempShop shop;
    shop.addUser("MAY", "pw", 127, false, "TST,");
    Station& st = shop.station();
    st.shop = "MAIN";
    EXPECT_EQ(users::signOn(st, "MAY", "pw", "KAVLOGIN"), users::SignOn::ShopRefused);
    EXPECT_TRUE(st.rights.isEmpty());
    EXPECT_FALSE(st.signedOn);
    EXPECT_EQ(st.user, "MAY"); // what the sign-on did before the shop test stays
}

TEST(Users, ACodeIsTakenAsTheSignOnFindsIt) {
    // The sign-on trims what is typed: " ADMIN" beside "ADMIN" would lock the real one out.
    test::TempShop shop;
    shop.addUser("ADMIN", "pw");
    const qint64 admin = shop.db().scalar("SELECT recno FROM pw WHERE user_code = 'ADMIN'").toLongLong();
    for (const char* typed : {"ADMIN", " ADMIN", "ADMIN  "})
        EXPECT_TRUE(users::codeTaken(shop.db(), typed, 0)) << typed;
    EXPECT_FALSE(users::codeTaken(shop.db(), "ADMIN", admin)); // the row itself does not count
    EXPECT_FALSE(users::codeTaken(shop.db(), "ADMIN2", 0));
}

TEST(Rights, CharacterNFollowsTheNthItemEvenWhenItemsAreAddedLater) {
    test::TempShop shop;
    QString key = shop.addUser("KEN", "pw", 0);
    Database& db = shop.db();
    db.exec("UPDATE pwtran SET flag = 19 WHERE unicode = ? AND item_code = 'A04'", {key});
    db.exec("UPDATE pwtran SET flag = 127 WHERE unicode = ? AND item_code = 'C01'", {key});
    QByteArray r = users::rightsOf(db, key);
    ASSERT_EQ(r.size(), 42);
    EXPECT_EQ(r[3], 19);
    EXPECT_EQ(r[18], 127);
    // A new item sorting before C01: the user has no row for it, which counts as 0, and C01 keeps its place after it.
    db.exec("INSERT INTO item_list (item_code, item_name_c) VALUES ('B09', 'new')");
    r = users::rightsOf(db, key);
    ASSERT_EQ(r.size(), 43);
    EXPECT_EQ(r[18], 0);
    EXPECT_EQ(r[19], 127);
}

TEST(Passwords, AreStoredAsHashesThatServeBothSignOns) {
    test::TempShop shop;
    shop.addUser("MAY", "Cash Ier", 1, true);
    Record u = shop.db().queryOne("SELECT * FROM pw WHERE user_code = 'MAY'");
    EXPECT_FALSE(u.text("user_pass").contains("Cash"));
    EXPECT_TRUE(u.text("user_pass").startsWith("$argon2id$"));
    // The counter: password alone, letter case and trailing blanks ignored.
    ASSERT_TRUE(users::counterUser(shop.db(), "cash ier  "));
    EXPECT_EQ(users::counterUser(shop.db(), "CASH IER")->text("user_code"), "MAY");
    EXPECT_FALSE(users::counterUser(shop.db(), "cashier"));
    // Users not admitted to the counter never sign on there.
    shop.addUser("KEN", "other", 127, false);
    EXPECT_FALSE(users::counterUser(shop.db(), "other"));
}

TEST(ShopRow, DeviceSettingsAndEditWindowAreDerived) {
    test::TempShop shop;
    Database& db = shop.db();
    db.exec(
        "UPDATE system SET drawer_com = '-', drawer_port = 'EPSON-T88', weight_com = 'x', weight_port = '2400,n,8,1', "
        "entry_start = '', entry_end = '2026-06-30'");
    ShopSettings s = shop::fromRecord(shop::firstRow(db));
    EXPECT_EQ(s.cashDrawerPort, 0);
    EXPECT_EQ(s.drawerPrinter, "EPSON-T88");
    EXPECT_EQ(s.cashDrawerSettings, "9600,n,8,1");
    EXPECT_EQ(s.weightPort, 0); // a port that holds no number: the scale is not read
    EXPECT_EQ(s.entryStart, QDate(2026, 1, 1));
    EXPECT_EQ(s.entryEnd, QDate(2026, 6, 30));
    db.exec("UPDATE system SET drawer_com = '3', drawer_port = '9600,n,8,1'");
    s = shop::fromRecord(shop::firstRow(db));
    EXPECT_EQ(s.cashDrawerPort, 3);
    EXPECT_EQ(s.drawerPrinter, "");
    db.exec("INSERT INTO currency (code, df) VALUES ('RMB', 0), ('US$', 1), ('HK$', 1)");
    EXPECT_EQ(shop::baseCurrency(db), "US$");
}

TEST(Captions, TheCounterFindsAFormsKeysWhateverTheirCase) {
    test::TempShop shop;
    shop.db().exec(
        "INSERT INTO lang_file (code, english) VALUES ('Number.cmdok.Caption', 'OK'), ('NUMBERX.a.Caption', 'no')");
    EXPECT_TRUE(texts::captions(shop.db(), "NUMBER", "E").empty());
    auto keys = texts::captions(shop.db(), "NUMBER", "E", true);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].path, "cmdok.Caption");
    EXPECT_EQ(keys[0].text, "OK");
}

// A folder made before a release lacks the texts shipped since: opening it adds them and keeps the texts
// the shop changed.
TEST(Captions, AnOlderFolderReceivesTheTextsItLacksAndKeepsItsOwn) {
    test::TempShop shop;
    Database& db = shop.db();
    db.exec("DELETE FROM lang_file WHERE code IN ('LOGFILE.Caption', 'errmsg.save_failed')");
    db.exec("UPDATE lang_file SET english = 'Go' WHERE code = 'KAVLOGIN.cmdok.Caption'");
    const qint64 before = db.scalar("SELECT count(*) FROM lang_file").toLongLong();

    auto opened = openDataFolder(DataFolder::at(shop.root()));
    EXPECT_EQ(db.scalar("SELECT count(*) FROM lang_file").toLongLong(), before + 2);
    EXPECT_EQ(texts::message(db, "LOGFILE.Caption", "E"), "System Log");
    EXPECT_EQ(texts::message(db, "LOGFILE.Caption", "S"), "系统记录");
    EXPECT_EQ(texts::message(db, "errmsg.save_failed"), "儲存操作失敗. 請重試.");
    EXPECT_EQ(texts::message(db, "KAVLOGIN.cmdok.Caption", "E"), "Go");
    EXPECT_EQ(db.scalar("SELECT count(*) FROM lang_file WHERE code = 'KAVLOGIN.cmdok.Caption'").toLongLong(), 1);
    // The next start finds nothing to add.
    EXPECT_EQ(texts::addMissing(*opened), 0);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM lang_file").toLongLong(), before + 2);
}

// The office shows times in the language of the user who signed on.
TEST(SignOn, TimesAreShownInTheUsersLanguage) {
    test::TempShop shop;
    shop.addUser("MARY", "Secret1");
    shop.addUser("WONG", "Secret2");
    shop.db().exec("UPDATE pw SET lang = 'E' WHERE user_code = 'MARY'");
    Station& st = shop.station();
    const QDateTime noon(QDate(2027, 1, 3), QTime(12, 30, 0));
    ASSERT_EQ(users::signOn(st, "MARY", "Secret1", "KAVLOGIN"), users::SignOn::Ok);
    EXPECT_EQ(dates::toDisplayTime(noon), "2027.01.03 12:30:00 PM");
    ASSERT_EQ(users::signOn(st, "WONG", "Secret2", "KAVLOGIN"), users::SignOn::Ok);
    EXPECT_EQ(dates::toDisplayTime(noon), "2027.01.03 下午 12:30:00");
}
