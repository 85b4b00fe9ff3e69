#include "libs/shell.h"
#include "rules/library.h"
#include "support/fixture.h"

#include <QDesktopServices>
#include <QUrl>
#include <gtest/gtest.h>

using namespace orl;

namespace {

class Opener : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl& u) { urls << u; }
};

} // namespace

TEST(ShellExec, HandsTheOpenerOneUrlAndNoCommandLine) {
    Opener opener;
    QDesktopServices::setUrlHandler("mailto", &opener, "open");
    QDesktopServices::setUrlHandler("file", &opener, "open");
    office::shellExec("mailto:may.chan@example.hk; rm -rf ~ & \"x\"");
    office::shellExec("資料/問卷 $(reboot).pdf", "/srv/shop");
    office::shellExec("/tmp/a b.txt");
    QDesktopServices::unsetUrlHandler("mailto");
    QDesktopServices::unsetUrlHandler("file");
    ASSERT_EQ(opener.urls.size(), 3);
    EXPECT_EQ(opener.urls[0].scheme(), "mailto");
    EXPECT_EQ(opener.urls[0].path(), "may.chan@example.hk; rm -rf ~ & \"x\"");
    EXPECT_TRUE(opener.urls[0].toEncoded().startsWith("mailto:may.chan@example.hk;%20rm%20-rf"))
        << opener.urls[0].toEncoded().toStdString();
    EXPECT_EQ(opener.urls[1].toLocalFile(), "/srv/shop/資料/問卷 $(reboot).pdf");
    EXPECT_EQ(opener.urls[2].toLocalFile(), "/tmp/a b.txt");
}

TEST(ShopList, CodesInStoredOrderTrimmedWithoutATrailingComma) {
    test::TempShop shop;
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
        moverec(t, 1, tx);
        EXPECT_EQ(t.recno(), 2);
        moverec(t, -1, tx);
        EXPECT_EQ(t.recno(), 1);
    }
    EXPECT_EQ(names(), "燒鵝飯,叉燒飯,凍檸茶");
    t.first();
    Transaction tx(db);
    moverec(t, -1, tx);
    EXPECT_EQ(t.recno(), 1);
    EXPECT_EQ(names(), "燒鵝飯,叉燒飯,凍檸茶");
}

#include "library_test.moc"
