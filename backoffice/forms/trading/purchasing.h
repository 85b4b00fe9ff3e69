#pragma once
// Purchase order, supplier bill and purchase return: one design with three descriptions. The header
// names the supplier, currency and rate; the lines the goods; the amounts follow every change. The
// bill copies an order when its order number is left, and the order shows what bills received.

#include "forms/trading/tradeform.h"

class QComboBox;
class QTableWidget;

namespace orl::office {

enum class Purchase { Order, Bill, Return };

class PurchaseForm : public TradeForm {
    Q_OBJECT
public:
    PurchaseForm(const ui::FormContext& ctx, Purchase kind);
    Purchase kind() const { return kind_; }
    QTableWidget* receipts() const { return receipts_; }

    // The supplier's name, address, telephones and contact, its currency and rate when the currency
    // is known, and (on bills and returns) the due date from its days of credit.
    void supplierChosen();
    // The bill takes an order's header and appends its lines, after "yn.from_po".
    void copyOrder(const QString& poNo);

protected:
    void fillNew(Table& t) override;
    void linesChanged() override;
    bool mayEdit() override;
    bool mayRemove() override;
    void showRecord() override;

private:
    void recompute();
    void dueFromDate();
    void lineEdited(ui::LinesModel& m, int row, const QString& column) override;
    void showReceipts();

    Purchase kind_;
    QTableWidget* receipts_ = nullptr;
};

ui::AppForm* makeOrders(const ui::FormContext& ctx);
ui::AppForm* makeBills(const ui::FormContext& ctx);
ui::AppForm* makeReturns(const ui::FormContext& ctx);

} // namespace orl::office
