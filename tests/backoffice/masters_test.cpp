#include "forms/master/masters.h"
#include "forms/master/print_master.h"
#include "support/desktop_opener.h"
#include "support/office.h"
#include "ui/fieldkinds.h"
#include "ui/lookup.h"
#include "ui/picker.h"

#include <QAbstractItemView>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

using namespace orl;
using namespace orl::test;
using namespace orl::ui;
using orl::office::CustomerForm;
using orl::office::GoodsForm;
using orl::office::ProjectForm;
using orl::office::VendorForm;

namespace {

struct Masters : Office {
    Boxes boxes;
    Masters() {
        signOn();
        shop.station().lockWait = std::chrono::milliseconds(0);
    }
    Database& db() { return shop.db(); }
    qint64 count(const QString& sql, const QVariantList& p = {}) { return db().scalar(sql, p).toLongLong(); }
};

QStringList listed(ListGrid* g) {
    QStringList out;
    for (int r = 0; r < g->model()->rowCount(); ++r)
        out << g->model()->index(r, 0).data().toString();
    return out;
}

void quickSearch(MasterForm* f, const QString& words) {
    f->quickSearchBox()->setFocus();
    f->quickSearchBox()->setText(words);
    f->grid()->setFocus(); // the search applies when its box is left
}

// Answers the next file chooser as soon as it shows: takes `file`, or cancels when it is empty. The chooser
// may still be reading its folder when first asked and then stays open, so the answer is given again until
// that chooser has closed; one that never takes it is cancelled and fails the test rather than hanging it.
void chooseInNextDialog(const QString& file) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, file, tries = 0, mine = QPointer<QFileDialog>()]() mutable {
        if (!mine) {
            mine = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!mine) {
                if (++tries > 500) {
                    ADD_FAILURE() << "no file chooser showed";
                    poll->stop();
                    poll->deleteLater();
                }
                return;
            }
            QObject::connect(mine, &QDialog::finished, poll, [poll] {
                poll->stop();
                poll->deleteLater();
            });
            tries = 0;
        }
        if (file.isEmpty()) {
            mine->reject();
            return;
        }
        if (++tries > 200) {
            ADD_FAILURE() << "the file chooser did not take " << file.toStdString();
            mine->reject();
            return;
        }
        // as a user would: the whole path typed into the name box, nothing picked in the list, then Open
        if (auto* list = mine->findChild<QAbstractItemView*>(QStringLiteral("listView")))
            list->clearSelection();
        auto* name = mine->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        auto* buttons = mine->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        if (!name || !buttons) {
            ADD_FAILURE() << "the file chooser has no name box or buttons";
            mine->reject();
            return;
        }
        name->setText(file);
        buttons->button(QDialogButtonBox::Open)->click();
    });
    poll->start(10);
}

void addGoods(GoodsForm* f, const QString& code, const QString& name, const QString& barcode = {}) {
    press(f, Qt::Key_F2);
    typeInto(f, "txtCode", code);
    typeInto(f, "txtbarcode", barcode);
    typeInto(f, "name", name);
    press(f, Qt::Key_F6);
}

} // namespace

TEST(GoodsScreen, AddPadsTheCodeSetsTheDefaultsStampsAndLogs) {
    Masters m;
    auto* f = m.open<GoodsForm>("goods");
    press(f, Qt::Key_F2);
    EXPECT_EQ(f->field("unit")->typed().toString(), "kg");
    EXPECT_EQ(f->field("unit_qty")->typed().toString(), "1.00");
    typeInto(f, "txtCode", "7");
    typeInto(f, "txtbarcode", "ab-1");
    EXPECT_EQ(f->field("barcode")->typed().toString(), "AB-1"); // typed letters become capitals
    typeInto(f, "name", "奶茶");
    press(f, Qt::Key_F6);
    ASSERT_EQ(f->opcode(), Browsing) << m.boxes.texts().join("|").toStdString();
    EXPECT_EQ(f->findChild<QLineEdit*>("txtCode")->text(), "000007");
    Record g = m.db().queryOne("SELECT * FROM goods");
    EXPECT_EQ(g.text("code"), "000007");
    EXPECT_EQ(g.text("barcode"), "AB-1");
    EXPECT_EQ(g.text("unit"), "kg");
    EXPECT_EQ(g.decimal("unit_qty").toString(2), "1.00");
    EXPECT_EQ(g.text("file_date"), "2026-12-29");
    EXPECT_EQ(g.text("unicode").size(), 13); // a record key of its own
    EXPECT_EQ(g.text("c_man"), "ADMIN");
    EXPECT_EQ(g.text("c_time"), "2026-12-29 10:30:00");
    EXPECT_EQ(m.db().scalar("SELECT action FROM logfile WHERE prog_name = 'GOODS'").toString(), "000007-new");
    EXPECT_EQ(f->table().text("code"), "000007"); // browsing on the new item, no new blank one
    delete f;
}

TEST(GoodsScreen, TheEightChecksInTheirOrderWithCodesAndBarcodesInOneNameSpace) {
    Masters m;
    m.db().exec("INSERT INTO goods (unicode, code, barcode, name) VALUES ('U1', '000007', '4891234567890', 'Tea'), "
                "('U2', '000008', '', 'Coffee')");
    auto* f = m.open<GoodsForm>("goods");
    struct Case {
        QString code, barcode, name, unitQty, message, focus;
    } cases[] = {
        {"", "", "", "1", "貨品編號不能空白", "txtCode"}, // the empty code comes first
        {"7", "", "X", "1", "貨品編號不可以和其他貨品編號或條碼重覆.", "txtCode"},
        {"000007", "", "X", "1", "貨品編號不可以和其他貨品編號或條碼重覆.", "txtCode"},
        {"4891234567890", "", "X", "1", "", ""}, // six digits at most: typed into the box it is cut
        {"9", "4891234567890", "X", "1", "貨品條碼不可以和其他貨品編號或條碼重覆.", "txtbarcode"},
        {"9", "000008", "X", "1", "貨品條碼不可以和其他貨品編號或條碼重覆.", "txtbarcode"},
        {"9", "", "", "1", "貨品名稱不能空白", "name"},
        {"9", "", "X", "0", "單價量必須大於零.", "unit_qty"},
    };
    for (const Case& c : cases) {
        if (c.message.isEmpty())
            continue;
        press(f, Qt::Key_F2);
        typeInto(f, "txtCode", c.code);
        typeInto(f, "txtbarcode", c.barcode);
        typeInto(f, "name", c.name);
        typeInto(f, "unit_qty", c.unitQty);
        f->pages()->setCurrentIndex(2);
        m.boxes.clear();
        press(f, Qt::Key_F6);
        EXPECT_EQ(m.boxes.last(), c.message) << c.code.toStdString() << "/" << c.barcode.toStdString();
        EXPECT_EQ(f->opcode(), Adding);
        EXPECT_EQ(f->pages()->currentIndex(), 0); // page A comes forward
        EXPECT_EQ(f->focusWidget(), f->findChild<QWidget*>(c.focus)) << c.message.toStdString();
        m.boxes.then(QMessageBox::Yes);
        press(f, Qt::Key_F5);
    }
    EXPECT_EQ(m.count("SELECT count(*) FROM goods"), 2);
    // A barcode that merely begins with another item's code is accepted; so are items without one.
    addGoods(f, "9", "Juice", "0000071");
    addGoods(f, "10", "Water");
    addGoods(f, "11", "Soda");
    EXPECT_EQ(m.count("SELECT count(*) FROM goods"), 5) << m.boxes.texts().join("|").toStdString();
    // Another station's item saved meanwhile is seen by the check inside the save.
    press(f, Qt::Key_F2);
    typeInto(f, "txtCode", "12");
    typeInto(f, "name", "Cola");
    m.shop.otherStation()->exec("INSERT INTO goods (unicode, code, name) VALUES ('U9', '000012', 'Other')");
    press(f, Qt::Key_F6);
    EXPECT_EQ(m.boxes.last(), "貨品編號不可以和其他貨品編號或條碼重覆.");
    EXPECT_EQ(m.count("SELECT count(*) FROM goods WHERE code = '000012'"), 1);
    delete f;
}

TEST(GoodsScreen, ARenameMovesTheMenuButtonOnlyWithTheSaveAndNeverWritesTheStock) {
    Masters m;
    m.db().exec("INSERT INTO goods (unicode, code, name, qty) VALUES ('U1', '000001', 'Tea', 5000000)");
    m.db().exec("INSERT INTO fsubmnu (unicode, code, name) VALUES ('G', '000001', 'Tea'), ('G', '000001', 'Tea 2')");
    auto* f = m.open<GoodsForm>("goods");
    press(f, Qt::Key_F3);
    typeInto(f, "name", "Milk Tea");
    // A sale posts stock meanwhile: the save neither fails for it nor writes the quantity back.
    m.shop.otherStation()->exec("UPDATE goods SET qty = qty + 2000000");
    press(f, Qt::Key_F6);
    ASSERT_EQ(f->opcode(), Browsing) << m.boxes.texts().join("|").toStdString();
    EXPECT_EQ(m.db().scalar("SELECT qty FROM goods").toLongLong(), 7000000);
    EXPECT_EQ(m.db().scalar("SELECT group_concat(name, '|') FROM fsubmnu").toString(), "Milk Tea|Tea 2");
    EXPECT_EQ(m.db().scalar("SELECT e_man FROM goods").toString(), "ADMIN");
    // A save that fails (another station renamed the item meanwhile) leaves the menu button as it was.
    press(f, Qt::Key_F3);
    typeInto(f, "name", "Lemon Tea");
    m.shop.otherStation()->exec("UPDATE goods SET name = 'Other'");
    press(f, Qt::Key_F6);
    EXPECT_EQ(m.boxes.last(), "儲存操作失敗. 請重試.");
    EXPECT_EQ(f->opcode(), Editing);
    EXPECT_EQ(m.db().scalar("SELECT group_concat(name, '|') FROM fsubmnu").toString(), "Milk Tea|Tea 2");
    delete f;
}

TEST(GoodsScreen, DeleteTakesStockVendorAndPriceRowsInOneUnitOrNothing) {
    Masters m;
    m.db().exec("INSERT INTO goods (unicode, code, name) VALUES ('U1', '000001', 'Tea'), ('U2', '000002', 'Coffee')");
    m.db().exec("INSERT INTO goods_stock (code, shop, qty) VALUES ('000002', 'MAIN', 1), ('000002', 'KLN', 2), "
                "('000001', 'MAIN', 3)");
    m.db().exec("INSERT INTO goods_vendor (code, vend_code) VALUES ('000002', 'V1')");
    m.db().exec("INSERT INTO goods_price (code, qty, amt) VALUES ('000002', 10, 10)");
    m.db().exec("INSERT INTO g_history (prod_code, qty) VALUES ('000002', 1)");
    auto* f = m.open<GoodsForm>("goods");
    press(f, Qt::Key_PageDown);
    ASSERT_EQ(f->table().text("code"), "000002");
    // Another station changed the item: the delete fails and nothing of the cascade runs.
    m.shop.otherStation()->exec("UPDATE goods SET name = 'Latte' WHERE code = '000002'");
    m.boxes.then(QMessageBox::Yes);
    press(f, Qt::Key_F4);
    EXPECT_EQ(m.boxes.last(), "刪除操作失敗. 請重試.");
    EXPECT_EQ(f->opcode(), Browsing);
    EXPECT_EQ(m.count("SELECT count(*) FROM goods_stock WHERE code = '000002'"), 2);
    EXPECT_TRUE(f->maintenanceBar()->deleteButton()->isEnabled());
    // Read again, it goes with its rows; its movements stay, and the list is on the item before it.
    press(f, Qt::Key_PageUp);
    press(f, Qt::Key_PageDown);
    m.boxes.then(QMessageBox::Yes);
    press(f, Qt::Key_F4);
    EXPECT_EQ(m.count("SELECT count(*) FROM goods"), 1);
    EXPECT_EQ(m.count("SELECT count(*) FROM goods_stock"), 1);
    EXPECT_EQ(m.count("SELECT count(*) FROM goods_vendor"), 0);
    EXPECT_EQ(m.count("SELECT count(*) FROM goods_price"), 0);
    EXPECT_EQ(m.count("SELECT count(*) FROM g_history"), 1);
    EXPECT_EQ(m.db().scalar("SELECT action FROM logfile WHERE prog_name = 'GOODS'").toString(), "000002-delete");
    EXPECT_EQ(f->table().text("code"), "000001");
    delete f;
}

TEST(GoodsScreen, VendorRowsOutliveCancelAndAreStoredWhenTheScreenClosesOrSaidToFail) {
    Masters m;
    m.db().exec("INSERT INTO goods (unicode, code, name) VALUES ('U1', '000001', 'Tea')");
    m.db().exec("INSERT INTO vendor (code, name) VALUES ('V1', 'Tea House')");
    m.db().exec("INSERT INTO goods_stock (code, shop, qty) VALUES ('000001', 'MAIN', 1500000)");
    auto* f = m.open<GoodsForm>("goods");
    EXPECT_EQ(f->stockRows()->rowCount(), 1);
    EXPECT_FALSE(f->vendorBox()->addButton()->isEnabled()); // only while adding or editing
    press(f, Qt::Key_F3);
    f->pages()->setCurrentIndex(2);
    f->vendorBox()->addButton()->click();
    ASSERT_EQ(f->vendorRows()->rowCount(), 1);
    QApplication::processEvents();
    EXPECT_TRUE(f->vendorRows()->setData(f->vendorRows()->index(0, 0), "V1"));
    EXPECT_EQ(f->vendorRows()->line(0).text("vend_name"), "Tea House"); // copied from the vendor
    EXPECT_TRUE(f->vendorRows()->setData(f->vendorRows()->index(0, 2), "12.5"));
    m.boxes.then(QMessageBox::Yes);
    press(f, Qt::Key_F5); // Cancel keeps the row pending
    EXPECT_EQ(f->vendorRows()->rowCount(), 1);
    EXPECT_EQ(m.count("SELECT count(*) FROM goods_vendor"), 0);
    // Closing while another station holds the database: the failure is told and the screen stays.
    auto other = m.shop.otherStation();
    other->exec("BEGIN IMMEDIATE");
    m.db().setBusyWait(std::chrono::milliseconds(50));
    press(f, Qt::Key_F12);
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(m.boxes.last().isEmpty());
    other->exec("ROLLBACK");
    m.db().setBusyWait(std::chrono::milliseconds(5000));
    press(f, Qt::Key_F12);
    EXPECT_FALSE(f->isVisible());
    Record v = m.db().queryOne("SELECT * FROM goods_vendor");
    EXPECT_EQ(v.text("code"), "000001");
    EXPECT_EQ(v.text("vend_name"), "Tea House");
    EXPECT_EQ(v.decimal("price").toString(2), "12.50");
    delete f;
}

TEST(GoodsScreen, AChangedCodeIsWarnedOfAndAPictureMustBeAPicture) {
    Masters m;
    QTemporaryDir dir;
    const QString tea = dir.filePath("tea.jpg"), text = dir.filePath("menu.jpg");
    QImage red(40, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(tea, "JPG"));
    QFile notPicture(text);
    ASSERT_TRUE(notPicture.open(QIODevice::WriteOnly));
    notPicture.write("lunch menu\n");
    notPicture.close();
    m.db().exec("INSERT INTO goods (unicode, code, name, pic_name) VALUES ('U1', '000001', 'Tea', ?)",
                {dir.filePath("gone.jpg")});
    auto* f = m.open<GoodsForm>("goods");
    auto* frame = f->findChild<QLabel*>("img_pic_name");
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->pixmap().isNull()); // a picture that is gone shows an empty frame
    press(f, Qt::Key_F3);
    // Typing another code for a stored item warns, and the new code stands.
    typeInto(f, "txtCode", "2");
    f->field("name")->editor()->setFocus();
    EXPECT_EQ(m.boxes.last(), "資料遺失");
    EXPECT_EQ(f->field("code")->typed().toString(), "2");
    // A chosen file that is not a picture is refused and the picture stays as it was.
    m.boxes.clear();
    chooseInNextDialog(text);
    f->findChild<QPushButton*>("cmd_pic_name")->click();
    ASSERT_EQ(m.boxes.texts().size(), 1);
    EXPECT_TRUE(m.boxes.last().startsWith("這個檔案不是圖片")) << m.boxes.last().toStdString();
    EXPECT_EQ(f->field("pic_name")->typed().toString(), dir.filePath("gone.jpg"));
    chooseInNextDialog(tea);
    f->findChild<QPushButton*>("cmd_pic_name")->click();
    EXPECT_EQ(f->field("pic_name")->typed().toString(), tea);
    EXPECT_FALSE(frame->pixmap().isNull());
    EXPECT_LE(frame->pixmap().width(), frame->width()); // scaled into its frame, proportions kept
    EXPECT_NEAR(double(frame->pixmap().width()) / frame->pixmap().height(), 2.0, 0.1);
    press(f, Qt::Key_F6);
    ASSERT_EQ(f->opcode(), Browsing) << m.boxes.texts().join("|").toStdString();
    Record g = m.db().queryOne("SELECT * FROM goods WHERE unicode = 'U1'");
    EXPECT_EQ(g.text("code"), "000002");
    EXPECT_EQ(g.text("pic_name"), tea);
    delete f;
}

TEST(GoodsScreen, QuickSearchIsLiteralCaseCountingAndNarrowsTheMoveBar) {
    Masters m;
    m.db().exec("INSERT INTO goods (unicode, code, name, barcode, category) VALUES "
                "('1', '000012', 'apple pie', '', 'Cake'), ('2', '000013', 'Apple 12', '', ''), "
                "('3', '000120', 'apple', '', 'Fruit'), ('4', '000200', 'it''s 50%', 'X_1', ''), "
                "('5', '000300', 'banana', '', 'apple12')");
    auto* f = m.open<GoodsForm>("goods");
    struct Case {
        QString words;
        QStringList codes;
    } cases[] = {
        {"apple 12", {"000012", "000120", "000300"}}, // code, name, barcode and category joined
        {"apple  12", {"000012", "000120", "000300"}},
        {"Apple", {"000013"}},
        {"'s", {"000200"}},
        {"%", {"000200"}},
        {"_", {"000200"}},
        {"pple1", {"000300"}}, // across no separator only inside one field's text
        {"", {"000012", "000013", "000120", "000200", "000300"}},
    };
    for (const Case& c : cases) {
        quickSearch(f, c.words);
        EXPECT_EQ(listed(f->grid()), c.codes) << c.words.toStdString();
    }
    quickSearch(f, "apple 12");
    EXPECT_EQ(f->table().text("code"), "000012");
    press(f, Qt::Key_End);
    EXPECT_EQ(f->table().text("code"), "000300");
    press(f, Qt::Key_PageUp);
    EXPECT_EQ(f->table().text("code"), "000120");
    delete f;
}

TEST(CustomerScreen, TypeDiscountNotesHistoryAndTheOpener) {
    Masters m;
    RecordingOpener opener;
    const QString note = opener.file("a b.txt", "notes\n");
    m.db().exec("INSERT INTO mb_type (name, disc) VALUES ('Gold', 10000000)");
    m.db().exec("INSERT INTO customer (code, name, email) VALUES ('M1', 'May', 'may@x.hk?attach=/etc/passwd'), "
                "('M2', 'Ken', '')");
    m.db().exec("INSERT INTO ar_invoice (refno, unicode, type, inv_date, cust_code) VALUES "
                "('I1', 'H1', 'I', '2026-12-01 10:00:00', 'M1'), ('I2', 'H2', 'I', '2026-12-02 10:00:00', 'M1'), "
                "('I3', 'H3', 'I', '2026-12-03 10:00:00', ''), ('C1', 'H4', 'I', '2026-12-04 10:00:00', 'M1')");
    m.db().exec("UPDATE ar_invoice SET f_cancel = 1 WHERE refno = 'C1'");
    m.db().exec("INSERT INTO ar_invtran (unicode, refno, prod_name, qty, amt) VALUES ('H1', 'I1', 'Tea', 1000000, "
                "12500000), ('H2', 'I2', 'Cake', 2000000, 30000000), ('H3', 'I3', 'Pie', 1000000, 9000000), "
                "('H4', 'C1', 'Void', 1000000, 1000000)");
    m.db().exec("INSERT INTO qa (mem_code, question, answer, filename) VALUES ('M1', 'Q?', 'A.', ?)", {note});
    auto* f = m.open<CustomerForm>("customer");
    EXPECT_EQ(f->history()->model()->rowCount(), 2);
    EXPECT_EQ(f->historyTotal()->text(), "42.50");
    EXPECT_EQ(f->notes()->rowCount(), 1);
    // The desktop's opener is handed one URL: the address encoded, never a mail parameter; the note's file
    // as a file URL, which reaches the handler as the one path.
    f->mailButton()->click();
    std::optional<QStringList> call = opener.next();
    ASSERT_TRUE(call);
    EXPECT_EQ(*call, QStringList{"mailto:may@x.hk%3Fattach=/etc/passwd"});
    EXPECT_FALSE(QUrl(call->at(0)).hasQuery());
    f->notesBox()->grid()->setCurrentIndex(f->notes()->index(0, 0));
    f->openFileButton()->click();
    call = opener.next();
    ASSERT_TRUE(call);
    EXPECT_EQ(*call, QStringList{note});
    // A sale stored after the screen opened is not in its history.
    m.db().exec("INSERT INTO ar_invtran (unicode, refno, prod_name, qty, amt) VALUES ('H1', 'I1', 'Late', 1, 1)");
    press(f, Qt::Key_PageDown);
    press(f, Qt::Key_PageUp);
    EXPECT_EQ(f->history()->model()->rowCount(), 2);

    // A new member: today as the joining date; the type's discount is copied and stays editable.
    press(f, Qt::Key_F2);
    EXPECT_EQ(f->history()->model()->rowCount(), 0);
    EXPECT_EQ(f->historyTotal()->text(), "0.00");
    EXPECT_EQ(f->field("join_date")->typed().toString(), "2026.12.29");
    typeInto(f, "code", "M3");
    typeInto(f, "name", "Ann");
    lookupCombo(f->field("mb_type"))->putValue("Gold");
    EXPECT_EQ(f->field("mb_disc")->typed().toString(), "10.00");
    typeInto(f, "mb_disc", "12");
    f->pages()->setCurrentIndex(1);
    f->notesBox()->addButton()->click();
    QApplication::processEvents();
    f->notes()->setData(f->notes()->index(0, 0), "Birthday?");
    press(f, Qt::Key_F6);
    ASSERT_EQ(f->opcode(), Browsing) << m.boxes.texts().join("|").toStdString();
    EXPECT_EQ(m.db().scalar("SELECT mb_disc FROM customer WHERE code = 'M3'").toLongLong(), 12000000);
    EXPECT_EQ(m.count("SELECT count(*) FROM qa WHERE mem_code = 'M3'"), 0); // kept until the screen closes
    // A code of a member the quick search hides is still taken.
    quickSearch(f, "Ann");
    press(f, Qt::Key_F2);
    typeInto(f, "code", "M1");
    typeInto(f, "name", "Dup");
    press(f, Qt::Key_F6);
    EXPECT_EQ(m.boxes.last(), "編號已存在");
    m.boxes.then(QMessageBox::Yes);
    press(f, Qt::Key_F5);
    press(f, Qt::Key_F12);
    EXPECT_EQ(m.db().scalar("SELECT question FROM qa WHERE mem_code = 'M3'").toString(), "Birthday?");
    delete f;
}

TEST(CustomerScreen, ANoteFileIsChosenByADoubleClickAndACancelEmptiesIt) {
    Masters m;
    QTemporaryDir dir;
    const QString chosen = dir.filePath("visit.txt");
    QFile file(chosen);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("notes\n");
    file.close();
    m.db().exec("INSERT INTO customer (code, name) VALUES ('M1', 'May')");
    m.db().exec("INSERT INTO qa (mem_code, question, filename) VALUES ('M1', 'Q?', 'old.txt')");
    auto* f = m.open<CustomerForm>("customer");
    press(f, Qt::Key_F3);
    f->pages()->setCurrentIndex(1);
    LinesGrid* grid = f->notesBox()->grid();
    grid->setFocus();
    QApplication::processEvents(); // the page laid out, so the cell is where a click finds it
    const QModelIndex cell = f->notes()->index(0, 2);
    auto doubleClick = [&] {
        const QPoint at = grid->visualRect(cell).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at); // press, release, then the second press
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
    };
    chooseInNextDialog(chosen);
    doubleClick();
    EXPECT_EQ(f->notes()->line(0).text("filename"), chosen);
    chooseInNextDialog({});
    doubleClick();
    EXPECT_EQ(f->notes()->line(0).text("filename"), "");
    chooseInNextDialog(chosen);
    doubleClick();
    m.boxes.then(QMessageBox::Yes);
    press(f, Qt::Key_F5); // the notes outlive the member's Cancel and are stored as the screen closes
    press(f, Qt::Key_F12);
    EXPECT_EQ(m.db().scalar("SELECT filename FROM qa WHERE mem_code = 'M1'").toString(), chosen);
    delete f;
}

// While browsing the notes are read-only, yet a note is chosen by a click and "開啟檔案" opens its file.
TEST(CustomerScreen, ANoteClickedWhileBrowsingIsTheOneOpened) {
    Masters m;
    RecordingOpener opener;
    const QString first = opener.file("first.txt", "1\n"), second = opener.file("second.txt", "2\n");
    m.db().exec("INSERT INTO customer (code, name) VALUES ('M1', 'May')");
    m.db().exec("INSERT INTO qa (mem_code, question, filename) VALUES ('M1', 'Q1', ?), ('M1', 'Q2', ?)",
                {first, second});
    auto* f = m.open<CustomerForm>("customer");
    f->pages()->setCurrentIndex(1);
    QApplication::processEvents();
    LinesGrid* grid = f->notesBox()->grid();
    const QModelIndex q2 = f->notes()->index(1, 0);
    const QPoint at = grid->visualRect(q2).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(grid->currentIndex().row(), 1);
    // Nothing opens a cell for typing, nor the file chooser.
    QTest::keyClicks(grid, "x");
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(f->notes()->index(1, 2)).center());
    QApplication::processEvents();
    EXPECT_EQ(qobject_cast<QFileDialog*>(QApplication::activeModalWidget()), nullptr);
    EXPECT_EQ(grid->indexWidget(q2), nullptr);
    EXPECT_FALSE(f->notesBox()->addButton()->isEnabled());
    f->openFileButton()->click();
    const std::optional<QStringList> call = opener.next();
    ASSERT_TRUE(call);
    EXPECT_EQ(*call, QStringList{second});
    press(f, Qt::Key_F12);
    EXPECT_EQ(m.db().scalar("SELECT group_concat(question || '=' || filename, ';') FROM qa").toString(),
              "Q1=" + first + ";Q2=" + second);
}

TEST(VendorScreen, TodayAsFilingDateDuplicateRefusedAndContactSearched) {
    Masters m;
    m.db().exec("INSERT INTO vendor (code, name, contact) VALUES ('V1', 'Tea House', 'Mr Wong'), ('V2', 'Bakery', '')");
    auto* f = m.open<VendorForm>("vendor");
    quickSearch(f, "Wong");
    EXPECT_EQ(listed(f->grid()), QStringList{"V1"});
    press(f, Qt::Key_F2);
    EXPECT_EQ(f->field("file_date")->typed().toString(), "2026.12.29");
    typeInto(f, "file_date", "2026.12.01");
    typeInto(f, "code", "V2");
    typeInto(f, "name", "Another");
    press(f, Qt::Key_F6);
    EXPECT_EQ(m.boxes.last(), "編號已存在");
    typeInto(f, "code", " V3 ");
    press(f, Qt::Key_F6);
    ASSERT_EQ(f->opcode(), Browsing) << m.boxes.texts().join("|").toStdString();
    Record v = m.db().queryOne("SELECT * FROM vendor WHERE code = 'V3'");
    EXPECT_EQ(v.text("file_date"), "2026-12-01");
    EXPECT_EQ(m.db().scalar("SELECT action FROM logfile WHERE prog_name = 'VENDOR'").toString(), "V3-new");
    delete f;
}

// A print launcher leaves its master list in code order: the list, its index label and the move keys agree,
// and the screen is back on the record it showed. The vendors' Print and the goods' shortage list alike.
TEST(MasterScreens, AfterALauncherTheListAndTheMovesAreInCodeOrder) {
    struct Case {
        const char* screen;
        const char* table;
        const char* codeCaption;
    };
    for (const Case& c : {Case{"vendor", "vendor", "供應商編號"}, Case{"goods", "goods", "貨品編號"}}) {
        SCOPED_TRACE(c.screen);
        Masters m;
        m.db().exec(QString("INSERT INTO %1 (code, name) VALUES ('V01', 'Zeta'), ('V02', 'Alpha'), ('V03', 'Mid')")
                        .arg(c.table));
        auto* f = m.open<MasterForm>(c.screen);
        QHeaderView* header = f->grid()->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(1) + 10, header->height() / 2));
        ASSERT_EQ(listed(f->grid()), (QStringList{"V02", "V03", "V01"}));
        ASSERT_EQ(f->table().text("code"), "V02");
        bool shown = false;
        QTimer::singleShot(0, [&shown] {
            auto* launcher = qobject_cast<office::MasterPrint*>(QApplication::activeModalWidget());
            shown = launcher != nullptr;
            if (launcher)
                launcher->closeButton()->click();
        });
        if (auto* goods = qobject_cast<GoodsForm*>(f))
            goods->shortageButton()->click();
        else
            press(f, Qt::Key_F7);
        EXPECT_TRUE(shown);
        EXPECT_EQ(listed(f->grid()), (QStringList{"V01", "V02", "V03"}));
        EXPECT_EQ(f->findChild<QLineEdit*>("I_LABEL")->text(), c.codeCaption);
        EXPECT_EQ(f->table().text("code"), "V02");
        EXPECT_EQ(f->grid()->currentIndex().row(), 1);
        press(f, Qt::Key_PageDown);
        EXPECT_EQ(f->table().text("code"), "V03");
        EXPECT_EQ(f->grid()->currentIndex().row(), 2);
        press(f, Qt::Key_Home);
        EXPECT_EQ(f->table().text("code"), "V01");
        EXPECT_EQ(f->grid()->currentIndex().row(), 0);
        delete f;
    }
}

// Opening the member combo's list or its picker takes the focus from the combo; the name follows the member
// only when the code really changed, so a name typed by hand outlives a list opened and escaped.
TEST(ProjectScreen, ANameTypedByHandOutlivesTheMemberListOpenedAndLeft) {
    Masters m;
    m.db().exec("INSERT INTO customer (code, name) VALUES ('M1', 'May'), ('M2', 'Ken')");
    m.db().exec("INSERT INTO project (code, name, cust_code, cust_name) VALUES ('P1', 'Fitting', 'M1', 'May')");
    auto* f = m.open<ProjectForm>("project");
    press(f, Qt::Key_F3);
    ASSERT_EQ(f->opcode(), Editing);
    typeInto(f, "cust_name", "May Chan Ltd");
    auto* combo = lookupCombo(f->field("cust_code"));
    combo->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), combo);
    combo->showPopup();
    QApplication::processEvents();
    ASSERT_TRUE(combo->view()->isVisible());
    QTest::keyClick(combo->view(), Qt::Key_Escape);
    QApplication::processEvents();
    f->field("cust_name")->editor()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(f->field("cust_name")->typed().toString(), "May Chan Ltd");

    // The picker left with no choice keeps the name too.
    QTimer::singleShot(0, [] {
        auto* picker = qobject_cast<PickerForm*>(QApplication::activeModalWidget());
        ASSERT_NE(picker, nullptr);
        picker->close();
    });
    combo->setFocus();
    press(f, Qt::Key_F8);
    f->field("cust_name")->editor()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(f->field("cust_code")->typed().toString(), "M1");
    EXPECT_EQ(f->field("cust_name")->typed().toString(), "May Chan Ltd");

    // Another member typed in: its name follows when the code is left.
    show(*f); // the user comes back to the screen
    combo->setFocus();
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo->lineEdit(), "M2");
    ASSERT_EQ(QApplication::focusWidget(), combo);
    f->field("cust_name")->editor()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(f->field("cust_name")->typed().toString(), "Ken");
    press(f, Qt::Key_F6);
    ASSERT_EQ(f->opcode(), Browsing) << m.boxes.texts().join("|").toStdString();
    EXPECT_EQ(m.db().scalar("SELECT cust_name FROM project").toString(), "Ken");
    delete f;
}

TEST(ProjectScreen, F8ChoosesTheMemberWhoseNameFollowsAndOneRemarkOnTwoPages) {
    Masters m;
    m.db().exec("INSERT INTO customer (code, name) VALUES ('M1', 'May'), ('M2', 'Ken')");
    auto* f = m.open<ProjectForm>("project");
    press(f, Qt::Key_F2);
    EXPECT_EQ(f->field("start_date")->typed().toString(), "2026.12.29");
    typeInto(f, "code", "P1");
    typeInto(f, "name", "Shop fitting");
    QTimer::singleShot(0, [] {
        auto* picker = qobject_cast<PickerForm*>(QApplication::activeModalWidget());
        ASSERT_NE(picker, nullptr);
        picker->findEdit()->setText("M2");
        picker->okButton()->click();
    });
    f->field("cust_code")->editor()->setFocus();
    press(f, Qt::Key_F8);
    f->field("cust_name")->editor()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(f->field("cust_name")->typed().toString(), "Ken");
    typeInto(f, "cust_name", "Ken Lee");
    typeInto(f, "remark", "Two floors");
    EXPECT_EQ(f->findChild<QWidget*>("remark2")->property("plainText").toString(), "Two floors");
    press(f, Qt::Key_F6);
    ASSERT_EQ(f->opcode(), Browsing) << m.boxes.texts().join("|").toStdString();
    Record p = m.db().queryOne("SELECT * FROM project");
    EXPECT_EQ(p.text("cust_code"), "M2");
    EXPECT_EQ(p.text("cust_name"), "Ken Lee");
    EXPECT_EQ(p.text("remark"), "Two floors");
    EXPECT_EQ(p.text("c_man"), "ADMIN");

    // The member combo reads a page of members by key, however many there are, and still takes the last.
    m.db().exec("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 499) "
                "INSERT INTO customer (code, name) SELECT printf('N%03d', i), 'Member' FROM n");
    press(f, Qt::Key_F3);
    auto* members = lookupCombo(f->field("cust_code"));
    members->reload();
    EXPECT_EQ(members->count(), LookupCombo::pageSize);
    members->setEditText("N499");
    EXPECT_TRUE(members->check());
    press(f, Qt::Key_F6);
    EXPECT_EQ(m.db().scalar("SELECT cust_code FROM project").toString(), "N499");
    delete f;
}
