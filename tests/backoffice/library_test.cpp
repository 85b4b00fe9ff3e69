/*
 * Checks three helpers: one that hands a document or address to the desktop, one that lists the
 * shop codes, and one that moves a record up or down within its group. The opener is replaced by a
 * recorder whose calls are read back one at a time, and the other two work on a temporary shop's
 * database.
 */
#include "libs/shell.h"
#include "rules/library.h"
#include "support/desktop_opener.h"
#include "support/fixture.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <gtest/gtest.h>

using namespace orl;

TEST(ShellExec, HandsTheDesktopsOpenerOneUrlAndNoCommandLine) {
    test::RecordingOpener opener;
    // An address with shell text in it stays one encoded mail address.
    office::shellExec("mailto:may.chan@example.hk; rm -rf ~ & \"x\"");
    std::optional<QStringList> call = opener.next();
    ASSERT_TRUE(call);
    // One argument, however many blanks and shell characters the text holds, shows that nothing
    // split it. Decoding the address gives the original text back.
    ASSERT_EQ(call->size(), 1);
    EXPECT_TRUE(call->at(0).startsWith("mailto:may.chan@example.hk;%20rm%20-rf")) << call->at(0).toStdString();
    EXPECT_EQ(QUrl(call->at(0)).path(), "may.chan@example.hk; rm -rf ~ & \"x\"");
    // A document named relative to its folder, with blanks, Chinese and shell text in its name, arrives whole.
    const QString relative = opener.file("資料/問卷 $(reboot).txt", "notes\n");
    // Two steps up from the file: its own folder is 資料, and the parent is the one the relative
    // name starts from.
    QDir folder = QFileInfo(relative).dir();
    folder.cdUp();
    office::shellExec("資料/問卷 $(reboot).txt", folder.path());
    call = opener.next();
    ASSERT_TRUE(call);
    EXPECT_EQ(*call, QStringList{relative});
    const QString absolute = opener.file("a b.txt", "notes\n");
    office::shellExec(absolute);
    call = opener.next();
    ASSERT_TRUE(call);
    EXPECT_EQ(*call, QStringList{absolute});
}

TEST(ShopList, CodesInStoredOrderTrimmedWithoutATrailingComma) {
    test::TempShop shop;
    // TST is stored with blanks around it and ahead of KLN, so the result shows both the trimming
    // and that the codes are not sorted.
    shop.db().exec("INSERT INTO system (shop) VALUES (' TST '), ('KLN')");
    EXPECT_EQ(buildshoplist(shop.db()), "MAIN,TST,KLN");
}

TEST(MoveRec, ExchangesWithANeighbourOfTheSameGroupOnly) {
    test::TempShop shop;
    Database& db = shop.db();
    db.exec("CREATE TABLE t_menu (recno INTEGER PRIMARY KEY AUTOINCREMENT, unicode TEXT NOT NULL DEFAULT '', "
            "punicode TEXT NOT NULL DEFAULT '', name TEXT NOT NULL DEFAULT '')");
    db.exec("INSERT INTO t_menu (unicode, punicode, name) VALUES ('G1', 'a', '叉燒飯'), ('G1', 'b', '燒鵝飯'), ('G2', "
            "'c', '凍檸茶')");
    auto names = [&] {
        QStringList n;
        for (const Record& r : db.query("SELECT name FROM t_menu ORDER BY recno"))
            n << r.text("name");
        return n.join(',');
    };
    Table t(db, "t_menu");
    t.setOrder({"recno"});
    t.first();
    {
        Transaction tx(db);
        // A step of 1 moves down and -1 up. The two rows exchange their contents while the record
        // numbers stay, and the table's position goes along with the moved item, here to record 2.
        moverec(t, 1, tx);
        tx.commit();
    }
    EXPECT_EQ(names(), "燒鵝飯,叉燒飯,凍檸茶");
    EXPECT_EQ(t.text("name"), "叉燒飯");
    EXPECT_EQ(t.recno(), 2);
    EXPECT_EQ(db.scalar("SELECT punicode FROM t_menu WHERE recno = 2").toString(), "a"); // keys move too
    {
        // The last item of its group stays where it is; so does a move that is dropped.
        Transaction tx(db);
        // The next record belongs to G2, so nothing moves. The step up after it does work, but the
        // transaction ends without a commit and the stored order comes back.
        moverec(t, 1, tx);
        EXPECT_EQ(t.recno(), 2);
        moverec(t, -1, tx);
        EXPECT_EQ(t.recno(), 1);
    }
    EXPECT_EQ(names(), "燒鵝飯,叉燒飯,凍檸茶");
    t.first();
    Transaction tx(db);
    // The first record has no neighbour above it, so its position and the order stay the same.
    moverec(t, -1, tx);
    EXPECT_EQ(t.recno(), 1);
    EXPECT_EQ(names(), "燒鵝飯,叉燒飯,凍檸茶");
}
