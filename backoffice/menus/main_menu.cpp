/*
 * Holds the main menu as a fixed list of entries and turns it into Qt menus on a window. The
 * constructor walks the list once, making a pad, a separator or an action for each step, and
 * remembers which action belongs to which entry. install sets the enabled state from the station's
 * rights and the screen table; choose reads the rights again on a click and either asks to quit or
 * opens the screen.
 */
#include "menus/main_menu.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace orl::office {

// The list is static, so pointers and references to its entries stay valid for the whole run;
// MainMenu relies on that. Entries of one pad must stay together, because a change of pad name
// starts a new menu.
const std::vector<MenuEntry>& menuEntries() {
    static const std::vector<MenuEntry> entries = {
        {"1. 檔案", "1. 會員資料", 1, "customer"},
        {"1. 檔案", "2. 供應商資料", 2, "vendor"},
        {"1. 檔案", "3. 貨品資料", 3, "goods"},
        {"1. 檔案", "4. 貨幣資料", 4, "currency"},
        {"1. 檔案", "5. 備註欄", 5, "remarks"},
        {"1. 檔案", "6. 基本檔", 6, "basic_file"},
        {"1. 檔案", "", 0, ""},
        {"1. 檔案", "7. 前台貨品排版設定", 7, "foodmenu"},
        {"1. 檔案", "8. 前台數量選擇設定", 8, "setqty"},
        {"1. 檔案", "9. 前台產品折扣設定", 9, "setpdiscr"},
        {"1. 檔案", "", 0, ""},
        {"1. 檔案", "9. 列印貨品條碼", 10, "p_lb"},
        {"2. 零售", "1. 收款作業", 11, "ar_invoice"},
        {"2. 零售", "", 0, ""},
        {"2. 零售", "2. 收款記錄報表", 12, "p_ar_inv_record"},
        {"2. 零售", "3. 營業員業績報表", 13, "p_sales_inv"},
        {"2. 零售", "4. 貨品銷售分析表", 14, "p_product_sales"},
        {"2. 零售", "5. 貨品銷售總表(依類別)", 15, "p_rs_fmenu"},
        {"2. 零售", "6. 每日收入報表", 16, "p_daily_report"},
        {"2. 零售", "", 0, ""},
        {"2. 零售", "7. 貨品銷售排行表", 17, "p_top_product"},
        {"2. 零售", "8. 營業員業績排行表", 18, "p_top_sales"},
        {"3. 購貨", "1. 購貨單", 19, "ap_po"},
        {"3. 購貨", "2. 帳單作業", 20, "ap_invoice"},
        {"3. 購貨", "3. 購貨退貨", 21, "ap_pr"},
        {"3. 購貨", "4. 付款作業", 22, "ap_payment"},
        {"3. 購貨", "", 0, ""},
        {"3. 購貨", "5. 應付帳查詢", 23, "ap_enquiry"},
        {"3. 購貨", "6. 供應商交易查詢", 24, "vendor_enquiry"},
        {"3. 購貨", "", 0, ""},
        {"3. 購貨", "7. 帳單記錄報表", 25, "p_ap_inv_record"},
        {"3. 購貨", "8. 付款記錄報表", 26, "p_ap_pay_record"},
        {"3. 購貨", "9. 應付帳報表", 27, "p_apctrl"},
        {"3. 購貨", "A. 應付帳總表", 28, "p_apctrl_summary"},
        {"3. 購貨", "B. 供應商月結單", 29, "p_ap_statement"},
        {"4. 庫存", "1. 庫存調整", 30, "stock_adj"},
        {"4. 庫存", "", 0, ""},
        {"4. 庫存", "2. 庫存查詢", 31, "goods_enquiry"},
        {"4. 庫存", "", 0, ""},
        {"4. 庫存", "3. 盤點列表", 32, "p_stock_list"},
        {"4. 庫存", "4. 庫存總表", 33, "p_goods_summary"},
        {"4. 庫存", "5. 庫存出入貨記錄", 34, "p_stock_in_out"},
        {"5. 系統設定", "1. 公司資料設定", 35, "company"},
        {"5. 系統設定", "2. 使用者權限設定", 36, "enterpassword"},
        {"5. 系統設定", "3. 單號格式設定", 37, "preset_code"},
        {"5. 系統設定", "4. 系統記錄", 38, "logfile"},
        {"5. 系統設定", "", 0, ""},
        {"5. 系統設定", "5. 重建索引檔", 39, "b_index"},
        {"5. 系統設定", "6. 資料備份", 40, "kav_backup"},
        {"5. 系統設定", "7. 資料回放", 41, "kav_restore"},
        {"5. 系統設定", "8. 資料重組", 42, "data_refill"},
        {"5. 系統設定", "", 0, ""},
        {"5. 系統設定", "9. 資料上載", 0, "kav_upload"},
        {"6. 離開", "1. 離開", 0, ""},
    };
    return entries;
}

// "1. 會員資料" shows with its first character as the access key.
static QString withAccessKey(const QString& caption) {
    return QLatin1Char('&') + caption;
}

// The window is the QObject parent and deletes this object. The station and the screen table are
// held by reference and must outlive it.
MainMenu::MainMenu(QMainWindow* window, Station& st, const ui::ScreenTable& screens)
    : QObject(window)
    , window_(window)
    , st_(st)
    , screens_(screens) {
    QMenuBar* bar = window->menuBar();
    bar->setObjectName(QStringLiteral("main_c"));
    QMenu* pad = nullptr;
    QString padName;
    for (const MenuEntry& e : menuEntries()) {
        // padName starts empty, so the first entry always makes a pad and the pointer is set
        // before it is used. "1. 檔案" gives the object name pad1.
        if (e.pad != padName) {
            padName = e.pad;
            pad = bar->addMenu(withAccessKey(e.pad));
            pad->setObjectName(QStringLiteral("pad") + e.pad.left(1));
        }
        // A separator has position 0 and no screen, just like the exit entry, so it must be sorted
        // out by its caption here, before an action is made.
        if (e.caption.isEmpty()) {
            pad->addSeparator();
            continue;
        }
        QAction* a = pad->addAction(withAccessKey(e.caption));
        a->setObjectName(e.screen.isEmpty() ? QStringLiteral("exit") : e.screen);
        // The captured reference is to the entry in the static list, not to a loop copy, so it
        // still holds when the click comes.
        connect(a, &QAction::triggered, this, [this, &e] { choose(e); });
        actions_.emplace_back(&e, a);
    }
    // Sets the first enabled states. Actions do not follow the rights string by themselves, so
    // install has to run again when it changes.
    install();
}

void MainMenu::install() {
    for (auto& [e, a] : actions_) {
        // checkpass: an entry is offered when its rights character is not zero; the two ungated always.
        // A gated entry whose screen this program does not have yet is not offered.
        const bool built = e->screen.isEmpty() || screens_.has(e->screen);
        a->setEnabled(e->position == 0 || (built && rightsAt(st_, e->position) != 0));
    }
}

// Gives null when no entry opens that screen. An empty name finds the exit entry, whose screen is
// empty.
QAction* MainMenu::action(const QString& screen) const {
    for (const auto& [e, a] : actions_)
        if (e->screen == screen)
            return a;
    return nullptr;
}

void MainMenu::choose(const MenuEntry& e) {
    if (e.screen.isEmpty()) {
        emit quitRequested();
        return;
    }
    std::optional<int> rights;
    if (e.position > 0) {
        // Read at the click, not taken from the enabled state, since the rights may have changed
        // after the last install. Zero opens nothing; another value goes to the form, and an entry
        // at position 0 passes no value.
        int c = rightsAt(st_, e.position);
        if (c == 0)
            return;
        rights = c;
    }
    screens_.open(e.screen, {st_, screens_, rights, window_});
}

} // namespace orl::office
