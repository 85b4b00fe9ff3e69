#pragma once
// `logfile` ("系統記錄"): the system log in user order. Rows are ticked one by one or by a range of
// dates, and the ticked rows deleted. Every tick reaches the shared table at once, so a row ticked on
// one station is deleted by another.

#include "store/table.h"
#include "ui/appform.h"

class QLineEdit;
class QPushButton;

namespace orl::ui {
class ListGrid;
}

namespace orl::office {

class LogFileForm : public ui::AppForm {
    Q_OBJECT
public:
    explicit LogFileForm(const ui::FormContext& ctx);

    ui::ListGrid* grid() const { return grid_; }
    // "選擇": ticks every row whose time lies within the two days, both included.
    void markRange();
    // "刪除": after the question, deletes every ticked row.
    void deleteMarked();

private:
    Table table_;
    ui::ListGrid* grid_;
    QLineEdit* from_;
    QLineEdit* to_;
};

// `about` ("關於<<Orlenta系統>>"): the product picture with a framed link to the maker's site.
ui::AppForm* makeAbout(const ui::FormContext& ctx);
// The maker's site that the about box opens.
extern const char* makerSite;

} // namespace orl::office
