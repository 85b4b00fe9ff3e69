/*
 * Checks how the skin named by the station dresses a screen. The configuration text is first
 * parsed on its own into font, colours and rectangles; the other tests sign on, open real screens
 * and look at the resulting frame, mask and title-bar areas. A screen takes up the station's skin
 * name when it opens, so a test sets the name, or clicks the picker, before opening the screen it
 * examines.
 */
#include "forms/system/interface.h"
#include "support/office.h"
#include "ui/skin.h"

#include <QLabel>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace orl;
using namespace orl::test;

TEST(Skins, TheConfigurationTextIsReadByKeywordAndWidth) {
    // Keywords come in mixed case, entries end at a semicolon, and numbers are zero-padded
    // decimals: CloseLeft=056 must give 56, not the 46 of an octal reading.
    const QString desc =
        "captionfont=Noto Sans CJK HK;CAPTIONFONTBOLD=01;CaptionFontItalic=00;FontSize=12;"
        "CaptionForecolor=0000000016777215;CaptionBorderColor=0000000000000255;CaptionLeft=08;CaptionTop=05;"
        "Bordes=01;Sombra=00;Upper=01;CloseTop=06;CloseLeft=056;CloseHeight=18;CloseWidth=20;"
        "MaxTop=06;MaxLeft=32;MaxHeight=18;MaxWidth=20;MiniTop=06;MiniLeft=08;MiniHeight=18;MiniWidth=20;"
        "FormColor=0000000015790320;i1=0003,0000,0013,0000,0000,0001,0013,0001,i1;i3=0000,0000,0080,0000,i3;"
        "i6=i6;i8=0000,0000,0013,0004,i8;";
    const ui::SkinConfig c = ui::parseSkin(desc);
    EXPECT_EQ(c.font, "Noto Sans CJK HK");
    EXPECT_EQ(c.fontSize, 12);
    EXPECT_EQ(c.fore, QColor(255, 255, 255));
    EXPECT_EQ(c.border, QColor(255, 0, 0)); // red + 256 green + 65536 blue
    // 15790320 is 0xF0F0F0, whose equal channels say nothing about their order; the border above,
    // 255 giving pure red, is what fixes red as the lowest byte.
    EXPECT_EQ(c.form, QColor(0xf0, 0xf0, 0xf0));
    EXPECT_TRUE(c.bold);
    EXPECT_FALSE(c.italic);
    EXPECT_TRUE(c.outline);
    EXPECT_FALSE(c.shadow); // 0: an outline, not a shadow
    EXPECT_TRUE(c.upper);
    // The text lists top, left, height, width, while QRect takes left, top, width, height: 06,
    // 056, 18, 20 become (56, 6, 20, 18).
    EXPECT_EQ(c.close, QRect(56, 6, 20, 18));
    EXPECT_EQ(c.mini, QRect(8, 6, 20, 18));
    // i1 carries eight numbers, four to a rectangle, and closes with its own name, which must not
    // count as a value.
    ASSERT_EQ(c.corner1.size(), 2u);
    // The four numbers are two corner points, not a point and a size. Both ends count, so 3,0,13,0
    // is a strip 11 wide and 1 high.
    EXPECT_EQ(c.corner1[0], QRect(QPoint(3, 0), QPoint(13, 0)));
    EXPECT_EQ(c.corner3.size(), 1u);
    EXPECT_TRUE(c.corner6.empty());
    EXPECT_EQ(c.corner8[0], QRect(QPoint(0, 0), QPoint(13, 4)));
}

TEST(Skins, ANewUserSeesCommanderWithButtonsThatDoNothing) {
    Office o;
    o.signOn(); // the new user's skin is "commander"
    ASSERT_EQ(o.shop.station().skin, "commander");
    {
        // Made but not yet active: the title-bar buttons have no area.
        std::unique_ptr<ui::AppForm> hidden(o.screens.create("currency", {o.shop.station(), o.screens, 127, nullptr}));
        auto* s = hidden->findChild<ui::SkinFrame*>("skin");
        ASSERT_TRUE(s);
        EXPECT_TRUE(s->closeArea()->geometry().isEmpty());
        EXPECT_TRUE(s->miniArea()->geometry().isEmpty());
    }
    auto* f = o.open("currency");
    auto* skin = f->findChild<ui::SkinFrame*>("skin");
    ASSERT_TRUE(skin);
    EXPECT_TRUE(skin->drawn());
    EXPECT_FALSE(f->findChild<QLabel*>("formCaption")->isVisible());
    EXPECT_FALSE(f->mask().isEmpty());
    EXPECT_LE(f->width(), 1024);
    EXPECT_LE(f->height(), 768);
    EXPECT_TRUE(f->windowFlags().testFlag(Qt::FramelessWindowHint)); // the skin is the frame
    // Active: the buttons have their areas, and pressing them leaves the screen as it was.
    EXPECT_EQ(skin->closeArea()->geometry(), skin->config().close);
    const QSize before = f->size();
    QTest::mouseClick(skin->closeArea(), Qt::LeftButton);
    QTest::mouseClick(skin->maxArea(), Qt::LeftButton);
    EXPECT_TRUE(f->isVisible());
    // Dragging the bottom-right corner does not resize it.
    QWidget* corner = f->findChild<QWidget*>("skinPiece8");
    ASSERT_TRUE(corner);
    QTest::mousePress(corner, Qt::LeftButton, {}, QPoint(2, 2));
    // The move is built by hand so that it reports the left button as still held; from (2, 2) to
    // (60, 60) a resizing corner would add 58 each way.
    QMouseEvent drag(QEvent::MouseMove, QPointF(60, 60), corner->mapToGlobal(QPointF(60, 60)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(corner, &drag);
    QTest::mouseRelease(corner, Qt::LeftButton, {}, QPoint(60, 60));
    EXPECT_EQ(f->size(), before);
    // Dragging the title moves the screen.
    const QPoint at = f->pos();
    QWidget* title = skin->titleBar();
    QTest::mousePress(title, Qt::LeftButton, {}, QPoint(20, 10));
    QMouseEvent move(QEvent::MouseMove, QPointF(60, 40), title->mapToGlobal(QPointF(60, 40)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(title, &move);
    QTest::mouseRelease(title, Qt::LeftButton, {}, QPoint(60, 40));
    // The pointer went from (20, 10) to (60, 40), hence 40 and 30. The release is given in
    // coordinates of the title, which has moved by then, so it would shift the screen again if it
    // counted as a move.
    EXPECT_EQ(f->pos(), at + QPoint(40, 30));
    // Keys still work under the skin.
    press(f, Qt::Key_F12);
    EXPECT_FALSE(f->isVisible());
}

TEST(Skins, AnEmptySkinKeepsTheOrdinaryFrameAndAMissingOneSaysSo) {
    Office o;
    o.signOn();
    o.shop.station().skin = "";
    auto* plain = o.open("currency");
    EXPECT_FALSE(plain->findChild<ui::SkinFrame*>("skin"));
    EXPECT_TRUE(plain->findChild<QLabel*>("formCaption")->isVisible());
    EXPECT_FALSE(plain->windowFlags().testFlag(Qt::FramelessWindowHint)); // the platform's frame: moved, resized
    plain->close();

    o.shop.station().skin = "nosuch";
    Boxes boxes;
    auto* f = o.open("currency");
    QApplication::processEvents();
    // Answering the box makes the screen active again; that alone does not bring the box back.
    QTest::qWait(200);
    EXPECT_EQ(boxes.texts(), QStringList{"No Skin Found"});
    EXPECT_EQ(boxes.titles(), QStringList{"Error"});
    EXPECT_TRUE(f->findChild<QLabel*>("formCaption")->isVisible());
    EXPECT_TRUE(f->mask().isEmpty());
    EXPECT_FALSE(f->windowFlags().testFlag(Qt::FramelessWindowHint));
    // Again at the next activation.
    auto* other = o.open("department");
    QApplication::processEvents();
    show(*f);
    QApplication::processEvents();
    // A lower bound: the first box, one for department, which opens under the same missing skin,
    // and one for this screen becoming active again.
    EXPECT_GE(boxes.texts().size(), 3);
    other->close();
}

TEST(Skins, ThePickerSetsTheSkinForScreensOpenedAfterwards) {
    Office o;
    o.signOn();
    auto* f = o.open<office::InterfaceForm>("interface");
    QStringList tips;
    for (const char* code :
         {"alien", "br", "commander", "dez", "dinamo", "fakexp", "float", "pistons", "red", "serenxp", "default"}) {
        auto* p = f->picture(code);
        ASSERT_TRUE(p) << code;
        EXPECT_EQ(p->toolTip(), code);
        // No picture starts out checked, commander's included, though that is the skin in force
        // after sign-on.
        EXPECT_FALSE(p->isChecked());
    }
    f->picture("red")->click();
    EXPECT_EQ(o.shop.station().skin, "red");
    EXPECT_TRUE(f->picture("red")->isChecked());
    f->picture("default")->click();
    // The default picture stores an empty name, the same state that gives a plain frame, and takes
    // the check mark from red.
    EXPECT_EQ(o.shop.station().skin, "");
    EXPECT_FALSE(f->picture("red")->isChecked());
    EXPECT_TRUE(f->picture("default")->isChecked());
    EXPECT_EQ(f->closeButton()->text(), "E 離開");
    EXPECT_EQ(f->closeButton()->toolTip(), "退出");
    // The screen that is open keeps its skin; the next one has none.
    EXPECT_TRUE(f->findChild<ui::SkinFrame*>("skin"));
    auto* next = o.open("currency");
    EXPECT_FALSE(next->findChild<ui::SkinFrame*>("skin"));
}
