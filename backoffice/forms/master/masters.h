#pragma once
// The master screens: goods, members, vendors and projects. Each is a declaration on the master
// template with a few hooks of its own.

#include "rules/masters.h"
#include "ui/lines.h"
#include "ui/recordform.h"

#include <tuple>

class QPushButton;
class QLineEdit;

namespace orl::office {

// What a lookup of the masters lists, read when the lookup asks.
std::function<std::vector<ui::LookupItem>()> listOf(Database& db, masters::CodeList (*read)(Database&));
// The same over a table that grows, read a page at a time by key.
ui::LookupSource::ByKey pageOf(Database& db, masters::CodeList (*read)(Database&, const QString&, int));
// "發送電郵": hands "mailto:" and the trimmed address of `column` to the desktop's opener, usable while browsing.
QPushButton* makeMailButton(ui::MasterForm* form, const QString& column);
// The audit boxes "建檔人及時間" and "修改人及時間", never editable.
QWidget* auditBoxes(ui::MasterForm* form);

// `goods` ("貨品資料"): items with their stock per shop, vendor rows and picture.
class GoodsForm : public ui::MasterForm {
    Q_OBJECT
public:
    explicit GoodsForm(const ui::FormContext& ctx);
    ui::LinesModel* vendorRows() const { return vendors_; }
    ui::LinesModel* stockRows() const { return stock_; }
    ui::LinesBox* vendorBox() const { return vendorBox_; }
    QPushButton* shortageButton() const { return shortage_; }

protected:
    void saving(Transaction& tx) override;
    void removing(Transaction& tx) override;

private:
    QString shownCode() const;

    ui::LinesModel* vendors_;
    ui::LinesModel* stock_;
    ui::LinesBox* vendorBox_;
    QPushButton* shortage_;
};

// `customer` ("會員資料"): members with their question-and-answer notes and purchase history.
class CustomerForm : public ui::MasterForm {
    Q_OBJECT
public:
    explicit CustomerForm(const ui::FormContext& ctx);
    ui::LinesModel* notes() const { return notes_; }
    ui::LinesBox* notesBox() const { return notesBox_; }
    ui::ListGrid* history() const { return history_; }
    QLineEdit* historyTotal() const { return total_; }
    QPushButton* mailButton() const { return mail_; }
    QPushButton* openFileButton() const { return openFile_; }

protected:
    void showRecord() override;

private:
    ui::LinesModel* notes_;
    ui::LinesBox* notesBox_;
    Table historyTable_;
    ui::ListGrid* history_;
    QLineEdit* total_;
    QPushButton* mail_;
    QPushButton* openFile_;
    qint64 lastLine_ = 0;
    QString historyFor_;
};

// `vendor` ("供應商資料").
class VendorForm : public ui::MasterForm {
    Q_OBJECT
public:
    explicit VendorForm(const ui::FormContext& ctx);
    QPushButton* mailButton() const { return mail_; }

private:
    QPushButton* mail_;
};

// `project` ("工程資料"): works for a member; reached through the gallery only.
class ProjectForm : public ui::MasterForm {
    Q_OBJECT
public:
    explicit ProjectForm(const ui::FormContext& ctx);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showRecord() override;

private:
    bool syncing_ = false;
    QString namedFor_; // the member code whose name the name box was last filled from
    std::tuple<qint64, bool, int> shownFor_{};
};

} // namespace orl::office
