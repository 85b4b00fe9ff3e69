/*
 * Moves data between the station and outside files on two kinds of screen. FileUpdateForm replaces
 * whole tables from a folder through RunForm, under a folder hold. TransferForm serves import and
 * export, of goods or of documents, as its TransferSetup says. Exports run aside on their own
 * connection, while imports run on the screen's thread with the station's connection and must let
 * the screen paint from their callbacks. Neither transfer direction takes a folder hold.
 */
#include "forms/maintenance/transfer.h"

#include "libs/aside.h"
#include "libs/folderhold.h"
#include "rules/texts.h"
#include "rules/transfer.h"
#include "ui/messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orl::office {

FileUpdateForm::FileUpdateForm(const ui::FormContext& ctx)
    : RunForm(ctx, {"FILE_UPDATE", QStringLiteral("File Update")}, QStringLiteral("開始")) {}

// Replaces tables from the "DATA1_update" folder under the program folder. `replaced` is filled by
// the work aside and read only after guard has returned, when that work is over.
void FileUpdateForm::run() {
    auto hold = FolderHold::take(*this, inUseByKey());
    if (!hold)
        return;
    Station& st = station();
    const QString folder = QDir(st.folder.root).filePath(QStringLiteral("DATA1_update"));
    QStringList replaced;
    const QString path = st.db.path();
    WaitWindow wait(this);
    // In one transaction on a connection of its own, so that the screen paints while a large file goes in.
    const bool done = guard(
        [&] {
            runReporting(
                [&](RunProgress& progress) {
                    auto own = Database::open(path);
                    // Progress is counted in 45 steps, so step 9 shows as 20%.
                    replaced = transfer::updateTables(
                        *own, folder, [&](int n) { progress.step(n, 45); },
                        [&](const QString& file) { progress.say(QDir::toNativeSeparators(file)); });
                },
                [&](const QString& file) {
                    lastFile_ = file;
                    wait.say(file);
                });
        },
        QStringLiteral("errmsg.update_failed"));
    // The wait window and the hold both go before any outcome is shown, so neither outlasts the
    // work while a message is open.
    wait.hide();
    hold.reset();
    if (!done)
        return;
    if (replaced.isEmpty())
        msg(QStringLiteral("msg.no_table_replaced"));
    else
        ui::notice(this, QStringLiteral("訊息視窗"),
                   texts::message(st.db, QStringLiteral("msg.tables_replaced")) + replaced.join(QStringLiteral(", ")),
                   false);
}

// The setup decides the label, the extra widgets and what start does: `import` picks the direction
// and `goods` the kind of data.
TransferForm::TransferForm(const ui::FormContext& ctx, const TransferSetup& setup)
    : AppForm(ctx, {setup.name, setup.caption})
    , setup_(setup)
    , name_(new QLineEdit(this))
    , folder_(new QPushButton(QStringLiteral("目錄"), this))
    , start_(new QPushButton(QStringLiteral("開始"), this)) {
    const QString label =
        setup.import ? QStringLiteral("匯入的檔案名稱: (不可有空位)") : QStringLiteral("匯出的檔案名稱: (不可有空位)");
    auto* caption = new QLabel(label, this);
    caption->setObjectName(QStringLiteral("lblname"));
    bodyLayout()->addWidget(caption);
    auto* row = new QHBoxLayout;
    name_->setObjectName(QStringLiteral("txtname"));
    name_->setAccessibleName(label);
    name_->setMaxLength(254);
    name_->setMinimumWidth(420);
    row->addWidget(name_, 1);
    folder_->setObjectName(QStringLiteral("cmdfolder"));
    folder_->setAccessibleName(folder_->text());
    folder_->setAutoDefault(false);
    row->addWidget(folder_);
    bodyLayout()->addLayout(row);
    // The check box is created for a goods import alone, so other code may read onlyNew_ only in
    // that case; start does so. It begins ticked, which asks for new goods only.
    if (setup.goods && setup.import) {
        auto* notice = new QLabel(QStringLiteral("注意: 本機產品檔資料將以匯入的資料覆蓋, 但保持原價!!!"), this);
        notice->setObjectName(QStringLiteral("lblnotice"));
        bodyLayout()->addWidget(notice);
        onlyNew_ = new QCheckBox(QStringLiteral("只加新貨品"), this);
        onlyNew_->setObjectName(QStringLiteral("chkonlynew"));
        onlyNew_->setAccessibleName(onlyNew_->text());
        onlyNew_->setChecked(true);
        bodyLayout()->addWidget(onlyNew_);
    }
    // Suggests a dated name in the program folder, such as "goods20240305" on 5 March 2024,
    // without the suffix that typedPath adds.
    if (setup.goods && !setup.import)
        name_->setText(
            QDir::toNativeSeparators(QDir(station().folder.root)
                                         .filePath(QStringLiteral("goods") +
                                                   station().clock.now().date().toString(QStringLiteral("yyyyMMdd")))));
    start_->setObjectName(QStringLiteral("cmdstart"));
    start_->setAccessibleName(start_->text());
    start_->setDefault(true);
    addBottomRow(start_);
    connect(folder_, &QPushButton::clicked, this, &TransferForm::choose);
    // An exception from start, such as a connection that fails to open, ends in guard rather than
    // in Qt's event loop.
    connect(start_, &QPushButton::clicked, this, [this] { guard([this] { start(); }); });
}

// A name typed without a folder is taken in the program folder.
QString TransferForm::typedPath() const {
    // QDir::filePath returns an absolute name unchanged. An export name "a" becomes "a.dbf" in the
    // program folder, while an import name is taken as typed, suffix included.
    const QString typed = name_->text().trimmed();
    return QDir(station().folder.root).filePath(setup_.import ? typed : typed + QStringLiteral(".dbf"));
}

void TransferForm::choose() {
    // The chooser opens in the folder of the present name, or in the program folder when the name
    // has none.
    const QString from = QFileInfo(typedPath()).absolutePath();
    if (setup_.import) {
        const QString chosen = QFileDialog::getOpenFileName(this, windowTitle(), from, QStringLiteral("* (*)"));
        if (!chosen.isEmpty())
            name_->setText(QDir::toNativeSeparators(chosen));
        return;
    }
    // The box holds the name without ".dbf", which the export adds.
    QString chosen = QFileDialog::getSaveFileName(this, windowTitle(), from, QStringLiteral("*.dbf"));
    if (chosen.isEmpty())
        return;
    // Cut in either case of letters, or typedPath would add a second suffix: "sales.DBF" becomes
    // "sales" and is exported as "sales.dbf".
    if (chosen.endsWith(QStringLiteral(".dbf"), Qt::CaseInsensitive))
        chosen.chop(4);
    name_->setText(QDir::toNativeSeparators(chosen));
}

// Runs one export or import and reports it. The path is worked out once at the beginning, so later
// steps do not depend on the name box.
void TransferForm::start() {
    Database& db = station().db;
    const QString path = typedPath();
    // Start is off while a run goes and back on however it ends, a connection that cannot open included.
    struct Enable {
        QPushButton* b;
        // Being a destructor, this also runs when an exception leaves the block.
        ~Enable() { b->setEnabled(true); }
    };
    if (!setup_.import) {
        transfer::Outcome o;
        start_->setEnabled(false);
        {
            // The inner block turns the button back on before the result box appears.
            const Enable enable{start_};
            runAside([&] {
                // A connection of its own reads the rows while the screen paints.
                auto own = Database::open(db.path());
                // `o` is written aside and read only after runAside has returned.
                o = setup_.goods ? transfer::exportGoods(*own, path) : transfer::exportDocuments(*own, path);
            });
        }
        if (o.whole()) {
            ui::plainBox(this, QString(), QStringLiteral("匯出成功"), ui::BoxIcon::None);
        } else {
            qWarning("%s: %s", qPrintable(setup_.name), qPrintable(o.detail()));
            errMsg(QStringLiteral("errmsg.export_failed"), transfer::told(db, o));
        }
        return;
    }
    // Refuses a missing file, and also a folder: an empty name yields the program folder itself.
    if (!QFileInfo(path).isFile()) {
        ui::plainBox(this, QString(), QStringLiteral("File is not found!"), ui::BoxIcon::None);
        return;
    }
    WaitWindow wait(this);
    // Zero lies far enough back that the first call paints at once.
    qint64 painted = 0;
    // The import commits row by row on the station's connection; the screen paints a few times a second.
    auto paint = [&] {
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        if (now - painted >= 100) {
            painted = now;
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    };
    // The text is stored each time but sent to the window only when a paint is due. Texts at 0, 40
    // and 110 ms show the first and the third. The test must come before paint, which moves
    // `painted` forward.
    auto status = [&](const QString& text) {
        lastStatus_ = text;
        if (QDateTime::currentMSecsSinceEpoch() - painted >= 100)
            wait.say(text);
        paint();
    };
    start_->setEnabled(false);
    // Lives to the end of the function, so in an import the button stays off until the result box
    // has been answered.
    const Enable enable{start_};
    // A goods import gets the bare paint callback, and a document import gets status, which also
    // passes on its texts. Both work on this thread, so the screen stands still between calls.
    const transfer::Outcome o = setup_.goods ? transfer::importGoods(db, path, onlyNew_->isChecked(), paint)
                                             : transfer::importDocuments(db, path, status);
    wait.hide();
    if (o.whole()) {
        ui::plainBox(this, QString(), QStringLiteral("匯入成功"), ui::BoxIcon::None);
    } else {
        // The log gets the full detail under the screen's name; the user gets the text that
        // transfer::told makes of the outcome.
        qWarning("%s: %s", qPrintable(setup_.name), qPrintable(o.detail()));
        errMsg(QStringLiteral("errmsg.import_failed"), transfer::told(db, o));
    }
}

} // namespace orl::office
