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
    void cancel() override;
    void remove() override;

protected:
    void saving(Transaction& tx) override;
    void showRecord() override;
    bool readyToClose() override;

private:
    // The rights rows as the record template drives them: read for the user shown, kept while the user
    // is edited, stored in the save's transaction.
    class RightsRows : public ui::ChildRows {
    public:
        explicit RightsRows(EnterPasswordForm& f)
            : f_(f) {}
        void follow(const QString& key) override {
            if (key != f_.loadedFor_ || !editable_)
                f_.loadRights();
        }
        void save(Transaction& tx) override { users::storeRights(tx.db(), f_.rows_); }
        void revert() override { f_.loadRights(); }
        bool dirty() const override { return false; }
        void setEditable(bool on) override { editable_ = on; }

    private:
        EnterPasswordForm& f_;
        bool editable_ = false;
    };

    void loadRights();
    void showRights();
    void tick(int row, int col, bool on);

    QTableWidget* rights_;
    std::vector<users::RightsRow> rows_;
    QString loadedFor_;
    bool filling_ = false;
    RightsRows rights_rows_{*this};
};

} // namespace orl::office
