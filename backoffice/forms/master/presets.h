#pragma once
// The front counter's preset lists: quantity buttons (`setqty`), discount percentages (`setpdiscr`) and
// remark texts (`setremark`). One editor with three descriptions: a list in `orderno` order that every
// save and delete numbers 1, 2, 3, ... again, a search by name, and moves up and down.

#include "ui/recordform.h"

#include <functional>

class QLineEdit;
class QPushButton;

namespace orl::office {

class PresetForm;

struct PresetSetup {
    ui::RecordSetup record;
    std::vector<ui::Column> columns;
    ui::Grid fields;
    // The save check of the list's table.
    std::function<void(PresetForm&)> checks;
};

class PresetForm : public ui::CodeTableForm {
    Q_OBJECT
public:
    PresetForm(const ui::FormContext& ctx, PresetSetup setup);

    void add() override;
    void edit() override;
    void remove() override;
    void cancel() override;
    void refreshForm() override;

    // "F 搜尋" and "R 重設": the list limited to names holding the search text, or every preset.
    void search();
    void resetSearch();
    // "上移" and "下移": the current preset trades places with its neighbour, in one unit of work.
    void moveUp() { move(true); }
    void moveDown() { move(false); }

    QLineEdit* searchBox() const { return search_; }

protected:
    void saving(Transaction& tx) override;
    void removing(Transaction& tx) override;
    void saved(bool wasNew) override;

private:
    void limit(const std::optional<std::vector<qint64>>& rows);
    void move(bool up);

    PresetSetup setup_;
    QLineEdit* search_;
    QPushButton *find_, *reset_, *up_, *down_;
    bool limited_ = false;
};

ui::AppForm* makeQuantityPresets(const ui::FormContext& ctx);
ui::AppForm* makeDiscountPresets(const ui::FormContext& ctx);
ui::AppForm* makeRemarkPresets(const ui::FormContext& ctx);

} // namespace orl::office
