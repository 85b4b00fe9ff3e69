#pragma once
// `enterpassword` ("使用者權限設定"): users, their passwords (kept as hashes only) and their rights
// per rights item. A user's rows and rights rows are saved or removed in one unit of work.

#include "rules/users.h"
#include "ui/recordform.h"

class QTableWidget;

namespace orl::office {

class EnterPasswordForm : public ui::CodeTableForm {
    Q_OBJECT
public:
    explicit EnterPasswordForm(const ui::FormContext& ctx);
    QTableWidget* rightsGrid() const { return rights_; }

    void add() override;
    void save() override;
    void cancel() override;
    void remove() override;

protected:
    void showRecord() override;
    bool readyToClose() override;

private:
    void loadRights();
    void showRights();
    void tick(int row, int col, bool on);

    QTableWidget* rights_;
    std::vector<users::RightsRow> rows_;
    QString loadedFor_;
    bool filling_ = false;
};

} // namespace orl::office
