/*
 * Lets the office print labels for goods and for members, and shows the pages on screen first.
 * Both printing screens read a layout through labelLayout(), build a report::LabelSheet from it,
 * and then either hand that sheet to LabelPreview or send it to a printer. The goods screen fills
 * GoodsLabelModel by a query, and its run() makes one sheet per ticked goods and copy. The two
 * list screens keep their choices in the database instead: every edit, range or clear writes
 * through the labels functions and then reloads the grid, so the grid shows what was stored.
 */
#include "forms/master/labels.h"
#include "base/dates.h"

#include "report/output.h"
#include "rules/labels.h"
#include "ui/accesskey.h"
#include "ui/headedmodel.h"
#include "ui/languages.h"
#include "ui/listgrid.h"
#include "ui/messages.h"
#include "ui/theme.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <array>

using namespace orl::ui;

namespace orl::office {

namespace {

// The label layout of that name, or nothing after a box said why not.
std::optional<report::LabelLayout> labelLayout(AppForm* owner, const QString& name) {
    // Looks the name up in the layout folder first, so a missing file gets its own message with
    // the full native path, for example labels/lb_c.toml under that folder. Callers only test the
    // result and return, because the user has already been told.
    const QString folder = report::layoutFolder();
    const QString path = report::findLabelLayout(folder, name);
    if (path.isEmpty()) {
        QMessageBox::critical(
            owner, QStringLiteral("Error"),
            QStringLiteral("File %1 does not exist.")
                .arg(QDir::toNativeSeparators(QDir(folder).filePath(QStringLiteral("labels/%1.toml").arg(name)))));
        return std::nullopt;
    }
    // Only LayoutError is turned into a message here; any other exception passes on to the caller.
    // After the message control falls through to the empty result below.
    try {
        return report::readLabelLayout(path);
    } catch (const report::LayoutError& e) {
        owner->errMsg(QStringLiteral("errmsg.layout_error"), e.message());
    }
    return std::nullopt;
}

QLabel* captionFor(const QString& text, QWidget* buddy, QWidget* parent) {
    // The buddy must already have its object name, because the caption's name is built from it: a
    // box named txtfrom gets a caption named lbl_txtfrom. The caption text also becomes the
    // accessible name of the box, so screen readers announce the same words that are shown.
    auto* l = new QLabel(text, parent);
    l->setObjectName(QStringLiteral("lbl_") + buddy->objectName());
    l->setBuddy(buddy);
    buddy->setAccessibleName(text);
    return l;
}

} // namespace

// --- the preview -------------------------------------------------------------------------------

LabelPreview::LabelPreview(report::LabelSheet& sheet, QWidget* parent)
    : QDialog(parent)
    , sheet_(sheet) {
    // The dialog keeps a reference to the caller's sheet, not a copy, so the sheet must outlive
    // it. The callers here build the sheet as a local and run the dialog with exec() in the same
    // scope.
    setObjectName(QStringLiteral("labelPreview"));
    setWindowTitle(sheet.layout().name);
    auto* lay = new QVBoxLayout(this);
    auto* scroll = new QScrollArea(this);
    // The picture keeps the size that showPage() gives it, and the area scrolls when the page is
    // larger, instead of stretching the label to fit.
    scroll->setWidgetResizable(false);
    scroll->setAlignment(Qt::AlignCenter);
    picture_ = new QLabel(scroll);
    picture_->setObjectName(QStringLiteral("labelPicture"));
    scroll->setWidget(picture_);
    lay->addWidget(scroll, 1);
    auto* row = new QHBoxLayout;
    auto* back = new QPushButton(icon(QStringLiteral("previous")), QString(), this);
    auto* forward = new QPushButton(icon(QStringLiteral("next")), QString(), this);
    back->setAccessibleName(QStringLiteral("Previous page"));
    forward->setAccessibleName(QStringLiteral("Next page"));
    pageText_ = new QLabel(this);
    auto* close = new QPushButton(icon(QStringLiteral("close")), QString(), this);
    close->setAccessibleName(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("cmdclose"));
    for (QPushButton* b : {back, forward, close})
        b->setMinimumSize(44, 44);
    row->addWidget(back);
    row->addWidget(pageText_);
    row->addWidget(forward);
    row->addStretch(1);
    row->addWidget(close);
    lay->addLayout(row);
    // Both buttons ask for a neighbouring page without checking the ends; showPage() clamps the
    // number, so Previous on the first page simply shows the first page again.
    connect(back, &QPushButton::clicked, this, [this] { showPage(page_ - 1); });
    connect(forward, &QPushButton::clicked, this, [this] { showPage(page_ + 1); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // Small labels are drawn large enough to read, sheets at screen size.
    const double width = std::max(1.0, sheet.layout().paper.width());
    // Aims at a picture 500 pixels wide, with the paper width in millimetres, and keeps the
    // resolution between 96 and 300 dpi. A 50 mm label gives 500 * 25.4 / 50 = 254 dpi; a 210 mm
    // sheet gives about 60 and is raised to 96; a 30 mm label gives about 423 and is cut to 300.
    // The minimum width of 1.0 above prevents a division by zero.
    const double dpi = std::clamp(500 * 25.4 / width, 96.0, 300.0);
    // The resolution travels to showPage() as a property of the picture label, so it has to be set
    // before the first page is drawn.
    picture_->setProperty("dpi", dpi);
    showPage(0);
    // The size is read only after showPage(0) has fitted the label to its pixmap. A picture 500
    // pixels wide opens a dialog 560 wide; large sheets stop at 980 by 720 and are scrolled.
    const QSize pic = picture_->size();
    resize(std::min(pic.width() + 60, 980), std::min(pic.height() + 110, 720));
}

// Draws one page and updates the page counter. The index may lie outside the sheet. With no pages
// it shows a dash, clears the counter and leaves page_ as it was; this case must return first,
// since the clamp below would otherwise get an upper bound of -1.
void LabelPreview::showPage(int index) {
    const int pages = sheet_.pageCount();
    if (pages == 0) {
        picture_->setText(QStringLiteral("—"));
        pageText_->clear();
        return;
    }
    page_ = std::clamp(index, 0, pages - 1);
    picture_->setPixmap(QPixmap::fromImage(sheet_.pageImage(page_, picture_->property("dpi").toDouble())));
    picture_->adjustSize();
    // page_ counts from 0 while the text counts from 1, so index 0 of a three-page sheet reads "1
    // / 3".
    pageText_->setText(QStringLiteral("%1 / %2").arg(page_ + 1).arg(pages));
}

// --- p_lb ------------------------------------------------------------------------------------------

class GoodsLabelModel : public HeadedTableModel {
public:
    explicit GoodsLabelModel(QObject* parent)
        : HeadedTableModel(
              {QStringLiteral("貨品編號"), QStringLiteral("貨品名稱"), QStringLiteral("價目"), QStringLiteral("列印?")},
              parent) {}
    // Replaces all rows and ticks every new one, so a fresh query is ready to print as a whole.
    // Both vectors change between beginResetModel() and endResetModel(), which keeps ticks_ the
    // same length as rows_ whenever a view reads the model; the other methods index both with one
    // row number.
    void reset(std::vector<Record> rows) {
        beginResetModel();
        rows_ = std::move(rows);
        ticks_.assign(rows_.size(), true);
        endResetModel();
    }
    // Sets every tick in one go and reports a single change covering the tick column from first to
    // last row. An empty model sends no signal, as there would be no last row to name.
    void tickAll(bool on) {
        std::fill(ticks_.begin(), ticks_.end(), on);
        if (!rows_.empty())
            emit dataChanged(index(0, 3), index(int(rows_.size()) - 1, 3));
    }
    // Returns copies of the ticked records in row order, so the caller's list does not depend on
    // the model staying unchanged.
    std::vector<Record> ticked() const {
        std::vector<Record> out;
        for (size_t i = 0; i < rows_.size(); ++i)
            if (ticks_[i])
                out.push_back(rows_[i]);
        return out;
    }
    // A valid parent has no children, as the Qt table model contract expects; only the root
    // reports the rows.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(rows_.size()); }
    // Only the last column can be ticked, and no column offers text editing.
    Qt::ItemFlags flags(const QModelIndex& idx) const override {
        if (!idx.isValid())
            return Qt::NoItemFlags;
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (idx.column() == 3)
            f |= Qt::ItemIsUserCheckable;
        return f;
    }
    // The tick column answers the check-state role only and has no display text, so the cell shows
    // just a box. Prices are aligned right, and every other role returns an empty value so that
    // the view uses its defaults.
    QVariant data(const QModelIndex& idx, int role) const override {
        if (!idx.isValid() || idx.row() >= int(rows_.size()))
            return {};
        const Record& r = rows_[size_t(idx.row())];
        if (role == Qt::CheckStateRole && idx.column() == 3)
            return ticks_[size_t(idx.row())] ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::TextAlignmentRole && idx.column() == 2)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (role != Qt::DisplayRole)
            return {};
        switch (idx.column()) {
        case 0:
            return r.text(QStringLiteral("code"));
        case 1:
            return r.text(QStringLiteral("name"));
        case 2:
            return priceText(r);
        }
        return {};
    }
    // Accepts nothing but a tick in column 3. An invalid index has column -1 and is refused by the
    // same test. The change signal is needed for the view to repaint the box.
    bool setData(const QModelIndex& idx, const QVariant& v, int role) override {
        if (role != Qt::CheckStateRole || idx.column() != 3 || idx.row() >= int(rows_.size()))
            return false;
        ticks_[size_t(idx.row())] = v.toInt() == Qt::Checked;
        emit dataChanged(idx, idx);
        return true;
    }
    // "$12.50 / 1.000 kg": the price, the unit quantity and the unit, each trimmed.
    static QString priceText(const Record& r) {
        // All three values go into one arg() call, which fills the places in a single pass, so a
        // percent sign inside the unit text is not taken for another place marker.
        return QStringLiteral("$%1 / %2 %3")
            .arg(r.decimal(QStringLiteral("price")).toString(2).trimmed(),
                 r.decimal(QStringLiteral("unit_qty")).toString(3).trimmed(), r.text(QStringLiteral("unit")).trimmed());
    }

private:
    std::vector<Record> rows_;
    std::vector<bool> ticks_;
};

GoodsLabelForm::GoodsLabelForm(const FormContext& ctx)
    : AppForm(ctx, {QStringLiteral("P_LB"), QStringLiteral("列印食品條碼")}) {
    setOpcode(Adding); // the selections are editable
    closeButton()->hide();
    closeButton()->setEnabled(false); // left only by "E 離開"; F12 does nothing

    auto* range = new QHBoxLayout;
    from_ = new QLineEdit(body());
    from_->setObjectName(QStringLiteral("txtfrom"));
    to_ = new QLineEdit(body());
    to_->setObjectName(QStringLiteral("txtto"));
    for (QLineEdit* e : {from_, to_}) {
        e->setMaxLength(20);
        e->setMinimumWidth(130);
    }
    all_ = new QCheckBox(QStringLiteral("所有貨品"), body());
    all_->setObjectName(QStringLiteral("chkall"));
    auto* query = accessButton(QStringLiteral("Q 查詢"), QStringLiteral("cmdquery"), body());
    query->setIcon(icon(QStringLiteral("search")));
    range->addWidget(captionFor(QStringLiteral("貨品編號:"), from_, body()));
    range->addWidget(from_);
    range->addWidget(captionFor(QStringLiteral("至"), to_, body()));
    range->addWidget(to_);
    range->addSpacing(12);
    range->addWidget(all_);
    range->addStretch(1);
    range->addWidget(query);
    bodyLayout()->addLayout(range);

    model_ = new GoodsLabelModel(this);
    list_ = new QTableView(body());
    list_->setObjectName(QStringLiteral("Appgrid1"));
    list_->setModel(model_);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->verticalHeader()->hide();
    list_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    list_->setColumnWidth(0, 110);
    list_->setColumnWidth(2, 190);
    list_->setColumnWidth(3, 70);
    list_->setMinimumSize(640, 300);
    list_->setAccessibleName(QStringLiteral("貨品"));
    bodyLayout()->addWidget(list_, 1);

    auto* ticks = new QHBoxLayout;
    auto* selectAll = accessButton(QStringLiteral("A 全部選擇列印"), QStringLiteral("cmdselectall"), body());
    auto* selectNone = accessButton(QStringLiteral("C 全部不選擇列印"), QStringLiteral("cmdselectnone"), body());
    ticks->addWidget(selectAll);
    ticks->addWidget(selectNone);
    ticks->addStretch(1);
    bodyLayout()->addLayout(ticks);

    auto* out = new QGridLayout;
    // Starts with the station's label printer. The box is read-only, so the user changes the name
    // through the printer dialog rather than by typing.
    printer_ = new QLineEdit(station().settings.labelPrinter, body());
    printer_->setObjectName(QStringLiteral("txtprinter"));
    printer_->setReadOnly(true);
    printer_->setMinimumWidth(260);
    auto* choose = accessButton(QStringLiteral("S 選擇"), QStringLiteral("cmdprinter"), body());
    copies_ = new QSpinBox(body());
    copies_->setObjectName(QStringLiteral("txtcopies"));
    // The box allows 0, so run() tests for at least one copy itself.
    copies_->setRange(0, 999);
    copies_->setValue(1);
    auto* preview = accessButton(QStringLiteral("V 預覽"), QStringLiteral("cmdpreview"), body());
    preview->setIcon(icon(QStringLiteral("search")));
    auto* print = accessButton(QStringLiteral("P 列印"), QStringLiteral("cmdprint"), body());
    print->setIcon(icon(QStringLiteral("print")));
    auto* leave = accessButton(QStringLiteral("E 離開"), QStringLiteral("cmdexit"), body());
    leave->setIcon(icon(QStringLiteral("close")));
    for (QPushButton* b : {query, selectAll, selectNone, choose, preview, print, leave})
        b->setMinimumHeight(44);
    out->addWidget(captionFor(QStringLiteral("印表機:"), printer_, body()), 0, 0, Qt::AlignRight);
    out->addWidget(printer_, 0, 1);
    out->addWidget(choose, 0, 2);
    out->addWidget(captionFor(QStringLiteral("列印份數:"), copies_, body()), 1, 0, Qt::AlignRight);
    out->addWidget(copies_, 1, 1, Qt::AlignLeft);
    out->setColumnStretch(3, 1);
    out->addWidget(preview, 1, 4);
    out->addWidget(print, 1, 5);
    out->addWidget(leave, 1, 6);
    bodyLayout()->addLayout(out);

    // Switching to all goods only disables the two code boxes; their text stays and applies again
    // once the tick is removed.
    connect(all_, &QCheckBox::toggled, this, [this](bool on) {
        from_->setEnabled(!on);
        to_->setEnabled(!on);
    });
    // Query, preview and print run inside guard(), while ticking and the printer choice are called
    // directly.
    connect(query, &QPushButton::clicked, this, [this] { guard([this] { this->query(); }); });
    connect(selectAll, &QPushButton::clicked, this, [this] { tickAll(true); });
    connect(selectNone, &QPushButton::clicked, this, [this] { tickAll(false); });
    connect(choose, &QPushButton::clicked, this, [this] { choosePrinter(); });
    connect(preview, &QPushButton::clicked, this, [this] { guard([this] { this->preview(); }); });
    connect(print, &QPushButton::clicked, this, [this] { guard([this] { this->print(); }); });
    connect(leave, &QPushButton::clicked, this, [this] {
        // readyToClose() returns this flag, so it is set before done() is called; until then the
        // form reports that it is not ready to close.
        leaving_ = true;
        done(QDialog::Accepted);
    });
}

GoodsLabelForm::~GoodsLabelForm() = default;

// Loads the goods of the code range, or all goods, into the list. Without the "all" tick both ends
// are required and must be in order; the first failed test picks the message and the box that gets
// the focus, and the old list stays as it was.
void GoodsLabelForm::query() {
    const bool all = all_->isChecked();
    const QString from = from_->text().trimmed(), to = to_->text().trimmed();
    if (!all) {
        QLineEdit* box = nullptr;
        QString refusal;
        if (from.isEmpty())
            refusal = QStringLiteral("請輸入開始貨品編號."), box = from_;
        else if (to.isEmpty())
            refusal = QStringLiteral("請輸入結尾貨品編號."), box = to_;
        else if (from > to)
            refusal = QStringLiteral("開始貨品編號不可以大於結尾貨品編號."), box = from_;
        if (box) {
            errMsg(refusal);
            box->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    model_->reset(labels::goodsInRange(station().db, from, to, all));
    if (model_->rowCount() > 0)
        list_->setCurrentIndex(model_->index(0, 0));
}

// Changes the ticks in the model, then moves the current row back to the top if there is one.
void GoodsLabelForm::tickAll(bool on) {
    model_->tickAll(on);
    if (model_->rowCount() > 0)
        list_->setCurrentIndex(model_->index(0, 0));
}

// Opens the dialog with the present printer already selected. Cancelling leaves the box unchanged,
// and an accepted choice is written only to the box here, not to the station settings.
void GoodsLabelForm::choosePrinter() {
    QPrinter printer;
    if (!printer_->text().isEmpty())
        printer.setPrinterName(printer_->text());
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        printer_->setText(printer.printerName());
}

// Carries out both preview and print, so the two share the same tests: a printer name, at least
// one copy, at least one ticked goods, a usable printer and a readable layout. The first one that
// fails shows its message and ends the run before any label is made.
void GoodsLabelForm::run(bool toPrinter) {
    const QString printer = printer_->text().trimmed();
    if (printer.isEmpty()) {
        errMsg(QStringLiteral("請選擇印表機."));
        return;
    }
    if (copies_->value() < 1) {
        copies_->setFocus(Qt::OtherFocusReason);
        errMsg(QStringLiteral("輸入列印份數必須大於零."));
        return;
    }
    const std::vector<Record> ticked = model_->ticked();
    if (ticked.empty()) {
        errMsg(QStringLiteral("沒有記錄."));
        return;
    }
    // The name is set on a trial printer and read back; if it comes back different, or the printer
    // is not valid, the run stops here rather than at the first label.
    QPrinter probe;
    probe.setPrinterName(printer);
    if (probe.printerName() != printer || !probe.isValid()) {
        errMsg(QStringLiteral("沒有此印表機."));
        return;
    }
    const auto layout = labelLayout(this, QStringLiteral("lb_c"));
    if (!layout)
        return;
    // Two ticked goods A and B with 2 copies give four separate sheets in the order A, A, B, B,
    // all from the one layout read above.
    for (const Record& goods : ticked)
        for (int copy = 0; copy < copies_->value(); ++copy) {
            report::LabelSheet sheet(*layout, {goods});
            if (!toPrinter) {
                // exec() waits until the dialog is closed, so the previews appear one after
                // another and each sheet still exists while it is shown.
                LabelPreview(sheet, this).exec();
                continue;
            }
            const QString reason = sheet.printToNamed(printer);
            // An empty reason means success. The first failure ends the whole run, but labels
            // already sent to the printer stay printed.
            if (!reason.isEmpty()) {
                errMsg(QStringLiteral("errmsg.print_failed"), reason);
                return;
            }
        }
}

// --- lb_goods ----------------------------------------------------------------------------------------

namespace {
// A stored time as the office shows times; nothing for none.
QString shownTime(const QString& stored) {
    // An empty or unreadable stored time gives an invalid date, which is shown as an empty text.
    const QDateTime at = dates::fromStoredTime(stored);
    return at.isValid() ? dates::toDisplayTime(at) : QString();
}
} // namespace

LabelQuantityForm::LabelQuantityForm(const FormContext& ctx)
    : DocumentForm(ctx,
                   {.name = "LB_GOODS",
                    .caption = "列印標籤",
                    .table = "goods",
                    .order = {"code"},
                    .print = {},
                    .cursor = {},
                    .dateColumn = {},
                    .save = SaveStyle::Checked,
                    .offers = {false, false, false, false, false, false}},
                   QStringLiteral("A 貨品列表"), QStringLiteral("B 詳細資料")) {
    table().setVolatile({QStringLiteral("pqty"), QStringLiteral("qty")});
    list({{"貨品編號", "code", Kind::Text, 0, 120}, {"名稱", "name"}, {"列印數量", "pqty", Kind::Whole, 0, 110}});
    sortOn({{0, "code"}});
    // Column 2 is the wanted quantity, counting from 0 in the list above; moving that column means
    // changing this number too.
    grid()->pagedModel()->setCellEditable([](const Record&, int col) { return col == 2; });
    // Stores a typed quantity at once for the record it belongs to. Only whole numbers from 0 to
    // 9999 pass, the same range as the quantity box below; empty text, "12.5" or "-1" shows the
    // message and nothing is written.
    connect(grid()->pagedModel(), &PagedModel::cellEdited, this, [this](qint64 recno, int, const QString& text) {
        bool ok = false;
        const qint64 n = text.trimmed().toLongLong(&ok);
        if (!ok || n < 0 || n > 9999) {
            errMsg(QStringLiteral("errmsg.labels_count"));
            return;
        }
        guard([&] { labels::setWanted(station().db, recno, n); });
        // Reads the rows again after the write, so the cell shows the value held in the database.
        grid()->reload();
    });
    detail(Grid{
        {text("建檔人及時間", "c_man").readOnly().named("txtc_man"),
         computed("", "c_time", [](const Table& t) { return shownTime(t.text("c_time")); }).named("txtc_time")},
        {text("修改人及時間", "e_man").readOnly().named("txte_man"),
         computed("", "e_time", [](const Table& t) { return shownTime(t.text("e_time")); }).named("txte_time")},
    });
    moveBar()->hide();

    auto* box = new QWidget(this);
    auto* g = new QGridLayout(box);
    g->setContentsMargins(0, 12, 0, 0);
    from_ = new QLineEdit(box);
    from_->setObjectName(QStringLiteral("txtfrom"));
    to_ = new QLineEdit(box);
    to_->setObjectName(QStringLiteral("txtto"));
    qty_ = new QSpinBox(box);
    qty_->setObjectName(QStringLiteral("txtqty"));
    qty_->setRange(0, 9999);
    start_ = new QSpinBox(box);
    start_->setObjectName(QStringLiteral("txtstart"));
    // Label positions count from 1, and the box cannot go below that.
    start_->setRange(1, 999);
    start_->setValue(1);
    auto* choose = accessButton(QStringLiteral("選擇"), QStringLiteral("cmdchoose"), box);
    auto* clear = accessButton(QStringLiteral("清除"), QStringLiteral("cmdclear"), box);
    auto* print = accessButton(QStringLiteral("列印標籤"), QStringLiteral("cmdlabels"), box);
    print->setIcon(icon(QStringLiteral("print")));
    for (QPushButton* b : {choose, clear, print})
        b->setMinimumSize(110, 44);
    g->addWidget(captionFor(QStringLiteral("From Code:"), from_, box), 0, 0, Qt::AlignRight);
    g->addWidget(from_, 0, 1);
    g->addWidget(captionFor(QStringLiteral("To Code:"), to_, box), 0, 2, Qt::AlignRight);
    g->addWidget(to_, 0, 3);
    g->addWidget(captionFor(QStringLiteral("Qty:"), qty_, box), 1, 0, Qt::AlignRight);
    g->addWidget(qty_, 1, 1);
    g->addWidget(captionFor(QStringLiteral("開始列印位置:"), start_, box), 1, 2, Qt::AlignRight);
    g->addWidget(start_, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(choose);
    buttons->addWidget(clear);
    buttons->addStretch(1);
    buttons->addWidget(print);
    g->addLayout(buttons, 2, 0, 1, 5);
    g->setColumnStretch(4, 1);
    detailWidget(box, 0);
    detailWidget(new QWidget(this), 1); // what is left of the page stays below the controls

    setMinimumSize(800, 520); // both page tabs beside the find box
    // Keeps the value returned by startPosition() in step once the user has finished with the box,
    // not at every keystroke.
    connect(start_, &QSpinBox::editingFinished, this, [this] { startPos_ = start_->value(); });
    connect(choose, &QPushButton::clicked, this, [this] { this->choose(); });
    connect(clear, &QPushButton::clicked, this, [this] { this->clear(); });
    connect(print, &QPushButton::clicked, this, [this] { printLabels(); });
}

// Writes one quantity to a whole code range. The box also allows 0. The list and the detail page
// are both refreshed afterwards, as the update goes straight to the database and not through the
// form's table.
void LabelQuantityForm::choose() {
    guard([this] {
        labels::setWantedInRange(station().db, from_->text().trimmed(), to_->text().trimmed(), qty_->value());
    });
    grid()->reload();
    refreshForm();
}

void LabelQuantityForm::clear() {
    guard([this] { labels::clearWanted(station().db); });
    grid()->reload();
    refreshForm();
}

// Takes the start position directly from its box, so the result does not depend on editingFinished
// having come first. The next screen opens only if filling the work table succeeded.
void LabelQuantityForm::printLabels() {
    startPos_ = start_->value();
    if (!guard([this] { labels::fillWorkTable(station().db, startPos_); }))
        return;
    openScreen(QStringLiteral("p_lb"));
}

// --- lb_cust -----------------------------------------------------------------------------------------

MemberLabelForm::MemberLabelForm(const FormContext& ctx)
    : DocumentForm(ctx,
                   {.name = "LB_CUST",
                    .caption = "會員標籤",
                    .table = "customer",
                    .order = {"code"},
                    .print = "p_lb_cust",
                    .cursor = {},
                    .dateColumn = {},
                    .save = SaveStyle::Checked,
                    .offers = {false, false, false, true, false, false}},
                   QStringLiteral("A 客戶列表"), QStringLiteral("B 客戶選擇及列印")) {
    table().setVolatile({QStringLiteral("label_tag")});
    list({{"會員編號", "code", Kind::Text, 0, 130}, {"姓名", "name"}, {"選擇", "label_tag", Kind::Check, 0, 70}});
    sortOn({{0, "code"}, {1, "name"}});
    // Column 2 is the tick; code and name stay read-only in this list.
    grid()->pagedModel()->setCellEditable([](const Record&, int col) { return col == 2; });
    // Each click on a tick is written to the database at once, and the reload then shows the
    // stored state.
    connect(grid()->pagedModel(), &PagedModel::checkToggled, this, [this](qint64 recno, int, bool on) {
        guard([&] { labels::setTick(station().db, recno, on); });
        grid()->reload();
    });
    detail(Grid{});
    moveBar()->hide();

    auto* box = new QWidget(this);
    auto* g = new QGridLayout(box);
    from_ = new QLineEdit(box);
    from_->setObjectName(QStringLiteral("txtfrom"));
    to_ = new QLineEdit(box);
    to_->setObjectName(QStringLiteral("txtto"));
    for (QLineEdit* e : {from_, to_})
        e->setMinimumWidth(220);
    auto* range = accessButton(QStringLiteral("選擇會員"), QStringLiteral("cmdrange"), box);
    auto* all = accessButton(QStringLiteral("選擇所有會員"), QStringLiteral("cmdall"), box);
    auto* none = accessButton(QStringLiteral("清除所有會員"), QStringLiteral("cmdnone"), box);
    for (QPushButton* b : {range, all, none})
        b->setMinimumSize(130, 44);
    g->addWidget(captionFor(QStringLiteral("從客戶:"), from_, box), 0, 0, Qt::AlignRight);
    g->addWidget(from_, 0, 1);
    g->addWidget(captionFor(QStringLiteral("至客戶:"), to_, box), 1, 0, Qt::AlignRight);
    g->addWidget(to_, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(range);
    buttons->addWidget(all);
    buttons->addWidget(none);
    buttons->addStretch(1);
    g->addLayout(buttons, 2, 0, 1, 3);
    g->setColumnStretch(2, 1);
    detailWidget(box, 0);
    detailWidget(new QWidget(this), 1); // what is left of the page stays below the controls
    setMinimumSize(800, 520);           // both page tabs beside the find box
    connect(range, &QPushButton::clicked, this, [this] { chooseRange(); });
    connect(all, &QPushButton::clicked, this, [this] { chooseAll(); });
    connect(none, &QPushButton::clicked, this, [this] { clearAll(); });
}

// Shared last step of the range, all and none buttons: they change the database behind the form,
// so both the grid and the detail page must be read again.
void MemberLabelForm::reloadList() {
    grid()->reload();
    refreshForm();
}

void MemberLabelForm::chooseRange() {
    // The member table's first index is the name: a list in name order chooses names, else codes.
    const bool byName = table().order().value(0) == QLatin1String("name");
    guard([&] {
        labels::tickRange(station().db, byName ? QStringLiteral("name") : QStringLiteral("code"),
                          from_->text().trimmed(), to_->text().trimmed());
    });
    reloadList();
}

// Ticks every member and then moves the table to its first record. The move comes second, so it is
// not reached if ticking throws.
void MemberLabelForm::chooseAll() {
    guard([this] {
        labels::tickAll(station().db, true);
        table().first();
    });
    reloadList();
}

// The reverse of chooseAll(), with the same move to the first record and the same reload.
void MemberLabelForm::clearAll() {
    guard([this] {
        labels::tickAll(station().db, false);
        table().first();
    });
    reloadList();
}

// --- p_lb_cust ----------------------------------------------------------------------------------------

// A label screen translates no caption keys: its title is in the user's language from the start, as the
// launcher's own buttons are.
MemberLabelPrint::MemberLabelPrint(const FormContext& ctx)
    : PrintForm(ctx, {.name = "P_LB_CUST",
                      .caption = ui::InLanguages{"列印標籤", "Print Labels", "打印标签"}.in(ctx.station.lang),
                      .report = "lb_cust",
                      .label = true}) {}

// Builds the sheet from the database and the form's current state(), with the layout named in the
// print set-up, and shows it without asking for a printer.
void MemberLabelPrint::preview() {
    const auto layout = labelLayout(this, printSetup().report);
    if (!layout)
        return;
    report::LabelSheet sheet(station().db, *layout, state());
    LabelPreview(sheet, this).exec();
}

void MemberLabelPrint::printReport() {
    // The layout is read before the printer dialog opens, so a missing or faulty layout is
    // reported without first asking the user to choose a printer.
    const auto layout = labelLayout(this, printSetup().report);
    if (!layout)
        return;
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this); // the printer set-up, then the labels
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Built only after the dialog is accepted; cancelling costs no database work. printTo() takes
    // the printer object itself, so the settings made in the dialog go with it.
    report::LabelSheet sheet(station().db, *layout, state());
    const QString reason = sheet.printTo(printer);
    if (!reason.isEmpty())
        errMsg(QStringLiteral("errmsg.print_failed"), reason);
}

} // namespace orl::office
