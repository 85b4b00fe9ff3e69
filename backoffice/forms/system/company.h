#pragma once
// `company` ("公司資料維護"): a shop row's address, devices, printers, backup folder, receipts,
// idle lock, edit window and footer. A saved row's settings reach the running program at once.

#include "forms/system/shopform.h"

class QLabel;
class QLineEdit;

namespace orl::office {

class CompanyForm : public ShopForm {
    Q_OBJECT
public:
    explicit CompanyForm(const ui::FormContext& ctx);

    // The backup folder chooser's test: the data folder and the program folder are refused.
    static bool backupFolderAllowed(const QString& root, const QString& chosen);
    // Takes a chosen folder as the chooser does: refused ones show why and change nothing.
    void takeBackupFolder(const QString& chosen);

protected:
    void showRecord() override;
    void saved(bool wasNew) override;

private:
    // Why a chosen backup folder is refused; empty when it is allowed.
    QString backupFolderRefusal(const QString& chosen) const;
    bool refuse(const QString& chosen);
};

} // namespace orl::office
