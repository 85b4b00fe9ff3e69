#pragma once
// The back office from start to end: environment, data folder, run-wide values, menu and sign-on.

#include "rules/station.h"
#include "ui/screens.h"

#include <memory>

class QApplication;

namespace orl::office {

class MainWindow;
class KavLogin;

// What a running back office holds, from start-up to quit.
struct Running {
    std::unique_ptr<Database> db;
    SystemClock clock;
    std::unique_ptr<Station> station;
    ui::ScreenTable screens;
    std::unique_ptr<MainWindow> window;
    KavLogin* login = nullptr;
};

// Opens the data folder of `root` and shows the main window with the sign-on form beside it.
// Returns nothing after telling the user why the folder cannot be used.
std::unique_ptr<Running> startUp(const QString& root);

int run(int argc, char** argv);

} // namespace orl::office
