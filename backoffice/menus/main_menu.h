#pragma once
// The main menu `main_c`: six pads, 42 entries gated by the rights string and two that are not.

#include "ui/screens.h"

#include <QObject>
#include <vector>

class QMainWindow;
class QMenu;
class QAction;

namespace orl::office {

struct MenuEntry {
    QString pad;     // "1. 檔案"
    QString caption; // "1. 會員資料"; empty for a separator
    int position;    // rights position 1..42; 0 for an entry that is always enabled
    QString screen;  // the screen it opens; empty for the exit entry
};

// The entries in menu order, pads included by name.
const std::vector<MenuEntry>& menuEntries();

class MainMenu : public QObject {
    Q_OBJECT
public:
    MainMenu(QMainWindow* window, Station& st, const ui::ScreenTable& screens);
    // Offers every entry anew by the current rights string.
    void install();
    QAction* action(const QString& screen) const;

signals:
    void quitRequested();

private:
    void choose(const MenuEntry& e);

    QMainWindow* window_;
    Station& st_;
    const ui::ScreenTable& screens_;
    std::vector<std::pair<const MenuEntry*, QAction*>> actions_;
};

} // namespace orl::office
