#pragma once
// The read-only enquiries: goods with their stock movements, a supplier's bill lines, and each supplier's
// payables with their payments and ageing. A list on the left chooses what the grids beside it show.

#include "store/table.h"
#include "ui/appform.h"

#include <memory>

class QLineEdit;
class QLabel;

namespace orl::ui {
class ListGrid;
}

namespace orl::office {

// goods_enquiry: goods, their total stock, category and barcode, and their movements signed by direction.
class GoodsEnquiry : public ui::AppForm {
    Q_OBJECT
public:
    explicit GoodsEnquiry(const ui::FormContext& ctx);
    ~GoodsEnquiry() override;
    Table& goods() { return goods_; }
    Table& moves() { return moves_; }
    ui::ListGrid* goodsGrid() const { return goodsGrid_; }
    ui::ListGrid* movesGrid() const { return movesGrid_; }
    QLineEdit* filterBox() const { return filter_; }
    // The filter box's words, as leaving the box applies them.
    void applyFilter();
    // The details and movements of the current goods.
    void showCurrent();

private:
    Table goods_, moves_;
    ui::ListGrid* goodsGrid_;
    ui::ListGrid* movesGrid_;
    QLineEdit* filter_;
    QLineEdit* qty_;
    QLineEdit* category_;
    QLineEdit* barcode_;
};

// vendor_enquiry: the bill lines of the supplier chosen, narrowed to goods names holding the typed words.
class VendorEnquiry : public ui::AppForm {
    Q_OBJECT
public:
    explicit VendorEnquiry(const ui::FormContext& ctx);
    ~VendorEnquiry() override;
    Table& vendors() { return vendors_; }
    Table& lines() { return *lines_; }
    ui::ListGrid* vendorGrid() const { return vendorGrid_; }
    ui::ListGrid* linesGrid() const { return linesGrid_; }
    QLineEdit* wordsBox() const { return words_; }
    // The supplier current in the list, the quantity above 0 and every word in the goods name.
    void applyFilter();

private:
    Table vendors_;
    std::unique_ptr<Table> lines_;
    ui::ListGrid* vendorGrid_;
    ui::ListGrid* linesGrid_;
    QLineEdit* words_;
};

// ap_enquiry: a supplier's documents and the payments of the one in view, and the ageing of the open
// amounts for that supplier and for every supplier.
class PayablesEnquiry : public ui::AppForm {
    Q_OBJECT
public:
    explicit PayablesEnquiry(const ui::FormContext& ctx);
    ~PayablesEnquiry() override;
    Table& vendors() { return vendors_; }
    Table& documents() { return documents_; }
    Table& payments() { return payments_; }
    ui::ListGrid* vendorGrid() const { return vendorGrid_; }
    ui::ListGrid* documentGrid() const { return documentGrid_; }
    ui::ListGrid* paymentGrid() const { return paymentGrid_; }
    // The ageing figures: row 0 "個別公司", row 1 "所有公司"; columns 30天內, 30至60天, 超過60天, 總數.
    QLineEdit* figure(int row, int column) const { return figures_[row][column]; }
    // A supplier picked in the list: its documents, and its row of the ageing.
    void pickVendor();

private:
    void showDocuments();
    void showPayments();

    Table vendors_, documents_, payments_;
    ui::ListGrid* vendorGrid_;
    ui::ListGrid* documentGrid_;
    ui::ListGrid* paymentGrid_;
    QLineEdit* figures_[2][4] = {};
};

} // namespace orl::office
