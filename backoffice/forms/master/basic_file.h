#pragma once
// `basic_file` ("基本檔"): member types, categories and payment methods, each a list edited in place
// and written at once. What a user may change here follows the rights of the basic-lists menu entry,
// however the screen is opened.

#include "store/table.h"
#include "ui/appform.h"
#include "ui/listgrid.h"

class QTabWidget;
class QPushButton;

namespace orl::office {

class BasicFileForm : public ui::AppForm {
    Q_OBJECT
public:
    // The rights position of the basic-lists entry.
    static constexpr int RightsPosition = 6;

    explicit BasicFileForm(const ui::FormContext& ctx);
    QTabWidget* pages() const { return pages_; }
    ui::ListGrid* list(int page) const { return lists_[size_t(page - 1)]; }
    void addRow();
    void deleteRow();
    void refreshForm() override;

protected:
    void changeEvent(QEvent* e) override;

private:
    struct Page {
        std::unique_ptr<Table> table;
        ui::ListGrid* grid;
    };
    Table& current();
    bool cashGuarded(const Record& r, int page) const;
    void store(int page, qint64 recno, int column, const QString& text);

    QTabWidget* pages_;
    std::vector<Page> tables_;
    std::vector<ui::ListGrid*> lists_;
    QPushButton* add_;
    QPushButton* del_;
    bool canAdd_, canEdit_, canDelete_;
};

} // namespace orl::office
