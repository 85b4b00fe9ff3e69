/*
 * Maps screen names to factories that build the dialogs, and supplies the style sheet those
 * dialogs wear. createScreen finds the name and runs its factory with the caller's Counter;
 * screens that need a bill or an amount get fixed figures here, so they open without one. run adds
 * tillStyle to the theme, while actionLoop builds its screens itself. The sheet finds widgets by
 * object name and by properties such as till, touch and role, so a name or property changed in a
 * form must change here too.
 */
#include "libs/counter_screens.h"

#include "forms/keypads.h"
#include "forms/payment.h"
#include "forms/pickers.h"
#include "forms/remarkpicker.h"
#include "forms/rs_order.h"
#include "forms/rs_outdoor.h"
#include "forms/signon.h"
#include "forms/timepicker.h"
#include "forms/unpack.h"
#include "libs/counter.h"
#include "libs/messages.h"
#include "rules/amounts.h"
#include "rules/touchmenu.h"

namespace orl::fc {

// The table is built at the first call and lives until the program ends, so the reference may be
// kept. The factories capture nothing: the Counter and the parent come in with the call, and a new
// dialog goes out.
const std::map<QString, ScreenFactory>& screens() {
    static const std::map<QString, ScreenFactory> table{
        {"kavlogin", [](Counter& c, QWidget* p) { return new SignOn(c, SignOn::Login, p); }},
        {"relogin", [](Counter& c, QWidget* p) { return new SignOn(c, SignOn::Relogin, p); }},
        {"msgbox",
         [](Counter&, QWidget* p) { return new MsgBox(BoxKind::Question, QStringLiteral("進行數據備份?"), p); }},
        {"rs_outdoor", [](Counter& c, QWidget* p) { return new SalesScreen(c, p); }},
        {"rs_order", [](Counter& c, QWidget* p) { return new OrderScreen(c, p); }},
        {"select_rsorder", [](Counter& c, QWidget* p) { return new InvoicePicker(c, InvoicePicker::OpenOrders, p); }},
        {"rs_ordpay",
         [](Counter& c, QWidget* p) {
             // The figures are set here, not read from an order: a depositAmt of 100 beside an
             // amount of 250.
             Payment pay;
             pay.discRate = Decimal::fromInt(10);
             pay.depositAmt = Decimal::fromInt(100);
             return new PayScreen(c, PayScreen::Deposit, {}, c.userName, Decimal::fromInt(250), pay, p);
         }},
        {"pointinfo", [](Counter& c, QWidget* p) { return new RemarkPicker(c, QStringLiteral("走冰"), p); }},
        {"keytime", [](Counter& c, QWidget* p) { return new TimePicker(c, c.now(), p); }},
        {"unpack",
         [](Counter& c, QWidget* p) -> QDialog* {
             // The first goods of the shop that breaks down into another.
             auto pack = touchmenu::firstPack(c.db());
             // A shop without such goods still gets the dialog, with both codes empty; pack must
             // be tested before its fields are read.
             return new BreakDownDialog(c, pack ? pack->code : QString(), pack ? pack->codeto : QString(), p);
         }},
        {"number",
         [](Counter& c, QWidget* p) {
             // Decimals below one are given in millionths: 350000 is 0.35 kg.
             return new NumberPad(c, QStringLiteral("kg"), Decimal::fromMillionths(350000), QStringLiteral("燒肉"), p);
         }},
        {"keyprice",
         [](Counter& c, QWidget* p) {
             return new PricePad(c, Decimal::fromInt(48), QStringLiteral("單價"), amounts::MaxPrice, p);
         }},
        {"keystr", [](Counter& c, QWidget* p) { return new TextPad(c, QStringLiteral("產品編號/條碼"), p); }},
        {"pointfdisc", [](Counter& c, QWidget* p) { return new DiscountPicker(c, p); }},
        {"select_rsinvoice", [](Counter& c, QWidget* p) { return new InvoicePicker(c, p); }},
        {"select_rshinvoice", [](Counter& c, QWidget* p) { return new HeldPicker(c, p); }},
        {"customer_sel",
         [](Counter& c, QWidget* p) {
             return new MemberPicker(c, {{}, {}, {}, c.now(), 1}, p);
         }},
        {"rs_outdpay",
         [](Counter& c, QWidget* p) {
             Payment pay;
             pay.discRate = Decimal::fromInt(10);
             return new PayScreen(c, {}, c.userName, Decimal::fromInt(45), pay, p);
         }},
        {"rs_paydisplay",
         [](Counter& c, QWidget* p) {
             // The three amounts are passed separately, so they have to agree here: 50 paid less
             // 37.5 due leaves 12.5 change.
             return new ChangeDisplay(c, Decimal::fromMillionths(37500000), Decimal::fromInt(50),
                                      Decimal::fromMillionths(12500000), p);
         }},
    };
    return table;
}

// An unknown name gives null, and names compare with their case. The dialog belongs to the parent,
// or to the caller when there is none. No guard stands around the factory, so an exception from a
// screen that reads the store as it opens goes on to the caller.
QDialog* createScreen(const QString& name, Counter& c, QWidget* parent) {
    auto it = screens().find(name);
    return it == screens().end() ? nullptr : it->second(c, parent);
}

QString tillStyle() {
    // Rules of equal weight are settled by their order: [role="page"] stands below [touch="true"],
    // so its min-width of 38px beats the 44px there, and settle's 20pt beats 12pt. Keep the role
    // rules below the touch rule. Property selectors are matched when a widget is polished; one
    // whose property changes later needs repolish to show it. A question box has the kind "info"
    // and so takes the blue look.
    return QStringLiteral(R"(
QDialog#rs_outdoor, QDialog#rs_outdpay, QDialog#number, QDialog#keyprice, QDialog#keystr, QDialog#pointfdisc,
QDialog#select_rsinvoice, QDialog#select_rshinvoice, QDialog#customer_sel, QDialog#rs_paydisplay,
QDialog#rs_order, QDialog#rs_ordpay, QDialog#select_rsorder, QDialog#unpack, QDialog#pointinfo, QDialog#keytime {
  background: #ffffff; border: 1px solid #c4cbd4; }
QDialog#kavlogin, QDialog#relogin { background: #222e40; }
QWidget#signPanel { background: #ffffff; border-radius: 10px; }
QLabel[role="title"] { font-size: 20pt; font-weight: 700; color: #1e2630; }
QLabel[role="heading"] { font-size: 15pt; font-weight: 600; color: #1e2630; }
QLabel[role="faint"] { color: #5a6572; }
QLabel[role="warning"] { color: #b02020; }
QLabel[role="groupname"] { font-size: 12pt; font-weight: 600; }
QLabel[role="bigLabel"] { font-size: 18pt; }
QLabel[role="bigAmount"] { font-size: 22pt; font-weight: 600; }
QLabel[role="bigChange"] { font-size: 26pt; font-weight: 700; color: #1f5fbf; }
*[till="true"] QLineEdit { min-height: 40px; font-size: 12pt; }
QLineEdit[role="entry"] { font-size: 16pt; }
QLineEdit[role="due"] { font-size: 18pt; font-weight: 700; }
QLineEdit[selected="true"] { border: 2px solid #1f5fbf; background: #dce8f8; }
QPushButton[touch="true"] { font-size: 12pt; padding: 2px 6px; border-radius: 6px; min-height: 44px; min-width: 44px; }
QPushButton[role="qty"], QPushButton[role="page"] { padding: 2px; min-width: 38px; }
QPushButton[role="page"] { background: #e3e8ef; border-color: #e3e8ef; }
QPushButton[role="page"]:disabled { background: #eef1f5; }
QPushButton[blank="true"] { background: #fbfcfd; border: 1px dashed #c4cbd4; }
QPushButton[chosen="true"] { background: #1f5fbf; color: #ffffff; border-color: #1f5fbf; }
QPushButton[stop="true"] { color: #808080; }
QPushButton[role="settle"] { background: #1a7f4b; color: #ffffff; border-color: #1a7f4b; font-size: 20pt; font-weight: 700; }
QPushButton[role="settle"]:disabled { background: #cfe3d8; color: #1d5a3a; border-color: #cfe3d8; }
QPushButton[role="leave"] { color: #b02020; }
QDialog#msgbox[kind="error"] { background: #b3261e; border: 2px solid #7d1a15; border-radius: 8px; }
QDialog#msgbox[kind="info"] { background: #1f5fbf; border: 2px solid #184a94; border-radius: 8px; }
QLabel#msgText { color: #ffffff; font-size: 15pt; }
QPushButton#msgButton { font-size: 13pt; }
*[till="true"] QTableView { font-size: 12pt; }
)");
}

} // namespace orl::fc
