/*
 * Carries a document with lines from Add or Edit to the store and erase rules held in setup_.
 * Adding fills the table's row with a key, a number and the screen's values; an edited cell runs
 * lineEdited and then the pricing, and totals follow through linesChanged. Save takes the typed
 * fields, packs row and lines in document() and leaves the editing state only when the rule
 * accepts them. The opcode decides what may start: add, edit and remove need Browsing, save needs
 * editing. The free functions at the end feed the lookup lists and the goods column.
 */
#include "forms/trading/tradeform.h"
#include "ui/messages.h"

#include "base/dates.h"
#include "rules/adjustments.h"
#include "rules/bills.h"
#include "rules/codelists.h"
#include "rules/masters.h"
#include "rules/numbering.h"
#include "rules/shop.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orl::office {

using ui::BoundField;

TradeSetup documentSetup(ui::RecordSetup record, QString listCaption, QString linesTable,
                         std::vector<ui::LineColumn> columns) {
    TradeSetup s;
    // The defaults fill only what the caller left empty, and they must be set before `record` is
    // moved into the setup.
    if (record.order.isEmpty())
        record.order = {QStringLiteral("refno")};
    if (record.cursor.isEmpty())
        record.cursor = QStringLiteral("txtrefno");
    s.record = std::move(record);
    s.listCaption = std::move(listCaption);
    s.detailCaption = QStringLiteral("B 詳細資料");
    s.lines = {.table = std::move(linesTable), .link = QStringLiteral("unicode"), .columns = std::move(columns)};
    return s;
}

// The base is built from `setup` before setup_ takes its contents by move, so the body must read
// setup_ and not the parameter.
TradeForm::TradeForm(const ui::FormContext& ctx, TradeSetup setup)
    : DocumentForm(ctx, setup.record, setup.listCaption, setup.detailCaption)
    , setup_(std::move(setup)) {
    if (!setup_.filter.isEmpty())
        table().setFilter(setup_.filter);
    lines_ = new ui::LinesModel(ctx.station.db, setup_.lines, this);
    box_ = new ui::LinesBox(this, lines_, setup_.firstCell, this);
    // However long the header, a document shows several of its lines; however short, the lines' columns,
    // the audit boxes and the tabs beside the find box have their room.
    box_->grid()->showRows(4);
    box_->setMinimumWidth(840);
    // New lines get their link from the same header column by which the lines are fetched, so they
    // are found again under their document. Both functions read the key when called, because it
    // changes with the record.
    box_->newKey = [this] { return table().text(QStringLiteral("unicode")); };
    children(lines_, ui::ChildCommit::WithRecord, [this] { return table().text(QStringLiteral("unicode")); });
    // A new document's key, proposed number and the screen's own values, before its fields are shown.
    onAdd([this](Table& t) {
        Station& st = station();
        // Without a template nothing is proposed and refno starts empty. proposed_ is renewed at
        // each Add because document() passes it on beside whatever number the user leaves in
        // refno.
        proposed_ = setup_.templateField.isEmpty()
                        ? QString()
                        : numbering::smartCode(st, setup_.templateField, decl().table, QStringLiteral("refno"));
        t.set(QStringLiteral("unicode"), bills::newKey(st.clock.now(), proposed_));
        t.set(QStringLiteral("refno"), proposed_);
        // Runs after the key and number are set, so a screen can build on them or replace them.
        fillNew(t);
    });
    lines_->onEdit = [this](ui::LinesModel& m, int row, const QString& column) {
        // The screen's reaction comes first because it may change columns the amount is worked out
        // from; pricing before it would use the old values.
        lineEdited(m, row, column);
        if (setup_.lineAmount && setup_.amountFrom.contains(column))
            priceLine(row);
    };
    connect(lines_, &ui::LinesModel::linesChanged, this, [this] {
        // Outside editing, a change in the lines must not rewrite the header's totals.
        if (editing())
            linesChanged();
    });
}

Record TradeForm::takeGoods(int row) {
    const QString typed = lines_->line(row).text(QStringLiteral("prod_code")).trimmed();
    if (typed.isEmpty())
        return {};
    Record g = goodsByCode(station().db, typed);
    // A failed lookup returns before any cell is written, so the line keeps the name and unit it
    // had.
    if (g.empty()) {
        ui::beep();
        errMsg(QStringLiteral("errmsg.no_record"), typed);
        return {};
    }
    // A barcode gives way to the goods' code; a code typed exactly is not written again.
    if (g.text(QStringLiteral("code")) != typed)
        lines_->set(row, QStringLiteral("prod_code"), g.text(QStringLiteral("code")));
    lines_->set(row, QStringLiteral("prod_name"), g.text(QStringLiteral("name")));
    lines_->set(row, QStringLiteral("unit"), g.text(QStringLiteral("unit")));
    return g;
}

void TradeForm::layOut(const ui::Grid& header, QWidget* beside, QWidget* aboveLines,
                       std::vector<ui::Field> besideStamps) {
    if (!beside) {
        detail(header);
    } else {
        // The fields and `beside` share one row widget, so the detail grid is declared empty and
        // the row is put in afterwards.
        auto* row = new QWidget(this);
        auto* lay = new QHBoxLayout(row);
        lay->setContentsMargins(0, 0, 0, 0);
        lay->addWidget(fields(header), 1);
        lay->addWidget(beside);
        detail({});
        detailWidget(row, 0);
    }
    // A user code and a time are wider than the standard widths: the two boxes share what the fields
    // beside them leave.
    ui::Grid audit{{ui::createdStamp(), ui::editedStamp()}};
    for (ui::Field& f : besideStamps)
        audit[0].push_back(std::move(f));
    QWidget* auditRow = fields(audit);
    // Captions and boxes alternate, so the two stamps' boxes are columns 1 and 3 and the extra
    // ones start at 5. With two extra stamps, columns 5 and 7 lose their stretch.
    if (auto* cells = qobject_cast<QGridLayout*>(auditRow->layout()))
        for (int c = 5; c < cells->columnCount(); c += 2)
            cells->setColumnStretch(c, 0);
    detailWidget(auditRow, 0);
    if (aboveLines)
        detailWidget(aboveLines, 0);
    detailWidget(box_, 1);
    ui::alignCaptions(this);
}

QWidget* TradeForm::remarkPresets(const QString& column) {
    // Only the first call's `column` counts: later calls return the same widget, whose list still
    // appends to that column.
    if (presets_)
        return presets_->parentWidget();
    auto* side = new QWidget(this);
    auto* lay = new QHBoxLayout(side);
    lay->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(QStringLiteral("備註範本"), side);
    label->setObjectName(QStringLiteral("lblremarks"));
    presets_ = new QComboBox(side);
    presets_->setObjectName(QStringLiteral("cboremark"));
    presets_->setAccessibleName(label->text());
    presets_->setFocusPolicy(Qt::ClickFocus);
    presets_->setMinimumWidth(180);
    label->setBuddy(presets_);
    lay->addWidget(label);
    lay->addWidget(presets_);
    // The signal comes from the user's choice alone, so filling the list below appends nothing.
    // The present text is read from the field, which may hold typing the table has not taken yet.
    connect(presets_, &QComboBox::activated, this, [this, column](int i) {
        if (!editing() || i < 0)
            return;
        const QString add = presets_->itemData(i).toString();
        const QString now = field(column)->typed().toString();
        put(column, now.isEmpty() ? add : now + QLatin1Char('\n') + add);
    });
    // An entry shows the code and the first line of the text; the whole text travels as the item's
    // data and is what gets appended.
    for (const ui::LookupItem& r : remarkItems(station().db))
        presets_->addItem(r.code + QStringLiteral("  ") + r.name.section(QLatin1Char('\n'), 0, 0), r.name);
    return side;
}

void TradeForm::put(const QString& column, const QVariant& stored) {
    table().set(column, stored);
    showField(column);
}

Decimal TradeForm::typedNumber(const QString& column) {
    // A column with no field on the screen falls back on the table's value.
    const BoundField* b = field(column);
    if (!b)
        return table().decimal(column);
    auto d = Decimal::parse(b->typed().toString().trimmed());
    return d ? *d : Decimal();
}

void TradeForm::add() {
    if (!offers().add || opcode() != ui::Browsing)
        return;
    DocumentForm::add();
}

void TradeForm::edit() {
    // Rights, state and row are tested before mayEdit, so its question is not put for an edit that
    // could not start.
    if (!offers().edit || opcode() != ui::Browsing || !table().hasRow() || !recordInWindow())
        return;
    if (!mayEdit())
        return;
    DocumentForm::edit();
}

void TradeForm::remove() {
    if (!offers().del || opcode() != ui::Browsing || !table().hasRow() || !recordInWindow())
        return;
    if (!mayRemove())
        return;
    // A document another station is editing is not deleted under it.
    if (!lockCurrent()) {
        errMsg(QStringLiteral("msg.record_in_use"));
        return;
    }
    // There is no early return from here on: a No, a failed erase and a success all reach
    // releaseLocks and Browsing below.
    setOpcode(ui::Deleting);
    refreshForm();
    ui::beep();
    if (yn(QStringLiteral("yn.confirm_delete"))) {
        const qint64 recno = table().recno();
        QStringList notes;
        if (guard([&] { notes = setup_.erase(station(), recno); }, QStringLiteral("errmsg.delete_failed"))) {
            // The position is on a record that is gone, so the screen steps to the one before it.
            // If there was none, the row is missing or still has the erased number, and the first
            // record is taken.
            table().goTo(recno);
            table().previous();
            if (!table().hasRow() || table().recno() == recno)
                table().first();
            lines_->revert();
            for (const QString& n : notes)
                errMsg(QStringLiteral("errmsg.post_error"), n);
        }
        if (grid())
            grid()->reload();
    }
    releaseLocks();
    setOpcode(ui::Browsing);
    refreshForm();
}

documents::Doc TradeForm::document() {
    documents::Doc d;
    // A recno of 0 marks a document not stored yet. The header is the table's row, not the boxes,
    // so the typed fields must be taken first, as save() does.
    d.recno = table().adding() ? 0 : table().recno();
    d.header = table().row();
    d.proposed = proposed_;
    for (int i = 0; i < lines_->rowCount(); ++i)
        d.lines.push_back(lines_->line(i));
    return d;
}

Decimal TradeForm::linesTotal() const {
    return lines_->total(QStringLiteral("amt"));
}

void TradeForm::priceLine(int row) {
    if (!setup_.lineAmount)
        return;
    const Decimal amt = setup_.lineAmount(lines_->line(row));
    // Written only when it differs, so pricing an unchanged line again makes no edit.
    if (amt != lines_->line(row).decimal("amt"))
        lines_->set(row, QStringLiteral("amt"), dec(amt));
}

void TradeForm::showRefusal(const documents::Saved& s) {
    ui::beep();
    errMsg(s.refusal, s.suffix);
    if (s.line >= 0) {
        box_->grid()->editCell(s.line, s.column);
    } else if (!s.column.isEmpty()) {
        focusField(s.column);
    }
}

void TradeForm::save() {
    if (!editing() || (opcode() == ui::Adding ? !offers().add : !offers().edit))
        return;
    if (!takeFields())
        return;
    // Noted now, because after the revert and goTo below the table no longer tells whether the
    // record was new.
    const bool wasNew = table().adding();
    documents::Saved s;
    if (!guard([&] { s = setup_.store(station(), document()); }))
        return; // the store's message was shown; what was typed stays
    // A refusal leaves the opcode and the locks as they were, so the user can correct the entry
    // and save again.
    if (!s.ok()) {
        showRefusal(s);
        return;
    }
    releaseLocks();
    // Drops the edited copy and goes to the stored record by its number, so the screen shows what
    // the rule wrote.
    table().revert();
    table().goTo(s.recno);
    lines_->revert();
    setOpcode(ui::Browsing);
    if (grid())
        grid()->reload();
    refreshForm();
    // The document is already stored here, so posting errors are only told and undo nothing.
    for (const QString& n : s.postErrors)
        errMsg(QStringLiteral("errmsg.post_error"), n);
    stored(s, wasNew);
}

void TradeForm::refreshForm() {
    DocumentForm::refreshForm();
    // The list page is closed while editing, so that no other record is chosen there under the
    // open one.
    if (pages())
        pages()->setTabEnabled(0, !editing());
    box_->refresh();
}

Record goodsByCode(Database& db, const QString& typed) {
    // What was typed is first resolved to a goods code; if that fails, the goods are not read at
    // all.
    const QString code = adjustments::goodsCodeOf(db, typed);
    if (code.isEmpty())
        return {};
    return masters::goodsForLine(db, code);
}

namespace {
std::vector<ui::LookupItem> items(Database& db, const QString& table, const QString& nameColumn) {
    std::vector<ui::LookupItem> out;
    for (const auto& [code, name] : codelists::codes(db, table, nameColumn))
        out.push_back({code, name});
    return out;
}
} // namespace

std::vector<ui::LookupItem> vendorItems(Database& db, const QString& from, int limit) {
    std::vector<ui::LookupItem> out;
    for (const auto& [code, name] :
         codelists::codesFrom(db, QStringLiteral("vendor"), QStringLiteral("name"), from, limit))
        out.push_back({code, name});
    return out;
}
ui::LineColumn goodsCodeColumn(Database& db, const char* caption, QString picker) {
    // This function and the alias below keep a reference to `db`, so the database must outlive the
    // column.
    ui::LookupSource goods = [&db](const QString& from, int limit) {
        std::vector<ui::LookupItem> out;
        for (const auto& [code, name] :
             codelists::codesFrom(db, QStringLiteral("goods"), QStringLiteral("name"), from, limit))
            out.push_back({code, name});
        return out;
    };
    goods.alias = [&db](const QString& typed) { return adjustments::goodsCodeOf(db, typed); };
    return {.caption = QString::fromUtf8(caption),
            .column = QStringLiteral("prod_code"),
            .width = 110,
            .maxLength = 20,
            .picker = std::move(picker),
            .source = std::move(goods)};
}

std::vector<ui::LookupItem> currencyItems(Database& db) {
    return items(db, QStringLiteral("currency"), QStringLiteral("name"));
}
std::vector<ui::LookupItem> remarkItems(Database& db) {
    return items(db, QStringLiteral("remarks"), QStringLiteral("remark"));
}
std::vector<ui::LookupItem> shopItems(Database& db) {
    std::vector<ui::LookupItem> out;
    for (auto& [code, name] : shop::names(db))
        out.push_back({code, name});
    return out;
}

} // namespace orl::office
