#include "libs/startup.h"

#include "forms/system/kavlogin.h"
#include "libs/mainwindow.h"
#include "libs/screens.h"
#include "rules/shop.h"
#include "store/errors.h"
#include "ui/theme.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>

static void initOfficeResources() {
    Q_INIT_RESOURCE(office);
}

namespace orl::office {

int run(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("backoffice"));
    initOfficeResources();
    ui::applyTheme(app);

    // DATA1 of the folder the program is started in.
    DataFolder folder = DataFolder::at(QDir::currentPath());
    std::unique_ptr<Database> db;
    std::unique_ptr<Presence> presence;
    try {
        db = folder.open();
        presence = std::make_unique<Presence>(folder.dataDir);
    } catch (const StoreError& e) {
        QMessageBox::critical(nullptr, QStringLiteral("錯誤訊息"), QStringLiteral("無法開啟資料: ") + e.detail());
        return 1;
    }

    SystemClock clock;
    Station st{*db, folder, clock, std::move(presence)};
    try {
        st.currency = shop::baseCurrency(*db);
        shop::loadFirst(st);
    } catch (const StoreError& e) {
        QMessageBox::critical(nullptr, QStringLiteral("錯誤訊息"), QStringLiteral("無法讀取公司資料: ") + e.detail());
        return 1;
    }

    ui::ScreenTable screens = backOfficeScreens();
    MainWindow window(st, screens);
    window.showMaximized();

    auto* login = new KavLogin({st, screens, std::nullopt, &window});
    login->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(login, &KavLogin::signedOn, &window, &MainWindow::signedOn);
    QObject::connect(login, &KavLogin::leaveRequested, &window, &MainWindow::shutdown);
    login->show();
    login->codeBox()->setFocus();
    return app.exec();
}

} // namespace orl::office
