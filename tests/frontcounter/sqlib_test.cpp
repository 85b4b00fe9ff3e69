/*
 * Checks the SQL layer at two levels: the first two tests compare generated text without a server,
 * while the SqlibServer tests run against a MariaDB server held by Remote. Data travels through
 * named cursors: sqlopenblank or sqlopen fills an entry in lib->cursors, a test appends rows, and
 * sqladd or sqlupdate sends them out. Server contents are also read through server.admin, which
 * does not go through the library, so errors that cancel out between writing and reading still
 * show. Reports from the library collect in Remote's lists through its callbacks.
 */
#include "sqlib/sqlib.h"
#include "support/fixture.h"
#include "support/mariadb_server.h"

#include <QSqlField>
#include <gtest/gtest.h>

using namespace orl;
using namespace orl::sqlib;

// GoogleTest finds this by argument-dependent lookup, so it has to sit in the global namespace
// beside QString; inside the anonymous namespace below it would not be picked up.
void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

TEST(Sqlib, LiteralsAndTextHelpers) {
    // Text is trimmed at both ends, an inner double quote becomes two single quotes and a
    // backslash is doubled. A marked character is followed by a backslash and two tildes. Numbers
    // round to the given decimals, so 12.6 with 0 gives 13 and 12.345 with 2 gives 12.35. A null
    // date turns into year 1, not into NULL.
    struct Case {
        QVariant value;
        int decimals;
        QString literal;
    } cases[] = {
        {QString(" Ab\"c "), 0, "\"Ab''c\""},
        {QString("a\\b"), 0, "\"a\\\\b\""},
        {QString("功夫"), 0, "\"功\\~~夫\""},
        {QString("四海"), 0, "\"四\\~~海\""},
        {12.6, 0, "13"},
        {qlonglong(-7), 0, "-7"},
        {QString("12.345").toDouble(), 2, "12.35"},
        {true, 0, "1"},
        {false, 0, "0"},
        {QDate(2024, 3, 15), 0, "convert_tz('2024-03-15','+00:00','+00:00')"},
        {QVariant(QMetaType::fromType<QDate>()), 0, "convert_tz('0001-01-01','+00:00','+00:00')"},
        {QDateTime(QDate(2024, 3, 15), QTime(9, 5, 7)), 0, "convert_tz('2024-03-15 09:05:07','+00:00','+00:00')"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(quote(c.value, c.decimals), c.literal) << c.value.toString().toStdString();
    EXPECT_EQ(markedCharacters().size(), 70);
    EXPECT_EQ(columnname("a.b.code"), "code");
    EXPECT_EQ(columnname("code"), "code");
    EXPECT_EQ(noTrailingComma("a,b,"), "a,b");
    EXPECT_EQ(noTrailingComma("a,b"), "a,b");
    // Positions count from 1 and case is ignored, which leaves 0 free to mean not found.
    EXPECT_EQ(findfld({"Code", "NAME"}, "name"), 2);
    EXPECT_EQ(findfld({"Code"}, "x"), 0);
    SsDsn ss;
    ss.svr = "db.example";
    ss.db = "shop";
    ss.uid = "kav";
    ss.pwd = "a;b}";
    // The password goes in braces so its semicolon does not end the entry, and a closing brace
    // inside is doubled: a;b} becomes {a;b}}}.
    EXPECT_EQ(connectionText(ss), "DRIVER=MySql ODBC 3.51 Driver;SERVER=db.example;DATABASE=shop;UID=kav;PWD={a;b}}}");
    ss.push();
    ss.svr = "other";
    ss.pop();
    EXPECT_EQ(ss.svr, "db.example");
}

TEST(Sqlib, AnUpdateTextSkipsTheKeyAndNamesItInTheWhereClause) {
    SsDsn ss;
    Library lib(ss, {});
    Cursor c;
    c.fields.append(QSqlField("unicode", QMetaType(QMetaType::QString)));
    c.fields.append(QSqlField("code", QMetaType(QMetaType::QString)));
    c.fields.append(QSqlField("name", QMetaType(QMetaType::QString)));
    c.fields.append(QSqlField("timestamp_column", QMetaType(QMetaType::QDateTime)));
    QSqlRecord r = c.fields;
    r.setValue("unicode", "K1");
    r.setValue("code", "000001");
    // A null string has to come out as an empty literal, not as NULL. The timestamp_column field
    // stays in the cursor but must appear in neither statement.
    r.setValue("name", QVariant());
    c.rows.push_back(r);
    lib.cursors["goods"] = c;
    // Mode 2 builds an update and mode 1 an insert, aimed at the cursor's own name unless a third
    // argument names another table. An unknown mode or cursor yields empty text.
    EXPECT_EQ(lib.gensql_addupdate(2, "goods"), "update goods set code=\"000001\",name=\"\" where unicode=\"K1\"");
    EXPECT_EQ(lib.gensql_addupdate(1, "goods", "g2"),
              "insert into g2 (unicode,code,name ) values ( \"K1\",\"000001\",\"\" )");
    EXPECT_EQ(lib.gensql_addupdate(3, "goods"), "");
    EXPECT_EQ(lib.gensql_addupdate(1, "none"), "");
}

namespace {

// The callbacks capture this, so a Remote must stay where it was built. lib is declared last and
// therefore destroyed first, while the settings and lists it uses still exist.
struct Remote {
    test::MariaDbServer server;
    SsDsn ss;
    QStringList errors, statuses;
    int bells = 0;
    std::unique_ptr<Library> lib;
    Remote() {
        ss.svr = "127.0.0.1";
        ss.port = server.port();
        ss.db = "shop";
        ss.uid = "kav";
        // The semicolon and brace have meaning in a connection string, so a successful open also
        // shows that such a password gets through.
        ss.pwd = "pw;1}x";
        // Key and detail are joined with no separator, so a test can match the whole entry only
        // when the detail is empty or known.
        lib = std::make_unique<Library>(ss, Voice{[this](const QString& k, const QString& d) { errors << k + d; },
                                                  [this](const QString& t) { statuses << t; }, [this] { ++bells; }});
    }
};

} // namespace

TEST(SqlibServer, RowsGoOutAndComeBackWithTheirMarkersTakenOff) {
    Remote r;
    ASSERT_TRUE(r.server.ok()) << r.server.problem().toStdString();
    r.server.admin("use shop; create table goods (unicode varchar(20) primary key, code varchar(6), name varchar(40), "
                   "price decimal(10,2), file_date date);");
    ASSERT_TRUE(r.lib->sqlopenblank("goods", "local"));
    Cursor& local = r.lib->cursors["local"];
    EXPECT_EQ(local.fields.count(), 5);
    // Codes are zero-padded so that text order equals number order, which the paging and the
    // delete below depend on. Prices run from 11.50 to 70.50, and row 7 alone carries a marked
    // character and a backslash.
    for (int i = 1; i <= 60; ++i) {
        QSqlRecord row = local.fields;
        row.setValue("unicode", QString("K%1").arg(i, 3, 10, QChar('0')));
        row.setValue("code", QString("%1").arg(i, 6, 10, QChar('0')));
        row.setValue("name", i == 7 ? QString("功夫茶 a\\b") : QString("茶 %1").arg(i));
        row.setValue("price", 10.5 + i);
        row.setValue("file_date", QDate(2024, 3, 15));
        local.rows.push_back(row);
    }
    EXPECT_TRUE(r.lib->sqladd("local", "goods"));
    EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join("\n").toStdString();
    EXPECT_EQ(r.ss.hdl, -999);
    // On the server the marked character carries its marker; read back it is gone.
    EXPECT_EQ(r.server.admin("select name from shop.goods where unicode='K007'").trimmed(), "功~~夫茶 a\\\\b");
    // The stored name has a marker between the two characters, so this finds the row only if the
    // search text is marked the same way.
    ASSERT_TRUE(r.lib->sqlopen("goods", "found", "name", "功夫"));
    ASSERT_EQ(r.lib->cursors["found"].rows.size(), 1u);
    EXPECT_EQ(r.lib->cursors["found"].rows[0].value("name").toString(), "功夫茶 a\\b");
    // Page 2 of 20 rows: the 41st to the 60th in code order.
    ASSERT_TRUE(r.lib->sqlopen("goods", "page", "code", {}, "price > 0", 2, 20));
    // Pages count from 0, so page 2 skips 2 * 20 = 40 rows.
    ASSERT_EQ(r.lib->cursors["page"].rows.size(), 20u);
    EXPECT_EQ(r.lib->cursors["page"].rows.front().value("code").toString(), "000041");
    // A leading minus sorts downwards, so one row from page 0 is the highest code.
    ASSERT_TRUE(r.lib->sqlopen("goods", "last", "-code", {}, {}, 0, 1));
    EXPECT_EQ(r.lib->cursors["last"].rows.front().value("code").toString(), "000060");
    EXPECT_EQ(r.lib->kavsql_reccount("goods", "茶 1", "NAME"), 11);       // 茶 1, 茶 10 ... 茶 19
    EXPECT_EQ(r.lib->kavsql_reccount("goods", {}, {}, "price > 60"), 11); // 60.50 to 70.50
    EXPECT_EQ(r.statuses.first(), "從伺服器讀取資料中...");

    // An empty result means success here. The call must come first, because gendeclare takes the
    // column types from the cols cursor; its output follows alphabetical order, not the order
    // requested.
    EXPECT_EQ(r.lib->kavsql_readstruct("goods", "cols"), "");
    EXPECT_EQ(r.lib->gendeclare("cols", {"code", "price", "file_date"}, "p_"),
              "@p_code varchar(6),@p_file_date date,@p_price decimal(10,2)");

    EXPECT_TRUE(r.lib->sqldel("goods", "code > '000050'"));
    EXPECT_EQ(r.lib->kavsql_reccount("goods"), 50);
}

TEST(SqlibServer, AnUpdateThatFailsHalfWayLeavesTheServerAsItWas) {
    Remote r;
    ASSERT_TRUE(r.server.ok()) << r.server.problem().toStdString();
    r.server.admin("use shop; create table vendor (unicode varchar(20) primary key, code varchar(6), "
                   "parent_unicode varchar(20)); insert into vendor values ('V1', 'A', 'P'), ('V2', 'B', 'P');");
    ASSERT_TRUE(r.lib->sqlopenblank("vendor", "mine"));
    Cursor& mine = r.lib->cursors["mine"];
    for (const char* key : {"V3", "V3"}) { // the second insert breaks the key
        QSqlRecord row = mine.fields;
        row.setValue("unicode", key);
        row.setValue("code", "C");
        row.setValue("parent_unicode", "P");
        mine.rows.push_back(row);
    }
    // The update replaces the rows matching the condition with the cursor's rows. The duplicate V3
    // fails after work has begun, so V1 and V2 survive only if everything is rolled back together.
    EXPECT_FALSE(r.lib->sqlupdate("mine", "vendor", "parent_unicode = 'P'"));
    EXPECT_EQ(r.server.admin("select group_concat(unicode order by unicode) from shop.vendor").trimmed(), "V1,V2");
    EXPECT_EQ(r.errors.last(), "errmsg.save_failed");
    // The failed call leaves the cursor's rows in place, so dropping the duplicate is enough to
    // try again. V1 and V2 are then gone because the cursor does not hold them.
    mine.rows.pop_back();
    EXPECT_TRUE(r.lib->sqlupdate("mine", "vendor", "parent_unicode = 'P'"));
    EXPECT_EQ(r.server.admin("select group_concat(unicode order by unicode) from shop.vendor").trimmed(), "V3");
}

TEST(SqlibServer, RightsFromRemoteRowsAndAReloadOfALocalTable) {
    Remote r;
    ASSERT_TRUE(r.server.ok()) << r.server.problem().toStdString();
    r.server.admin(
        "use shop; create table pwtran (parent_unicode varchar(20), item_code varchar(4), "
        "prog_name varchar(20), flag int); insert into pwtran values ('U1', 'A01', 'customer', 127), "
        "('U1', 'A02', 'vendor', 3), ('U2', 'A01', 'customer', 1);"
        "create table goods_vendor (parent_unicode varchar(20), code varchar(6), vend_code varchar(10), "
        "vend_name varchar(40), price int, remote_only int);"
        "insert into goods_vendor values ('G1', '000001', 'V1', '供應商甲', 5, 9), ('G2', '000002', 'V2', 'x', 1, 9);");
    // The answer is one character per requested program, in request order, with the flag as its
    // character code. The U2 row for customer must not affect U1.
    const QString rights = r.lib->loadpass("U1", {"customer", "vendor", "goods"});
    ASSERT_EQ(rights.size(), 3);
    EXPECT_EQ(rights[0].unicode(), 127);
    EXPECT_EQ(rights[1].unicode(), 3);
    EXPECT_EQ(rights[2].unicode(), 0); // no remote row: no right
    // The quotes must stay part of the key. If they closed the literal, the or condition would
    // match other users' rows and give a non-zero right; the expected value is one zero character,
    // not an empty string.
    EXPECT_TRUE(r.lib->loadpass("nobody\" or \"1\"=\"1", {"customer"}) == QString(QChar(0)));

    test::TempShop shop;
    shop.db().exec("INSERT INTO goods_vendor (code, vend_code) VALUES ('999999', 'OLD')");
    ASSERT_TRUE(r.lib->sqlreload(shop.db(), "goods_vendor", "G1"));
    auto rows = shop.db().query("SELECT code, vend_code, vend_name, price FROM goods_vendor");
    // One row proves two things: the old local 999999 row was cleared, and G2 was left out because
    // only G1 was asked for.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].value("vend_name").toString(), "供應商甲");
    EXPECT_FALSE(r.lib->sqlreload(shop.db(), "no_such_table", "G1"));
}

TEST(SqlibServer, AFailedConnectionSaysWhyWithoutTheSecret) {
    Remote r;
    ASSERT_TRUE(r.server.ok()) << r.server.problem().toStdString();
    // The library is already built at this point, so the test relies on it reading the settings
    // from r.ss when it connects.
    r.ss.pwd = "wrong-secret";
    EXPECT_FALSE(r.lib->sqlopen("goods", "x"));
    ASSERT_EQ(r.errors.size(), 1);
    EXPECT_TRUE(r.errors[0].startsWith("errmsg.error_reading_sql_table")) << r.errors[0].toStdString();
    EXPECT_FALSE(r.errors[0].contains("wrong-secret"));
    EXPECT_LE(r.ss.hdl, 0);
    r.errors.clear();
    // Errors accumulate, so the list is emptied first; the comparison below then demands exactly
    // one fixed message with no connection detail added.
    r.lib->kavsqlexec("select 1", {}, true);
    EXPECT_EQ(r.errors, QStringList{"Unable to maintain SQL connection!"});
}
