#pragma once
// The take-away sales screen `rs_outdoor` (form name RS_INVOICE): lines from the touch menu, the code
// box, weight barcodes and the scale; keypads and presets on the line cells; members; settle, change
// and cancel of a bill; hold and recall.

#include "forms/tillscreen.h"
#include "store/locks.h"

namespace orl::fc {

class SalesScreen : public TillScreen {
    Q_OBJECT
public:
    SalesScreen(Counter& c, QWidget* parent = nullptr);
    ~SalesScreen() override;

    void enterCode(const QString& text) override;
    void newBill() { newDocument(); }
    void settle() { commitDocument(); }
    void holdOrRecall();

protected:
    void newDocument() override;
    void commitDocument() override;
    void showDocument() override;
    void changeDocument() override;
    void cancelDocument() override;
    QuantityPreset quantityPreset(int index) override;
    void editDiscount(int index) override;
    void recompute(bills::Line& l, int places) override;
    void stateChanged(int s) override;
    void cleared() override;
    void activated() override;

private:
    void hold();
    void recall();
    void releaseHeld();
    QString pickSettled(QString* key);

    QString oldOrderNo_;
    QString heldKey_; // rhs_unicode
    RecordLocks heldLocks_;
    QPushButton* holdButton_;
};

} // namespace orl::fc
