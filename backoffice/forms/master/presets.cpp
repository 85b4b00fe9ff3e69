/*
 * Edits short lists kept in a running order, one form class serving three tables through
 * PresetSetup. Record handling comes from CodeTableForm; this class adds the name search, the
 * moves and the record locks. A search narrows the table to a set of record numbers, and adding,
 * editing, deleting and moving lift that limit first, so they work on the whole list. Order
 * numbers are rewritten from the saving and removing hooks, inside the transaction of the save or
 * delete. The lock that edit() takes is given back by saved() or cancel().
 */
#include "forms/master/presets.h"

#include "rules/presets.h"
#include "store/locks.h"
#include "ui/accesskey.h"
#include "ui/bars.h"
#include "ui/languages.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace orl::ui;

namespace orl::office {

namespace {} // namespace

// The base is built from setup.record before setup_ takes the rest by move, because bases are
// initialised before members. The constructor body must therefore read setup_, as setup has been
// moved from.
PresetForm::PresetForm(const FormContext& ctx, PresetSetup setup)
    : CodeTableForm(ctx, setup.record)
    , setup_(std::move(setup)) {
    // The renumbering keeps `orderno`; a place changed meanwhile never makes an edit's save fail.
    table().setVolatile({QStringLiteral("orderno")});
    list(setup_.columns);
    page(setup_.fields);
    logAs(QStringLiteral("name"));
    if (setup_.checks)
        setup_.checks(*this);
    onAdd([](Table& t) { t.set(QStringLiteral("orderno"), 999); }); // listed last until it is saved
    bar_->printButton()->hide();

    const ButtonSearch s = buttonSearch(station().lang, body());
    search_ = s.text;
    find_ = s.find;
    reset_ = s.reset;
    bodyLayout()->insertLayout(0, s.row);

    // Index 2 counts the search row already inserted at 0, so this insertion has to follow that
    // one.
    const UpDown moves = upDownButtons(QStringLiteral("cmdup"), QStringLiteral("cmddown"), body());
    up_ = moves.up;
    down_ = moves.down;
    bodyLayout()->insertLayout(2, moves.row); // under the list

    connect(find_, &QPushButton::clicked, this, [this] { search(); });
    connect(reset_, &QPushButton::clicked, this, [this] { resetSearch(); });
    connect(up_, &QPushButton::clicked, this, [this] { moveUp(); });
    connect(down_, &QPushButton::clicked, this, [this] { moveDown(); });
}

void PresetForm::refreshForm() {
    const bool browsing = opcode() == Browsing;
    // A row being added has no stored place to trade yet, so it does not count as a row for the
    // moves.
    const bool hasRow = table().hasRow() && !table().adding();
    // Searching moves the table to another row, which must not happen under an open edit.
    for (QWidget* w : std::initializer_list<QWidget*>{search_, find_, reset_})
        w->setEnabled(browsing);
    if (grid_)
        grid_->setEnabled(browsing);
    // The moves rewrite stored rows: they need the edit right, as Edit does.
    up_->setEnabled(browsing && hasRow && offers().edit);
    down_->setEnabled(browsing && hasRow && offers().edit);
    CodeTableForm::refreshForm();
}

// Narrows the table to the given record numbers, or lifts the limit when given none. Lifting a
// limit that is not set returns at once and leaves the current row and the grid alone, so the
// other methods can call this without asking first. Call it inside guard, as the callers here do.
void PresetForm::limit(const std::optional<std::vector<qint64>>& rows) {
    if (!rows) {
        if (!limited_)
            return;
        // The flag changes after the table call, so an exception there leaves it as it was.
        table().setFilter(QString());
        limited_ = false;
    } else {
        table().setRows(*rows);
        limited_ = true;
    }
    // The current preset stays current when the new list shows it.
    if (!(table().hasRow() && !table().adding() && table().goTo(table().recno())))
        table().first();
    if (grid_)
        grid_->reload();
}

void PresetForm::search() {
    guard([this] {
        limit(presets::matching(station().db, decl().table, {QStringLiteral("name")}, search_->text()));
        // limit() tries to keep the current preset; a search goes on to the first match instead.
        table().first();
    });
    if (grid_)
        grid_->reload();
    refreshForm();
}

void PresetForm::resetSearch() {
    guard([this] {
        limit(std::nullopt);
        table().first();
    });
    if (grid_)
        grid_->reload();
    refreshForm();
    search_->setFocus(Qt::OtherFocusReason);
}

void PresetForm::add() {
    guard([this] { limit(std::nullopt); });
    CodeTableForm::add();
}

// The steps depend on their order: the limit is lifted first because that may change the current
// row, then the row is checked, then locked, and only a locked row is opened for editing. When the
// lock is refused the form stays in browsing.
void PresetForm::edit() {
    guard([this] { limit(std::nullopt); });
    if (!table().hasRow() || table().adding()) {
        errMsg(QStringLiteral("errmsg.no_record"));
        return;
    }
    if (!lockCurrent()) {
        errMsg(QStringLiteral("errmsg.record_in_use"));
        refreshForm();
        return;
    }
    CodeTableForm::edit();
}

void PresetForm::remove() {
    guard([this] { limit(std::nullopt); });
    if (!table().hasRow() || table().adding())
        return;
    // The row before the deleted one in the list's order, taken before the list is numbered again.
    const qint64 gone = table().recno();
    // Empty when the deleted preset is the first in the list. If the lookup itself fails, nothing
    // is deleted.
    std::optional<qint64> before;
    if (!guard([&] { before = presets::neighbour(station().db, decl().table, gone, true); }))
        return;
    CodeTableForm::remove();
    // The deleted row is tried first: if the delete did not go through, it is still there and
    // stays current. Otherwise the row before it is taken, or the first one. With A, B, C in the
    // list, deleting B lands on A, and deleting A lands on B.
    if (guard([&] {
            if (!table().goTo(gone) && !(before && table().goTo(*before)))
                table().first();
        }) &&
        grid_)
        grid_->followTable();
    refreshForm();
}

void PresetForm::cancel() {
    // The lock goes only once the form has left editing; an edit that stays open keeps its row
    // locked.
    CodeTableForm::cancel();
    if (!editing())
        releaseLocks();
}

void PresetForm::saving(Transaction& tx) {
    // The list is numbered again in the save's own unit of work; a new preset comes last.
    const qint64 next = presets::renumber(tx.db(), decl().table);
    // Replaces the provisional 999 given by onAdd. An edited preset is not touched here.
    if (table().adding())
        table().set(QStringLiteral("orderno"), next);
}

// Runs in the delete's own transaction and passes the record number of the row that is going, so
// numbering and delete stand or fall together.
void PresetForm::removing(Transaction& tx) {
    presets::renumber(tx.db(), decl().table, table().recno());
}

void PresetForm::saved(bool) {
    releaseLocks();
}

// Finds the neighbour, locks both rows, exchanges them in one transaction and then brings table,
// grid and buttons up to date. The edit right is tested here as well as in refreshForm(), so the
// method does not depend on the button's state.
void PresetForm::move(bool up) {
    guard([this] { limit(std::nullopt); });
    if (!table().hasRow() || table().adding() || !offers().edit)
        return;
    const qint64 me = table().recno();
    Database& db = station().db;
    std::optional<qint64> other;
    // A row another station is editing is not rewritten under it.
    RecordLocks locks(station().folder.dataDir, decl().table);
    const bool ok = guard(
        [&] {
            other = presets::neighbour(db, decl().table, me, up);
            // At either end of the list there is no neighbour. This leaves the lambda without an
            // error, so ok is true while other stays empty, and the current row is kept.
            if (!other)
                return;
            // Both rows are rewritten, so both locks are needed. The Refusal is thrown before the
            // transaction starts and reaches the user through guard.
            if (!locks.lock(me, station().lockWait) || !locks.lock(*other, station().lockWait))
                throw Refusal{QStringLiteral("errmsg.save_failed"), {}};
            Transaction tx(db);
            presets::exchange(db, decl().table, me, *other);
            tx.commit();
        },
        QStringLiteral("errmsg.save_failed"));
    // Reached after success and failure alike, since guard reports an error by its return value; a
    // lock won before the second was refused is released here too.
    locks.unlockAll();
    if (ok && other)
        table().goTo(*other);
    else
        table().goTo(me);
    if (grid_) {
        grid_->reload();
        grid_->setFocus(Qt::OtherFocusReason);
    }
    refreshForm();
}

// --- the three descriptions -------------------------------------------------------------------

namespace {

void nameRequired(PresetForm& f) {
    f.require(QStringLiteral("name"), QStringLiteral("名稱不可以空白."));
}

// What the three lists have in common. The caption is read as UTF-8 because it holds Chinese text,
// while the name and table must be plain Latin-1.
RecordSetup presetRecord(const char* name, const char* caption, const char* table) {
    return {.name = QString::fromLatin1(name),
            .caption = QString::fromUtf8(caption),
            .table = QString::fromLatin1(table),
            .order = {QStringLiteral("orderno")},
            .print = {},
            .cursor = QStringLiteral("txtname"),
            .dateColumn = {},
            .save = SaveStyle::Checked,
            .offers = {true, true, true, false, false, false}};
}

} // namespace

AppForm* makeQuantityPresets(const FormContext& ctx) {
    return new PresetForm(
        ctx, {.record = presetRecord("SETQTY", "前台數量選擇設定", "setqty"),
              .columns = {{"名稱", "name"}, {"數量", "qty", Kind::Number, 3, 140}},
              .fields = {{text("名稱", "name").max(20).named("txtname"), number("數量", "qty", 3).named("txtqty")}},
              .checks = nameRequired});
}

AppForm* makeDiscountPresets(const FormContext& ctx) {
    return new PresetForm(ctx, {.record = presetRecord("PAYSET", "貨品折扣設定", "pdiscrset"),
                                .columns = {{"名稱", "name"}, {"折扣%", "discount", Kind::Number, 2, 140}},
                                .fields = {{text("名稱", "name").max(20).named("txtname"),
                                            number("折扣%", "discount", 2).named("txtdiscount")}},
                                .checks = [](PresetForm& f) {
                                    // No name needed and no upper bound: only a negative discount is refused.
                                    f.verify(QStringLiteral("discount"), [&f](Transaction&) {
                                        // Zero is accepted and so is 150; -0.01 gets the message.
                                        return f.table().decimal(QStringLiteral("discount")) < Decimal()
                                                   ? QStringLiteral("折扣不可以是負值.")
                                                   : QString();
                                    });
                                }});
}

AppForm* makeRemarkPresets(const FormContext& ctx) {
    return new PresetForm(ctx, {.record = presetRecord("SETREMARK", "前台換貨備註設定", "setremark"),
                                .columns = {{"名稱", "name"}},
                                .fields = {{text("名稱", "name").max(30).named("txtname")}},
                                .checks = nameRequired});
}

} // namespace orl::office
