/*
 * Edits three short code lists on the tabs of one screen, with each change written to the database
 * at once. Tab i, tables_[i] and lists_[i] belong together, while the page numbers used by
 * store(), cashGuarded() and station().basicFilePage count from 1. That station value is shared:
 * it is set by the opening argument and by tab changes, and read again when the window becomes
 * active.
 */
#include "forms/master/basic_file.h"

#include "base/decimal.h"
#include "base/text.h"
#include "rules/codelists.h"
#include "ui/messages.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace orl::ui;

namespace orl::office {

BasicFileForm::BasicFileForm(const FormContext& ctx)
    : AppForm(ctx, {"BASIC_FILE", "基本檔", true}) {
    // Rights of the basic-lists entry, whichever screen opened this one.
    const int rights = rightsAt(station(), RightsPosition);
    // The rights are a bit sum: a value of 6 is 2 + 4, which allows adding and editing but not
    // deleting.
    canAdd_ = rights & 2;
    canEdit_ = rights & 4;
    canDelete_ = rights & 8;
    // A combo's F8 names the list it belongs to.
    if (argument().isValid())
        station().basicFilePage = argument().toInt();

    pages_ = new QTabWidget(body());
    pages_->setObjectName("Apppageframe1");
    struct Def {
        const char* caption;
        const char* table;
        std::vector<Column> cols;
    };
    const Def defs[] = {
        {"&1. 會員類別", "mb_type", {{"類別名稱", "name"}, {"會員折扣(%)", "disc", Kind::Number, 2, 140}}},
        {"&2. 類別", "category", {{"類別", "name"}}},
        {"&3. 付款方式", "b_paytype", {{"付款方式", "name"}}},
    };
    for (int i = 0; i < 3; ++i) {
        Page p{std::make_unique<Table>(station().db, QString::fromLatin1(defs[i].table)), nullptr};
        p.table->setOrder({"name"});
        // The grid is built on the table itself. The table lives on the heap behind a unique_ptr,
        // so its address stays the same when p is moved into tables_ below.
        p.grid = new ListGrid(*p.table, defs[i].cols, pages_);
        p.grid->setObjectName(QStringLiteral("grid%1").arg(i + 1));
        const int page = i + 1;
        p.grid->pagedModel()->setCellEditable(
            [this, page](const Record& r, int) { return canEdit_ && !cashGuarded(r, page); });
        connect(p.grid->pagedModel(), &PagedModel::cellEdited, this,
                [this, page](qint64 recno, int col, const QString& t) { store(page, recno, col, t); });
        lists_.push_back(p.grid);
        auto* w = new QWidget(pages_);
        auto* l = new QVBoxLayout(w);
        l->setContentsMargins(0, 8, 0, 0);
        l->addWidget(p.grid);
        pages_->addTab(w, QString::fromUtf8(defs[i].caption).remove('&'));
        tables_.push_back(std::move(p));
    }
    bodyLayout()->addWidget(pages_, 1);
    // Connected only after the tabs are in place. Adding the first tab already emits
    // currentChanged, and the handler would then overwrite basicFilePage with 1 and reach for
    // tables_[0] before it exists.
    connect(pages_, &QTabWidget::currentChanged, this, [this](int i) {
        station().basicFilePage = i + 1;
        guard([&] {
            tables_[size_t(i)].table->first();
            tables_[size_t(i)].grid->reload();
        });
        refreshForm();
    });

    add_ = new QPushButton(QStringLiteral("新增"), body());
    add_->setObjectName("cmdadd");
    del_ = new QPushButton(QStringLiteral("刪除"), body());
    del_->setObjectName("cmddel");
    connect(add_, &QPushButton::clicked, this, &BasicFileForm::addRow);
    connect(del_, &QPushButton::clicked, this, &BasicFileForm::deleteRow);
    auto* buttons = new QWidget(body());
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(add_);
    row->addWidget(del_);
    addBottomRow(buttons);
    for (auto& p : tables_)
        guard([&] {
            p.table->first();
            p.grid->followTable();
        });
    setMinimumSize(560, 520);
}

Table& BasicFileForm::current() {
    return *tables_[size_t(pages_->currentIndex())].table;
}

// Only the payment page has a guarded row. Letter case and trailing blanks do not matter, so "Cash
// " is guarded too; it can be neither edited nor deleted.
bool BasicFileForm::cashGuarded(const Record& r, int page) const {
    return page == 3 && text::rtrim(r.text("name")).toUpper() == QLatin1String("CASH");
}

void BasicFileForm::store(int page, qint64 recno, int column, const QString& typed) {
    Page& p = tables_[size_t(page - 1)];
    const Column& c = p.grid->pagedModel()->columns()[size_t(column)];
    QVariant v = typed;
    if (c.kind == Kind::Number) {
        auto d = Decimal::parse(typed);
        if (!d) {
            errMsg("errmsg.not_a_number");
            return;
        }
        // Numbers are stored as whole millionths after rounding to two decimals: 12.5 is written
        // as 12500000.
        v = qlonglong(d->rounded(2).millionths());
    }
    guard([&] { codelists::setValue(station().db, p.table->name(), c.column, recno, v); });
    // Done even if the write failed, so the grid shows what is stored and not what was typed.
    p.table->goTo(recno);
    p.grid->reload();
}

void BasicFileForm::addRow() {
    if (!canAdd_)
        return;
    Page& p = tables_[size_t(pages_->currentIndex())];
    // The blank row is stored first and filled in afterwards: the cursor goes to its record
    // number, the grid is reloaded, and the first cell is opened for typing.
    guard([&] { p.table->goTo(codelists::addBlank(station().db, p.table->name())); });
    p.grid->reload();
    QModelIndex idx = p.grid->currentIndex();
    p.grid->setFocus();
    if (idx.isValid())
        p.grid->edit(p.grid->model()->index(idx.row(), 0));
}

void BasicFileForm::deleteRow() {
    if (!canDelete_)
        return;
    const int page = pages_->currentIndex() + 1;
    Page& p = tables_[size_t(page - 1)];
    if (!p.table->hasRow())
        return;
    // The guard reads the table's current row, the same one that remove() takes below.
    if (cashGuarded(p.table->row(), page)) {
        notice(this, QStringLiteral("訊息視窗"), QStringLiteral("CASH is default value, can't delete!"));
        return;
    }
    guard(
        [&] {
            Transaction tx(station().db);
            p.table->remove(tx);
            tx.commit();
        },
        "errmsg.delete_failed");
    p.grid->reload();
}

void BasicFileForm::refreshForm() {
    add_->setEnabled(canAdd_);
    del_->setEnabled(canDelete_);
    AppForm::refreshForm();
}

void BasicFileForm::changeEvent(QEvent* e) {
    AppForm::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) {
        // Another screen may have asked for a page since this one was last active. Values outside
        // the range are brought into it, 0 to page 1 and 9 to page 3, and the tab change then
        // reloads the list.
        const int page = std::clamp(station().basicFilePage, 1, 3);
        if (pages_->currentIndex() != page - 1)
            pages_->setCurrentIndex(page - 1);
    }
}

} // namespace orl::office
