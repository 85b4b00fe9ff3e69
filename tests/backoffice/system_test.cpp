/*
 * Drives the back office's system screens (sign-on, users and rights, company settings, number
 * templates, leaving the program) with the keys, clicks and text a user would give them. Each test
 * builds its own Office, so stored rows and the Station's settings start afresh. Boxes must exist
 * before a message can appear, and an answer to a question is queued before the key or call that
 * raises it. Results are read from the form's mode, the database and the Station, because a save
 * has to reach the stored row and the running program alike. OtherSave adds a second process, for
 * the case where two stations write at the same time.
 */
#include "forms/system/company.h"
#include "forms/system/enterpassword.h"
#include "forms/system/kavlogin.h"
#include "forms/system/preset_code.h"
#include "libs/mainwindow.h"
#include "rules/numbering.h"
#include "support/office.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace orl;
using namespace orl::test;

namespace {

// Another station in the middle of a save of its own: it holds the write lock with `sql` done and
// commits a moment later, while this station waits for the database.
class OtherSave {
public:
    OtherSave(const QString& dbPath, const char* sql) {
        // The child's byte through this pipe holds the parent in the constructor until the lock is
        // taken and `sql` has run; without it the test's own Save could get in first.
        int ready[2];
        // With no pipe there is no child: pid_ stays -1, so the destructor has nothing to wait
        // for, and started() stays false for the test to assert on.
        if (pipe(ready) != 0)
            return;
        pid_ = fork();
        if (pid_ == 0) {
            // The child opens a connection of its own, since an SQLite connection must not be used
            // across a fork.
            auto db = Database::open(dbPath);
            // IMMEDIATE takes the write lock at this statement instead of at the first write.
            db->raw().exec("BEGIN IMMEDIATE");
            db->raw().exec(sql);
            (void)!::write(ready[1], "1", 1);
            // 300'000 microseconds: the parent is already released and has 0.3 seconds to begin
            // its Save while the lock is still held.
            usleep(300'000);
            db->raw().exec("COMMIT");
            // Leaves without the exit handlers and static destructors inherited from the test
            // process, which belong to the parent alone.
            _exit(0);
        }
        char c = 0;
        started_ = ::read(ready[0], &c, 1) == 1;
        ::close(ready[0]);
        ::close(ready[1]);
    }
    // Waits for the child to end, so after the object's scope the other station's commit is over
    // and no process is left behind.
    ~OtherSave() {
        if (pid_ > 0)
            waitpid(pid_, nullptr, 0);
    }
    bool started() const { return started_; }

private:
    pid_t pid_ = -1;
    bool started_ = false;
};

} // namespace

TEST(SignOnForm, SignsOnAndOffersTheMenuByRights) {
    Office o;
    QString key = o.shop.addUser("KEN", "pw", 0);
    Database& db = o.shop.db();
    // 35 rights rows only, and position 5 (remarks) with nothing.
    db.exec("UPDATE pwtran SET flag = 1 WHERE unicode = ?", {key});
    db.exec("UPDATE pwtran SET flag = 0 WHERE unicode = ? AND item_code = 'A05'", {key});
    // The codes compare as text, so E02 and whatever sorts after it go. Position 36 is then beyond
    // the last row, which must count as not granted.
    db.exec("DELETE FROM pwtran WHERE unicode = ? AND item_code >= 'E02'", {key});
    Station& st = o.shop.station();
    office::MainWindow window(st, o.screens);
    // Before anyone signs on, an entry that needs a right is disabled; the same entry is checked
    // again after the sign-on.
    EXPECT_FALSE(window.menu()->action("currency")->isEnabled());
    EXPECT_TRUE(window.menu()->action("kav_upload")->isEnabled());
    EXPECT_TRUE(window.menu()->action("")->isEnabled()); // the exit entry

    Boxes boxes;
    auto* login = new office::KavLogin({st, o.screens, std::nullopt, &window});
    // The test connects the form to the window itself; this is how a successful sign-on reaches
    // the menu.
    QObject::connect(login, &office::KavLogin::signedOn, &window, &office::MainWindow::signedOn);
    login->show();
    login->activateWindow();
    QApplication::processEvents();
    typeInto(login, "txtuser", "KEN");
    typeInto(login, "txtpass", "wrong");
    QTest::keyClick(login->passwordBox(), Qt::Key_Return);
    EXPECT_EQ(boxes.last(), "使用者編號或密碼錯誤");
    EXPECT_TRUE(login->isVisible());

    // Only the password is typed again, so the refused attempt must have left the user code in its
    // box.
    typeInto(login, "txtpass", "pw");
    QTest::keyClick(login->passwordBox(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(st.user, "KEN");
    EXPECT_EQ(st.lang, "C");
    EXPECT_TRUE(window.windowTitle().endsWith("[Shop: MAIN]   [User: KEN]"));
    EXPECT_TRUE(window.menu()->action("currency")->isEnabled());       // position 4
    EXPECT_FALSE(window.menu()->action("remarks")->isEnabled());       // position 5: nothing granted
    EXPECT_TRUE(window.menu()->action("basic_file")->isEnabled());     // position 6
    EXPECT_TRUE(window.menu()->action("company")->isEnabled());        // position 35
    EXPECT_FALSE(window.menu()->action("enterpassword")->isEnabled()); // position 36: no row
    EXPECT_TRUE(window.menu()->action("ap_po")->isEnabled());          // position 19, granted
    delete login;
}

TEST(UsersScreen, AddTickSaveAndTheRightsFlags) {
    Office o;
    o.signOn();
    Boxes boxes;
    auto* f = o.open<office::EnterPasswordForm>("enterpassword");
    Database& db = o.shop.db();
    press(f, Qt::Key_F2);
    EXPECT_EQ(f->opcode(), ui::Adding);
    // Stored at once with 42 rights rows, all off.
    QString key = db.scalar("SELECT unicode FROM pw WHERE user_code = ''").toString();
    EXPECT_EQ(db.scalar("SELECT count(*) FROM pwtran WHERE unicode = ? AND flag = 0", {key}).toLongLong(), 42);

    QTableWidget* grid = f->rightsGrid();
    ASSERT_EQ(grid->rowCount(), 42);
    grid->item(0, 1)->setCheckState(Qt::Checked); // "所有" on the first row
    grid->item(1, 2)->setCheckState(Qt::Checked); // read, add and print on the second
    grid->item(1, 3)->setCheckState(Qt::Checked);
    grid->item(1, 6)->setCheckState(Qt::Checked);
    grid->item(2, 7)->setCheckState(Qt::Checked); // only "保護"

    // Code and password are both blank here, and the message is about the code: it is checked
    // first. Each refusal leaves the screen adding, so the next field can be typed straight away.
    press(f, Qt::Key_F6);
    EXPECT_EQ(boxes.last(), "User ID cound not be blank!");
    typeInto(f, "txtcode", "MAY");
    press(f, Qt::Key_F6);
    EXPECT_EQ(boxes.last(), "Password cound not be blank!");
    typeInto(f, "txtPass", "Till99");
    press(f, Qt::Key_F6);
    EXPECT_EQ(f->opcode(), ui::Browsing);

    auto flag = [&](const char* item) {
        return db.scalar("SELECT flag FROM pwtran WHERE unicode = ? AND item_code = ?", {key, item}).toInt();
    };
    // The ticks add up as bits: columns 2, 3 and 6 on the second row give 1 + 2 + 16 = 19, and
    // column 7 alone gives 32, so column c is worth 2^(c-2) in these cases. The first row's single
    // tick stores 127, all seven low bits.
    EXPECT_EQ(flag("A01"), 127);
    EXPECT_EQ(flag("A02"), 19);
    EXPECT_EQ(flag("A03"), 32);
    Record u = db.queryOne("SELECT * FROM pw WHERE unicode = ?", {key});
    EXPECT_TRUE(u.text("user_pass").startsWith("$argon2id$"));
    EXPECT_TRUE(f->findChild<QLineEdit*>("txtPass")->text().isEmpty()); // the stored value is never shown

    // Edit with the password box untouched keeps the hash.
    o.shop.station().lockWait = std::chrono::milliseconds(0);
    press(f, Qt::Key_F3);
    typeInto(f, "txtname", "陳小美");
    press(f, Qt::Key_F6);
    // Argon2 hashes are salted, so even the same password hashed again would give another text;
    // equal text shows that the stored hash was not touched.
    EXPECT_EQ(db.scalar("SELECT user_pass FROM pw WHERE unicode = ?", {key}).toString(), u.text("user_pass"));
    EXPECT_EQ(db.scalar("SELECT user_name FROM pw WHERE unicode = ?", {key}).toString(), "陳小美");
    // The form is deleted while the Office, with the station and database it works on, still
    // exists.
    delete f;
}

TEST(UsersScreen, CancelWhileAddingRemovesTheUserAndItsRights) {
    Office o;
    o.signOn();
    Boxes boxes;
    auto* f = o.open<office::EnterPasswordForm>("enterpassword");
    Database& db = o.shop.db();
    // Both counts are taken before F2, because F2 already stores the user and its rights rows; the
    // cancel has to delete them again.
    const qint64 users = db.scalar("SELECT count(*) FROM pw").toLongLong();
    const qint64 rows = db.scalar("SELECT count(*) FROM pwtran").toLongLong();
    press(f, Qt::Key_F2);
    boxes.then(QMessageBox::Yes);
    press(f, Qt::Key_F5);
    EXPECT_EQ(f->opcode(), ui::Browsing);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM pw").toLongLong(), users);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM pwtran").toLongLong(), rows);
    delete f;
}

// The rights ticks sit in the middle of their cells, under their centred headings: a touch at the edge of a
// cell, where a left-aligned box would be, does nothing; one in the middle toggles it.
TEST(UsersScreen, TheRightsTicksAreCentredAndToggledWhereTheyAreDrawn) {
    Office o;
    o.signOn();
    Boxes boxes;
    auto* f = o.open<office::EnterPasswordForm>("enterpassword");
    press(f, Qt::Key_F3);
    ASSERT_EQ(f->opcode(), ui::Editing);
    QTableWidget* g = f->rightsGrid();
    // The rows are drawn again after each tick: the item is looked up each time.
    auto read = [g] { return g->item(0, 2)->checkState(); };
    const Qt::CheckState before = read();
    // The rectangle is in the viewport's coordinates, so the clicks go to the viewport and not to
    // the table itself.
    const QRect cell = g->visualItemRect(g->item(0, 2));
    // Six pixels in from the left edge at the cell's middle height: the two clicks differ only in
    // their horizontal place.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 6, cell.center().y()));
    EXPECT_EQ(read(), before);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_NE(read(), before);
    // The edit is cancelled, so the toggled right is not saved.
    boxes.then(QMessageBox::Yes);
    press(f, Qt::Key_F5);
    delete f;
}

// The users screen adding `code`, ready for its Save.
static office::EnterPasswordForm* addingUser(Office& o, const QString& code) {
    auto* f = o.open<office::EnterPasswordForm>("enterpassword");
    press(f, Qt::Key_F2);
    typeInto(f, "txtcode", code);
    // Any text will do, but a blank password would be refused with its own message and hide the
    // one about the code.
    typeInto(f, "txtPass", "x");
    return f;
}

// The Save was refused as a code in use: the screen still adds, and one user holds `code`.
static void expectCodeInUse(Office& o, Boxes& boxes, office::EnterPasswordForm* f, const QString& code) {
    EXPECT_EQ(boxes.last(), "編號已存在");
    EXPECT_EQ(f->opcode(), ui::Adding);
    // F2 stored the new user with an empty code; a count of 1 shows that the refused Save did not
    // write `code` into that row as well.
    EXPECT_EQ(o.shop.db().scalar("SELECT count(*) FROM pw WHERE user_code = ?", {code}).toLongLong(), 1);
}

TEST(UsersScreen, ACodeInUseIsRefused) {
    Office o;
    o.signOn();
    Boxes boxes;
    auto* f = addingUser(o, "ADMIN");
    press(f, Qt::Key_F6);
    expectCodeInUse(o, boxes, f, "ADMIN");
    delete f;
}

// The code check and the write it guards are one unit: a station storing the same code while this one
// waits for the database is seen by the check.
TEST(UsersScreen, TheCodeCheckSeesWhatAnotherStationStoredMeanwhile) {
    Office o;
    o.signOn();
    Boxes boxes;
    auto* f = addingUser(o, "MAY");
    {
        // When the constructor returns, the row is inserted but not committed. A check made before
        // the Save holds the write lock would not see MAY and would let the code through twice.
        OtherSave other(o.shop.db().path(), "INSERT INTO pw (unicode, user_code) VALUES ('OTHER', 'MAY')");
        ASSERT_TRUE(other.started());
        press(f, Qt::Key_F6);
    }
    expectCodeInUse(o, boxes, f, "MAY");
    delete f;
}

// A user and its rights rows are stored together or not at all.
TEST(UsersScreen, ARightsRowTheStoreRefusesUndoesTheUsersSave) {
    Office o;
    o.signOn();
    Boxes boxes;
    auto* f = o.open<office::EnterPasswordForm>("enterpassword");
    Database& db = o.shop.db();
    press(f, Qt::Key_F2);
    const QString key = db.scalar("SELECT unicode FROM pw WHERE user_code = ''").toString();
    typeInto(f, "txtcode", "MAY");
    typeInto(f, "txtPass", "Till99");
    // The tick gives the Save a changed rights row to write, and so an update for the trigger
    // below to refuse.
    f->rightsGrid()->item(0, 1)->setCheckState(Qt::Checked);
    // A TEMP trigger exists on this connection only. RAISE(ABORT) undoes just the failing
    // statement and leaves the transaction open, so the user's row returns to its old state only
    // if the Save rolls the whole transaction back.
    db.exec("CREATE TEMP TRIGGER spoil BEFORE UPDATE ON pwtran BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    press(f, Qt::Key_F6);
    EXPECT_FALSE(boxes.texts().isEmpty());
    EXPECT_EQ(f->opcode(), ui::Adding);
    // The row itself is still there, since F2 stored it before the Save; it must be as F2 left it,
    // without code or password.
    Record u = db.queryOne("SELECT * FROM pw WHERE unicode = ?", {key});
    EXPECT_EQ(u.text("user_code"), "");
    EXPECT_EQ(u.text("user_pass"), "");
    EXPECT_EQ(db.scalar("SELECT count(*) FROM pwtran WHERE unicode = ? AND flag <> 0", {key}).toLongLong(), 0);
    db.exec("DROP TRIGGER spoil");
    delete f;
}

TEST(CompanyScreen, BackupFolderRefusesTheProgramsOwnFolders) {
    const QString root = "/shop/orlenta";
    for (const char* c :
         {"/shop/orlenta", "/shop/orlenta/", "/shop/orlenta/data1", "/SHOP/ORLENTA/DATA1/", "/shop/orlenta/DATA1"})
        EXPECT_FALSE(office::CompanyForm::backupFolderAllowed(root, c)) << c;
    // A folder inside the data folder, one beside the program and the program's parent are all
    // accepted, so comparing only the start of the path would refuse too much.
    for (const char* c : {"/shop/orlenta/DATA1/backup", "/shop/backup", "/shop"})
        EXPECT_TRUE(office::CompanyForm::backupFolderAllowed(root, c)) << c;

    Office o;
    o.signOn();
    Boxes boxes;
    auto* f = o.open<office::CompanyForm>("company", 127);
    press(f, Qt::Key_F3);
    f->takeBackupFolder(o.shop.root() + "/data1");
    EXPECT_TRUE(boxes.last().endsWith(" 是本系統會使用之資料夾, 不能設定為備份資料夾."));
    // The message gives the path in upper case, whatever case it was chosen in.
    EXPECT_TRUE(boxes.last().startsWith(o.shop.root().toUpper()));
    EXPECT_EQ(f->table().text("backuppath"), "");
    delete f;
}

TEST(CompanyScreen, SavedSettingsReachTheProgramAndACancelledEditDoesNot) {
    Office o;
    o.signOn();
    Boxes boxes;
    Station& st = o.shop.station();
    auto* f = o.open<office::CompanyForm>("company", 127);
    press(f, Qt::Key_F3);
    typeInto(f, "entry_start", "2026.03.01");
    typeInto(f, "tel", "2388 0000");
    boxes.then(QMessageBox::Yes);
    press(f, Qt::Key_F5);
    // The cancelled date must reach neither the Station's settings, still at their starting value,
    // nor the stored row.
    EXPECT_EQ(st.settings.entryStart, QDate(2026, 1, 1));
    EXPECT_EQ(o.shop.db().scalar("SELECT tel FROM system WHERE shop = 'MAIN'").toString(), "");

    press(f, Qt::Key_F3);
    typeInto(f, "entry_start", "2026.03.01");
    typeInto(f, "drawer_port", "EPSON-T88");
    auto* drawer = f->findChild<QComboBox*>("drawer_com");
    drawer->setCurrentIndex(0); // "-": the drawer printer
    press(f, Qt::Key_F6);
    EXPECT_EQ(f->opcode(), ui::Browsing);
    EXPECT_EQ(st.settings.entryStart, QDate(2026, 3, 1));
    EXPECT_EQ(st.settings.drawerPrinter, "EPSON-T88");
    EXPECT_EQ(st.settings.cashDrawerPort, 0);

    // A bad date is refused with a message; nothing is stored.
    press(f, Qt::Key_F3);
    // The text fits the yyyy.mm.dd pattern but February has no 30th, so a check of the pattern
    // alone would pass it.
    typeInto(f, "entry_end", "2026.02.30");
    press(f, Qt::Key_F6);
    EXPECT_EQ(boxes.last(), "請輸入正確日期 (yyyy.mm.dd)");
    EXPECT_EQ(f->opcode(), ui::Editing);
    delete f;
}

TEST(NumberFormats, AWriteBackElsewhereNeitherCommitsNorSpoilsWhatIsTyped) {
    Office o;
    o.signOn();
    Boxes boxes;
    Station& st = o.shop.station();
    Database& db = o.shop.db();
    auto* f = o.open<office::PresetCodeForm>("preset_code", 127);
    f->edit();
    typeInto(f, "fmt_po", "PO2027");
    // A document saved on another screen writes the templates back meanwhile.
    st.settings.templates["fmt_ar"] = "INV00000042";
    // Writes the Station's templates to the shop's row while the form has an edit open on that
    // same row.
    numbering::writeBack(st);
    // The typed PO2027 is not in the row yet: the write-back must not carry the form's pending
    // edit with it.
    EXPECT_EQ(db.scalar("SELECT fmt_po FROM system WHERE shop = 'MAIN'").toString(), "PO00000000");
    f->save();
    EXPECT_EQ(f->opcode(), ui::Browsing);
    EXPECT_EQ(db.scalar("SELECT fmt_po FROM system WHERE shop = 'MAIN'").toString(), "PO2027");
    // The form read fmt_ar before the write-back changed it; saving that older value along with
    // fmt_po would take the document numbers back.
    EXPECT_EQ(db.scalar("SELECT fmt_ar FROM system WHERE shop = 'MAIN'").toString(), "INV00000042");
    // The Station must take the new template too, or its next write-back would put the old one
    // over PO2027.
    EXPECT_EQ(st.settings.templates["fmt_po"], "PO2027");

    // Another shop's templates reach only that shop's row.
    db.exec("INSERT INTO system (shop, fmt_po) VALUES ('TST', 'TP1')");
    f->table().goTo(db.scalar("SELECT recno FROM system WHERE shop = 'TST'").toLongLong());
    f->edit();
    typeInto(f, "fmt_po", "TP900");
    f->save();
    EXPECT_EQ(db.scalar("SELECT fmt_po FROM system WHERE shop = 'TST'").toString(), "TP900");
    // The Station belongs to MAIN. Had it taken TP900 from the TST row, a later write-back would
    // store it as MAIN's template.
    EXPECT_EQ(st.settings.templates["fmt_po"], "PO2027");
    delete f;
}

TEST(Shutdown, AsksAndWritesBackOnlyOnYes) {
    Office o;
    o.signOn();
    Station& st = o.shop.station();
    Database& db = o.shop.db();
    office::MainWindow window(st, o.screens);
    st.skin = "pistons";
    st.lang = "E";
    // Skin, language and template are changed in memory only, so a changed row can come only from
    // the shutdown's write.
    st.settings.templates["fmt_po"] = "PO00000077";
    Boxes boxes;
    boxes.then(QMessageBox::No);
    window.shutdown();
    EXPECT_EQ(boxes.last(), "是否離開系統?");
    EXPECT_EQ(db.scalar("SELECT fmt_po FROM system WHERE shop = 'MAIN'").toString(), "PO00000000");
    boxes.then(QMessageBox::Yes);
    window.shutdown();
    EXPECT_EQ(db.scalar("SELECT fmt_po FROM system WHERE shop = 'MAIN'").toString(), "PO00000077");
    Record u = db.queryOne("SELECT skin, lang FROM pw WHERE user_code = 'ADMIN'");
    EXPECT_EQ(u.text("skin"), "pistons");
    EXPECT_EQ(u.text("lang"), "E");
}

TEST(Shutdown, TheSignOnFormsLeaveButtonEndsWithoutAQuestionOrWrites) {
    // Nobody signs on here, unlike in the test above; the same shutdown then has to end without
    // its question.
    Office o;
    Station& st = o.shop.station();
    office::MainWindow window(st, o.screens);
    // A template that differs from the stored one makes an unwanted write visible in the last
    // check of the row.
    st.settings.templates["fmt_po"] = "PO00000099";
    Boxes boxes;
    office::KavLogin login({st, o.screens, std::nullopt, &window});
    QObject::connect(&login, &office::KavLogin::leaveRequested, &window, &office::MainWindow::shutdown);
    show(login);
    QTest::mouseClick(login.findChild<QWidget*>("cmdquit"), Qt::LeftButton);
    EXPECT_TRUE(boxes.texts().isEmpty());
    EXPECT_EQ(o.shop.db().scalar("SELECT fmt_po FROM system WHERE shop = 'MAIN'").toString(), "PO00000000");
    // F12 does nothing on the sign-on form.
    EXPECT_FALSE(login.closeButton()->isVisible());
}
