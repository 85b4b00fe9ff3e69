// What a user can type into the templates' fields: characters counted as the save counts them, and
// numbers past the amount type refused with the field's message.

#include "support/office.h"
#include "ui/recordform.h"

#include <QLineEdit>
#include <gtest/gtest.h>

using namespace orl;
using namespace orl::test;
using namespace orl::ui;

namespace {

class MemberTypes : public CodeTableForm {
public:
    explicit MemberTypes(const FormContext& ctx)
        : CodeTableForm(ctx, {.name = "MBTYPE", .caption = "會員類別", .table = "mb_type", .order = {"name"}}) {
        list({{"類別名稱", "name"}, {"會員折扣(%)", "disc", Kind::Number, 2}});
        page(Grid{{text("類別名稱", "name").max(10).named("txtname"), number("會員折扣", "disc", 2).named("txtdisc")}});
    }
};

// Delivers text as an input method commits it: one key event carrying all of it.
void commit(QWidget* w, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
}

} // namespace

TEST(Typing, ACharacterBeyondTheBasicPlaneCountsOnceAndIsNeverCutInHalf) {
    TempShop shop;
    ScreenTable screens;
    Boxes boxes;
    MemberTypes f({shop.station(), screens, 127, nullptr});
    show(f);
    press(&f, Qt::Key_F2);
    auto* name = f.findChild<QLineEdit*>("txtname");
    const QString smile = QString::fromUcs4(U"\U0001F600");
    typeInto(&f, "txtname", "ABCDEFGHI");
    commit(name, smile); // the tenth character
    EXPECT_EQ(name->text(), "ABCDEFGHI" + smile);
    commit(name, smile); // an eleventh: refused whole
    EXPECT_EQ(name->text(), "ABCDEFGHI" + smile);
    press(&f, Qt::Key_F6);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.last().toStdString();
    EXPECT_EQ(shop.db().scalar("SELECT name FROM mb_type").toString(), "ABCDEFGHI" + smile);
}

TEST(Typing, ANumberPastTheAmountTypeGetsTheFieldsMessage) {
    TempShop shop;
    ScreenTable screens;
    Boxes boxes;
    MemberTypes f({shop.station(), screens, 127, nullptr});
    show(f);
    // Rounded to two decimals this passes the largest amount; one more digit does already as typed.
    for (const char* typed : {"9223372036854.775", "92233720368547.75"}) {
        boxes.clear();
        press(&f, Qt::Key_F2);
        typeInto(&f, "txtname", "VIP");
        typeInto(&f, "txtdisc", typed);
        press(&f, Qt::Key_F6);
        EXPECT_EQ(boxes.texts(), QStringList{"請輸入數字"}) << typed;
        EXPECT_EQ(f.opcode(), Adding) << typed;
        EXPECT_EQ(f.findChild<QLineEdit*>("txtdisc")->text(), typed);
        boxes.then(QMessageBox::Yes);
        press(&f, Qt::Key_F5);
    }
    EXPECT_EQ(shop.db().scalar("SELECT count(*) FROM mb_type").toLongLong(), 0);
}
