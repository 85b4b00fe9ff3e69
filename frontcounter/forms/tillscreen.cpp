/*
 * Builds the touch sales screen and runs one document through it, from menu touches, typed codes
 * and keypads to the line list. The lines live in one vector shared by reference with the list
 * model, so code that adds, deletes or replaces lines must call refreshLines afterwards, while a
 * change within one line only needs lineChanged. Signals from buttons, grid, menu panel and code
 * box run inside guard, which shows a refused change as a message. The opcode_ state decides what
 * may happen: 1 and 2 accept entry, 3 ignores it. Amount limits are checked on a copy before a
 * line is written, so a refusal leaves the document as it was.
 */
#include "forms/tillscreen.h"

#include "forms/keypads.h"
#include "forms/pickers.h"
#include "forms/touchpanel.h"
#include "libs/counter.h"
#include "libs/messages.h"
#include "rules/amounts.h"
#include "rules/touchmenu.h"
#include "ui/charlimit.h"
#include "ui/messages.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace orl::fc {

// ---- the line list

QVariant TillLinesModel::headerData(int section, Qt::Orientation o, int role) const {
    if (o != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (kind(section)) {
    case Name:
    case NameWithUnit:
        return QStringLiteral("描述");
    case Stock:
        return QStringLiteral("存量");
    case Qty:
        return QStringLiteral("數量");
    case Price:
    case UnitPrice:
        return QStringLiteral("單價");
    case Discount:
    case DiscountMask:
        return QStringLiteral("折扣%");
    case Amount:
        return QStringLiteral("金額");
    case Delete:
        return QString();
    }
    return {};
}

// Rows and lines are numbered differently: lineAt turns the view's row into an index into lines_,
// and gives -1 for a row that does not exist, which yields an empty value here.
QVariant TillLinesModel::data(const QModelIndex& i, int role) const {
    const int index = lineAt(i.row());
    if (index < 0)
        return {};
    const bills::Line& l = lines_[index];
    const Column k = kind(i.column());
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        switch (k) {
        case Name:
            return l.prodName.trimmed();
        case NameWithUnit:
            return l.unit.trimmed().isEmpty()
                       ? l.prodName.trimmed()
                       : l.prodName.trimmed() + QStringLiteral("(") + l.unit.trimmed() + QStringLiteral(")");
        case Stock:
            return l.stockQty.toShortString();
        case Qty:
            return l.qty.toShortString();
        case Price:
            return l.unitPrice.toString(2) + QStringLiteral("/\n") + l.unitQty.toString(3) + l.unit.trimmed();
        case UnitPrice:
            return l.unitPrice.toString(2);
        case Discount:
            return l.discount.toShortString();
        case DiscountMask:
            return l.discount.toString(2);
        case Amount:
            return l.amt.toString(2);
        case Delete:
            return QStringLiteral("刪除");
        }
    }
    if (role == Qt::TextAlignmentRole && k != Name && k != NameWithUnit)
        return int((k == Delete ? Qt::AlignCenter : Qt::AlignRight) | Qt::AlignVCenter);
    // Compares line indexes, not rows, so the highlight stays with its line when a deletion above
    // moves it to another row.
    if (role == Qt::BackgroundRole && index == current_)
        return QColor(0xff, 0xf1, 0xb8); // the current line in a soft yellow that the text reads well on
    return {};
}

int TillLinesModel::columnOf(Column c) const {
    auto it = std::find(columns_.begin(), columns_.end(), c);
    return it == columns_.end() ? -1 : int(it - columns_.begin());
}

void TillLinesModel::rebuild() {
    beginResetModel();
    rows_.clear();
    for (int i = 0; i < int(lines_.size()); ++i)
        if (!lines_[i].deleted)
            rows_.push_back(i);
    endResetModel();
}

int TillLinesModel::rowOf(int index) const {
    auto it = std::find(rows_.begin(), rows_.end(), index);
    return it == rows_.end() ? -1 : int(it - rows_.begin());
}

// Takes an index into lines_, not a row. A deleted line or -1 has no row, so nothing is emitted
// and callers need not check first.
void TillLinesModel::lineChanged(int index) {
    int r = rowOf(index);
    if (r >= 0)
        emit dataChanged(this->index(r, 0), this->index(r, columnCount() - 1));
}

// Repaints both the line that loses the highlight and the one that gains it. It finds their rows
// through rows_, so after lines were added or deleted rebuild must run first.
void TillLinesModel::setCurrent(int index) {
    int old = current_;
    current_ = index;
    lineChanged(old);
    lineChanged(index);
}

namespace {

// The two-line price cell in a smaller font, the delete cell as a button.
class LineDelegate : public QStyledItemDelegate {
public:
    LineDelegate(TillLinesModel* m, QObject* parent)
        : QStyledItemDelegate(parent)
        , model_(m) {}
    void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& i) const override {
        QStyleOptionViewItem o(opt);
        initStyleOption(&o, i);
        o.state &= ~QStyle::State_HasFocus;
        const TillLinesModel::Column k = model_->kind(i.column());
        // Clearing the text lets the style draw the background, with the current line's colour,
        // but no text under what is painted by hand afterwards.
        if (k == TillLinesModel::Delete || k == TillLinesModel::Price)
            o.text.clear(); // drawn below in their own way
        if (k == TillLinesModel::Delete) {
            QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &o, p, o.widget);
            // The inset makes the button smaller than its cell: a row 56 high leaves 56 - 8 - 8 =
            // 40 for the button.
            QRect r = opt.rect.adjusted(6, 8, -6, -8);
            p->save();
            p->setRenderHint(QPainter::Antialiasing);
            p->setPen(QColor(0xc4, 0xcb, 0xd4));
            p->setBrush(Qt::white);
            p->drawRoundedRect(r, 4, 4);
            p->setPen(QColor(0xb0, 0x20, 0x20));
            p->drawText(r, Qt::AlignCenter, QStringLiteral("刪除"));
            p->restore();
            return;
        }
        if (k == TillLinesModel::Price) {
            QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &o, p, o.widget);
            p->save();
            QFont f = o.font;
            f.setPointSizeF(f.pointSizeF() * 0.85);
            p->setFont(f);
            p->setPen(QColor(0x1e, 0x26, 0x30));
            p->drawText(opt.rect.adjusted(4, 2, -6, -2), Qt::AlignRight | Qt::AlignVCenter, i.data().toString());
            p->restore();
            return;
        }
        // The base paint fills its own copy of the option from the model again, so a text cleared
        // above would come back. That is why the delete and price cells draw through the style
        // directly and return before this call; here only the removed focus state carries over.
        QStyledItemDelegate::paint(p, o, i);
    }

private:
    TillLinesModel* model_;
};

// Read-only boxes refuse the focus, so touching one does not take keyboard input away from the
// code box.
QLineEdit* box(const QString& name, const QString& accessible, bool readOnly = true) {
    auto* e = new QLineEdit;
    e->setObjectName(name);
    e->setReadOnly(readOnly);
    e->setAccessibleName(accessible);
    e->setMinimumHeight(44);
    if (readOnly)
        e->setFocusPolicy(Qt::NoFocus);
    return e;
}

} // namespace

// ---- the screen

TouchButton* TillScreen::makeButton(const QString& caption, const QString& name, std::function<void()> f) {
    auto* b = new TouchButton(caption);
    b->setObjectName(name);
    // The action is stored in the connection and runs inside guard on every click, so an exception
    // such as a Refusal is dealt with there instead of travelling up through Qt's event handling,
    // which does not support that.
    connect(b, &QPushButton::clicked, this, [this, f = std::move(f)] { guard(counter(), this, f); });
    return b;
}

// Creates the controls but does not call setState: opcode_ starts at 3, and the enabling of the
// buttons follows with the first setState call. The model is given lines_ itself, not a copy.
TillScreen::TillScreen(Counter& c, const TillDesign& d, QWidget* parent)
    : CounterForm(c, d.formName, parent, false)
    , priceSwitch_(d.priceSwitch) {
    setObjectName(d.objectName);
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(10, 10, 10, 10);
    h->setSpacing(10);
    auto* left = new QVBoxLayout;
    left->setSpacing(8);

    auto* row1 = new QHBoxLayout;
    title_ = new QLabel(d.title);
    title_->setObjectName(QStringLiteral("Applabel1"));
    title_->setProperty("role", "title");
    row1->addWidget(title_);
    row1->addWidget(
        makeButton(QStringLiteral("單號"), QStringLiteral("Appcommandbutton3"), [this] { showDocument(); }));
    number_ = box(QStringLiteral("txtcode"), QStringLiteral("單號"));
    ui::limitChars(number_, 20);
    row1->addWidget(number_, 2);
    row1->addWidget(makeButton(QStringLiteral("員工"), QStringLiteral("cmdstaff"), [this] { barcode_->setFocus(); }));
    staff_ = box(QStringLiteral("txtoutstaff"), QStringLiteral("員工"));
    ui::limitChars(staff_, 40);
    row1->addWidget(staff_, 2);
    left->addLayout(row1);

    auto* row2 = new QHBoxLayout;
    row2->addWidget(makeButton(QStringLiteral("會員"), QStringLiteral("cmdadrtel"), [this] { pickMember(); }), 1);
    member_ = box(QStringLiteral("txtcust_name"), QStringLiteral("會員名稱"));
    ui::limitChars(member_, 40);
    row2->addWidget(member_, 3);
    row2->addWidget(makeButton(QStringLiteral("清除"), QStringLiteral("Appcommandbutton2"), [this] { clearMember(); }));
    left->addLayout(row2);

    auto* row3 = new QHBoxLayout;
    auto* codeLabel = new QLabel(QStringLiteral("產品編號/條碼"));
    barcode_ = box(QStringLiteral("txtbarcode"), QStringLiteral("產品編號/條碼"), false);
    ui::limitChars(barcode_, 20);
    codeLabel->setBuddy(barcode_);
    row3->addWidget(codeLabel);
    row3->addWidget(barcode_, 3);
    // The pad's result goes to enterCode as it is, without the emptiness test that takeCodeBox
    // makes.
    row3->addWidget(makeButton(QStringLiteral("輸入"), QStringLiteral("cmdbarcode"), [this] {
        TextPad pad(counter(), QStringLiteral("產品編號/條碼"), this);
        execDialog(counter(), pad);
        enterCode(pad.result());
    }));
    left->addLayout(row3);
    // textEdited fires only for the user's typing, so the setText inside does not call this
    // handler again. setText moves the cursor to the end, hence the position is saved and put
    // back; otherwise a correction in the middle of a code would continue at its end.
    connect(barcode_, &QLineEdit::textEdited, this, [this](const QString& s) {
        int pos = barcode_->cursorPosition();
        barcode_->setText(s.toUpper());
        barcode_->setCursorPosition(pos);
    });
    connect(barcode_, &QLineEdit::returnPressed, this,
            [this] { guard(counter(), this, [this] { enterCode(barcode_->text()); }); });

    auto* listRow = new QHBoxLayout;
    model_ = new TillLinesModel(lines_, d.columns, this);
    grid_ = new QTableView;
    grid_->setObjectName(QStringLiteral("appgrid1"));
    grid_->setModel(model_);
    grid_->setItemDelegate(new LineDelegate(model_, grid_));
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The view selects nothing itself; the current line is marked by the model's background
    // colour, driven by current_.
    grid_->setSelectionMode(QAbstractItemView::NoSelection);
    grid_->setFocusPolicy(Qt::NoFocus);
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(56);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setShowGrid(false);
    grid_->setWordWrap(true);
    grid_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // A column is never narrower than its heading ("折扣%" in bold).
    for (int col = 1; col < int(d.columns.size()) && col - 1 < int(d.columnWidths.size()); ++col)
        grid_->setColumnWidth(col, std::max(d.columnWidths[col - 1], grid_->horizontalHeader()->sectionSizeHint(col)));
    grid_->setAccessibleName(d.listName);
    connect(grid_, &QTableView::clicked, this,
            [this](const QModelIndex& i) { guard(counter(), this, [&] { touchCell(i.row(), i.column()); }); });
    listRow->addWidget(grid_, 1);
    auto* scroll = new QVBoxLayout;
    // Moves the top visible row by whole screens. The 56 must match the row height set on the
    // vertical header. With a viewport 560 high a page is 10 rows, so from top row 3 one page down
    // asks for row 13, or the last row if there are fewer. At least one row is moved even when the
    // viewport is lower than a row.
    auto scrollBy = [this](int pages) {
        const int rows = std::max(1, grid_->viewport()->height() / 56);
        int r = grid_->rowAt(0);
        grid_->scrollTo(model_->index(std::clamp(r + pages * rows, 0, std::max(0, model_->rowCount() - 1)), 0),
                        QAbstractItemView::PositionAtTop);
        barcode_->setFocus();
    };
    // The handler copies scrollBy, because that local is gone by the time the button is pressed.
    scroll->addWidget(makeButton(QStringLiteral("⇈"), QStringLiteral("cmdpageup"), [=] { scrollBy(-1); }));
    scroll->addWidget(makeButton(QStringLiteral("↑"), QStringLiteral("cmdup"), [this] {
        int r = grid_->rowAt(0);
        grid_->scrollTo(model_->index(std::max(0, r - 1), 0), QAbstractItemView::PositionAtTop);
        barcode_->setFocus();
    }));
    scroll->addWidget(makeButton(QStringLiteral("↓"), QStringLiteral("cmddown"), [this] {
        int r = grid_->rowAt(0);
        grid_->scrollTo(model_->index(std::min(model_->rowCount() - 1, r + 1), 0), QAbstractItemView::PositionAtTop);
        barcode_->setFocus();
    }));
    scroll->addWidget(makeButton(QStringLiteral("⇊"), QStringLiteral("cmdpagedown"), [=] { scrollBy(1); }));
    for (int i = 0; i < scroll->count(); ++i)
        scroll->itemAt(i)->widget()->setProperty("role", "page");
    listRow->addLayout(scroll);
    left->addLayout(listRow, 1);

    actionRow_ = new QHBoxLayout;
    actionRow_->addWidget(makeButton(QStringLiteral("重設選單"), QStringLiteral("cmdreset"), [this] { reset(); }), 1);
    auto* commitButton = makeButton(d.commitCaption, QStringLiteral("Command2"), [this] { commitDocument(); });
    commitButton->setProperty("role", "settle");
    commitButton->setMinimumHeight(72);
    actionRow_->addWidget(commitButton, 2);
    left->addLayout(actionRow_);

    auto* bar = new QHBoxLayout;
    bar->addWidget(makeButton(QStringLiteral("新單"), QStringLiteral("CMDADD"), [this] { newDocument(); }));
    bar->addWidget(makeButton(QStringLiteral("改單"), QStringLiteral("CMDEDIT"), [this] { changeDocument(); }));
    bar->addWidget(makeButton(QStringLiteral("取消修改"), QStringLiteral("CMDCANCEL"), [this] { cancelChanges(); }));
    bar->addWidget(makeButton(QStringLiteral("取消單"), QStringLiteral("Command1"), [this] { cancelDocument(); }));
    left->addLayout(bar);
    auto* leftBox = new QWidget;
    leftBox->setLayout(left);
    leftBox->setMinimumWidth(420);
    // As the top layout of leftBox this layout would otherwise take the style's default margins,
    // on top of those already set on the outer layout.
    left->setContentsMargins(0, 0, 0, 0);
    h->addWidget(leftBox, 47);

    auto* right = new QVBoxLayout;
    panel_ = new MenuPanel(c, this);
    connect(panel_, &MenuPanel::itemTouched, this,
            [this](const MenuItemButton& it) { guard(counter(), this, [&] { itemTouched(it); }); });
    connect(panel_, &MenuPanel::quantityTouched, this,
            [this](Decimal q) { guard(counter(), this, [&] { addQuantity(q); }); });
    // Using the panel returns the focus to the code box, so the next typed code lands there.
    connect(panel_, &MenuPanel::touched, barcode_, [this] { barcode_->setFocus(); });
    right->addWidget(panel_, 1);
    bottomRow_ = new QHBoxLayout;
    bottomRow_->addStretch(1);
    bottomRow_->addWidget(makeButton(QStringLiteral("鎖定系統"), QStringLiteral("Command3"), [this] {
        if (counter().lock)
            counter().lock(this);
        // Another cashier may be signed on after the lock screen. Only a new document takes over
        // that name; a stored document being changed keeps the staff code it was loaded with.
        if (opcode_ == 1)
            staff_->setText(counter().userName);
    }));
    bottomRow_->addWidget(makeButton(QStringLiteral("前台收藏"), QStringLiteral("Command5"), [this] {
        if (counter().mainWindow)
            counter().mainWindow->showMinimized();
    }));
    auto* leaveButton = makeButton(QStringLiteral("離開"), QStringLiteral("CMDRETURN"), [this] { leave(); });
    leaveButton->setProperty("role", "leave");
    bottomRow_->addWidget(leaveButton);
    setCloseButton(leaveButton);
    right->addLayout(bottomRow_);
    h->addLayout(right, 53);

    // Lets eventFilter see the code box lose the focus, which is how a code typed without Enter
    // gets entered.
    barcode_->installEventFilter(this);
    timer_ = new IdleTimer(c, this, true, [this] { tick(); });
    setFullScreen(true);
    if (QScreen* s = QGuiApplication::primaryScreen())
        resize(s->geometry().size());
}

TillScreen::~TillScreen() = default;

// Gives null when no button has that name. setState uses the result unchecked, so each name listed
// there must belong to a button made in the constructor.
QPushButton* TillScreen::button(const QString& objectName) const {
    return findChild<QPushButton*>(objectName);
}

// Entry controls and maintenance buttons are enabled in opposite states: in 1 and 2 the cashier
// can enter, commit and cancel changes; in 3 they can start, change, look up or cancel a document.
// Any other value disables both groups. stateChanged comes last, so a screen's own adjustments are
// not overwritten here.
void TillScreen::setState(int s) {
    opcode_ = s;
    const bool entry = s == 1 || s == 2, idle = s == 3;
    button("CMDADD")->setEnabled(idle);
    button("CMDEDIT")->setEnabled(idle);
    button("CMDCANCEL")->setEnabled(entry);
    button("Command2")->setEnabled(entry);
    for (const char* n : {"Appcommandbutton3", "Command1", "cmdstaff"})
        button(n)->setEnabled(idle);
    for (const char* n : {"cmdadrtel", "Appcommandbutton2", "cmdbarcode", "cmdreset"})
        button(n)->setEnabled(entry);
    barcode_->setReadOnly(!entry);
    panel_->setEnabled(entry);
    stateChanged(s);
}

void TillScreen::clearDocument() {
    lines_.clear();
    current_ = -1;
    header_ = bills::Header();
    // Blanks the payment type that a fresh Header brings along; startNew leaves that default in
    // place.
    header_.paytype1.clear();
    oldTotAmt_ = oldDiscRate_ = oldDepositAmt_ = Decimal();
    number_->clear();
    staff_->clear();
    member_->clear();
    refreshLines();
}

void TillScreen::startNew() {
    // The last document leaves the screen, and the list lets go of its lines, before the menu is read: a
    // read that fails leaves an empty new document under the message, the panel as it was.
    lines_.clear();
    current_ = -1;
    header_ = bills::Header();
    header_.invDate = counter().now();
    oldTotAmt_ = oldDiscRate_ = oldDepositAmt_ = Decimal();
    number_->clear();
    member_->clear();
    staff_->setText(counter().userName);
    refreshLines();
    setState(1);
    barcode_->setFocus();
    panel_->loadGroups(panel_->groupPage());
}

// Replaces the lines and header in one go. The total, discount rate and deposit as stored are kept
// apart in the old values, because header_ changes as the cashier works. The state and the number
// box are not touched here, so they are left to the caller.
void TillScreen::loadDocument(const bills::Bill& b) {
    header_ = b.header;
    staff_->setText(b.header.salesCode);
    member_->setText(b.header.custName);
    oldDiscRate_ = b.header.discRate;
    oldTotAmt_ = b.header.totalAmt;
    oldDepositAmt_ = b.header.depositAmt;
    lines_ = b.lines;
    current_ = lines_.empty() ? -1 : 0;
    refreshLines();
}

// Hands out the current payment values together with the stored total and discount rate.
// takePayment copies back only the header's own values, so the old figures stay fixed while the
// document is open.
Payment TillScreen::payment() const {
    Payment pay;
    pay.paytype1 = header_.paytype1;
    pay.paytype2 = header_.paytype2;
    pay.paid1 = header_.paid1;
    pay.paid2 = header_.paid2;
    pay.discRate = header_.discRate;
    pay.discAmt = header_.discAmt;
    pay.depositAmt = header_.depositAmt;
    pay.oldTotAmt = oldTotAmt_;
    pay.oldDiscRate = oldDiscRate_;
    return pay;
}

void TillScreen::takePayment(const Payment& p) {
    header_.paytype1 = p.paytype1;
    header_.paytype2 = p.paytype2;
    header_.paid1 = p.paid1;
    header_.paid2 = p.paid2;
    header_.discRate = p.discRate;
    header_.discAmt = p.discAmt;
    header_.depositAmt = p.depositAmt;
}

// The order matters: rebuild renews the row map, which setCurrent and rowOf then use to find the
// current line. If that line is deleted or there is none, the list is not scrolled.
void TillScreen::refreshLines() {
    model_->rebuild();
    model_->setCurrent(current_);
    int r = model_->rowOf(current_);
    if (r >= 0)
        grid_->scrollTo(model_->index(r, 0));
}

// Changes only the highlight and the scroll position; it does not rebuild the rows, so it suits
// lines that already have one.
void TillScreen::select(int index) {
    current_ = index;
    model_->setCurrent(index);
    int r = model_->rowOf(index);
    if (r >= 0)
        grid_->scrollTo(model_->index(r, 0));
}

bool TillScreen::hasLiveLines() const {
    return std::any_of(lines_.begin(), lines_.end(), [](const bills::Line& l) { return !l.deleted; });
}

int TillScreen::liveLineOf(const QString& code) const {
    for (int i = 0; i < int(lines_.size()); ++i)
        if (!lines_[i].deleted && lines_[i].prodCode == code)
            return i;
    return -1;
}

void TillScreen::checkAmount(const bills::Line& changed, int index) const {
    // The document's sum with the changed line in place of line `index` (-1: a new line); a figure past
    // the amount type is refused the same way.
    Decimal total = changed.deleted ? Decimal() : changed.amt;
    for (int i = 0; i < int(lines_.size()); ++i)
        if (i != index && !lines_[i].deleted)
            total += lines_[i].amt;
    auto beyond = [](Decimal d) { return d > amounts::MaxAmount || d < -amounts::MaxAmount; };
    if (beyond(changed.amt) || beyond(total))
        throw Refusal{QStringLiteral("errmsg.amount_too_great"), {}};
}

void TillScreen::changeLine(int index, const std::function<void(bills::Line&)>& change, int places) {
    // Works on a copy that is written back only after checkAmount accepted it. recompute or
    // checkAmount may throw, and the stored line is then still the old one.
    bills::Line next = lines_[index];
    change(next);
    recompute(next, places);
    checkAmount(next, index);
    lines_[index] = next;
    model_->lineChanged(index);
}

// Adds to the quantity: 2 raised by 3 becomes 5, and a negative qty lowers it. False is returned
// only for the quantity bound; an amount past the limit leaves as a Refusal thrown by changeLine,
// so addItem does not start a second line in that case.
bool TillScreen::raiseLine(int index, Decimal qty, int places) {
    const Decimal to = lines_[index].qty + qty;
    if (to > amounts::MaxQty || to < -amounts::MaxQty)
        return false;
    changeLine(
        index, [&](bills::Line& l) { l.qty = to; }, places);
    return true;
}

void TillScreen::appendLine(const bills::Line& l) {
    // Checked before the line is stored, so a refused line never reaches the list and the current
    // line stays where it was.
    checkAmount(l, -1);
    lines_.push_back(l);
    current_ = int(lines_.size()) - 1;
    refreshLines();
}

void TillScreen::takeCodeBox() {
    if (!barcode_->text().isEmpty())
        enterCode(barcode_->text());
}

// Touching an item already on the bill raises its first live line instead of adding another: a
// line of 1 becomes 2. Items with a blank name, a zero quantity and touches in the idle state are
// ignored.
void TillScreen::addItem(const MenuItemButton& item, Decimal qty) {
    if (opcode_ == 3 || item.prodName.trimmed().isEmpty() || qty.isZero())
        return;
    // A line that cannot take more: the touch starts a line of its own.
    if (int i = liveLineOf(item.prodCode); i >= 0 && raiseLine(i, qty, 1)) {
        select(i);
        return;
    }
    bills::Line l;
    l.prodCode = item.prodCode.trimmed();
    l.prodName = item.prodName.trimmed();
    l.unit = item.unit;
    l.qty = qty;
    auto g = touchmenu::goodsByCode(counter().db(), l.prodCode);
    // The price from the goods record wins; the price on the menu button serves only when the code
    // finds no goods.
    l.unitPrice = g ? g->price : item.price;
    l.unitQty = amounts::unitQtyOrOne(item.unitQty);
    l.amt = amounts::lineAmount(l.qty, l.unitPrice, l.unitQty, {}, 2);
    appendLine(l);
}

void TillScreen::addQuantity(Decimal qty) {
    if (opcode_ == 3 || current_ < 0 || lines_[current_].deleted)
        return;
    // The result is not looked at: at the quantity bound the line simply stays as it is.
    raiseLine(current_, qty, 1);
}

void TillScreen::touchCell(int row, int column) {
    const int index = model_->lineAt(row);
    if (index < 0 || column < 0 || column >= model_->columnCount())
        return;
    // Selecting works in the idle state too, so a document can be looked through; only editing
    // needs state 1 or 2.
    select(index);
    if (opcode_ == 3)
        return;
    switch (model_->kind(column)) {
    case TillLinesModel::Qty:
        editQuantity(index);
        break;
    case TillLinesModel::Price:
    case TillLinesModel::UnitPrice:
        editPrice(index);
        break;
    case TillLinesModel::Discount:
    case TillLinesModel::DiscountMask:
        editDiscount(index);
        break;
    case TillLinesModel::Delete: {
        // Taking a refund line off can lift the rest past what a bill holds.
        bills::Line gone = lines_[index];
        gone.deleted = true;
        checkAmount(gone, index);
        // The line stays in lines_ with its flag set, so the indexes of the other lines do not
        // shift.
        lines_[index].deleted = true;
        int before = -1;
        for (int i = index - 1; i >= 0 && before < 0; --i)
            if (!lines_[i].deleted)
                before = i;
        for (int i = 0; i < int(lines_.size()) && before < 0; ++i)
            if (!lines_[i].deleted)
                before = i;
        current_ = before;
        refreshLines();
        return;
    }
    default:
        return;
    }
    // Repaints the row after any of the editors, including editDiscount, which each screen writes
    // for itself.
    model_->lineChanged(index);
}

bool TillScreen::priceAllowed() const {
    // Reads the switch afresh on each call through the member pointer the screen declared, so a
    // change of the counter's switch counts from the next touch.
    return counter().*priceSwitch_;
}

// The typed figure replaces the quantity, unlike a preset, which adds: on a line of 2, typing 5
// gives 5, whereas addQuantity(5) gives 7.
void TillScreen::editQuantity(int index) {
    const QuantityPreset preset = quantityPreset(index);
    NumberPad pad(counter(), lines_[index].unit, preset.value, preset.item, this);
    execDialog(counter(), pad);
    if (pad.result().isZero())
        return;
    changeLine(
        index, [&](bills::Line& l) { l.qty = pad.result(); }, 1);
}

void TillScreen::editPrice(int index) {
    if (!priceAllowed())
        return;
    PricePad pad(counter(), lines_[index].unitPrice, QStringLiteral("單價"), amounts::MaxPrice, this);
    execDialog(counter(), pad);
    // Tests whether a price was given at all, not its value, so a price of zero is accepted here,
    // whereas a zero quantity means no change.
    if (!pad.result())
        return;
    changeLine(
        index, [&](bills::Line& l) { l.unitPrice = *pad.result(); }, 1);
}

void TillScreen::pickMember() {
    if (opcode_ == 3)
        return;
    MemberPicker picker(counter(), {header_.custCode, header_.custName, header_.discRate, header_.invDate, opcode_},
                        this);
    execDialog(counter(), picker);
    // Code, name and discount rate are taken over however the picker was closed, so it must hand
    // back what it was given when nothing was chosen.
    header_.custCode = picker.result().code;
    header_.custName = picker.result().name;
    header_.discRate = picker.result().rate;
    member_->setText(header_.custName);
}

void TillScreen::clearMember() {
    header_.custCode.clear();
    header_.custName.clear();
    member_->clear();
    barcode_->setFocus();
}

// Returns true when the screen is idle afterwards, and false only when the cashier chose to keep
// the document. The question appears only if live lines would be lost. With ask false the beep,
// the question and the clearing of the pole display are skipped.
bool TillScreen::cancelChanges(bool ask) {
    Counter& c = counter();
    if (opcode_ == 3)
        return true;
    if (ask) {
        ui::beep();
        if (hasLiveLines() && !yn(c, this, QStringLiteral("yn.abandon")))
            return false;
    }
    setState(3);
    // This hook runs while lines_ and header_ still hold the abandoned document, though the state
    // is already 3; clearDocument empties them next.
    cleared();
    clearDocument();
    if (ask)
        devices::poleDisplay(c.pole, {}, {});
    return true;
}

void TillScreen::reset() {
    if (opcode_ == 3)
        return;
    ui::beep();
    if (!yn(counter(), this, QStringLiteral("確定重設選單?")))
        return;
    // The cashier has already confirmed, so the cancel must not ask a second time.
    cancelChanges(false);
    newDocument();
}

void TillScreen::leave(const QString& action) {
    returnValue_ = action;
    // An open document has to be given up first; if the cashier declines, the screen stays open.
    if (opcode_ != 3 && !cancelChanges())
        return;
    done(1);
}

void TillScreen::tick() {
    Counter& c = counter();
    // The menu is read again once its last load is 60 seconds old or more: at 59 seconds nothing
    // happens yet.
    if (c.lastMenuLoad.secsTo(c.now()) >= 60) {
        panel_->reload();
        reloaded();
    }
    // The focus is fetched back only while this window is active, so a keypad or dialog on top
    // keeps its own.
    if (isActiveWindow())
        barcode_->setFocus();
    panel_->clock()->setText(timeText(c.now()));
}

void TillScreen::changeEvent(QEvent* e) {
    CounterForm::changeEvent(e);
    // ActivationChange comes both when the window gains and when it loses activation;
    // isActiveWindow lets only the gain through.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) {
        barcode_->setFocus();
        activated();
    }
}

void TillScreen::activated() {
    if (opcode_ == 1)
        staff_->setText(counter().userName);
}

void TillScreen::keyPressEvent(QKeyEvent* e) {
    // F2 新單, F3 改單, F5 取消修改, each only while its button is enabled; F12 離開 (the base form).
    const char* name = e->key() == Qt::Key_F2   ? "CMDADD"
                       : e->key() == Qt::Key_F3 ? "CMDEDIT"
                       : e->key() == Qt::Key_F5 ? "CMDCANCEL"
                                                : nullptr;
    if (name) {
        // Clicking the button, rather than calling the action, takes the same guarded path as a
        // touch. A button a screen has hidden also turns its key off.
        if (QPushButton* b = button(QString::fromLatin1(name)); b && b->isVisible() && b->isEnabled())
            b->click();
        return;
    }
    // The remaining keys from F1 to F11 are swallowed; F12 and ordinary keys go on to the base
    // form.
    if (e->key() >= Qt::Key_F1 && e->key() <= Qt::Key_F11)
        return;
    CounterForm::keyPressEvent(e);
}

// Enters a code left in the box when the focus moves away; a blank box is ignored. enterCode has
// to empty the box, or the same code would be entered again at the next loss of focus. The event
// itself still goes on to the base form.
bool TillScreen::eventFilter(QObject* o, QEvent* e) {
    if (o == barcode_ && e->type() == QEvent::FocusOut && !barcode_->text().trimmed().isEmpty())
        guard(counter(), this, [this] { enterCode(barcode_->text()); });
    return CounterForm::eventFilter(o, e);
}

} // namespace orl::fc
