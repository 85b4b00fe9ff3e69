/*
 * Builds three read-only screens on one pattern: a grid moves the current row of its table, a
 * handler turns that row into a filter on a dependent table, and the dependent grid is reloaded.
 * The order in each handler is filter, first row, reload, because the grid shows whatever the
 * table holds by then. Each constructor builds its widgets before it connects them, as the
 * handlers write to nearly all of them. Each destructor deletes the grids and input boxes while
 * the tables are still alive.
 */
#include "forms/trading/enquiries.h"

#include "rules/enquiries.h"
#include "ui/listgrid.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QVBoxLayout>

namespace orl::office {

namespace {

// The layout makes `content` a child of the new box, whatever parent it was created with, so the
// box then owns it. Deleting a grid early, as release does, also takes it out of the box, and it
// is not deleted twice.
QGroupBox* titled(const QString& title, QWidget* content, QWidget* parent, const QString& name) {
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(name);
    auto* l = new QVBoxLayout(box);
    l->addWidget(content);
    return box;
}

// A read-only box that the Tab key skips, though a click still gives it the focus so that its text
// can be selected and copied. The caption is kept as the accessible name, from which GoodsEnquiry
// also makes the visible label.
QLineEdit* shown(QWidget* parent, const QString& name, const QString& caption, bool number) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::ClickFocus);
    e->setAccessibleName(caption);
    if (number)
        e->setAlignment(Qt::AlignRight);
    return e;
}

// A list of codes and names of a code table in code order, at its first row.
ui::ListGrid* codeList(Table& t, const QString& codeCaption, const QString& nameCaption, QWidget* parent) {
    t.setOrder({QStringLiteral("code")});
    t.first();
    auto* g = new ui::ListGrid(t,
                               {{codeCaption, QStringLiteral("code"), ui::Kind::Text, 0, 90},
                                {nameCaption, QStringLiteral("name"), ui::Kind::Text, 0, 0}},
                               parent);
    g->setObjectName(QStringLiteral("Appgrid1"));
    g->setMinimumWidth(300);
    return g;
}

// The grids and boxes go before the tables they show, which the screen's members hold: a box left as the
// screen closes must not filter a table that is gone.
void release(ui::AppForm* f, std::initializer_list<QWidget*> widgets) {
    for (QWidget* w : widgets) {
        // Deleting an input box that has the focus can make it emit editingFinished, which would
        // run applyFilter halfway through the destruction. The handlers were connected with the
        // form as their context, so cutting every connection from the widget to `f` removes them,
        // lambdas included.
        w->disconnect(f);
        delete w;
    }
}

void finish(ui::AppForm* f, int width, int height) {
    f->addBottomRow(nullptr);
    f->setMinimumSize(width, height);
}

} // namespace

GoodsEnquiry::GoodsEnquiry(const ui::FormContext& ctx)
    : AppForm(ctx, {QStringLiteral("GOODS_ENQUIRY"), QStringLiteral("庫存資料查詢")})
    , goods_(ctx.station.db, QStringLiteral("goods"))
    , moves_(ctx.station.db, QStringLiteral("goods_moves_view")) {
    auto* filterRow = new QHBoxLayout;
    auto* filterLabel = new QLabel(QStringLiteral("G 貨品過濾:"), this);
    filterLabel->setObjectName(QStringLiteral("Applabel1"));
    filter_ = new QLineEdit(this);
    filter_->setObjectName(QStringLiteral("txtfilter"));
    filter_->setAccessibleName(filterLabel->text());
    filterLabel->setBuddy(filter_);
    filterRow->addWidget(filterLabel);
    filterRow->addWidget(filter_, 1);
    bodyLayout()->addLayout(filterRow);
    // The label's "G" is plain text without an ampersand, so its buddy gives it no shortcut key;
    // this line supplies Alt+G.
    new QShortcut(QKeySequence(QStringLiteral("Alt+G")), this, [this] { filter_->setFocus(Qt::ShortcutFocusReason); });

    // The order is set before the first row is taken, so the screen opens on the lowest goods
    // code.
    goods_.setOrder({QStringLiteral("code")});
    goods_.first();
    goodsGrid_ = new ui::ListGrid(goods_,
                                  {{QStringLiteral("編號"), QStringLiteral("code"), ui::Kind::Text, 0, 80},
                                   {QStringLiteral("名稱"), QStringLiteral("name"), ui::Kind::Text, 0, 0},
                                   {QStringLiteral("單位"), QStringLiteral("unit"), ui::Kind::Text, 0, 56}},
                                  this);
    goodsGrid_->setObjectName(QStringLiteral("Appgrid1"));
    goodsGrid_->setMinimumWidth(340);

    auto* details = new QWidget(this);
    auto* grid = new QGridLayout(details);
    qty_ = shown(details, QStringLiteral("txtqty"), QStringLiteral("存貨量"), true);
    category_ = shown(details, QStringLiteral("txtcategory"), QStringLiteral("類別"), false);
    barcode_ = shown(details, QStringLiteral("txtbarcode"), QStringLiteral("條碼"), false);
    // Label and box each take the next column: 存貨量 gets columns 0 and 1, 類別 2 and 3, 條碼 4 and 5. A
    // fourth box added to the list would go to 6 and 7 by itself.
    int col = 0;
    for (QLineEdit* e : {qty_, category_, barcode_}) {
        auto* l = new QLabel(e->accessibleName(), details);
        l->setObjectName(QStringLiteral("lbl_") + e->objectName());
        l->setBuddy(e);
        grid->addWidget(l, 0, col++, Qt::AlignRight);
        grid->addWidget(e, 0, col++);
    }

    moves_.setOrder({QStringLiteral("prod_code")});
    movesGrid_ = new ui::ListGrid(moves_,
                                  {{QStringLiteral("參考編號"), QStringLiteral("all_refno"), ui::Kind::Text, 0, 130},
                                   {QStringLiteral("日期"), QStringLiteral("date"), ui::Kind::Date, 0, 96},
                                   {QStringLiteral("店舖"), QStringLiteral("shop"), ui::Kind::Text, 0, 64},
                                   {QStringLiteral("摘要"), QStringLiteral("desc"), ui::Kind::Text, 0, 0},
                                   {QStringLiteral("數量"), QStringLiteral("qty"), ui::Kind::Number, 3, 90}},
                                  this);
    movesGrid_->setObjectName(QStringLiteral("Appgrid2"));

    auto* right = new QVBoxLayout;
    right->addWidget(titled(QStringLiteral("詳細資料"), details, this, QStringLiteral("Appshape2")));
    right->addWidget(titled(QStringLiteral("詳細貨品進出資料"), movesGrid_, this, QStringLiteral("Appshape3")), 1);
    auto* columns = new QHBoxLayout;
    columns->addWidget(titled(QStringLiteral("貨品名稱"), goodsGrid_, this, QStringLiteral("Appshape1")), 2);
    columns->addLayout(right, 3);
    bodyLayout()->addLayout(columns, 1);
    finish(this, 960, 600);

    // Keyboard moves and clicks both lead to showCurrent; `clicked` is also emitted for the row
    // that is already current, so a click there reads the details and movements again.
    connect(goodsGrid_, &ui::ListGrid::moved, this, [this] { guard([this] { showCurrent(); }); });
    connect(goodsGrid_, &QAbstractItemView::clicked, this, [this] { guard([this] { showCurrent(); }); });
    connect(filter_, &QLineEdit::editingFinished, this, [this] { guard([this] { applyFilter(); }); });
    // Up to here the movements have no filter and the detail boxes are blank; this call brings
    // both in line with the first goods, without waiting for a move in the grid.
    showCurrent();
}

// The body of a destructor runs before the members are destroyed, so the tables still exist here.
// Left to the base class, the widgets would be deleted only after `goods_` and `moves_` had gone.
GoodsEnquiry::~GoodsEnquiry() {
    release(this, {filter_, goodsGrid_, movesGrid_});
}

void GoodsEnquiry::applyFilter() {
    // The words are looked for in name and code joined together, so either can match: goods T01
    // named Tea is searched as "TeaT01".
    const enquiries::Condition c = enquiries::containsWords(QStringLiteral("name || code"), filter_->text());
    if (c.where.isEmpty()) {
        // Every goods again, the current one staying current.
        const qint64 at = goods_.recno();
        goods_.setFilter(QString());
        // `at` is 0 when the last filter left no goods to stand on. In that case, or when the row
        // cannot be found again, the list starts over at its first row.
        if (!at || !goods_.goTo(at))
            goods_.first();
    } else {
        // The values travel beside the clause, not inside it, so quotes in the typed words cannot
        // change the condition.
        goods_.setFilter(c.where, c.params);
        goods_.first();
    }
    // The table's rows and position are settled by now. The grid is reloaded first, then the
    // details follow the row that is current under the new filter; showCurrent is called directly,
    // so this does not depend on the reload emitting a signal.
    goodsGrid_->reload();
    showCurrent();
}

void GoodsEnquiry::showCurrent() {
    // A filter that matches nothing leaves no current row. The boxes are then blanked, as they
    // would otherwise still describe the goods shown before.
    const bool any = goods_.hasRow();
    qty_->setText(any ? goods_.decimal(QStringLiteral("qty")).toDisplay(3) : QString());
    category_->setText(any ? goods_.text(QStringLiteral("category")) : QString());
    barcode_->setText(any ? goods_.text(QStringLiteral("barcode")) : QString());
    // With no goods, the movements get a condition meant to match no row. Clearing the filter
    // instead would list the movements of every goods.
    if (any)
        moves_.setFilter(QStringLiteral("prod_code = ?"), {goods_.text(QStringLiteral("code"))});
    else
        moves_.setFilter(QStringLiteral("recno < 0"));
    moves_.first();
    movesGrid_->reload();
}

// No filter is applied on opening: the lines grid shows the whole snapshot until a supplier is
// picked or the words box is left. After that, applyFilter always restricts it to one supplier.
VendorEnquiry::VendorEnquiry(const ui::FormContext& ctx)
    : AppForm(ctx, {QStringLiteral("VENDOR_ENQUIRY"), QStringLiteral("供應商供貨查詢")})
    , vendors_(ctx.station.db, QStringLiteral("vendor")) {
    // The lines as they stand now: a bill saved meanwhile shows when the enquiry is opened again.
    lines_ = std::make_unique<Table>(ctx.station.db, enquiries::snapshotBillLines(ctx.station.db));
    lines_->setOrder({QStringLiteral("inv_date"), QStringLiteral("refno")});
    lines_->first();
    vendorGrid_ = codeList(vendors_, QStringLiteral("編號"), QStringLiteral("名稱"), this);

    auto* wordsRow = new QHBoxLayout;
    auto* wordsLabel = new QLabel(QStringLiteral("貨品:"), this);
    wordsLabel->setObjectName(QStringLiteral("Applabel2"));
    words_ = new QLineEdit(this);
    words_->setObjectName(QStringLiteral("txtgoods"));
    words_->setAccessibleName(wordsLabel->text());
    wordsLabel->setBuddy(words_);
    wordsRow->addWidget(wordsLabel);
    wordsRow->addWidget(words_, 1);

    // The grid works on the table that `lines_` owns, so it has to be deleted before that pointer
    // lets go; the destructor sees to it.
    linesGrid_ = new ui::ListGrid(*lines_,
                                  {{QStringLiteral("帳單編號"), QStringLiteral("refno"), ui::Kind::Text, 0, 120},
                                   {QStringLiteral("日期"), QStringLiteral("inv_date"), ui::Kind::Date, 0, 96},
                                   {QStringLiteral("貨品"), QStringLiteral("prod_name"), ui::Kind::Text, 0, 0},
                                   {QStringLiteral("單價"), QStringLiteral("unit_price"), ui::Kind::Number, 2, 90},
                                   {QStringLiteral("數量"), QStringLiteral("qty"), ui::Kind::Number, 3, 80},
                                   {QStringLiteral("金額"), QStringLiteral("amt"), ui::Kind::Number, 2, 100}},
                                  this);
    linesGrid_->setObjectName(QStringLiteral("Appgrid2"));

    auto* right = new QVBoxLayout;
    right->addLayout(wordsRow);
    right->addWidget(titled(QStringLiteral("交易資料"), linesGrid_, this, QStringLiteral("Appshape2")), 1);
    auto* columns = new QHBoxLayout;
    columns->addWidget(titled(QStringLiteral("供應商"), vendorGrid_, this, QStringLiteral("Appshape1")), 2);
    columns->addLayout(right, 4);
    bodyLayout()->addLayout(columns, 1);
    finish(this, 960, 560);

    // Choosing a supplier, the current one included, applies the filter.
    connect(vendorGrid_, &ui::ListGrid::moved, this, [this] { guard([this] { applyFilter(); }); });
    connect(vendorGrid_, &QAbstractItemView::clicked, this, [this] { guard([this] { applyFilter(); }); });
    // Leaving the words box applies the supplier condition too, even if none was picked: it uses
    // the supplier the list stands on, which on opening is the one with the lowest code.
    connect(words_, &QLineEdit::editingFinished, this, [this] { guard([this] { applyFilter(); }); });
}

VendorEnquiry::~VendorEnquiry() {
    release(this, {words_, vendorGrid_, linesGrid_});
}

void VendorEnquiry::applyFilter() {
    const enquiries::Condition words = enquiries::containsWords(QStringLiteral("prod_name"), words_->text());
    // Lines with a quantity of zero or below are left out, whatever words are typed.
    QString where = QStringLiteral("vend_code = ? AND qty > 0");
    // Blanks around the code are dropped before the comparison: " V01 " is looked up as "V01".
    // With an empty words box this is the only value, and the supplier's lines are narrowed by
    // quantity alone.
    QVariantList params{vendors_.text(QStringLiteral("code")).trimmed()};
    if (!words.where.isEmpty()) {
        where += QStringLiteral(" AND ") + words.where;
        // Values are matched to the question marks by position. The supplier's mark comes first in
        // the clause, so the words' values must be added after the code, just as their clause was
        // added after the first one.
        params += words.params;
    }
    lines_->setFilter(where, params);
    lines_->first();
    linesGrid_->reload();
}

PayablesEnquiry::PayablesEnquiry(const ui::FormContext& ctx)
    : AppForm(ctx, {QStringLiteral("AP_ENQUIRY"), QStringLiteral("應付帳項查詢")})
    , vendors_(ctx.station.db, QStringLiteral("vendor"))
    , documents_(ctx.station.db, QStringLiteral("ap_enquiry_view"))
    , payments_(ctx.station.db, QStringLiteral("ap_enquiry_pay_view")) {
    vendorGrid_ = codeList(vendors_, QStringLiteral("編號"), QStringLiteral("名稱"), this);
    // showDocuments filters on a single supplier, so within the list this amounts to order by
    // document number.
    documents_.setOrder({QStringLiteral("vend_code"), QStringLiteral("refno")});
    payments_.setOrder({QStringLiteral("inv_no")});
    documentGrid_ =
        new ui::ListGrid(documents_,
                         {{QStringLiteral("帳單編號"), QStringLiteral("refno"), ui::Kind::Text, 0, 104},
                          {QStringLiteral("日期"), QStringLiteral("inv_date"), ui::Kind::Date, 0, 88},
                          {QStringLiteral("摘要"), QStringLiteral("vend_name"), ui::Kind::Text, 0, 0},
                          {QStringLiteral("帳單金額"), QStringLiteral("amount_text"), ui::Kind::Text, 0, 110},
                          {QStringLiteral("本金金額"), QStringLiteral("inv_amt"), ui::Kind::Number, 2, 112},
                          {QStringLiteral("未付金額"), QStringLiteral("out_amt"), ui::Kind::Number, 2, 96}},
                         this);
    documentGrid_->setObjectName(QStringLiteral("Appgrid2"));
    paymentGrid_ = new ui::ListGrid(payments_,
                                    {{QStringLiteral("收款單編號"), QStringLiteral("refno"), ui::Kind::Text, 0, 110},
                                     {QStringLiteral("日期"), QStringLiteral("date"), ui::Kind::Date, 0, 92},
                                     {QStringLiteral("摘要"), QStringLiteral("desc"), ui::Kind::Text, 0, 0},
                                     {QStringLiteral("支付金額"), QStringLiteral("paid_text"), ui::Kind::Text, 0, 110},
                                     {QStringLiteral("本金金額"), QStringLiteral("amt"), ui::Kind::Number, 2, 112}},
                                    this);
    paymentGrid_->setObjectName(QStringLiteral("Appgrid3"));

    auto* ageing = new QWidget(this);
    auto* grid = new QGridLayout(ageing);
    // The order of these headings is the order of the columns in `figures_`, and both `values`
    // arrays, here and in pickVendor, must follow it. A heading moved alone would stand over
    // another column's amounts.
    const char* heads[] = {"30天內", "30至60天", "超過60天", "總數"};
    const char* rows[] = {"個別公司", "所有公司"};
    for (int c = 0; c < 4; ++c) {
        auto* h = new QLabel(QString::fromUtf8(heads[c]), ageing);
        h->setObjectName(QStringLiteral("lblhead%1").arg(c + 1));
        h->setAlignment(Qt::AlignCenter);
        grid->addWidget(h, 0, c + 1);
    }
    for (int r = 0; r < 2; ++r) {
        auto* l = new QLabel(QString::fromUtf8(rows[r]), ageing);
        l->setObjectName(QStringLiteral("lblrow%1").arg(r + 1));
        grid->addWidget(l, r + 1, 0, Qt::AlignRight);
        for (int c = 0; c < 4; ++c) {
            // Row 0 and column 0 of the layout hold the headings, hence the + 1 in the positions
            // and names: `figures_[1][2]` sits at row 2, column 3, is named txtage23 and reads
            // 所有公司 超過60天.
            figures_[r][c] = shown(ageing, QStringLiteral("txtage%1%2").arg(r + 1).arg(c + 1),
                                   QString::fromUtf8(rows[r]) + ' ' + QString::fromUtf8(heads[c]), true);
            grid->addWidget(figures_[r][c], r + 1, c + 1);
        }
    }

    auto* right = new QVBoxLayout;
    right->addWidget(titled(QStringLiteral("交易資料"), documentGrid_, this, QStringLiteral("Appshape2")), 3);
    right->addWidget(titled(QStringLiteral("詳細支付資料"), paymentGrid_, this, QStringLiteral("Appshape3")), 2);
    right->addWidget(ageing);
    auto* columns = new QHBoxLayout;
    columns->addWidget(titled(QStringLiteral("供應商名稱"), vendorGrid_, this, QStringLiteral("Appshape1")), 2);
    columns->addLayout(right, 6);
    bodyLayout()->addLayout(columns, 1);
    finish(this, 1020, 640);

    // Every supplier's row once, now; the picked supplier's row waits for a pick.
    const enquiries::Ageing all = enquiries::ageing(ctx.station.db, ctx.station.clock.today());
    const Decimal values[] = {all.within30, all.within60, all.over60, all.total()};
    for (int c = 0; c < 4; ++c)
        figures_[1][c]->setText(values[c].toDisplay(2));
    // This also fills the payments, so both lower grids must exist by now. The first supplier's
    // documents therefore show at once, while its ageing row stays blank.
    showDocuments();
    connect(vendorGrid_, &ui::ListGrid::moved, this, [this] { guard([this] { pickVendor(); }); });
    connect(vendorGrid_, &QAbstractItemView::clicked, this, [this] { guard([this] { pickVendor(); }); });
    // Another document changes only the payments; the ageing belongs to the supplier and is not
    // computed again.
    connect(documentGrid_, &ui::ListGrid::moved, this, [this] { guard([this] { showPayments(); }); });
}

PayablesEnquiry::~PayablesEnquiry() {
    release(this, {vendorGrid_, documentGrid_, paymentGrid_});
}

void PayablesEnquiry::pickVendor() {
    showDocuments();
    const QString code = vendors_.text(QStringLiteral("code"));
    // Passing the code narrows the ageing to one supplier; the constructor leaves it out to get
    // the total for all. This row is computed afresh at every pick, while the row for all
    // suppliers stays as it was on opening, so the two can reflect different moments.
    const enquiries::Ageing one = enquiries::ageing(station().db, station().clock.today(), &code);
    const Decimal values[] = {one.within30, one.within60, one.over60, one.total()};
    for (int c = 0; c < 4; ++c)
        figures_[0][c]->setText(values[c].toDisplay(2));
}

void PayablesEnquiry::showDocuments() {
    // If the supplier list is empty there is no code to match, and showPayments then handles the
    // case of no document.
    documents_.setFilter(QStringLiteral("vend_code = ?"), {vendors_.text(QStringLiteral("code")).trimmed()});
    documents_.first();
    documentGrid_->reload();
    // The payments still belong to the previous supplier's document at this point. Calling this
    // directly updates them even when the new supplier has no documents and there is no row to
    // move to.
    showPayments();
}

void PayablesEnquiry::showPayments() {
    // The document number alone is not enough, since two suppliers may both have a bill 1001; the
    // supplier code keeps the other's payments out. With no document in view, the list is emptied
    // by a condition meant to match no row.
    if (documents_.hasRow())
        payments_.setFilter(QStringLiteral("inv_no = ? AND co_code = ?"),
                            {documents_.text(QStringLiteral("refno")), documents_.text(QStringLiteral("vend_code"))});
    else
        payments_.setFilter(QStringLiteral("recno < 0"));
    payments_.first();
    paymentGrid_->reload();
}

} // namespace orl::office
