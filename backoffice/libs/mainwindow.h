#pragma once
// The back office's main window: the menu, the background picture and the caption with the company,
// shop and user. Every request to end the program passes through shutdown().

#include "menus/main_menu.h"

#include <QMainWindow>

namespace orl::office {

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(Station& st, const ui::ScreenTable& screens);
    MainMenu* menu() const { return menu_; }
    // After a sign-on: rights take effect and the caption names the shop and the user.
    void signedOn();
    // `OnShutdown`: asks "yn.exit" unless the sign-on form's leave button was used, writes the
    // user's skin and language and the number templates back, and ends the program.
    void shutdown();
    QString baseCaption() const;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    Station& st_;
    const ui::ScreenTable& screens_;
    MainMenu* menu_;
    bool ending_ = false;
};

} // namespace orl::office
