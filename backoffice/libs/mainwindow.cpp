/*
 * Shows the main window and brings the program to an orderly end. The menu's quit request and the
 * window's own close both lead to shutdown(), which may ask, writes the user's settings back and
 * only then sets ending_. Until that flag is set, closeEvent() refuses to close the window.
 */
#include "libs/mainwindow.h"

#include "rules/numbering.h"
#include "ui/messages.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPainter>

namespace orl::office {
namespace {

// The background: the picture "telvarin.bmp", stretched over the window.
class Backdrop : public QWidget {
public:
    explicit Backdrop(QWidget* parent)
        : QWidget(parent)
        , picture_(QStringLiteral(":/office/telvarin.bmp")) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // A picture that could not be loaded is null; a plain colour fills the window instead.
        if (picture_.isNull())
            p.fillRect(rect(), QColor(0xee, 0xf1, 0xf5));
        else
            p.drawPixmap(rect(), picture_);
    }

private:
    QPixmap picture_;
};

} // namespace

MainWindow::MainWindow(Station& st, const ui::ScreenTable& screens)
    : st_(st)
    , screens_(screens) {
    setObjectName(QStringLiteral("backoffice"));
    setWindowTitle(baseCaption());
    setCentralWidget(new Backdrop(this));
    menu_ = new MainMenu(this, st, screens);
    connect(menu_, &MainMenu::quitRequested, this, &MainWindow::shutdown);
}

QString MainWindow::baseCaption() const {
    QString caption = QStringLiteral("Orlenta後台");
    const QString name = st_.settings.coName.trimmed();
    if (!name.isEmpty())
        caption += QStringLiteral(" -::::::::: [") + name + QStringLiteral("] :::::::::- ");
    return caption;
}

// Appends to the title as it stands, so it expects the bare baseCaption() there.
void MainWindow::signedOn() {
    menu_->install();
    setWindowTitle(windowTitle() + QStringLiteral("[Shop: ") + st_.shop.trimmed() + QStringLiteral("]   [User: ") +
                   st_.user.trimmed() + QStringLiteral("]"));
}

void MainWindow::shutdown() {
    // quitAtOnce skips the question and the write-back alike.
    if (!st_.quitAtOnce) {
        if (!ui::yn(this, st_, QStringLiteral("yn.exit")))
            return;
        try {
            if (!st_.user.isEmpty()) {
                Transaction tx(st_.db);
                // The inner query narrows the update to one row, the lowest recno, should a user
                // code occur more than once.
                st_.db.exec(
                    QStringLiteral("UPDATE pw SET skin = ?, lang = ? WHERE recno = "
                                   "(SELECT recno FROM pw WHERE user_code = ? ORDER BY user_code, recno LIMIT 1)"),
                    {st_.skin, st_.lang, st_.user});
                tx.commit();
            }
            numbering::writeBack(st_);
        } catch (const std::exception& e) {
            // The next start reads what is stored; nothing the user typed is lost by this.
            qWarning("write-back at quit: %s", e.what());
        }
    }
    // Has to be set before the windows are closed, or closeEvent() would refuse and start
    // shutdown() again.
    ending_ = true;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this)
            w->close();
    close();
    QApplication::quit();
}

void MainWindow::closeEvent(QCloseEvent* e) {
    if (ending_) {
        e->accept();
        return;
    }
    // Refused first, because the user may still answer no in shutdown() and the window must then
    // stay.
    e->ignore();
    shutdown();
}

} // namespace orl::office
