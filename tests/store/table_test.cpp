#include "store/table.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

using namespace orl;

namespace {

void addCurrencies(Database& db, std::initializer_list<const char*> codes) {
    Transaction tx(db);
    for (const char* c : codes)
        db.exec("INSERT INTO currency (code, name, rate) VALUES (?, ?, 1000000)",
                {QString::fromLatin1(c), QString::fromLatin1(c)});
    tx.commit();
}

} // namespace

TEST(Table, MovesByKeyAndSeeksTheNextGreaterKey) {
    test::TempShop shop;
    addCurrencies(shop.db(), {"C300", "A100", "B200"});
    Table t(shop.db(), "currency");
    t.setOrder({"code"});
    ASSERT_TRUE(t.first());
    EXPECT_EQ(t.text("code"), "A100");
    EXPECT_TRUE(t.next());
    EXPECT_EQ(t.text("code"), "B200");
    EXPECT_TRUE(t.next());
    EXPECT_FALSE(t.next());
    EXPECT_EQ(t.text("code"), "C300");

    for (auto [typed, found] :
         std::vector<std::pair<QString, QString>>{{"B", "B200"}, {"B9", "C300"}, {"D", "C300"}, {"", "A100"}}) {
        t.seek(typed);
        EXPECT_EQ(t.text("code"), found) << typed.toStdString();
    }

    // Previous from the first row leaves the position before it, the first row still current.
    t.first();
    EXPECT_TRUE(t.previous());
    EXPECT_TRUE(t.atBof());
    EXPECT_EQ(t.text("code"), "A100");
    EXPECT_FALSE(t.previous());
}

TEST(Table, AppendSaveAndRevert) {
    test::TempShop shop;
    Table t(shop.db(), "currency");
    t.setOrder({"code"});
    EXPECT_FALSE(t.first());
    t.append();
    t.set("code", "USD  ");
    t.revert();
    EXPECT_FALSE(t.hasRow());
    EXPECT_EQ(t.count(), 0);

    t.append();
    t.set("code", "USD  ");
    t.set("rate", dec(*Decimal::parse("7.8")));
    {
        Transaction tx(shop.db());
        t.save(tx);
        tx.commit();
    }
    EXPECT_FALSE(t.dirty());
    EXPECT_EQ(t.text("code"), "USD"); // stored without trailing blanks
    EXPECT_EQ(t.decimal("rate").toString(4), "7.8000");

    // A save whose transaction rolls back leaves the table's own state pending.
    t.set("name", "US Dollar");
    {
        Transaction tx(shop.db());
        t.save(tx);
    }
    EXPECT_TRUE(t.dirty());
    EXPECT_EQ(shop.db().scalar("SELECT name FROM currency").toString(), "");
}

TEST(Table, CommitFailsWhenAnotherStationChangedTheRowButNotForMaintainedColumns) {
    test::TempShop shop;
    addCurrencies(shop.db(), {"USD"});
    auto other = shop.otherStation();

    Table mine(shop.db(), "currency");
    mine.first();
    mine.set("name", "mine");

    // A column the table treats as maintained (a posting's) does not count.
    mine.setVolatile({"rate"});
    other->exec("UPDATE currency SET rate = 2000000");
    {
        Transaction tx(shop.db());
        mine.save(tx);
        tx.commit();
    }
    // Only the changed field was written: the other station's rate stays.
    EXPECT_EQ(shop.db().scalar("SELECT rate FROM currency").toLongLong(), 2000000);

    mine.set("name", "mine again");
    other->exec("UPDATE currency SET name = 'theirs'");
    Transaction tx(shop.db());
    EXPECT_THROW(mine.save(tx), ConflictError);
}

TEST(Table, RemoveMakesTheRowBeforeCurrent) {
    test::TempShop shop;
    addCurrencies(shop.db(), {"A", "B", "C"});
    Table t(shop.db(), "currency");
    t.setOrder({"code"});
    t.first();
    t.next();
    {
        Transaction tx(shop.db());
        t.remove(tx);
        tx.commit();
    }
    EXPECT_EQ(t.text("code"), "A");
    {
        Transaction tx(shop.db());
        t.remove(tx);
        tx.commit();
    }
    EXPECT_EQ(t.text("code"), "C"); // the first row removed: the new first row

    // Another station changed the row meanwhile: the delete is refused and the row stays.
    auto other = shop.otherStation();
    other->exec("UPDATE currency SET name = 'theirs' WHERE code = 'C'");
    {
        Transaction tx(shop.db());
        EXPECT_THROW(t.remove(tx), ConflictError);
    }
    EXPECT_EQ(shop.db().scalar("SELECT count(*) FROM currency WHERE code = 'C'").toLongLong(), 1);
}

TEST(Table, PagesByKeyFromEitherEnd) {
    test::TempShop shop;
    addCurrencies(shop.db(), {"A", "B", "C", "D", "E"});
    Table t(shop.db(), "currency");
    t.setOrder({"code"});
    auto tail = t.rows(nullptr, false, 2);
    ASSERT_EQ(tail.size(), 2u);
    EXPECT_EQ(tail[0].text("code"), "D");
    EXPECT_EQ(tail[1].text("code"), "E");
    auto after = t.rows(&tail[0], true, 10);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].text("code"), "E");
    auto before = t.rows(&tail[0], false, 2, true);
    ASSERT_EQ(before.size(), 2u);
    EXPECT_EQ(before[0].text("code"), "C");
    EXPECT_EQ(before[1].text("code"), "D");
    t.setFilter("code <> ?", {"E"});
    EXPECT_EQ(t.count(), 4);
    EXPECT_FALSE(t.isEmpty());
    t.setFilter("code > ?", {"E"});
    EXPECT_TRUE(t.isEmpty());

    // A search's rows by their record numbers: those alone, in the order's order; none found lists nothing.
    const qint64 b = shop.db().scalar("SELECT recno FROM currency WHERE code = 'B'").toLongLong();
    const qint64 d = shop.db().scalar("SELECT recno FROM currency WHERE code = 'D'").toLongLong();
    t.setRows({d, b});
    ASSERT_TRUE(t.first());
    EXPECT_EQ(t.text("code"), "B");
    EXPECT_TRUE(t.next());
    EXPECT_EQ(t.text("code"), "D");
    EXPECT_FALSE(t.next());
    t.setRows({});
    EXPECT_TRUE(t.isEmpty());
}
