#include "libs/counter_startup.h"

#include "archive/restore.h"
#include "forms/rs_order.h"
#include "forms/rs_outdoor.h"
#include "forms/signon.h"
#include "libs/backup.h"
#include "libs/counter.h"
#include "libs/counter_screens.h"
#include "libs/messages.h"
#include "rules/newfolder.h"
#include "rules/shop.h"
#include "ui/guard.h"
#include "ui/messages.h"
#include "ui/theme.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QScreen>

namespace orl::fc {

void actionLoop(Counter& c) {
    QString action = QStringLiteral("LOGIN");
    // No screen returns "ORDER": the order screen is reached only from the gallery and the tests.
    while (action == QLatin1String("LOGIN") || action == QLatin1String("INVOICE") || action == QLatin1String("ORDER")) {
        // A screen reads as it opens: when the store fails a sales screen, its message shows and the
        // sign-on comes back; when it fails the sign-on, the program ends after the message.
        std::unique_ptr<CounterForm> screen;
        const bool login = action == QLatin1String("LOGIN");
        if (!guard(c, c.mainWindow, [&] {
                if (login)
                    screen = std::make_unique<SignOn>(c, SignOn::Login, c.mainWindow);
                else if (action == QLatin1String("ORDER"))
                    screen = std::make_unique<OrderScreen>(c, c.mainWindow);
                else
                    screen = std::make_unique<SalesScreen>(c, c.mainWindow);
            })) {
            action = login ? QString() : QStringLiteral("LOGIN");
            continue;
        }
        execDialog(c, *screen);
        action = login ? static_cast<SignOn&>(*screen).action() : static_cast<TillScreen&>(*screen).action();
    }
}

void quit(Counter& c) {
    saveTemplates(c);
    // From here the tables count as closed: messages show their texts unchanged.
    c.textsOpen = false;
    c.station.presence.reset();
    if (c.backupPath.isEmpty()) {
        msg(c, c.mainWindow, QStringLiteral("備份檔資料夾沒有設定, 備份程序略過."));
        return;
    }
    if (!yn(c, c.mainWindow, QStringLiteral("進行數據備份?")))
        return;
    if (!QFileInfo(c.backupPath).isDir()) {
        msg(c, c.mainWindow, QStringLiteral("設定備份檔資料夾不存在, 備份程序略過."));
        return;
    }
    if (writeBackup(c.db(), c.station.folder.dataDir, c.backupPath, c.now()).isEmpty())
        msg(c, c.mainWindow, QStringLiteral("以下設定路徑不能建立備份. 自動備份程序略過."), c.backupPath);
}

int run(int argc, char** argv) {
    ui::GuardedApplication app(argc, argv);
    ui::applyTheme(app, QStringLiteral("C"));
    app.setStyleSheet(app.styleSheet() + tillStyle());
    DataFolder folder = DataFolder::at(QDir::currentPath());
    // A restore that stopped part way is finished or undone before anything opens the folder.
    ui::startMsg(archive::recoveredMessage(archive::recoverRestore(folder.dataDir)));
    std::unique_ptr<Database> db;
    std::unique_ptr<Presence> presence;
    try {
        db = openDataFolder(folder);
        presence = std::make_unique<Presence>(folder.dataDir);
    } catch (const StoreError& e) {
        QMessageBox::critical(nullptr, QStringLiteral("錯誤訊息"), QStringLiteral("無法開啟資料: ") + e.detail());
        return 1;
    }
    SystemClock clock;
    Counter c(Station{*db, folder, clock, std::move(presence)});
    c.station.lang = QStringLiteral("C");
    try {
        loadShop(c);
    } catch (const StoreError& e) {
        QMessageBox::critical(nullptr, QStringLiteral("錯誤訊息"), QStringLiteral("無法讀取公司資料: ") + e.detail());
        return 1;
    }
    app.setStation(&c.station);

    QMainWindow main;
    main.setWindowFlag(Qt::FramelessWindowHint);
    auto* back = new QLabel;
    back->setObjectName(QStringLiteral("background"));
    back->setAlignment(Qt::AlignCenter);
    back->setStyleSheet(QStringLiteral("background: #222e40;"));
    back->setPixmap(QPixmap(QStringLiteral(":/counter/telvarin.bmp")));
    main.setCentralWidget(back);
    main.setWindowTitle(mainCaption(c));
    main.showFullScreen();
    c.mainWindow = &main;
    ClickHook hook(c);
    app.installEventFilter(&hook);
    c.lock = [&c](QWidget* over) { lockCounter(c, over); };

    actionLoop(c);
    quit(c);
    // Statistics kept current for the next start, the planner's picture of a file that keeps growing.
    db->optimize();
    return 0;
}

} // namespace orl::fc
