#include "support/boxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace orl::test {

Boxes::Boxes() {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
    timer_.start();
}

Boxes::~Boxes() {
    timer_.stop();
}

void Boxes::poll() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible() || box->property("answered").toBool())
        return;
    box->setProperty("answered", true);
    texts_ << box->text();
    titles_ << box->windowTitle();
    QMessageBox::StandardButton b = QMessageBox::NoButton;
    if (!answers_.empty()) {
        b = answers_.front();
        answers_.pop_front();
    }
    QAbstractButton* button = b != QMessageBox::NoButton ? box->button(b) : box->escapeButton();
    if (!button)
        button = box->defaultButton();
    QMetaObject::invokeMethod(button, "click", Qt::QueuedConnection);
}

MenuAnswers::MenuAnswers(QStringList steps)
    : steps_(std::move(steps)) {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
    timer_.start();
}

void MenuAnswers::poll() {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu || !menu->isVisible() || steps_.isEmpty() || menu->property("answering").toBool())
        return;
    // One answer for each time the menu shows.
    menu->setProperty("answering", true);
    QObject::connect(
        menu, &QMenu::aboutToHide, menu, [menu] { menu->setProperty("answering", false); }, Qt::SingleShotConnection);
    QStringList entries;
    for (QAction* a : menu->actions())
        if (!a->isSeparator())
            entries << a->text();
    seen << entries.join('|');
    title = menu->title();
    const QString step = steps_.takeFirst();
    if (step == QLatin1String("Esc")) {
        QTimer::singleShot(0, menu, [menu] { QTest::keyClick(menu, Qt::Key_Escape); });
        return;
    }
    for (QAction* a : menu->actions())
        if (a->text() == step)
            QTimer::singleShot(0, menu, [menu, a] {
                menu->setActiveAction(a);
                QTest::keyClick(menu, Qt::Key_Return);
            });
}

} // namespace orl::test
