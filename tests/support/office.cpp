#include "support/office.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace orl::test {

void typeInto(QWidget* form, const QString& name, const QString& text) {
    QWidget* w = form->findChild<QWidget*>(name);
    if (!w)
        throw std::runtime_error(("no widget " + name).toStdString());
    w->setFocus();
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
    }
    if (auto* m = qobject_cast<QPlainTextEdit*>(w))
        m->clear();
    // Characters beyond ASCII arrive as an input method would deliver them: key events carrying text.
    for (QChar ch : text) {
        if (ch.unicode() < 128) {
            QTest::keyClick(w, ch.toLatin1());
        } else {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(w, &press);
        }
    }
}

void show(QWidget& w) {
    w.show();
    w.activateWindow();
    w.raise();
    (void)QTest::qWaitForWindowActive(&w, 1000);
    QApplication::processEvents();
}

void press(QWidget* form, int key) {
    // A message box that just closed may have left no window active; the user's next key goes to the screen.
    if (!form->window()->isActiveWindow()) {
        form->window()->activateWindow();
        (void)QTest::qWaitForWindowActive(form->window(), 1000);
    }
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : form;
    QTest::keyClick(target, Qt::Key(key));
    QApplication::processEvents();
}

} // namespace orl::test
