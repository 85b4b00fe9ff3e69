/*
 * Answers modal message boxes and popup menus from a prepared list while tests run. Timers look
 * every 5 ms for the active box or menu, record what it shows, take the next answer from the front
 * of the list and post the click or key press to run after the poll returns. A property set on the
 * widget keeps later polls from answering the same showing twice.
 */
#include "support/boxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QWidgetAction>
#include <algorithm>
#include <map>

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
    details_ << box->informativeText();
    titles_ << box->windowTitle();
    QMessageBox::StandardButton b = QMessageBox::NoButton;
    if (!answers_.empty()) {
        b = answers_.front();
        answers_.pop_front();
    }
    // With no answer queued the box gets its escape button; an answer the box has no button for
    // falls back to the default button, as does a box without an escape button.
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
    // Clearing the mark on hiding lets the same menu object take the next step when it shows
    // again.
    QObject::connect(
        menu, &QMenu::aboutToHide, menu, [menu] { menu->setProperty("answering", false); }, Qt::SingleShotConnection);
    QStringList entries;
    for (QAction* a : menu->actions())
        if (!a->isSeparator() && !qobject_cast<QWidgetAction*>(a))
            entries << a->text();
    seen << entries.join('|');
    title = menu->title();
    for (QLabel* l : menu->findChildren<QLabel*>()) {
        if (l->text() != title || !l->isVisible() || !menu->rect().contains(l->geometry()))
            continue;
        // Drawn: some of the label's pixels stand out from its background (its middle row's commonest shade).
        const QImage shot = menu->grab(l->geometry()).toImage();
        // For example, a middle row with 80 pixels of shade 255 and 20 of shade 40 gives
        // background 255; a pixel of shade 40 differs by 215, more than 60, and counts as ink.
        std::map<int, int> shades;
        for (int x = 0; x < shot.width(); ++x)
            ++shades[qGray(shot.pixel(x, shot.height() / 2))];
        const int background =
            std::max_element(shades.begin(), shades.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
        int ink = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                ink += std::abs(qGray(shot.pixel(x, y)) - background) > 60 ? 1 : 0;
        titleDrawn = ink > 20;
    }
    // The step is used up even when no entry has exactly this text; the menu then gets no key
    // press.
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
