#pragma once
// The table update and the four transfer screens. Nothing in the menu opens them.
//
// `file_update` ("File Update"): every table of the update list that has a file in the update folder
// beside the data folder is replaced by that file's rows, all in one transaction, while this station
// holds the data folder alone; the bar moves a step a table and the screen says which tables it replaced.
//
// `kav_export`, `goods_export` ("匯出資料"), `kav_import`, `goods_import` ("匯入資料"): one screen with four
// descriptions. An export writes the sales documents or the goods into a table file named by the box and
// ".dbf"; an import adds the documents or merges the goods of the file the box names. Each says "匯出成功" or
// "匯入成功" only when every row went through, and otherwise how far it got.

#include "forms/maintenance/runform.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace orl::office {

class FileUpdateForm : public RunForm {
    Q_OBJECT
public:
    explicit FileUpdateForm(const ui::FormContext& ctx);
    // The last file the wait window named.
    const QString& lastFile() const { return lastFile_; }

protected:
    void run() override;

private:
    QString lastFile_;
};

struct TransferSetup {
    const char* name = "";
    QString caption{};
    bool import = false;
    bool goods = false;
};

class TransferForm : public ui::AppForm {
    Q_OBJECT
public:
    TransferForm(const ui::FormContext& ctx, const TransferSetup& setup);
    QLineEdit* nameBox() const { return name_; }
    QCheckBox* onlyNew() const { return onlyNew_; }
    QPushButton* startButton() const { return start_; }
    QPushButton* folderButton() const { return folder_; }
    // The last text the wait window showed.
    const QString& lastStatus() const { return lastStatus_; }
    void start();

private:
    void choose();
    QString typedPath() const;

    TransferSetup setup_;
    QLineEdit* name_;
    QPushButton* folder_;
    QCheckBox* onlyNew_ = nullptr;
    QPushButton* start_;
    QString lastStatus_;
};

} // namespace orl::office
