/*
 * Checks the log screen, where rows are marked by date range or by hand and then deleted, and the
 * about box with its picture and link. The log tests empty the table first, add rows with chosen
 * times and compare the marks stored in the database, not those on the screen. Mouse clicks are
 * sent to exact points of the list to show where a tick responds.
 */
#include "forms/system/logfile.h"
#include "support/office.h"
#include "ui/listgrid.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <gtest/gtest.h>

using namespace orl;
using namespace orl::test;

namespace {

// Reads the flags from the table itself, so a mark that exists only on the screen does not count.
// The order is that in which the rows were added.
QString marked(Database& db) {
    QStringList out;
    for (const Record& r : db.query("SELECT action FROM logfile WHERE del_flag = 1 ORDER BY recno"))
        out << r.text("action");
    return out.join(',');
}

void addLog(Database& db, const QString& user, const QString& time, const QString& action) {
    db.exec("INSERT INTO logfile (user_id, action_time, prog_name, action) VALUES (?, ?, 'CURRENCY', ?)",
            {user, time, action});
}

} // namespace

TEST(LogScreen, MarksARangeOfDaysTicksByHandAndDeletesTheMarked) {
    Office o;
    o.signOn();
    Database& db = o.shop.db();
    // Removes whatever is in the log already, so the row counts below are exact.
    db.exec("DELETE FROM logfile");
    // The four times lie on both sides of the two midnights that bound 29 December: the first and
    // last second of the day belong to it, and the seconds next to them do not.
    addLog(db, "MAY", "2026-12-28 23:59:59", "yesterday");
    addLog(db, "KEN", "2026-12-29 00:00:00", "midnight");
    addLog(db, "ADMIN", "2026-12-29 23:59:59", "late");
    addLog(db, "ADMIN", "2026-12-30 00:00:00", "tomorrow");
    auto* f = o.open<office::LogFileForm>("logfile");
    ASSERT_TRUE(f);
    auto* select = f->findChild<QPushButton*>("cmdselect");
    auto* remove = f->findChild<QPushButton*>("cmddelete");
    // Both dates start at today: every row written today.
    select->click();
    EXPECT_EQ(marked(db), "midnight,late");
    // A from-date after the to-date marks nothing more.
    typeInto(f, "txtfrom", "2026.12.30");
    typeInto(f, "txtto", "2026.12.28");
    // The reversed range matches no row, and selecting does not clear the marks made before.
    select->click();
    EXPECT_EQ(marked(db), "midnight,late");
    // A tick cleared by hand keeps its row; the tick reaches the table at once.
    auto* model = f->grid()->pagedModel();
    // The row is looked up by its text, so the test does not depend on how the list is sorted. If
    // it is not there, -1 stops the test at the check below.
    int lateRow = -1;
    for (int r = 0; r < model->rowCount(); ++r)
        if (model->recordAt(r)->text("action") == "late")
            lateRow = r;
    ASSERT_GE(lateRow, 0);
    // The time as the office shows times, not as it is stored.
    EXPECT_EQ(model->data(model->index(lateRow, 1), Qt::DisplayRole).toString(), "2026.12.29 下午 11:59:59");
    // Column 4 takes ticks; column 0 stands for the text columns, which cannot be typed into.
    EXPECT_TRUE(model->flags(model->index(lateRow, 4)) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(model->flags(model->index(lateRow, 0)) & Qt::ItemIsEditable);
    static_cast<QAbstractItemModel*>(model)->setData(model->index(lateRow, 4), Qt::Unchecked, Qt::CheckStateRole);
    EXPECT_EQ(marked(db), "midnight");
    {
        Boxes boxes;
        // The answer is set up before the click, because the question comes up in the course of
        // it.
        boxes.then(QMessageBox::No);
        remove->click();
        QApplication::processEvents();
        EXPECT_EQ(boxes.last(), "是否刪除此記錄?");
    }
    // Answering No keeps all four rows, the marked one included.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM logfile").toInt(), 4);
    {
        Boxes boxes;
        boxes.then(QMessageBox::Yes);
        remove->click();
        QApplication::processEvents();
    }
    // Only "midnight" was still marked, so one row of four goes. "late" survives because its tick
    // was cleared by hand.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM logfile").toInt(), 3);
    EXPECT_EQ(marked(db), "");
}

// The tick sits in the middle of its cell, under its centred heading, and a touch there toggles it; the edge
// of the cell, where a left-aligned box would be, does nothing.
TEST(LogScreen, TheTickIsCentredAndToggledWhereItIsDrawn) {
    Office o;
    o.signOn();
    Database& db = o.shop.db();
    db.exec("DELETE FROM logfile");
    addLog(db, "MAY", "2026-12-29 10:00:00", "one");
    auto* f = o.open<office::LogFileForm>("logfile");
    ASSERT_TRUE(f);
    ui::ListGrid* g = f->grid();
    // The mask drops the vertical part of the alignment, so only the horizontal centring is
    // compared.
    EXPECT_EQ(g->model()->headerData(4, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>() &
                  Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
    const QRect cell = g->visualRect(g->model()->index(0, 4));
    // Six pixels in from the left edge, at mid height: inside the cell but away from the box.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 6, cell.center().y()));
    EXPECT_EQ(marked(db), "");
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(marked(db), "one");
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(marked(db), "");
}

// Receives the links the program opens and keeps them for the test to inspect. QDesktopServices
// calls the slot by its name, so the class needs Q_OBJECT, and since it is declared in a source
// file, the generated moc file is included at the end.
class SiteOpener : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl& u) { urls << u; }
};

TEST(AboutBox, ThePictureAndTheLinkToTheSite) {
    Office o;
    o.signOn();
    SiteOpener opener;
    // From here https links go to the recorder and no browser starts.
    QDesktopServices::setUrlHandler("https", &opener, "open");
    auto* f = o.open("about");
    EXPECT_EQ(f->windowTitle(), "關於<<Orlenta系統>>");
    auto* picture = f->findChild<QLabel*>("Appimage1");
    ASSERT_TRUE(picture);
    EXPECT_FALSE(picture->pixmap().isNull());
    auto* link = f->findChild<QLabel*>("lnksite");
    QTest::mouseClick(link, Qt::LeftButton);
    // Taken off before the ASSERT below, which leaves the test at once if it fails and takes the
    // recorder with it.
    QDesktopServices::unsetUrlHandler("https");
    ASSERT_EQ(opener.urls.size(), 1);
    EXPECT_EQ(opener.urls[0].host(), "www.orlenta.hk");
    press(f, Qt::Key_F12);
    EXPECT_FALSE(f->isVisible());
}

#include "logfile_test.moc"
