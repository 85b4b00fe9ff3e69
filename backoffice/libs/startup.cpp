/*
 * Brings the program up in a fixed order: data folder, station, screen table, main window, sign-on
 * form, then the event loop. Each step uses what the one before it made, and Running owns the
 * results, apart from the sign-on form. A StoreError while the data is opened or first read ends
 * in a message and a null result, which run turns into exit code 1.
 */
#include "libs/startup.h"

#include "archive/restore.h"
#include "forms/system/kavlogin.h"
#include "libs/mainwindow.h"
#include "libs/screens.h"
#include "rules/newfolder.h"
#include "rules/shop.h"
#include "store/errors.h"
#include "ui/guard.h"
#include "ui/messages.h"
#include "ui/theme.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>

// Q_INIT_RESOURCE cannot be used inside a namespace, so this function stands outside orl::office.
static void initOfficeResources() {
    Q_INIT_RESOURCE(office);
}

namespace orl::office {

std::unique_ptr<Running> startUp(const QString& root) {
    initOfficeResources();
    auto r = std::make_unique<Running>();
    // DATA1 of the folder the program is started in.
    DataFolder folder = DataFolder::at(root);
    // A restore that stopped part way is finished or undone before anything opens the folder.
    ui::startMsg(archive::recoveredMessage(archive::recoverRestore(folder.dataDir)));
    std::unique_ptr<Presence> presence;
    try {
        r->db = openDataFolder(folder);
        presence = std::make_unique<Presence>(folder.dataDir);
    } catch (const StoreError& e) {
        QMessageBox::critical(nullptr, QStringLiteral("錯誤訊息"), QStringLiteral("無法開啟資料: ") + e.detail());
        return nullptr;
    }
    r->station.reset(new Station{*r->db, folder, r->clock, std::move(presence)});
    Station& st = *r->station;
    try {
        st.currency = shop::baseCurrency(*r->db);
        shop::loadFirst(st);
    } catch (const StoreError& e) {
        QMessageBox::critical(nullptr, QStringLiteral("錯誤訊息"), QStringLiteral("無法讀取公司資料: ") + e.detail());
        return nullptr;
    }
    r->screens = backOfficeScreens();
    r->window = std::make_unique<MainWindow>(st, r->screens);
    r->window->showMaximized();
    // No rights value is passed, as for the menu's ungated entries. The form deletes itself on
    // closing, so r->login must not be used after that.
    r->login = new KavLogin({st, r->screens, std::nullopt, r->window.get()});
    r->login->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(r->login, &KavLogin::signedOn, r->window.get(), &MainWindow::signedOn);
    QObject::connect(r->login, &KavLogin::leaveRequested, r->window.get(), &MainWindow::shutdown);
    r->login->show();
    r->login->codeBox()->setFocus();
    return r;
}

int run(int argc, char** argv) {
    // Declared before running, so it is destroyed after it: widgets must not outlive the
    // application object.
    ui::GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("backoffice"));
    ui::applyTheme(app);
    auto running = startUp(QDir::currentPath());
    if (!running)
        return 1;
    app.setStation(running->station.get());
    int rc = app.exec();
    // The window goes first, while the station, screen table and database it was built on still
    // exist.
    running->window.reset();
    // Statistics kept current for the next start, the planner's picture of a file that keeps growing.
    running->db->optimize();
    return rc;
}

} // namespace orl::office
