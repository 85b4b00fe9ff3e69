#pragma once
// Labels: goods barcode labels (`p_lb`) with the number of labels kept per goods (`lb_goods`), and
// members' address labels (`lb_cust`, printed by `p_lb_cust`).

#include "libs/printform.h"
#include "report/label.h"
#include "ui/recordform.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTableView;

namespace orl::office {

// One label sheet shown a page at a time.
class LabelPreview : public QDialog {
    Q_OBJECT
public:
    LabelPreview(report::LabelSheet& sheet, QWidget* parent);
    report::LabelSheet& sheet() const { return sheet_; }

private:
    void showPage(int index);
    report::LabelSheet& sheet_;
    QLabel* picture_;
    QLabel* pageText_;
    int page_ = 0;
};

class GoodsLabelModel;

// `p_lb` ("列印食品條碼"): goods of a code range, ticked, printed a label per goods and copy.
class GoodsLabelForm : public ui::AppForm {
    Q_OBJECT
public:
    explicit GoodsLabelForm(const ui::FormContext& ctx);
    ~GoodsLabelForm() override;

    void query();
    void tickAll(bool on);
    void choosePrinter();
    // "V 預覽" and "P 列印": each label a run of its own, every copy of one goods before the next goods.
    void preview() { run(false); }
    void print() { run(true); }

    QTableView* list() const { return list_; }
    GoodsLabelModel* model() const { return model_; }
    QLineEdit* printerBox() const { return printer_; }

protected:
    bool readyToClose() override { return leaving_; }

private:
    void run(bool toPrinter);

    QLineEdit *from_, *to_, *printer_;
    QCheckBox* all_;
    QSpinBox* copies_;
    QTableView* list_;
    GoodsLabelModel* model_;
    bool leaving_ = false;
};

// `lb_goods` ("列印標籤"): the number of labels wanted per goods, and the label work table filled from it.
class LabelQuantityForm : public ui::DocumentForm {
    Q_OBJECT
public:
    explicit LabelQuantityForm(const ui::FormContext& ctx);
    void choose();
    void clear();
    void printLabels();
    int startPosition() const { return startPos_; }

private:
    QLineEdit *from_, *to_;
    QSpinBox *qty_, *start_;
    int startPos_ = 1;
};

// `lb_cust`: members ticked for address labels, one at a time, by a range, all or none.
class MemberLabelForm : public ui::DocumentForm {
    Q_OBJECT
public:
    explicit MemberLabelForm(const ui::FormContext& ctx);
    // "選擇會員": by name while the list is in name order (the member table's first index), else by code.
    void chooseRange();
    void chooseAll();
    void clearAll();

private:
    void reloadList();
    QLineEdit *from_, *to_;
};

// `p_lb_cust` ("列印標籤"): previews or prints the label layout `lb_cust` of the ticked members.
class MemberLabelPrint : public PrintForm {
    Q_OBJECT
public:
    explicit MemberLabelPrint(const ui::FormContext& ctx);
    void preview() override;
    void printReport() override;
};

} // namespace orl::office
