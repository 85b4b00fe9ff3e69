/*
 * Lays out the common part of a print screen and runs its report from state_. Preview and print
 * build a report document through document(), while export passes the state to rptOutput(), which
 * writes a file; both ways reset the running values first. The export file name lives in the
 * station: the file name box and the file dialog store it there, and rptOutput() reads it from
 * there. A layout that is absent or faulty ends in a message box, and the methods then return
 * without output.
 */
#include "libs/printform.h"

#include "ui/guard.h"

#include "rules/codelists.h"
#include "rules/texts.h"

#include "report/document.h"
#include "report/output.h"
#include "report/paint.h"
#include "report/preview/preview.h"
#include "ui/messages.h"
#include "ui/theme.h"

#include "ui/languages.h"
#include <QCursor>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QWidgetAction>

#include <QShortcut>
#include <QStandardPaths>
#include <QToolButton>

namespace orl::office {

namespace {

using Three = ui::InLanguages;

// Each caption holds its text in traditional Chinese, English and simplified Chinese. The letter
// in brackets is plain text without a mnemonic; the Alt keys come from the shortcuts made in the
// constructor, so the two have to be changed together.
const Three previewCaption{"(S) 列印至螢幕", "(S) Screen", "(S) 打印至屏幕"};
const Three printCaption{"(P) 列印至印表機", "(P) Printer", "(P) 打印至打印机"};
const Three fileCaption{"檔案名稱:", "File Name:", "档案名称:"};
const Three exportCaption{"(E) 輸出", "(E) Export", "(E) 输出"};
const Three quitCaption{"(Q) 退出", "(Q) Quit", "(Q) 退出"};

} // namespace

// The system's answer is empty when it knows no documents folder; the home folder stands in, so
// that a name typed without a folder still has a place to go.
QString documentsFolder() {
    const QString d = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return d.isEmpty() ? QDir::homePath() : d;
}

// The file name is not a parameter but comes from st.exportFileName, so a caller has to store the
// current name there first. Each outcome except Exported shows its own box over `owner` and gives
// nothing back, so the caller need not report the failure again.
std::optional<QString> rptOutput(QWidget* owner, Station& st, const report::ReportState& state, const QString& layout,
                                 report::FileType type) {
    using report::Outcome;
    const Outcome out =
        report::rptOutput(st.db, state, report::layoutFolder(), layout, type, st.exportFileName, documentsFolder());
    switch (out.status) {
    case Outcome::Status::Exported:
        // Made absolute and given the system's separators, so the user sees the folder even when
        // only a bare name was typed.
        return QDir::toNativeSeparators(QFileInfo(out.file).absoluteFilePath());
    case Outcome::Status::MissingLayout:
        QMessageBox::critical(owner, QStringLiteral("Error"), QStringLiteral("File %1 does not exist.").arg(out.file));
        return std::nullopt;
    case Outcome::Status::BadLayout:
        ui::errMsg(owner, st, QStringLiteral("errmsg.layout_error"), out.reason);
        return std::nullopt;
    case Outcome::Status::Failed:
        // The system's own message, so the whole of it is in the user's language with the reason.
        ui::errText(owner, texts::message(st.db, QStringLiteral("errmsg.report_export_failed"), st.lang) +
                               QStringLiteral("%1\n%2").arg(QDir::toNativeSeparators(out.file), out.reason));
        return std::nullopt;
    }
    return std::nullopt;
}

// The base is initialised first and copies the name and caption out of `decl`; decl_ then moves
// the rest, so the body below must use decl_ and not `decl`. The state starts from the station's
// values.
PrintForm::PrintForm(const ui::FormContext& ctx, PrintSetup decl)
    : AppForm(ctx, {decl.name, decl.caption})
    , decl_(std::move(decl))
    , state_(report::ReportState::forStation(ctx.station)) {
    setOpcode(ui::Adding); // the selections are editable
    offer({false, false, false, true, false, false});
    selections_ = new QGridLayout;
    selections_->setHorizontalSpacing(10);
    selections_->setVerticalSpacing(8);
    bodyLayout()->addLayout(selections_);

    auto* outputs = new QHBoxLayout;
    preview_ = new QPushButton(this);
    preview_->setObjectName(QStringLiteral("Appcommandbutton1"));
    preview_->setIcon(ui::icon(QStringLiteral("search")));
    print_ = new QPushButton(this);
    print_->setObjectName(QStringLiteral("Appcommandbutton2"));
    print_->setIcon(ui::icon(QStringLiteral("print")));
    for (QPushButton* b : {preview_, print_}) {
        b->setMinimumSize(150, 40);
        outputs->addWidget(b);
    }
    outputs->addStretch(1);
    bodyLayout()->addLayout(outputs);

    auto* file = new QHBoxLayout;
    fileLabel_ = new QLabel(this);
    fileLabel_->setObjectName(QStringLiteral("Applabel1"));
    fileName_ = new QLineEdit(this);
    fileName_->setObjectName(QStringLiteral("txtfilename"));
    fileName_->setMaxLength(200);
    fileName_->setMinimumWidth(320);
    fileLabel_->setBuddy(fileName_);
    folder_ = new QToolButton(this);
    folder_->setObjectName(QStringLiteral("Appcommandbutton3"));
    folder_->setIcon(ui::icon(QStringLiteral("folder")));
    folder_->setIconSize(QSize(20, 20));
    folder_->setMinimumSize(40, 36);
    export_ = new QPushButton(this);
    export_->setObjectName(QStringLiteral("cmdexport"));
    export_->setMinimumSize(110, 36);
    file->addWidget(fileLabel_);
    file->addWidget(fileName_, 1);
    file->addWidget(folder_);
    file->addWidget(export_);
    bodyLayout()->addLayout(file);
    bodyLayout()->addStretch(1);

    // The button inherited from AppForm must be a QToolButton, as showing its text beside the icon
    // is a setting of that class.
    auto* quit = qobject_cast<QToolButton*>(closeButton());
    quit->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    quit->setToolTip(QString());
    addBottomRow(nullptr);

    // The three actions are called through lambdas on virtual methods, so an override in a derived
    // screen runs on a click, and each runs inside guard().
    connect(preview_, &QPushButton::clicked, this, [this] { guard([this] { preview(); }); });
    connect(print_, &QPushButton::clicked, this, [this] { guard([this] { printReport(); }); });
    connect(export_, &QPushButton::clicked, this, [this] { guard([this] { exportReport(); }); });
    connect(folder_, &QToolButton::clicked, this, &PrintForm::chooseFile);
    connect(fileName_, &QLineEdit::textChanged, this, &PrintForm::enableExport);
    // Stores the name when the box is left or Return is pressed, not at each key; the export
    // button follows each change through the connection above.
    connect(fileName_, &QLineEdit::editingFinished, this,
            [this] { station().exportFileName = fileName_->text().trimmed(); });
    // The cast gives the list one element type, since the close button is not a QPushButton. Each
    // shortcut clicks its button, so key and mouse take the same way.
    for (auto [key, button] : {std::pair{"Alt+S", static_cast<QAbstractButton*>(preview_)},
                               {"Alt+P", print_},
                               {"Alt+E", export_},
                               {"Alt+Q", closeButton()}})
        new QShortcut(QKeySequence(QString::fromLatin1(key)), this, [button = button] {
            if (button->isEnabled())
                button->click();
        });
    // Both touch widgets made above, so they come last in the constructor.
    setCaptions();
    enableExport();
}

// Runs once, from the constructor, so these captions are in the language the station has when the
// screen opens.
void PrintForm::setCaptions() {
    const QString lang = station().lang;
    preview_->setText(previewCaption.in(lang));
    print_->setText(printCaption.in(lang));
    fileLabel_->setText(fileCaption.in(lang));
    export_->setText(exportCaption.in(lang));
    closeButton()->setText(quitCaption.in(lang));
    closeButton()->setAccessibleName(QString()); // read out by the caption it now shows
    folder_->setAccessibleName(fileCaption.in(lang));
    folder_->setToolTip(fileCaption.in(lang));
    fileName_->setAccessibleName(fileCaption.in(lang));
}

void PrintForm::translateCaptions() {
    if (decl_.label)
        return; // the label screens translate nothing
    AppForm::translateCaptions();
}

void PrintForm::enableExport() {
    export_->setEnabled(!fileName_->text().isEmpty());
}

void PrintForm::refreshForm() {
    enableExport();
    AppForm::refreshForm();
}

QString PrintForm::layoutRun() const {
    return decl_.label ? decl_.report : report::layoutName(decl_.report, station().lang);
}

// Finds the layout, reads it and joins it with the state and the database. Null means that a box
// has already told the user why, so callers simply return.
std::unique_ptr<report::Document> PrintForm::document(const QString& layout) {
    const QString folder = report::layoutFolder();
    const auto found = report::findLayout(folder, layout);
    if (!found) {
        QMessageBox::critical(
            this, QStringLiteral("Error"),
            QStringLiteral("File %1 does not exist.").arg(report::expectedLayoutPath(folder, layout)));
        return nullptr;
    }
    try {
        state_.resetRunning(); // the running values of the report functions start afresh
        // The document gets its own copy of the state. Only that copy takes the language of the
        // layout found, which leaves state_ as the screen set it for the next run.
        report::ReportState s = state_;
        s.lang = found->lang;
        // A LayoutError from reading or building becomes the message below; other exceptions pass
        // on to the caller.
        return std::make_unique<report::Document>(station().db, report::readLayout(found->path), s);
    } catch (const report::LayoutError& e) {
        errMsg(QStringLiteral("errmsg.layout_error"), e.message());
    }
    return nullptr;
}

void PrintForm::preview() {
    auto doc = document(layoutRun());
    if (!doc)
        return;
    // The window takes over the document and lives on the stack; exec() returns when it is closed,
    // and both go with it.
    report::PreviewWindow w(std::move(doc), this, ui::guardOver(this, station()));
    w.setWindowModality(Qt::WindowModal);
    w.exec();
}

void PrintForm::printReport() {
    auto doc = document(layoutRun());
    if (!doc)
        return;
    // The document is only lent here and must last until the call returns. An empty reason means
    // there is no failure to show.
    const QString reason = report::printWithDialog(*doc, this, decl_.label);
    if (!reason.isEmpty())
        errMsg(QStringLiteral("errmsg.print_failed"), reason);
}

// The number beside each text is the action's data and the method's result. exportReport() casts
// it to report::FileType, so the numbers have to match that type, while 0 ends the export before
// any cast.
int PrintForm::askFileType() {
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("reportOptions"));
    menu.setTitle(QStringLiteral("Report Options"));
    // A popup menu draws neither its title nor, in every style, a section's text: the title is a label.
    auto* title = new QLabel(menu.title(), &menu);
    title->setObjectName(QStringLiteral("reportOptionsTitle"));
    title->setContentsMargins(10, 6, 10, 4);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    auto* heading = new QWidgetAction(&menu);
    heading->setDefaultWidget(title);
    // Disabled, so the title cannot be chosen and returned as if it were a file type.
    heading->setEnabled(false);
    menu.addAction(heading);
    menu.addSeparator();
    const std::pair<const char*, int> entries[] = {{"Send Report to Excel", 4},
                                                   {"Send Report to Word", 1},
                                                   {"Send Report to HTML", 2},
                                                   {"Send Report to PDF", 8},
                                                   {"Canecl Printing", 0}};
    for (const auto& [text, type] : entries)
        menu.addAction(QString::fromLatin1(text))->setData(type);
    // exec() gives null when the menu is closed by Escape or by a click beside it. It then opens
    // again at the pointer, so only one of the entries, the cancel entry included, leaves the
    // loop.
    for (;;) {
        QAction* chosen = menu.exec(QCursor::pos());
        if (chosen)
            return chosen->data().toInt();
    }
}

// Nothing is changed or stored until a type is chosen. countPage() then runs before the state is
// handed over, so whatever an override puts into the state reaches the file.
void PrintForm::exportReport() {
    const int type = askFileType();
    if (type == 0)
        return;
    countPage();
    // Export does not pass through document(), which does this for preview and print; without it
    // the values of an earlier run would carry over into the file.
    state_.resetRunning();
    // Alt+E clicks the button while the focus stays in the name box, so editingFinished may not
    // have stored the latest text yet.
    station().exportFileName = fileName_->text().trimmed();
    // Takes the layout of the user's language even for a label form, where preview and print run
    // the report name unchanged through layoutRun().
    if (const auto written = rptOutput(this, station(), state_, report::layoutName(decl_.report, station().lang),
                                       report::FileType(type))) {
        // Beside the message, the file written: a name typed without a folder went to the documents folder.
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Message"), QStringLiteral("Export Successful!"),
                        QMessageBox::Ok, this);
        box.setInformativeText(*written);
        // Lets the user select the path and copy it.
        box.setTextInteractionFlags(Qt::TextSelectableByMouse);
        // A path reads whole on one line; the box grows to it.
        if (auto* file = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
            file->setWordWrap(false);
        box.setDefaultButton(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Ok);
        box.exec();
    }
}

// Cancelling gives an empty name and leaves the box and the station as they were. The dialog does
// not ask before an existing file is chosen.
void PrintForm::chooseFile() {
    const QString chosen =
        QFileDialog::getSaveFileName(this, fileCaption.in(station().lang), fileName_->text(), QStringLiteral("*"),
                                     nullptr, QFileDialog::DontConfirmOverwrite);
    if (chosen.isEmpty())
        return;
    fileName_->setText(chosen);
    // setText() emits textChanged, which enables export, but not editingFinished, so the name has
    // to be stored here as well.
    station().exportFileName = chosen.trimmed();
}

// The returned function is called later, whenever a box needs a page. It holds copies of the table
// and column names but only a reference to the database, which therefore has to outlive the box.
ui::LookupSource::ByKey PrintForm::codePages(Database& db, const QString& table, const QString& nameColumn) {
    return [&db, table, nameColumn](const QString& from, int limit) {
        std::vector<ui::LookupItem> items;
        // The bindings refer to the temporary list, which lasts for the whole loop, so its strings
        // can be moved out instead of copied.
        for (auto& [code, name] : codelists::codesFrom(db, table, nameColumn, from, limit))
            items.push_back({std::move(code), std::move(name)});
        return items;
    };
}

} // namespace orl::office
