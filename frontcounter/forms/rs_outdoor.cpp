#include "forms/rs_outdoor.h"

#include "forms/keypads.h"
#include "forms/pickers.h"
#include "forms/signon.h"
#include "forms/touchpanel.h"
#include "libs/counter.h"
#include "libs/messages.h"
#include "libs/receipt.h"
#include "rules/amounts.h"
#include "rules/touchmenu.h"
#include "ui/messages.h"

#include <QApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace orl::fc {

// ---- the line list

QVariant LinesModel::headerData(int section, Qt::Orientation o, int role) const {
    if (o != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const char* names[] = {"描述", "數量", "單價", "折扣%", "金額", ""};
    return QString::fromUtf8(names[section]);
}

QVariant LinesModel::data(const QModelIndex& i, int role) const {
    const int index = lineAt(i.row());
    if (index < 0)
        return {};
    const bills::Line& l = lines_[index];
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        switch (i.column()) {
        case Name:
            return l.prodName.trimmed();
        case Qty:
            return l.qty.toShortString();
        case Price:
            return l.unitPrice.toString(2) + QStringLiteral("/\n") + l.unitQty.toString(3) + l.unit.trimmed();
        case Discount:
            return l.discount.toShortString();
        case Amount:
            return l.amt.toString(2);
        case Delete:
            return QStringLiteral("刪除");
        }
    }
    if (role == Qt::TextAlignmentRole && i.column() != Name)
        return int((i.column() == Delete ? Qt::AlignCenter : Qt::AlignRight) | Qt::AlignVCenter);
    if (role == Qt::BackgroundRole && index == current_)
        return QColor(255, 255, 64);
    return {};
}

void LinesModel::rebuild() {
    beginResetModel();
    rows_.clear();
    for (int i = 0; i < int(lines_.size()); ++i)
        if (!lines_[i].deleted)
            rows_.push_back(i);
    endResetModel();
}

int LinesModel::rowOf(int index) const {
    auto it = std::find(rows_.begin(), rows_.end(), index);
    return it == rows_.end() ? -1 : int(it - rows_.begin());
}

void LinesModel::lineChanged(int index) {
    int r = rowOf(index);
    if (r >= 0)
        emit dataChanged(this->index(r, 0), this->index(r, 5));
}

void LinesModel::setCurrent(int index) {
    int old = current_;
    current_ = index;
    lineChanged(old);
    lineChanged(index);
}

namespace {

// The price cell in two lines, the delete cell as a button.
class LineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& i) const override {
        QStyleOptionViewItem o(opt);
        initStyleOption(&o, i);
        o.state &= ~QStyle::State_HasFocus;
        if (i.column() == LinesModel::Delete || i.column() == LinesModel::Price)
            o.text.clear(); // drawn below in their own way
        if (i.column() == LinesModel::Delete) {
            QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &o, p, o.widget);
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
        if (i.column() == LinesModel::Price) {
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
        QStyledItemDelegate::paint(p, o, i);
    }
};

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

SalesScreen::SalesScreen(Counter& c, QWidget* parent)
    : CounterForm(c, QStringLiteral("RS_INVOICE"), parent, false)
    , heldLocks_(c.station.folder.dataDir, QStringLiteral("arh_invoice")) {
    setObjectName(QStringLiteral("rs_outdoor"));
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(10, 10, 10, 10);
    h->setSpacing(10);
    auto* left = new QVBoxLayout;
    left->setSpacing(8);

    auto mk = [this](const QString& caption, const QString& name, std::function<void()> f) {
        auto* b = new TouchButton(caption);
        b->setObjectName(name);
        connect(b, &QPushButton::clicked, this, [this, f = std::move(f)] { guard(counter(), this, f); });
        return b;
    };

    auto* row1 = new QHBoxLayout;
    auto* title = new QLabel(QStringLiteral("發票"));
    title->setObjectName(QStringLiteral("Applabel1"));
    title->setProperty("role", "title");
    row1->addWidget(title);
    row1->addWidget(mk(QStringLiteral("單號"), QStringLiteral("Appcommandbutton3"), [this] { showBill(); }));
    number_ = box(QStringLiteral("txtcode"), QStringLiteral("單號"));
    number_->setMaxLength(20);
    row1->addWidget(number_, 2);
    row1->addWidget(mk(QStringLiteral("員工"), QStringLiteral("cmdstaff"), [this] { barcode_->setFocus(); }));
    staff_ = box(QStringLiteral("txtoutstaff"), QStringLiteral("員工"));
    staff_->setMaxLength(40);
    row1->addWidget(staff_, 2);
    left->addLayout(row1);

    auto* row2 = new QHBoxLayout;
    row2->addWidget(mk(QStringLiteral("會員"), QStringLiteral("cmdadrtel"), [this] { pickMember(); }), 1);
    member_ = box(QStringLiteral("txtcust_name"), QStringLiteral("會員名稱"));
    member_->setMaxLength(40);
    row2->addWidget(member_, 3);
    row2->addWidget(mk(QStringLiteral("清除"), QStringLiteral("Appcommandbutton2"), [this] { clearMember(); }));
    left->addLayout(row2);

    auto* row3 = new QHBoxLayout;
    auto* codeLabel = new QLabel(QStringLiteral("產品編號/條碼"));
    barcode_ = box(QStringLiteral("txtbarcode"), QStringLiteral("產品編號/條碼"), false);
    barcode_->setMaxLength(20);
    codeLabel->setBuddy(barcode_);
    row3->addWidget(codeLabel);
    row3->addWidget(barcode_, 3);
    row3->addWidget(mk(QStringLiteral("輸入"), QStringLiteral("cmdbarcode"), [this] {
        TextPad pad(counter(), QStringLiteral("產品編號/條碼"), this);
        execDialog(counter(), pad);
        enterCode(pad.result());
    }));
    left->addLayout(row3);
    connect(barcode_, &QLineEdit::textEdited, this, [this](const QString& s) {
        int pos = barcode_->cursorPosition();
        barcode_->setText(s.toUpper());
        barcode_->setCursorPosition(pos);
    });
    connect(barcode_, &QLineEdit::returnPressed, this,
            [this] { guard(counter(), this, [this] { enterCode(barcode_->text()); }); });

    auto* listRow = new QHBoxLayout;
    model_ = new LinesModel(lines_, this);
    grid_ = new QTableView;
    grid_->setObjectName(QStringLiteral("appgrid1"));
    grid_->setModel(model_);
    grid_->setItemDelegate(new LineDelegate(grid_));
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::NoSelection);
    grid_->setFocusPolicy(Qt::NoFocus);
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(56);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setShowGrid(false);
    grid_->setWordWrap(true);
    grid_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    const int widths[] = {0, 52, 80, 50, 66, 58};
    for (int col = 1; col < 6; ++col)
        grid_->setColumnWidth(col, widths[col]);
    grid_->setAccessibleName(QStringLiteral("發票明細"));
    connect(grid_, &QTableView::clicked, this,
            [this](const QModelIndex& i) { guard(counter(), this, [&] { touchCell(i.row(), i.column()); }); });
    listRow->addWidget(grid_, 1);
    auto* scroll = new QVBoxLayout;
    auto scrollBy = [this](int pages) {
        const int rows = std::max(1, grid_->viewport()->height() / 56);
        int r = grid_->rowAt(0);
        grid_->scrollTo(model_->index(std::clamp(r + pages * rows, 0, std::max(0, model_->rowCount() - 1)), 0),
                        QAbstractItemView::PositionAtTop);
        barcode_->setFocus();
    };
    scroll->addWidget(mk(QStringLiteral("⇈"), QStringLiteral("cmdpageup"), [=] { scrollBy(-1); }));
    scroll->addWidget(mk(QStringLiteral("↑"), QStringLiteral("cmdup"), [this] {
        int r = grid_->rowAt(0);
        grid_->scrollTo(model_->index(std::max(0, r - 1), 0), QAbstractItemView::PositionAtTop);
        barcode_->setFocus();
    }));
    scroll->addWidget(mk(QStringLiteral("↓"), QStringLiteral("cmddown"), [this] {
        int r = grid_->rowAt(0);
        grid_->scrollTo(model_->index(std::min(model_->rowCount() - 1, r + 1), 0), QAbstractItemView::PositionAtTop);
        barcode_->setFocus();
    }));
    scroll->addWidget(mk(QStringLiteral("⇊"), QStringLiteral("cmdpagedown"), [=] { scrollBy(1); }));
    for (int i = 0; i < scroll->count(); ++i)
        scroll->itemAt(i)->widget()->setProperty("role", "page");
    listRow->addLayout(scroll);
    left->addLayout(listRow, 1);

    auto* row5 = new QHBoxLayout;
    row5->addWidget(mk(QStringLiteral("重設選單"), QStringLiteral("cmdreset"), [this] { reset(); }), 1);
    holdButton_ = mk(QStringLiteral("Hold 單"), QStringLiteral("Command4"), [this] { holdOrRecall(); });
    row5->addWidget(holdButton_, 1);
    auto* settleButton = mk(QStringLiteral("結帳"), QStringLiteral("Command2"), [this] { settle(); });
    settleButton->setProperty("role", "settle");
    settleButton->setMinimumHeight(72);
    row5->addWidget(settleButton, 2);
    left->addLayout(row5);

    auto* row6 = new QHBoxLayout;
    row6->addWidget(mk(QStringLiteral("新單"), QStringLiteral("CMDADD"), [this] { newBill(); }));
    row6->addWidget(mk(QStringLiteral("改單"), QStringLiteral("CMDEDIT"), [this] { changeBill(); }));
    row6->addWidget(mk(QStringLiteral("取消修改"), QStringLiteral("CMDCANCEL"), [this] { cancelChanges(); }));
    row6->addWidget(mk(QStringLiteral("取消單"), QStringLiteral("Command1"), [this] { cancelBill(); }));
    left->addLayout(row6);
    auto* leftBox = new QWidget;
    leftBox->setLayout(left);
    leftBox->setMinimumWidth(420);
    left->setContentsMargins(0, 0, 0, 0);
    h->addWidget(leftBox, 47);

    auto* right = new QVBoxLayout;
    panel_ = new MenuPanel(c, this);
    connect(panel_, &MenuPanel::itemTouched, this,
            [this](const MenuItemButton& it) { guard(counter(), this, [&] { addItem(it); }); });
    connect(panel_, &MenuPanel::quantityTouched, this,
            [this](Decimal q) { guard(counter(), this, [&] { addQuantity(q); }); });
    connect(panel_, &MenuPanel::touched, barcode_, [this] { barcode_->setFocus(); });
    right->addWidget(panel_, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(mk(QStringLiteral("鎖定系統"), QStringLiteral("Command3"), [this] {
        if (counter().lock)
            counter().lock(this);
        if (opcode_ == 1)
            staff_->setText(counter().userName);
    }));
    bottom->addWidget(mk(QStringLiteral("前台收藏"), QStringLiteral("Command5"), [this] {
        if (counter().mainWindow)
            counter().mainWindow->showMinimized();
    }));
    auto* leaveButton = mk(QStringLiteral("離開"), QStringLiteral("CMDRETURN"), [this] { leave(); });
    leaveButton->setProperty("role", "leave");
    bottom->addWidget(leaveButton);
    setCloseButton(leaveButton);
    right->addLayout(bottom);
    h->addLayout(right, 53);

    barcode_->installEventFilter(this);
    timer_ = new IdleTimer(c, this, true, [this] { tick(); });
    setFullScreen(true);
    if (QScreen* s = QGuiApplication::primaryScreen())
        resize(s->geometry().size());
    newBill();
}

SalesScreen::~SalesScreen() {
    releaseHeld();
}

QPushButton* SalesScreen::button(const QString& objectName) const {
    return findChild<QPushButton*>(objectName);
}

void SalesScreen::setState(int s) {
    opcode_ = s;
    const bool entry = s == 1 || s == 2, idle = s == 3;
    button("CMDADD")->setEnabled(idle);
    button("CMDEDIT")->setEnabled(idle);
    button("CMDCANCEL")->setEnabled(entry);
    button("Command2")->setEnabled(entry);
    holdButton_->setEnabled(s != 2);
    holdButton_->setText(idle ? QStringLiteral("修改 Hold 單") : QStringLiteral("Hold 單"));
    for (const char* n : {"Appcommandbutton3", "Command1", "cmdstaff"})
        button(n)->setEnabled(idle);
    for (const char* n : {"cmdadrtel", "Appcommandbutton2", "cmdbarcode", "cmdreset"})
        button(n)->setEnabled(entry);
    barcode_->setReadOnly(!entry);
    panel_->setEnabled(entry);
}

void SalesScreen::clearBill() {
    lines_.clear();
    current_ = -1;
    header_ = bills::Header();
    header_.paytype1.clear();
    oldTotAmt_ = oldDiscRate_ = oldDepositAmt_ = Decimal();
    number_->clear();
    staff_->clear();
    member_->clear();
    heldKey_.clear();
    refreshLines();
}

void SalesScreen::newBill() {
    setState(1);
    lines_.clear();
    current_ = -1;
    header_ = bills::Header();
    header_.invDate = counter().now();
    oldTotAmt_ = oldDiscRate_ = oldDepositAmt_ = Decimal();
    number_->clear();
    member_->clear();
    staff_->setText(counter().userName);
    panel_->loadGroups(panel_->groupPage());
    refreshLines();
    barcode_->setFocus();
}

void SalesScreen::refreshLines() {
    model_->rebuild();
    model_->setCurrent(current_);
    int r = model_->rowOf(current_);
    if (r >= 0)
        grid_->scrollTo(model_->index(r, 0));
}

void SalesScreen::select(int index) {
    current_ = index;
    model_->setCurrent(index);
    int r = model_->rowOf(index);
    if (r >= 0)
        grid_->scrollTo(model_->index(r, 0));
}

void SalesScreen::recompute(bills::Line& l, int places) {
    if (l.unitQty.isZero())
        l.unitQty = Decimal::fromInt(1);
    l.amt = amounts::lineAmount(l.qty, l.unitPrice, l.unitQty, l.discount, places);
}

void SalesScreen::addItem(const MenuItemButton& item, Decimal qty) {
    if (opcode_ == 3 || item.prodName.trimmed().isEmpty() || qty.isZero())
        return;
    setUpdatesEnabled(false);
    for (int i = 0; i < int(lines_.size()); ++i) {
        bills::Line& l = lines_[i];
        if (!l.deleted && l.prodCode == item.prodCode) {
            if (l.qty + qty > amounts::MaxQty)
                break;
            l.qty += qty;
            recompute(l, 1);
            model_->lineChanged(i);
            select(i);
            setUpdatesEnabled(true);
            return;
        }
    }
    bills::Line l;
    l.prodCode = item.prodCode.trimmed();
    l.prodName = item.prodName.trimmed();
    l.unit = item.unit;
    l.qty = qty;
    auto g = touchmenu::goodsByCode(counter().db(), l.prodCode);
    l.unitPrice = g ? g->price : item.price;
    l.unitQty = amounts::unitQtyOrOne(item.unitQty);
    l.amt = amounts::lineAmount(l.qty, l.unitPrice, l.unitQty, {}, 2);
    lines_.push_back(l);
    current_ = int(lines_.size()) - 1;
    refreshLines();
    setUpdatesEnabled(true);
}

void SalesScreen::addQuantity(Decimal qty) {
    if (opcode_ == 3 || current_ < 0 || lines_[current_].deleted)
        return;
    bills::Line& l = lines_[current_];
    if (l.qty + qty > amounts::MaxQty || l.qty + qty < -amounts::MaxQty)
        return;
    l.qty += qty;
    recompute(l, 1);
    model_->lineChanged(current_);
}

void SalesScreen::enterCode(const QString& text) {
    const QString t = text.trimmed();
    barcode_->clear();
    barcode_->setFocus();
    if (t.isEmpty() || opcode_ == 3)
        return;
    Database& db = counter().db();
    std::optional<touchmenu::Goods> g;
    Decimal qty = Decimal::fromInt(1);
    QString name;
    int places = 2;
    if (auto w = touchmenu::weightCode(t)) {
        g = touchmenu::goodsByCode(db, w->code);
        if (!g)
            return;
        if (g->byWeight)
            qty = w->grams / Decimal::fromInt(1000);
        name = g->name;
        places = 1;
    } else {
        g = touchmenu::goodsForCode(db, t);
        if (!g)
            return;
        name = touchmenu::itemName(db, g->code).value_or(g->name);
    }
    for (int i = 0; i < int(lines_.size()); ++i) {
        bills::Line& l = lines_[i];
        if (!l.deleted && l.prodCode == g->code && l.unitPrice == g->price && l.discount.isZero()) {
            if (l.qty + qty > amounts::MaxQty)
                return;
            l.qty += qty;
            recompute(l, 1);
            model_->lineChanged(i);
            select(i);
            return;
        }
    }
    bills::Line l;
    l.unit = g->unit;
    l.prodCode = g->code.trimmed();
    l.prodName = name.trimmed();
    l.qty = qty;
    l.unitPrice = g->price;
    l.unitQty = amounts::unitQtyOrOne(g->unitQty);
    l.amt = amounts::lineAmount(l.qty, l.unitPrice, l.unitQty, {}, places);
    lines_.push_back(l);
    current_ = int(lines_.size()) - 1;
    refreshLines();
}

void SalesScreen::touchCell(int row, int column) {
    const int index = model_->lineAt(row);
    if (index < 0)
        return;
    select(index);
    if (opcode_ == 3)
        return;
    Counter& c = counter();
    bills::Line& l = lines_[index];
    switch (column) {
    case LinesModel::Qty: {
        std::optional<Decimal> preset;
        auto g = touchmenu::goodsByCode(c.db(), l.prodCode);
        if (g && g->byWeight) {
            // Trimming only decides whether anything came: the frame's last CR must stay for the parse.
            QByteArray got = devices::read(c.scale, 500);
            preset = got.trimmed().isEmpty() ? l.qty : devices::scaleWeight(got);
        }
        NumberPad pad(c, l.unit, preset, l.prodName, this);
        execDialog(counter(), pad);
        if (pad.result().isZero())
            return;
        lines_[index].qty = pad.result();
        recompute(lines_[index], 1);
        break;
    }
    case LinesModel::Price: {
        // Changing a price needs the approve switch of B02, as the order screen needs B01.
        if (!c.editInvoicePrice)
            return;
        PricePad pad(c, l.unitPrice, QStringLiteral("單價"), amounts::MaxPrice, this);
        execDialog(counter(), pad);
        if (!pad.result())
            return;
        lines_[index].unitPrice = *pad.result();
        recompute(lines_[index], 1);
        break;
    }
    case LinesModel::Discount: {
        if (!c.editInvoicePrice)
            return;
        DiscountPicker picker(c, this);
        execDialog(counter(), picker);
        if (!picker.choice())
            return;
        lines_[index].discount = *picker.choice();
        recompute(lines_[index], 2);
        break;
    }
    case LinesModel::Delete: {
        lines_[index].deleted = true;
        int before = -1;
        for (int i = index - 1; i >= 0; --i)
            if (!lines_[i].deleted) {
                before = i;
                break;
            }
        if (before < 0)
            for (int i = 0; i < int(lines_.size()); ++i)
                if (!lines_[i].deleted) {
                    before = i;
                    break;
                }
        current_ = before;
        refreshLines();
        return;
    }
    default:
        return;
    }
    model_->lineChanged(index);
}

void SalesScreen::pickMember() {
    if (opcode_ == 3)
        return;
    MemberPicker picker(counter(), {header_.custCode, header_.custName, header_.discRate, header_.invDate, opcode_},
                        this);
    execDialog(counter(), picker);
    header_.custCode = picker.result().code;
    header_.custName = picker.result().name;
    header_.discRate = picker.result().rate;
    member_->setText(header_.custName);
}

void SalesScreen::clearMember() {
    header_.custCode.clear();
    header_.custName.clear();
    member_->clear();
    barcode_->setFocus();
}

void SalesScreen::settle() {
    Counter& c = counter();
    if (opcode_ == 3)
        return;
    if (bills::liveTotal(lines_).isZero() &&
        std::none_of(lines_.begin(), lines_.end(), [](const bills::Line& l) { return !l.deleted; }) &&
        !yn(c, this, QStringLiteral("此單沒有選擇任何產品, 要結帳?")))
        return;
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
    PayScreen screen(c, number_->text(), staff_->text(), bills::liveTotal(lines_), pay, this);
    execDialog(counter(), screen);
    const Payment& p = screen.payment();
    header_.paytype1 = p.paytype1;
    header_.paytype2 = p.paytype2;
    header_.paid1 = p.paid1;
    header_.paid2 = p.paid2;
    header_.discRate = p.discRate;
    header_.discAmt = p.discAmt;
    header_.depositAmt = p.depositAmt;
    if (screen.outcome() != 1) {
        devices::poleDisplay(c.pole, {}, {});
        return;
    }
    bills::SettleInput in;
    in.header = header_;
    in.header.refno = number_->text();
    in.lines = lines_;
    in.payAmt = p.payAmt;
    in.oldDepositAmt = oldDepositAmt_;
    in.oldOrderNo = oldOrderNo_;
    in.heldKey = opcode_ == 1 ? heldKey_ : QString();
    in.change = opcode_ == 2;
    in.templ = c.fmtInvoice;
    bills::Outcome out = bills::settle(c.db(), {c.station.user, c.station.shop, c.currency, c.now()}, in);
    switch (out.result) {
    case bills::Result::NoNumber: {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Orlenta"), out.message, QMessageBox::Ok, this);
        execDialog(c, box);
    }
        return;
    case bills::Result::NoRecord:
        errMsg(c, this, QStringLiteral("errmsg.no_record"));
        return;
    case bills::Result::Failed:
        ui::beep();
        errMsg(c, this, out.busy ? QStringLiteral("儲存操作失敗. 請重試.") : QStringLiteral("errmsg.save_failed"));
        return;
    case bills::Result::Done:
        break;
    }
    releaseHeld();
    if (!in.change)
        c.fmtInvoice = out.templ;
    number_->setText(out.refno);
    setState(3);
    // After the commit: receipt, drawer, change display and pole display.
    if (p.printReceipt == 1)
        printReceipt(c, this, out.refno);
    openCashDrawer(c);
    ChangeDisplay change(c, p.payAmt.rounded(1), p.paid1 + p.paid2, p.settleAmt, this);
    execDialog(counter(), change);
    devices::poleDisplay(c.pole, {}, {});
    newBill();
}

void SalesScreen::holdOrRecall() {
    if (opcode_ == 1)
        hold();
    else if (opcode_ == 3)
        recall();
}

void SalesScreen::hold() {
    Counter& c = counter();
    if (std::none_of(lines_.begin(), lines_.end(), [](const bills::Line& l) { return !l.deleted; })) {
        errMsg(c, this, QStringLiteral("此單沒有選擇任何產品, 不能 Hold 單."));
        return;
    }
    auto out = bills::hold(c.db(), {c.station.user, c.station.shop, c.currency, c.now()}, header_, lines_, heldKey_);
    if (out.result != bills::Result::Done) {
        ui::beep();
        // The recalled bill keeps its row lock: no other counter can take it meanwhile.
        errMsg(c, this, out.busy ? QStringLiteral("儲存操作失敗. 請重試.") : QStringLiteral("errmsg.save_failed"));
        return;
    }
    releaseHeld();
    setState(3);
    clearBill();
    newBill();
}

void SalesScreen::recall() {
    Counter& c = counter();
    HeldPicker picker(c, this);
    const QString key = execDialog(counter(), picker) == 1 ? picker.key() : QString();
    if (key.isEmpty())
        return;
    qint64 recno = bills::heldRow(c.db(), key);
    if (recno == 0)
        return; // settled or deleted elsewhere meanwhile
    if (!heldLocks_.lock(recno, c.station.lockWait)) {
        heldLocks_.unlockAll();
        errMsg(c, this, QStringLiteral("此 Hold 單正其他使用者修改中."));
        return;
    }
    auto bill = bills::loadHeld(c.db(), key);
    if (!bill) {
        heldLocks_.unlockAll();
        return;
    }
    newBill();
    loadBill(*bill);
    number_->clear();
    heldKey_ = key;
}

void SalesScreen::loadBill(const bills::Bill& b) {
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

void SalesScreen::releaseHeld() {
    heldLocks_.unlockAll();
    heldKey_.clear();
}

QString SalesScreen::pickSettled(QString* key) {
    InvoicePicker picker(counter(), this);
    execDialog(counter(), picker);
    if (key)
        *key = picker.key();
    QString number = picker.number().trimmed();
    if (number.isEmpty())
        return {};
    if (auto b = bills::loadSettled(counter().db(), number)) {
        loadBill(*b);
        number_->setText(number);
        oldOrderNo_ = b->header.orderNo;
    }
    return number;
}

void SalesScreen::showBill() {
    if (opcode_ == 3)
        pickSettled(nullptr);
}

void SalesScreen::changeBill() {
    if (opcode_ != 3)
        return;
    const QString number = pickSettled(nullptr);
    if (number.isEmpty() || number_->text().isEmpty())
        return;
    if (!bills::loadSettled(counter().db(), number)) {
        errMsg(counter(), this, QStringLiteral("errmsg.no_record"));
        return;
    }
    setState(2);
    panel_->loadGroups(panel_->groupPage());
    barcode_->setFocus();
}

void SalesScreen::cancelBill() {
    Counter& c = counter();
    if (opcode_ != 3)
        return;
    QString key;
    if (pickSettled(&key).isEmpty() || key.isEmpty())
        return;
    if (!yn(c, this, QStringLiteral("要取消此收據?")))
        return;
    auto out = bills::cancel(c.db(), {c.station.user, c.station.shop, c.currency, c.now()}, key, oldOrderNo_,
                             header_.depositAmt, oldDepositAmt_);
    if (out.result == bills::Result::NoRecord) {
        errMsg(c, this, QStringLiteral("errmsg.no_record"));
        return;
    }
    if (out.result != bills::Result::Done) {
        ui::beep();
        errMsg(c, this, out.busy ? QStringLiteral("儲存操作失敗. 請重試.") : QStringLiteral("errmsg.save_failed"));
        return;
    }
    clearBill();
}

bool SalesScreen::cancelChanges(bool ask) {
    Counter& c = counter();
    if (opcode_ == 3)
        return true;
    if (ask) {
        ui::beep();
        if (std::any_of(lines_.begin(), lines_.end(), [](const bills::Line& l) { return !l.deleted; }) &&
            !yn(c, this, QStringLiteral("yn.abandon")))
            return false;
    }
    setState(3);
    releaseHeld();
    clearBill();
    if (ask)
        devices::poleDisplay(c.pole, {}, {});
    return true;
}

void SalesScreen::reset() {
    if (opcode_ == 3)
        return;
    ui::beep();
    if (!yn(counter(), this, QStringLiteral("確定重設選單?")))
        return;
    cancelChanges(false);
    newBill();
}

void SalesScreen::leave() {
    returnValue_ = QStringLiteral("EXIT");
    if (opcode_ != 3 && !cancelChanges())
        return;
    done(1);
}

void SalesScreen::tick() {
    Counter& c = counter();
    if (c.lastMenuLoad.secsTo(c.now()) >= 60)
        panel_->reload();
    if (isActiveWindow())
        barcode_->setFocus();
    panel_->clock()->setText(timeText(c.now()));
}

void SalesScreen::changeEvent(QEvent* e) {
    CounterForm::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) {
        barcode_->setFocus();
        if (opcode_ == 1 && heldKey_.isEmpty())
            staff_->setText(counter().userName);
    }
}

void SalesScreen::keyPressEvent(QKeyEvent* e) {
    // F2 新單, F3 改單, F5 取消修改, each only while its button is enabled; F12 離開 (the base form).
    const char* name = e->key() == Qt::Key_F2   ? "CMDADD"
                       : e->key() == Qt::Key_F3 ? "CMDEDIT"
                       : e->key() == Qt::Key_F5 ? "CMDCANCEL"
                                                : nullptr;
    if (name) {
        if (QPushButton* b = button(QString::fromLatin1(name)); b && b->isVisible() && b->isEnabled())
            b->click();
        return;
    }
    if (e->key() >= Qt::Key_F1 && e->key() <= Qt::Key_F11)
        return;
    CounterForm::keyPressEvent(e);
}

bool SalesScreen::eventFilter(QObject* o, QEvent* e) {
    if (o == barcode_ && e->type() == QEvent::FocusOut && !barcode_->text().trimmed().isEmpty())
        guard(counter(), this, [this] { enterCode(barcode_->text()); });
    return CounterForm::eventFilter(o, e);
}

} // namespace orl::fc
