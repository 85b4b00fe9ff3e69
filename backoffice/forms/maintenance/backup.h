#pragma once
// `kav_backup` ("資料備份") packs the data folder into one zip archive in a backup folder;
// `kav_restore` ("回存資料") puts a chosen archive back in the data folder's place. Both run only
// while no other station of either program runs, and hold the folder alone until they are done.

#include "ui/appform.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace orl::office {

// The folder as the box holds it: trimmed, and one trailing "/" or "\" cut off.
QString backupFolder(const QString& text);

class BackupForm : public ui::AppForm {
    Q_OBJECT
public:
    explicit BackupForm(const ui::FormContext& ctx);
    void start();
    QLineEdit* folderBox() const { return folder_; }
    QLineEdit* nameBox() const { return name_; }
    QCheckBox* autoName() const { return auto_; }

private:
    // The first failing check of the typed entries, shown; false when one failed.
    bool checked(QString& target);
    void chooseFolder();
    QLineEdit* folder_;
    QLineEdit* name_;
    QCheckBox* auto_;
    QPushButton* start_;
    QPushButton* defaultFolder_;
    QPushButton* otherFolder_;
};

class RestoreForm : public ui::AppForm {
    Q_OBJECT
public:
    explicit RestoreForm(const ui::FormContext& ctx);
    void start();
    QLineEdit* folderBox() const { return folder_; }
    QLineEdit* nameBox() const { return name_; }

private:
    void chooseFile();
    QLineEdit* folder_;
    QLineEdit* name_;
    QPushButton* start_;
    QPushButton* choose_;
    QPushButton* defaultFolder_;
};

} // namespace orl::office
