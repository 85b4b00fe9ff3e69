/*
 * Builds the dialogs that pick a product discount, a bill or open order, a held bill, and a
 * member, on top of shared helpers for tables, guarded buttons and scroll buttons. Each
 * constructor lays out its widgets, wires the signals and then loads its first list, because
 * loading moves the current row and the handlers react to that. The pick is held in members that
 * follow the user's actions, and the dialog ends through done(), with 1 for an accepted pick and 0
 * for leaving. Rows on screen are matched to their data by position or by item data, so a list and
 * its backing vector have to be refilled together.
 */
#include "forms/pickers.h"

#include "base/dates.h"
#include "base/text.h"
#include "libs/counter.h"
#include "libs/messages.h"
#include "rules/bills.h"
#include "rules/members.h"
#include "rules/orders.h"
#include "rules/touchmenu.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orl::fc {
namespace {

// The horizontal scroll bar is switched off, so columns have to fit the width: either the last one
// stretches, as set here, or fitColumns() chooses another. Whole rows are selected one at a time,
// which lets the dialogs work from currentRow() alone.
QTableWidget* table(const QStringList& headers) {
    auto* t = new QTableWidget(0, int(headers.size()));
    t->setHorizontalHeaderLabels(headers);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->verticalHeader()->hide();
    t->verticalHeader()->setDefaultSectionSize(40);
    t->horizontalHeader()->setStretchLastSection(true);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return t;
}

// A label with the name its caption key uses, captioning `buddy` for accessibility tools.
QLabel* named(QLabel* l, const char* name, QWidget* buddy = nullptr) {
    l->setObjectName(QString::fromLatin1(name));
    if (buddy)
        l->setBuddy(buddy);
    return l;
}

// Every column as wide as what it shows, and `stretch` taking what is left: no amount is cut off.
void fitColumns(QTableWidget* t, int stretch) {
    // Stretching the last section overrides that section's own resize mode, so it has to be off
    // before the modes below can apply to every column.
    t->horizontalHeader()->setStretchLastSection(false);
    for (int c = 0; c < t->columnCount(); ++c)
        t->horizontalHeader()->setSectionResizeMode(c, c == stretch ? QHeaderView::Stretch
                                                                    : QHeaderView::ResizeToContents);
}

// The item has no owner until the caller hands it to a table with setItem(), which then deletes
// it. Numbers are aligned right so that their digits line up.
QTableWidgetItem* cell(const QString& text, bool number = false) {
    auto* i = new QTableWidgetItem(text);
    if (number)
        i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return i;
}

// The action runs under guard() when the owner's window is a CounterForm, so an exception such as
// a store failure in deleteCurrent() is dealt with there and not in the event loop. The window is
// looked up at click time, not when the button is made. The owner is also the connection's
// context, so the action cannot run once the owner is destroyed.
TouchButton* button(const QString& caption, const QString& name, QWidget* owner, std::function<void()> f) {
    auto* b = new TouchButton(caption);
    b->setObjectName(name);
    QObject::connect(b, &QPushButton::clicked, owner, [owner, f = std::move(f)] {
        if (auto* form = qobject_cast<CounterForm*>(owner->window()))
            guard(form->counter(), form, f);
        else
            f();
    });
    return b;
}

// Four scroll buttons beside a list: a page up, a row up, a row down, a page down.
QVBoxLayout* scrollButtons(QTableWidget* t, QWidget* owner) {
    // The buttons move the current row and not just the view, so each press also fires
    // currentCellChanged and whatever the dialog has tied to it.
    auto* v = new QVBoxLayout;
    auto step = [t](int rows) {
        // The target is held within the list: from row 5 of 10, a page down gives 13 and lands on
        // row 9. With no current row (-1), one step down gives row 0. The inner max keeps the
        // upper bound from falling to -1 on an empty table, since std::clamp needs its bounds in
        // order.
        int r = std::clamp(t->currentRow() + rows, 0, std::max(0, t->rowCount() - 1));
        if (t->rowCount())
            t->setCurrentCell(r, 0);
    };
    const int page = 8;
    v->addWidget(button(QStringLiteral("⇈"), QStringLiteral("cmdpageup"), owner, [=] { step(-page); }));
    v->addWidget(button(QStringLiteral("↑"), QStringLiteral("cmdup"), owner, [=] { step(-1); }));
    v->addWidget(button(QStringLiteral("↓"), QStringLiteral("cmddown"), owner, [=] { step(1); }));
    v->addWidget(button(QStringLiteral("⇊"), QStringLiteral("cmdpagedown"), owner, [=] { step(page); }));
    return v;
}

} // namespace

// The result is a value and a flag in one: choice_ is empty when nothing was chosen, and holds a
// Decimal, possibly zero, when something was. Callers have to keep the two apart, because "no
// discount" is a choice and "do not choose" is not.
DiscountPicker::DiscountPicker(Counter& c, QWidget* parent)
    : CounterForm(c, QStringLiteral("POINTFDISC"), parent, false) {
    setObjectName(QStringLiteral("pointfdisc"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(20, 18, 20, 18);
    auto* title = new QLabel(QStringLiteral("請選擇產品折扣"));
    title->setProperty("role", "heading");
    v->addWidget(title);
    auto* g = new QGridLayout;
    g->setSpacing(8);
    for (int i = 0; i < 29; ++i) {
        auto* b = new TouchButton;
        b->setObjectName(QStringLiteral("Cmdspinfo%1").arg(i + 1));
        b->setMinimumSize(110, 54);
        connect(b, &QPushButton::clicked, this, [this, i] {
            // A button without a caption stands for no preset on this page, so pressing it leaves
            // the dialog open. The test reads the caption, so a preset with a blank name cannot be
            // picked either.
            if (buttons_[i]->text().trimmed().isEmpty())
                return;
            // values_ and buttons_ share one index and are both rewritten by page(), so i always
            // means the preset now shown on that button.
            choice_ = values_[i];
            name_ = buttons_[i]->text().trimmed();
            done(1);
        });
        g->addWidget(b, i / 6, i % 6);
        buttons_.push_back(b);
    }
    v->addLayout(g);
    auto* row = new QHBoxLayout;
    row->addWidget(button(QStringLiteral("上頁"), QStringLiteral("Command1"), this, [this] { page(-1); }));
    row->addWidget(button(QStringLiteral("下頁"), QStringLiteral("Command2"), this, [this] { page(1); }));
    row->addWidget(button(QStringLiteral("不選擇"), QStringLiteral("Command3"), this, [this] {
        choice_.reset();
        name_.clear();
        done(0);
    }));
    row->addWidget(button(QStringLiteral("沒有折扣"), QStringLiteral("Command4"), this, [this] {
        // A zero Decimal with result 1 tells the caller to apply no discount, whereas the button
        // before it empties choice_ and returns 0.
        choice_ = Decimal();
        name_.clear();
        done(1);
    }));
    v->addLayout(row);
    // page() writes values_[i] by index, so the vector needs its 29 entries before the first call.
    values_.assign(29, {});
    page(1);
    new IdleTimer(c, this, false);
}

// The presets are read again on each turn of the page, so a change in the store shows up at the
// next press. Stepping back from page 1 stays on page 1.
void DiscountPicker::page(int step) {
    page_ = std::max(1, page_ + step);
    auto rows = touchmenu::discountPresets(counter().db());
    const int first = touchmenu::pageStart(page_, 29, int(rows.size()));
    for (int i = 0; i < 29; ++i) {
        // Buttons past the end of the list are blanked. With 40 presets and first at 29, buttons 0
        // to 10 show presets 29 to 39, and from button 11 on caption and value are reset so that
        // nothing stays from the page before.
        const bool has = first + i < int(rows.size());
        buttons_[i]->setCaption(has ? rows[first + i].name : QString());
        values_[i] = has ? rows[first + i].value : Decimal();
    }
}

// The source decides the caption key, the object name and the rows, which are either the open
// orders or the recent bills reckoned from today's date. The rest of the dialog treats both alike.
InvoicePicker::InvoicePicker(Counter& c, Source source, QWidget* parent)
    : CounterForm(c, source == OpenOrders ? QStringLiteral("SELECT_RSORDER") : QStringLiteral("SELECT_RSINVOICE"),
                  parent) {
    setObjectName(source == OpenOrders ? QStringLiteral("select_rsorder") : QStringLiteral("select_rsinvoice"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(20, 18, 20, 18);
    auto* top = new QHBoxLayout;
    auto* sl = new QLabel(QStringLiteral("檢索:"));
    sl->setObjectName(QStringLiteral("Label1"));
    search_ = new QLineEdit;
    search_->setObjectName(QStringLiteral("txtsearch"));
    search_->setMaxLength(20);
    search_->setAccessibleName(QStringLiteral("檢索"));
    sl->setBuddy(search_);
    auto* il = new QLabel(QStringLiteral("索引:"));
    il->setObjectName(QStringLiteral("lblindex"));
    index_ = new QLineEdit(QStringLiteral("單號"));
    index_->setObjectName(QStringLiteral("txtindex"));
    index_->setProperty("caption", true); // shows the heading of the list's order
    index_->setReadOnly(true);
    index_->setFocusPolicy(Qt::NoFocus);
    index_->setAccessibleName(QStringLiteral("索引"));
    index_->setMaximumWidth(120);
    il->setBuddy(index_);
    top->addWidget(sl);
    top->addWidget(search_, 1);
    top->addWidget(il);
    top->addWidget(index_);
    v->addLayout(top);
    auto* mid = new QHBoxLayout;
    list_ = table({QStringLiteral("單號")});
    list_->setObjectName(QStringLiteral("grdnumbers"));
    list_->setMinimumSize(260, 360);
    list_->installEventFilter(this);
    mid->addWidget(list_, 1);
    auto* pad = new QGridLayout;
    const QStringList keys{"7", "8", "9", "4", "5", "6", "1", "2", "3", "0"};
    for (int i = 0; i < keys.size(); ++i) {
        auto* b = button(keys[i], QStringLiteral("cmd") + keys[i], this, [this, k = keys[i]] { press(k); });
        b->setMinimumSize(64, 54);
        // Ten keys in three columns put the 0 at row 3, column 0, which leaves columns 1 and 2 of
        // that row for the clear button.
        pad->addWidget(b, i / 3, i % 3);
    }
    pad->addWidget(button(QStringLiteral("清除"), QStringLiteral("cmdclear"), this, [this] { search_->clear(); }), 3, 1,
                   1, 2);
    mid->addLayout(pad);
    v->addLayout(mid, 1);
    auto* row = new QHBoxLayout;
    auto* choose = button(QStringLiteral("選擇"), QStringLiteral("cmdselect"), this, [this] { this->choose(); });
    choose->setProperty("primary", true);
    row->addStretch();
    row->addWidget(choose);
    auto* leave = button(QStringLiteral("離開"), QStringLiteral("cmdreturn"), this, [this] {
        // follow() has kept number_ and key_ on the highlighted row all along, so leaving has to
        // empty them or the caller would find a number nobody chose.
        number_.clear();
        key_.clear();
        done(0);
    });
    row->addWidget(leave);
    setCloseButton(leave);
    v->addLayout(row);

    // The rows are read once, when the dialog opens. Searching and sorting work on this copy, so
    // bills added meanwhile do not appear until the dialog is opened again.
    for (const bills::Listed& b :
         source == OpenOrders ? orders::openOrders(c.db()) : bills::recentBills(c.db(), c.now().date()))
        all_.push_back({b.refno, b.unicode});
    connect(search_, &QLineEdit::textChanged, this, [this](const QString& s) {
        // Setting the upper-case text fires textChanged again, and that second call does the
        // filling. Typing "a12" sets "A12" and returns here, so the list is filled once and not
        // twice.
        if (s != s.toUpper()) {
            search_->setText(s.toUpper());
            return;
        }
        fill();
    });
    // Enter in the search box only moves the focus to the select button; it takes a further press
    // to accept the row.
    connect(search_, &QLineEdit::returnPressed, choose, [choose] { choose->setFocus(); });
    connect(list_, &QTableWidget::currentCellChanged, this, [this] { follow(); });
    connect(list_, &QTableWidget::cellDoubleClicked, this, [this] { this->choose(); });
    connect(list_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this] { sortAscending(); });
    fill();
    new IdleTimer(c, this, false);
}

// The index box names the column the list is sorted by, in the language of the list's heading.
void InvoicePicker::captionsTaken() {
    index_->setText(list_->model()->headerData(0, Qt::Horizontal).toString());
    index_->setAccessibleName(index_->text());
    // The label is found by the object name given in the constructor, so that name has to change
    // in both places. The colon is dropped because the text serves as a spoken name here.
    search_->setAccessibleName(findChild<QLabel*>(QStringLiteral("Label1"))->text().remove(QLatin1Char(':')));
}

// The search matches anywhere in the number, so "12" keeps both "A0123" and "B512", and an empty
// search keeps all rows. The first match becomes the current row.
void InvoicePicker::fill() {
    const QString t = search_->text().trimmed().toUpper();
    list_->setRowCount(0);
    for (const Row& r : all_) {
        if (!t.isEmpty() && !r.refno.toUpper().contains(t))
            continue;
        int n = list_->rowCount();
        list_->insertRow(n);
        auto* item = cell(r.refno);
        // The record's key travels with the item, because after filtering the row number no longer
        // matches the position in all_.
        item->setData(Qt::UserRole, r.unicode);
        list_->setItem(n, 0, item);
    }
    if (list_->rowCount())
        list_->setCurrentCell(0, 0);
    // When the list was empty and stays empty no row change is signalled, so the call is made here
    // as well to leave number_ and key_ in step with what is shown.
    follow();
}

// Copies the current row into number_ and key_. With no current row, as when the search matches
// nothing, both become empty.
void InvoicePicker::follow() {
    QTableWidgetItem* i = list_->currentRow() >= 0 ? list_->item(list_->currentRow(), 0) : nullptr;
    number_ = i ? i->text() : QString();
    key_ = i ? i->data(Qt::UserRole).toString() : QString();
}

void InvoicePicker::press(const QString& key) {
    // The digit goes to the end wherever the cursor stands, and setText() fires textChanged, which
    // filters the list at each press.
    search_->setText(search_->text() + key);
}

void InvoicePicker::sortAscending() {
    // Numbers compare as text, so "10" comes before "9". Sorting all_ and not the table keeps the
    // order through later searches, and fill() applies the current search again.
    std::sort(all_.begin(), all_.end(), [](const Row& a, const Row& b) { return a.refno < b.refno; });
    fill();
}

// On an empty list this still ends with 1, with number_ and key_ empty.
void InvoicePicker::choose() {
    follow();
    done(1);
}

void InvoicePicker::keyPressEvent(QKeyEvent* e) {
    CounterForm::keyPressEvent(e);
}

// Enter on the list accepts the current row. Returning true keeps the key from reaching the table
// as well.
bool InvoicePicker::eventFilter(QObject* o, QEvent* e) {
    if (o == list_ && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            choose();
            return true;
        }
        const QString t = k->text();
        if (t.size() == 1 && t[0].unicode() >= 65 && t[0].unicode() <= 116) {
            search_->setText(t);
            return true;
        }
    }
    return CounterForm::eventFilter(o, e);
}

// Passes the same form key to CounterForm as the invoice list and the member picker, so the object
// name is what tells these dialogs apart.
HeldPicker::HeldPicker(Counter& c, QWidget* parent)
    : CounterForm(c, QStringLiteral("SELECT_RSINVOICE"), parent) {
    setObjectName(QStringLiteral("select_rshinvoice"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(20, 18, 20, 18);
    auto* top = new QHBoxLayout;
    auto* il = new QLabel(QStringLiteral("索引:"));
    il->setObjectName(QStringLiteral("lblindex"));
    top->addWidget(il);
    index_ = new QLineEdit(QStringLiteral("單號"));
    index_->setObjectName(QStringLiteral("txtindex"));
    index_->setProperty("caption", true); // shows the heading of the list's order
    index_->setReadOnly(true);
    index_->setFocusPolicy(Qt::NoFocus);
    index_->setMaximumWidth(120);
    il->setBuddy(index_);
    top->addWidget(index_);
    top->addStretch();
    v->addLayout(top);
    auto* mid = new QHBoxLayout;
    list_ = table({QStringLiteral("單號"), QStringLiteral("時間")});
    list_->setObjectName(QStringLiteral("grdheld"));
    list_->setColumnWidth(0, 120);
    list_->setMinimumSize(420, 360);
    mid->addWidget(list_, 1);
    mid->addLayout(scrollButtons(list_, this));
    v->addLayout(mid, 1);
    auto* row = new QHBoxLayout;
    auto* choose = button(QStringLiteral("選擇"), QStringLiteral("cmdselect"), this, [this] {
        int r = list_->currentRow();
        key_ = r >= 0 && r < int(keys_.size()) ? keys_[r] : QString();
        done(1);
    });
    choose->setProperty("primary", true);
    row->addWidget(button(QStringLiteral("刪除"), QStringLiteral("cmddelete"), this, [this] { deleteCurrent(); }));
    row->addStretch();
    row->addWidget(choose);
    auto* leave = button(QStringLiteral("離開"), QStringLiteral("cmdreturn"), this, [this] {
        // Moving through the list has already set key_, so it is emptied here to return no bill.
        key_.clear();
        done(0);
    });
    row->addWidget(leave);
    setCloseButton(leave);
    v->addLayout(row);
    connect(list_, &QTableWidget::currentCellChanged, this,
            [this](int r) { key_ = r >= 0 && r < int(keys_.size()) ? keys_[r] : QString(); });
    connect(list_, &QTableWidget::cellDoubleClicked, choose, &QPushButton::click);
    fill();
    new IdleTimer(c, this, false);
}

void HeldPicker::captionsTaken() {
    index_->setText(list_->model()->headerData(0, Qt::Horizontal).toString());
    index_->setAccessibleName(index_->text());
}

// keys_[r] belongs to table row r, so both are cleared and filled in the same pass. The last line
// sets key_ even when no row change is signalled, and leaves it empty when no bill is held.
void HeldPicker::fill() {
    list_->setRowCount(0);
    keys_.clear();
    for (const bills::Listed& b : bills::heldBills(counter().db())) {
        int n = list_->rowCount();
        list_->insertRow(n);
        list_->setItem(n, 0, cell(b.refno));
        list_->setItem(n, 1, cell(dates::toDisplayTime(dates::fromStoredTime(b.invDate))));
        keys_.push_back(b.unicode);
    }
    if (list_->rowCount())
        list_->setCurrentCell(0, 0);
    key_ = keys_.empty() ? QString() : keys_.front();
}

// Asks first, then locks the record, deletes it and reads the list again. The key is copied before
// the question, so the answer applies to the bill that was current when the button was pressed.
void HeldPicker::deleteCurrent() {
    Counter& c = counter();
    int r = list_->currentRow();
    if (r < 0 || r >= int(keys_.size()))
        return;
    const QString key = keys_[r];
    if (!yn(c, this, QStringLiteral("要刪除此 Hold 單?")))
        return;
    // The record number is looked up after the question, so it reflects the store as it is once
    // the user has answered.
    qint64 recno = bills::heldRow(c.db(), key);
    RecordLocks locks(c.station.folder.dataDir, QStringLiteral("arh_invoice"));
    // A record number of 0 gives nothing to lock and is handled like a lock held elsewhere: the
    // message is shown, nothing is deleted, and the list is read again so that a bill already gone
    // disappears from it.
    if (recno == 0 || !locks.lock(recno, c.station.lockWait)) {
        errMsg(c, this, QStringLiteral("此 Hold 單正其他使用者修改中."));
        fill();
        return;
    }
    // A store failure goes on to the guard with the list as it was; the lock goes with `locks`.
    bills::deleteHeld(c.db(), key);
    // The lock is given up before the list is read again, so other stations do not wait for the
    // refresh.
    locks.unlockAll();
    fill();
}

// Keeps three states: in_ as received, the chosen fields that change with each choice, and out_,
// which starts as a copy of in_ and is changed only by confirm(). Cancelling therefore leaves out_
// equal to the input.
MemberPicker::MemberPicker(Counter& c, const MemberChoice& in, QWidget* parent)
    : CounterForm(c, QStringLiteral("SELECT_RSINVOICE"), parent)
    , in_(in)
    , out_(in) {
    setObjectName(QStringLiteral("customer_sel"));
    chosenCode_ = in.code;
    chosenName_ = in.name;
    chosenRate_ = in.rate;
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(20, 16, 20, 16);
    auto* title = new QLabel(QStringLiteral("選擇客戶"));
    title->setObjectName(QStringLiteral("lbltitle"));
    title->setProperty("role", "heading");
    v->addWidget(title);
    auto* chosen = new QHBoxLayout;
    auto ro = [](const QString& t, const QString& name) {
        auto* e = new QLineEdit(t);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setAccessibleName(name);
        return e;
    };
    code_ = ro(in.code, QStringLiteral("會員編號"));
    name_ = ro(in.name, QStringLiteral("會員名稱"));
    chosen->addWidget(named(new QLabel(QStringLiteral("會員編號")), "lblcode", code_));
    chosen->addWidget(code_);
    chosen->addWidget(named(new QLabel(QStringLiteral("會員名稱")), "lblname", name_));
    chosen->addWidget(name_, 1);
    v->addLayout(chosen);

    auto* body = new QHBoxLayout;
    auto* lists = new QVBoxLayout;
    auto* memberRow = new QHBoxLayout;
    list_ =
        table({QStringLiteral("會員編號"), QStringLiteral("會員名稱"), QStringLiteral("電話"), QStringLiteral("手提")});
    list_->setObjectName(QStringLiteral("grdmembers"));
    fitColumns(list_, 1);
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setMinimumSize(520, 200);
    memberRow->addWidget(list_, 1);
    memberRow->addLayout(scrollButtons(list_, this));
    lists->addLayout(memberRow, 1);
    message_ = new QLabel;
    message_->setObjectName(QStringLiteral("lblmsg"));
    message_->setProperty("role", "warning");
    message_->setWordWrap(true);
    lists->addWidget(message_);
    lists->addWidget(named(new QLabel(QStringLiteral("會員購貨記錄")), "lblhistory"));
    auto* historyRow = new QHBoxLayout;
    history_ = table({QStringLiteral("發票編號"), QStringLiteral("發票日期"), QStringLiteral("產品"),
                      QStringLiteral("數量"), QStringLiteral("單位"), QStringLiteral("金額")});
    history_->setObjectName(QStringLiteral("grdhistory"));
    fitColumns(history_, 2);
    history_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    history_->setMinimumSize(520, 160);
    historyRow->addWidget(history_, 1);
    historyRow->addLayout(scrollButtons(history_, this));
    lists->addLayout(historyRow, 1);
    body->addLayout(lists, 1);

    auto* side = new QVBoxLayout;
    auto* phoneLabel = named(new QLabel(QStringLiteral("電話/手提")), "lbltel");
    side->addWidget(phoneLabel);
    phone_ = new QLineEdit;
    phone_->setObjectName(QStringLiteral("txttel"));
    phone_->setAccessibleName(QStringLiteral("電話/手提"));
    phone_->setMinimumHeight(44);
    phoneLabel->setBuddy(phone_);
    side->addWidget(phone_);
    side->addWidget(named(new QLabel(QStringLiteral("電話/手提輸入")), "lbltelkeys"));
    auto* pad = new QGridLayout;
    const QStringList keys{"7", "8", "9", "4", "5", "6", "1", "2", "3", "0", "(", ")", "-"};
    for (int i = 0; i < keys.size(); ++i)
        pad->addWidget(button(keys[i], QStringLiteral("cmdkey%1").arg(i), this,
                              [this, k = keys[i]] {
                                  // Each key on the pad searches at once, while text typed on a
                                  // keyboard waits for Enter or the find button.
                                  phone_->setText(phone_->text().trimmed() + k);
                                  searchPhone();
                              }),
                       i / 3, i % 3);
    pad->addWidget(button(QStringLiteral("清除"), QStringLiteral("cmdclear"), this,
                          [this] {
                              phone_->clear();
                              searchPhone();
                          }),
                   4, 1);
    pad->addWidget(button(QStringLiteral("找尋"), QStringLiteral("cmdfindtel"), this, [this] { searchPhone(); }), 4, 2);
    side->addLayout(pad);
    auto* nameLabel = named(new QLabel(QStringLiteral("會員名稱")), "lblfindname");
    side->addWidget(nameLabel);
    auto* nameRow = new QHBoxLayout;
    nameSearch_ = new QLineEdit;
    nameSearch_->setObjectName(QStringLiteral("txtname"));
    nameSearch_->setAccessibleName(QStringLiteral("會員名稱"));
    nameSearch_->setMinimumHeight(44);
    nameLabel->setBuddy(nameSearch_);
    nameRow->addWidget(nameSearch_, 1);
    nameRow->addWidget(button(QStringLiteral("找尋"), QStringLiteral("cmdfindname"), this, [this] { searchName(); }));
    side->addLayout(nameRow);
    side->addStretch();
    auto* ok = button(QStringLiteral("確定"), QStringLiteral("cmdok"), this, [this] { confirm(); });
    ok->setProperty("primary", true);
    auto* cancel = button(QStringLiteral("取消"), QStringLiteral("cmdcancel"), this, [this] { done(0); });
    setCloseButton(cancel);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    side->addLayout(buttons);
    body->addLayout(side);
    v->addLayout(body, 1);

    for (QLineEdit* e : {phone_, nameSearch_})
        connect(e, &QLineEdit::textEdited, e, [e](const QString& s) { e->setText(s.toUpper()); });
    // These signals do not pass through button(), so each handler that reads the store or changes
    // the choice brings its own guard().
    connect(phone_, &QLineEdit::returnPressed, this, [this] { guard(counter(), this, [this] { searchPhone(); }); });
    connect(nameSearch_, &QLineEdit::returnPressed, this, [this] { guard(counter(), this, [this] { searchName(); }); });
    connect(list_, &QTableWidget::cellClicked, this, [this](int r) { guard(counter(), this, [&] { chooseRow(r); }); });
    // Moving to a row only previews it through showRow(); a click on it, or a search with text,
    // makes it the choice. Someone can thus scroll through members and their purchases without
    // changing the member.
    connect(list_, &QTableWidget::currentCellChanged, this,
            [this](int r) { guard(counter(), this, [&] { showRow(r); }); });
    connect(history_, &QTableWidget::cellClicked, this, [this](int, int col) {
        // A click in the first four columns of the history chooses the member whose purchases are
        // shown. The unit and amount columns do nothing.
        if (col <= 3)
            guard(counter(), this, [this] { chooseRow(list_->currentRow()); });
    });
    // Calling search() directly, and not searchPhone(), fills the list without moving the focus,
    // and the member passed in stays chosen.
    search({}, true);
    new IdleTimer(c, this, false);
}

// rows_ and the table are filled in the same order, since showRow() and chooseRow() use the
// table's row as an index into rows_.
void MemberPicker::search(const QString& text, bool byPhone) {
    rows_ = touchmenu::members(counter().db(), in_.opcode == 1, text, byPhone);
    list_->setRowCount(0);
    for (const Record& r : rows_) {
        int n = list_->rowCount();
        list_->insertRow(n);
        list_->setItem(n, 0, cell(r.text("code")));
        list_->setItem(n, 1, cell(r.text("name")));
        list_->setItem(n, 2, cell(r.text("tel_home")));
        list_->setItem(n, 3, cell(r.text("tel_mobile")));
    }
    if (list_->rowCount())
        list_->setCurrentCell(0, 0);
    // Called even without a current row, so that a search with no match clears the history and
    // message of the member shown before.
    showRow(list_->currentRow());
}

// Clears first and checks the row afterwards, so an invalid row leaves an empty history and no
// message.
void MemberPicker::showRow(int row) {
    history_->setRowCount(0);
    message_->clear();
    if (row < 0 || row >= int(rows_.size()))
        return;
    const Record& m = rows_[row];
    // Expiry is judged at the bill's time, not the present. It is tested first, so a member who is
    // both expired and flagged shows only the expiry message.
    if (members::expired(m.text("expire_date"), in_.billTime))
        message_->setText(QStringLiteral("此會員會藉已過期"));
    else if (m.flag("status"))
        message_->setText(QStringLiteral("此會員已停用"));
    for (const bills::Purchase& p : bills::history(counter().db(), m.text("code"))) {
        int n = history_->rowCount();
        history_->insertRow(n);
        history_->setItem(n, 0, cell(p.refno));
        history_->setItem(n, 1, cell(dates::toDisplayTime(dates::fromStoredTime(p.invDate))));
        history_->setItem(n, 2, cell(p.prodName));
        history_->setItem(n, 3, cell(p.qty.toShortString(), true));
        history_->setItem(n, 4, cell(p.unit));
        history_->setItem(n, 5, cell(p.amt.toDisplay(2), true));
    }
}

// A row outside the list, such as -1 after a search without matches, clears the choice and sets
// the rate to zero.
void MemberPicker::chooseRow(int row) {
    if (row < 0 || row >= int(rows_.size())) {
        chosenCode_.clear();
        chosenName_.clear();
        chosenRate_ = Decimal();
    } else {
        const Record& m = rows_[row];
        chosenCode_ = m.text("code");
        chosenName_ = m.text("name");
        // The rate chosen so far goes in and is replaced by the result, so choosing several
        // members in turn passes each rate on to the next call.
        chosenRate_ = members::rateOnChoice(m, in_.billTime, chosenRate_);
    }
    code_->setText(chosenCode_);
    name_->setText(chosenName_);
}

void MemberPicker::searchPhone() {
    const QString t = phone_->text().trimmed();
    search(t, true);
    // With text, the first match becomes the choice at once, and no match clears it. With an empty
    // box the search only lists members, so pressing clear does not lose the member already
    // chosen.
    if (!t.isEmpty())
        chooseRow(list_->currentRow());
    list_->setFocus();
}

void MemberPicker::searchName() {
    const QString t = nameSearch_->text().trimmed();
    search(t, false);
    if (!t.isEmpty())
        chooseRow(list_->currentRow());
    list_->setFocus();
}

void MemberPicker::confirm() {
    // Only a different member changes the result. Trailing blanks are ignored, so "M01 " against
    // "M01" counts as the same member, and out_ keeps the name and rate that came in even if
    // chooseRow() worked out another rate meanwhile.
    if (text::rtrim(chosenCode_) != text::rtrim(in_.code)) {
        out_.code = chosenCode_;
        out_.name = chosenName_;
        out_.rate = chosenRate_;
    }
    confirmed_ = true;
    done(1);
}

} // namespace orl::fc
