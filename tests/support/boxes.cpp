#include "support/boxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>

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

} // namespace orl::test
