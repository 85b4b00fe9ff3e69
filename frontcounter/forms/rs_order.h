#pragma once
// The customer order screen `rs_order` (form name RS_ORDER): an order from the touch menu and from exact
// codes or barcodes, with the shop's stock beside each line, placed with a deposit ("落訂"), shown,
// changed and cancelled. In break-down mode a touch or a scan opens the pack break-down instead.

#include "forms/tillscreen.h"

namespace orl::fc {

class OrderScreen : public TillScreen {
    Q_OBJECT
public:
    OrderScreen(Counter& c, QWidget* parent = nullptr);

    void enterCode(const QString& text) override;
    bool breakDownMode() const { return breakDown_; }
    void switchMode();
    // The break-down launcher: checks the pack and its unit goods, then opens the break-down.
    void unpack(const QString& code);
    // Loads a stored order onto the screen, which stays idle.
    void displaydoc(const QString& refno);
    void place() { commitDocument(); }

protected:
    void newDocument() override;
    void commitDocument() override;
    void showDocument() override;
    void changeDocument() override;
    void cancelDocument() override;
    void itemTouched(const MenuItemButton& item) override;
    QuantityPreset quantityPreset(int index) override;
    void editDiscount(int index) override;
    void recompute(bills::Line& l, int places) override;
    void stateChanged(int s) override;
    void reloaded() override;

private:
    // The open-order picker; the chosen order is shown. Its number (g_rtn), and its key in `key`.
    QString pickOrder(QString* key);

    bool breakDown_ = false;
};

} // namespace orl::fc
