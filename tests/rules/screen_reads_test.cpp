// The reads the document and master screens make of other tables: which row or rows each takes.
#include "rules/masters.h"
#include "rules/menulayout.h"
#include "rules/payables.h"
#include "rules/purchasing.h"
#include "rules/shop.h"
#include "trading_fixture.h"

#include <gtest/gtest.h>

using namespace orl;
using test::D;

namespace {

using Pairs = std::vector<std::pair<QString, QString>>;

} // namespace

TEST(ScreenReads, MasterRowsAndListsOfTheDocumentScreens) {
    test::Trading t;
    Database& db = t.db();
    // The retired row of M1 goes in before the one in use, so a read that took the first row by
    // code alone would return Gone instead of May.
    db.exec("INSERT INTO customer (code, name, status) VALUES ('M1', 'Gone', 1), ('M1', 'May', 0), ('M2', 'Ken', 1)");
    // Rates are stored in millionths: 7800000 reads back as 7.8 below.
    db.exec("INSERT INTO currency (code, name, rate) VALUES ('US$', 'Dollar', 7800000)");
    // The list must leave out the blank name and sort the rest: 飲品 is entered first but expected
    // last.
    db.exec("INSERT INTO category (name) VALUES ('飲品'), (''), ('乾貨')");
    db.exec("INSERT INTO b_paytype (name) VALUES ('VISA'), ('CASH')");
    db.exec("INSERT INTO pw (user_code, user_name) VALUES ('ZED', 'Zed'), ('AMY', 'Amy')");

    EXPECT_EQ(masters::vendor(db, "V001").text("name"), "永昌行");
    EXPECT_EQ(masters::vendor(db, "V001").integer("pay_days"), 30);
    // V0 is only the beginning of V001; the code must match whole, as US must not find US$ below.
    EXPECT_TRUE(masters::vendor(db, "V0").empty());
    // The member still in use, past a retired row of the same code; a retired member alone is none.
    EXPECT_EQ(masters::activeMember(db, "M1").text("name"), "May");
    EXPECT_TRUE(masters::activeMember(db, "M2").empty());
    EXPECT_EQ(masters::currencyRate(db, "US$"), D("7.8"));
    EXPECT_EQ(masters::currencyRate(db, "US"), std::nullopt);
    const Record g = masters::goodsForLine(db, "000101");
    EXPECT_EQ(g.text("name"), "白米");
    EXPECT_EQ(g.decimal("cost"), D("5"));
    EXPECT_EQ(g.decimal("price"), D("10"));
    EXPECT_TRUE(masters::goodsForLine(db, "4890000000101").empty()); // a barcode is not a code here

    // The list is compared whole, so a user row added by the fixture would break this line.
    EXPECT_EQ(masters::users(db), (Pairs{{"AMY", "Amy"}, {"ZED", "Zed"}}));
    EXPECT_EQ(masters::categoryNames(db), (QStringList{"乾貨", "飲品"}));
    // The two rows entered above are the last two by count, so mid skips what the folder already
    // held. VISA before CASH rules out sorting by name.
    EXPECT_EQ(masters::payTypes(db).mid(db.scalar("SELECT count(*) FROM b_paytype").toInt() - 2),
              (QStringList{"VISA", "CASH"})); // in the order entered, after the new folder's own
    EXPECT_EQ(shop::names(db).back(), (std::pair<QString, QString>{"SHOP2", "分店"}));
}

TEST(ScreenReads, OrdersBillsAndTheirNumbers) {
    test::Trading t;
    Database& db = t.db();
    // Entered out of number order: the two highest numbers are PO3 and PO2, while the two entered
    // last are PO3 and PO1.
    db.exec("INSERT INTO ap_po (refno, vend_name) VALUES ('PO2', 'B'), ('PO1', 'A'), ('PO3', 'C')");
    // X1 is both a return and a bill, with the return entered first, so the type has to decide
    // which one a read takes.
    db.exec("INSERT INTO ap_invoice (refno, type, vend_name, vend_code) VALUES "
            "('X1', '2', 'Ret', 'V001'), ('X1', '1', 'Bill', 'V001'), ('X2', '1', 'Bill2', 'V001'), "
            "('R5', '2', 'Ret5', 'V001')");
    // Only the first and third lines match both PO1 and 000101, with quantities 2 and 3. The
    // second differs in goods, the fourth in order.
    db.exec("INSERT INTO ap_invtran (refno, po_no, prod_code, qty) VALUES ('X1', 'PO1', '000101', 2000000), "
            "('X2', 'PO1', '000102', 1000000), ('X2', 'PO1', '000101', 3000000), ('X2', 'PO2', '000101', 1000000)");

    EXPECT_EQ(purchasing::order(db, "PO1").text("vend_name"), "A");
    EXPECT_TRUE(purchasing::order(db, "PO").empty());
    EXPECT_EQ(purchasing::recentOrders(db, 2), (Pairs{{"PO3", "C"}, {"PO2", "B"}}));
    // The vendor's 30 days run over the year end: 16 to 31 December, then 14 in January.
    EXPECT_EQ(purchasing::dueDate(db, "V001", QDate(2026, 12, 15)), QDate(2027, 1, 14));
    EXPECT_EQ(purchasing::dueDate(db, "V009", QDate(2026, 12, 15)), std::nullopt);
    EXPECT_EQ(purchasing::dueDate(db, "V001", QDate()), std::nullopt);

    const auto receipts = purchasing::receiptsOf(db, "PO1", "000101", 500);
    // An assertion that stops the test, because the lines below index into the list.
    ASSERT_EQ(receipts.size(), 2u);
    EXPECT_EQ(receipts[0].text("refno"), "X1");
    EXPECT_EQ(receipts[1].decimal("qty"), D("3"));
    EXPECT_EQ(purchasing::receiptsOf(db, "PO1", "000101", 1).size(), 1u);

    // A print range lists the documents of its kind from the number on.
    using purchasing::Documents;
    EXPECT_EQ(purchasing::numbersFrom(db, Documents::Orders, "PO2", 300), (Pairs{{"PO2", "B"}, {"PO3", "C"}}));
    EXPECT_EQ(purchasing::numbersFrom(db, Documents::Bills, "", 300), (Pairs{{"X1", "Bill"}, {"X2", "Bill2"}}));
    EXPECT_EQ(purchasing::numbersFrom(db, Documents::Returns, "", 300), (Pairs{{"R5", "Ret5"}, {"X1", "Ret"}}));
    // The start need not be an existing number: X sorts before X1, and the limit of 1 then cuts
    // off X2.
    EXPECT_EQ(purchasing::numbersFrom(db, Documents::Bills, "X", 1), (Pairs{{"X1", "Bill"}}));

    // A payment line's document: the bill before the return of one number.
    EXPECT_EQ(payables::document(db, "X1").text("vend_name"), "Bill");
    EXPECT_EQ(payables::document(db, " R5 ").text("vend_name"), "Ret5");
    EXPECT_TRUE(payables::document(db, "X9").empty());
}

TEST(ScreenReads, ANewMenuGroupsKeyClashesWithAnyGroupsKeyOrCode) {
    test::TempShop t;
    Database& db = t.db();
    // The second group has a key unlike its code, which lets the cases tell the two columns apart.
    // A new code equal only to another group's key, as in N with K2, is free.
    db.exec("INSERT INTO foodmenu (unicode, code, name) VALUES ('K1', 'K1', 'A'), ('K2', 'C2', 'B')");
    const struct {
        const char *key, *code;
        bool taken;
    } cases[] = {{"K1", "N", true}, {"C2", "N", true},  {"N", "C2", true},
                 {"K2", "N", true}, {"N", "K2", false}, {"N", "N", false}};
    for (const auto& c : cases)
        EXPECT_EQ(menulayout::groupKeyTaken(db, c.key, c.code), c.taken) << c.key << " " << c.code;
}
