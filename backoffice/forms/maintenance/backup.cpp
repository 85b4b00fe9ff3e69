/*
 * Drives the backup and restore screens, which follow the same course. A start button first checks
 * the entries, then takes a FolderHold, runs the long work aside behind a WaitWindow, gives the
 * hold back and only then reports the outcome. The backup reads through a connection opened for
 * the job, while the restore stages the archive aside, swaps it in through the station's own
 * connection and removes the old data before the hold ends. Folder texts go through backupFolder
 * before use, so the path that is tested is also the path that is worked on.
 */
#include "forms/maintenance/backup.h"

#include "archive/backup.h"
#include "archive/restore.h"
#include "libs/aside.h"
#include "libs/folderhold.h"
#include "ui/messages.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orl::office {
namespace {

QLabel* caption(QWidget* parent, const QString& text, const QString& name) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

// Auto-default is off so that Enter does not press whichever button has the focus; the forms make
// the start button the default themselves.
QPushButton* button(QWidget* parent, const QString& text, const QString& name) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAccessibleName(text);
    b->setAutoDefault(false);
    return b;
}

// QLineEdit applies the length limit to text set by code as well as to typed text, and cuts off
// what is beyond it.
QLineEdit* box(QWidget* parent, const QString& name, const QString& accessible, int max) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setAccessibleName(accessible);
    e->setMaxLength(max);
    return e;
}

// Where a chooser starts: the folder in the box, or the program folder.
QString startFolder(const QString& inBox, const QString& root) {
    // The box may name a folder that has since gone, so its text is tested before the chooser
    // opens there.
    const QString f = backupFolder(inBox);
    return !f.isEmpty() && QFileInfo(f).isDir() ? f : root;
}

// Compares the resolved paths, so links, ".." and relative spellings of one folder count as equal.
// canonicalFilePath is empty for a path that does not exist, and the emptiness test keeps two
// missing folders from passing as the same one.
bool sameFolder(const QString& a, const QString& b) {
    const QString ca = QFileInfo(a).canonicalFilePath(), cb = QFileInfo(b).canonicalFilePath();
    return !ca.isEmpty() && ca == cb;
}

// The characters Windows forbids in file names, with the apostrophe and the dot added. A name such
// as "may.1" is therefore refused, and the ".ZIP" that start appends is the one suffix.
const QString RefusedCharacters = QStringLiteral("\\/:*?'<>|.\"");

} // namespace

QString backupFolder(const QString& text) {
    QString f = text.trimmed();
    if (f.endsWith(QLatin1Char('/')) || f.endsWith(QLatin1Char('\\')))
        f.chop(1);
    return f;
}

// Opens with automatic naming on, the name box empty and locked, and the folder taken from the
// station's settings. The folder box is read-only, so a user changes it through the two folder
// buttons.
BackupForm::BackupForm(const ui::FormContext& ctx)
    : AppForm(ctx, {"KAV_BACKUP", QStringLiteral("資料備份")})
    , folder_(box(this, QStringLiteral("txtpath"), QStringLiteral("備份目錄:"), 254))
    , name_(box(this, QStringLiteral("txtname"), QStringLiteral("備份檔名稱:"), 200))
    , auto_(new QCheckBox(QStringLiteral("自動設定名稱"), this))
    , start_(button(this, QStringLiteral("開始"), QStringLiteral("cmdstart")))
    , defaultFolder_(button(this, QStringLiteral("設定備份目錄"), QStringLiteral("cmddefault")))
    , otherFolder_(button(this, QStringLiteral("其他備份目錄"), QStringLiteral("cmdother"))) {
    auto* grid = new QGridLayout;
    grid->addWidget(caption(this, QStringLiteral("備份目錄:"), QStringLiteral("lblpath")), 0, 0);
    grid->addWidget(folder_, 0, 1, 1, 2);
    auto* folderButtons = new QHBoxLayout;
    folderButtons->addWidget(defaultFolder_);
    folderButtons->addWidget(otherFolder_);
    folderButtons->addStretch(1);
    grid->addLayout(folderButtons, 1, 1, 1, 2);
    grid->addWidget(caption(this, QStringLiteral("備份檔名稱:"), QStringLiteral("lblname")), 2, 0);
    grid->addWidget(name_, 2, 1);
    grid->addWidget(caption(this, QStringLiteral(".ZIP"), QStringLiteral("lblzip")), 2, 2);
    grid->addWidget(auto_, 3, 1);
    grid->setColumnStretch(1, 1);
    folder_->setMinimumWidth(420);
    folder_->setReadOnly(true);
    bodyLayout()->addLayout(grid);
    auto_->setObjectName(QStringLiteral("chkauto"));
    auto_->setAccessibleName(auto_->text());
    auto_->setChecked(true);
    name_->setReadOnly(true);
    folder_->setText(station().settings.backupPath.trimmed());
    start_->setDefault(true);
    addBottomRow(start_);

    // Connected after the box was ticked above, so the first state does not pass through here and
    // the name box had to be locked by hand. Ticking drops a typed name and locks the box;
    // unticking unlocks it.
    connect(auto_, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            name_->clear();
        name_->setReadOnly(on);
    });
    connect(defaultFolder_, &QPushButton::clicked, this,
            [this] { folder_->setText(station().settings.backupPath.trimmed()); });
    connect(otherFolder_, &QPushButton::clicked, this, &BackupForm::chooseFolder);
    connect(start_, &QPushButton::clicked, this, &BackupForm::start);
}

void BackupForm::chooseFolder() {
    const QString chosen = QFileDialog::getExistingDirectory(this, QStringLiteral("其他備份目錄"),
                                                             startFolder(folder_->text(), station().folder.root));
    // A cancelled chooser returns an empty string, and the folder in the box then stays as it was.
    if (!chosen.isEmpty())
        folder_->setText(QDir::toNativeSeparators(chosen));
}

// Runs the checks from the folder to the name and stops at the first that fails. `target` is
// filled as soon as the folder is known to exist, before the later checks, so a caller may use it
// only when the result is true.
bool BackupForm::checked(QString& target) {
    const QString typed = folder_->text().trimmed();
    if (typed.isEmpty()) {
        errMsg(QStringLiteral("請選擇備份目錄."));
        return false;
    }
    // A trailing separator of either platform does not make the folder another.
    if (!QFileInfo(backupFolder(typed)).isDir()) {
        errMsg(QStringLiteral("備份目錄不存在."));
        return false;
    }
    target = backupFolder(typed);
    // The box shows the trimmed form from here on, even if a later check fails.
    folder_->setText(target);
    // The archive must not be written into the very folder it packs. The test comes after the
    // existence check because sameFolder can resolve only paths that exist.
    if (sameFolder(target, station().folder.dataDir)) {
        errMsg(QStringLiteral("errmsg.same_directory"));
        return false;
    }
    // With automatic naming the name box is not looked at, since the name is made while the
    // archive is written.
    if (!auto_->isChecked()) {
        const QString name = name_->text().trimmed();
        if (name.isEmpty()) {
            errMsg(QStringLiteral("請輸入備份檔名稱."));
            return false;
        }
        // An existing archive is refused here rather than replaced.
        if (QFileInfo::exists(QDir(target).filePath(name + QStringLiteral(".ZIP")))) {
            errMsg(QStringLiteral("備份檔名稱已存在."));
            return false;
        }
        // Control characters inside the name, such as a tab, are refused along with the listed
        // ones; blanks at the ends were already trimmed.
        for (QChar c : name) {
            if (RefusedCharacters.contains(c) || c.category() == QChar::Other_Control) {
                errMsg(QStringLiteral("備份檔名稱不可以存在以下字元.\r\n\\ / : * ? ' < > | . \""));
                return false;
            }
        }
    }
    return true;
}

// Makes one backup. Entries are checked before the hold is asked for, so a typing mistake does not
// claim the folder, and a refused hold leaves the form ready for another try.
void BackupForm::start() {
    QString target;
    if (!checked(target))
        return;
    auto hold = FolderHold::take(*this, {{},
                                         QStringLiteral("系統仍被其他使用者或程序使用中, 不能進行備份."),
                                         QStringLiteral("所有使用者必須離開本系統才可以進行備份."),
                                         ui::BoxIcon::Stop});
    if (!hold)
        return;
    // The work runs aside and must not read widgets, so the entries, the paths and the time are
    // copied into locals first. `typed` is used only when automatic naming is off.
    const bool automatic = auto_->isChecked();
    const QString typed = name_->text().trimmed() + QStringLiteral(".ZIP");
    // Read once, so that names made for different `bump` values carry the same moment.
    const QDateTime when = station().clock.now();
    const QString dbPath = station().db.path(), dataDir = station().folder.dataDir;
    archive::Backup result;
    {
        // The inner block closes the wait window before the hold is released and a message is
        // shown.
        WaitWindow wait(this);
        runAsideShowing(wait, [&](const Reporter& report) {
            // A connection of its own: the station's stays with the screen.
            auto db = Database::open(dbPath);
            // The naming callback passes `bump` on to archiveName for automatic names and ignores
            // it for a typed one, which stays the same however often it is asked for.
            result = archive::writeBackup(
                *db, dataDir, target, [&](int bump) { return automatic ? archive::archiveName(when, bump) : typed; },
                automatic, report);
        });
    }
    // Released before any message, so other stations are not kept out while a box waits for an
    // answer.
    hold.reset();
    if (!result.ok()) {
        // The detailed reason goes to the log; the user sees one general text.
        qWarning("KAV_BACKUP: %s", qPrintable(result.failure));
        if (automatic)
            name_->clear();
        ui::plainBox(this, QStringLiteral("錯誤訊息"), QStringLiteral("選擇資料夾不能建立備份."), ui::BoxIcon::Stop);
        return;
    }
    // Shows the name that was really used. completeBaseName drops only the last suffix, which the
    // ".ZIP" label beside the box already shows.
    if (automatic)
        name_->setText(QFileInfo(result.path).completeBaseName());
    // After a success the start button stays off, so another backup needs the form opened again.
    // The failure path returned earlier and leaves it usable.
    for (QWidget* w : std::initializer_list<QWidget*>{start_, defaultFolder_, name_, auto_})
        w->setEnabled(false);
    msg(QStringLiteral("msg.backup_completed"));
}

// Both boxes are read-only: the file name comes from the chooser, and the folder from the chooser
// or the settings button.
RestoreForm::RestoreForm(const ui::FormContext& ctx)
    : AppForm(ctx, {"KAV_RESTORE", QStringLiteral("回存資料")})
    , folder_(box(this, QStringLiteral("txtpath"), QStringLiteral("備份目錄:"), 254))
    , name_(box(this, QStringLiteral("txtname"), QStringLiteral("備份檔名稱:"), 254))
    , start_(button(this, QStringLiteral("開始"), QStringLiteral("cmdstart")))
    , choose_(button(this, QStringLiteral("選擇備份檔"), QStringLiteral("cmdchoose")))
    , defaultFolder_(button(this, QStringLiteral("設定備份目錄"), QStringLiteral("cmddefault"))) {
    auto* grid = new QGridLayout;
    grid->addWidget(caption(this, QStringLiteral("備份目錄:"), QStringLiteral("lblpath")), 0, 0);
    grid->addWidget(folder_, 0, 1);
    grid->addWidget(caption(this, QStringLiteral("備份檔名稱:"), QStringLiteral("lblname")), 1, 0);
    grid->addWidget(name_, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(choose_);
    buttons->addWidget(defaultFolder_);
    buttons->addStretch(1);
    grid->addLayout(buttons, 2, 1);
    grid->setColumnStretch(1, 1);
    folder_->setMinimumWidth(420);
    folder_->setReadOnly(true);
    name_->setReadOnly(true);
    bodyLayout()->addLayout(grid);
    folder_->setText(station().settings.backupPath.trimmed());
    start_->setDefault(true);
    addBottomRow(start_);
    connect(choose_, &QPushButton::clicked, this, &RestoreForm::chooseFile);
    // Changes the folder and keeps the file name, so start has to test the two together.
    connect(defaultFolder_, &QPushButton::clicked, this,
            [this] { folder_->setText(station().settings.backupPath.trimmed()); });
    connect(start_, &QPushButton::clicked, this, &RestoreForm::start);
}

// Splits the chosen path over the two boxes, and start joins them again. Cancelling changes
// neither.
void RestoreForm::chooseFile() {
    QFileDialog d(this, QStringLiteral("請選擇備份檔"), startFolder(folder_->text(), station().folder.root),
                  QStringLiteral("ZIP (*.zip *.ZIP)"));
    d.setObjectName(QStringLiteral("chooser"));
    d.setFileMode(QFileDialog::ExistingFile);
    d.setLabelText(QFileDialog::FileName, QStringLiteral("備份檔"));
    d.setLabelText(QFileDialog::Accept, QStringLiteral("確定"));
    d.setOption(QFileDialog::DontUseNativeDialog);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return;
    const QFileInfo f(d.selectedFiles().first());
    folder_->setText(QDir::toNativeSeparators(f.absolutePath()));
    name_->setText(f.fileName());
}

// Restores in three stages: unpack and check aside, swap the result in, then delete the old data.
// A failure in one of the first two skips the deletion, discards the staged folder and turns the
// buttons back on.
void RestoreForm::start() {
    const QString typed = folder_->text().trimmed();
    if (typed.isEmpty()) {
        errMsg(QStringLiteral("備份目錄不可以空白. 請選擇備份檔."));
        return;
    }
    if (!QFileInfo(backupFolder(typed)).isDir()) {
        errMsg(QStringLiteral("備份目錄不存在."));
        return;
    }
    const QString folder = backupFolder(typed);
    folder_->setText(folder);
    const QString name = name_->text().trimmed();
    if (name.isEmpty()) {
        errMsg(QStringLiteral("備份檔不可以空白. 請選擇備份檔."));
        return;
    }
    const QString archivePath = QDir(folder).filePath(name);
    // isFile also refuses a folder that bears the name.
    if (!QFileInfo(archivePath).isFile()) {
        errMsg(QStringLiteral("備份檔不存在."));
        return;
    }
    auto hold = FolderHold::take(*this, {{},
                                         QStringLiteral("系統仍被其他使用者或程序使用中, 不能進行資料回存."),
                                         QStringLiteral("所有使用者必須離開本系統才可以進行資料回存."),
                                         ui::BoxIcon::Information});
    if (!hold)
        return;
    // Turned off only once the hold is won, so the refusals above leave the form usable. They come
    // back on after a failure but not after a success.
    start_->setEnabled(false);
    choose_->setEnabled(false);
    Station& st = station();
    // Copies that earlier restores left behind go first.
    archive::recoverRestore(st.folder.dataDir, true);
    archive::Staged staged;
    QString failure;
    {
        // The unpacking and check take fifteen sixteenths of the bar, the removal of the old data the rest.
        WaitWindow wait(this);
        // Keeps the archive's total from the first stage, so that the removal below can go on
        // along the same scale.
        qint64 whole = 0;
        runAsideShowing(wait, [&](const Reporter& report) {
            staged = archive::stageRestore(archivePath, st.folder.dataDir,
                                           [&](qint64 done, qint64 total, const QString& file) {
                                               whole = total;
                                               // With a total of 1600 the scale is 25600: 800 done
                                               // reports 12000, about 47%, and 1600 done reports
                                               // 24000, which is 93.75%.
                                               report(done * 15, total * 16, file);
                                           });
        });
        QString old;
        // Runs on this thread because it works with the station's own connection. It names the
        // replaced folder in `old`, and an empty `old` means there is nothing to remove.
        if (staged.ok())
            failure = archive::swapIn(st.db, *st.presence, st.folder.dataDir, staged, {.oldFolder = &old});
        if (staged.ok() && failure.isEmpty() && !old.isEmpty()) {
            // Still held, so that no station starting meanwhile takes the old folder for a restore cut short.
            runAsideShowing(wait, [&](const Reporter& report) {
                // At least 1, so an old folder without any bytes does not lead to a division by
                // zero.
                const qint64 size = std::max<qint64>(1, archive::sizeOfOld(old));
                qint64 removed = 0;
                archive::removeOld(old, [&](qint64 bytes) {
                    removed += bytes;
                    // Carries on from fifteen sixteenths: with `whole` 1600 and half the old bytes
                    // gone it reports 24800 of 25600, about 97%. The cap keeps the bar within its
                    // end if more is removed than was measured, and the doubles avoid a 64-bit
                    // overflow when two large byte counts are multiplied.
                    report(whole * 15 + qint64(double(whole) * double(std::min(removed, size)) / double(size)),
                           whole * 16, QStringLiteral("KAV10.db"));
                });
            });
        }
    }
    hold.reset();
    // Reached by a failed staging or a failed swap. `failure` is set only by the swap, so
    // staged.ok() tells the two apart for the log and the message below.
    if (!staged.ok() || !failure.isEmpty()) {
        archive::discard(staged.dir);
        qWarning("KAV_RESTORE: %s", qPrintable(staged.ok() ? failure : staged.detail));
        start_->setEnabled(true);
        choose_->setEnabled(true);
        if (staged.ok())
            errMsg(QStringLiteral("errmsg.restore_failed"), failure);
        else
            errMsg(staged.key, staged.key == QLatin1String("errmsg.restore_bad_entry") ? staged.detail : QString());
        return;
    }
    msg(QStringLiteral("msg.restore_completed"));
}

} // namespace orl::office
