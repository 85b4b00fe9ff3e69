#include "ui/messages.h"

#include "rules/texts.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

namespace orl::ui {
namespace {

// A message box centred over the window of its parent. Under X11 Qt can lose track of where a dialog stands
// once the window manager has framed it, and then centres a box over the screen's corner; the box is placed
// here once its size is known and before it is mapped.
class PlacedBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* e) override {
        QMessageBox::showEvent(e);
        placeCentred(this, parentWidget());
    }
};

QString lookup(Station& st, const QString& key, bool* found = nullptr) {
    std::optional<QString> t;
    try {
        t = texts::find(st.db, key);
    } catch (const std::exception&) {
        // The database is unreachable: the key still says what happened.
    }
    if (found)
        *found = t.has_value();
    return t.value_or(key);
}

int show(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
         QMessageBox::StandardButtons buttons, QMessageBox::StandardButton def) {
    PlacedBox box(icon, title, text, buttons, parent);
    box.setDefaultButton(def);
    box.setEscapeButton(buttons & QMessageBox::No ? QMessageBox::No : QMessageBox::Ok);
    box.setObjectName(QStringLiteral("messageBox"));
    box.setAccessibleName(title);
    if (auto* yes = box.button(QMessageBox::Yes))
        yes->setText(QStringLiteral("是(&Y)"));
    if (auto* no = box.button(QMessageBox::No))
        no->setText(QStringLiteral("否(&N)"));
    if (auto* ok = box.button(QMessageBox::Ok))
        ok->setText(QStringLiteral("確定"));
    return box.exec();
}

} // namespace

void errMsg(QWidget* parent, Station& st, const QString& key, const QString& suffix) {
    bool found = false;
    QString text = lookup(st, key, &found);
    if (found)
        text += suffix;
    errText(parent, text);
}

void errText(QWidget* parent, const QString& text) {
    show(parent, QMessageBox::Critical, QStringLiteral("錯誤訊息"), text, QMessageBox::Ok, QMessageBox::Ok);
}

void msg(QWidget* parent, Station& st, const QString& key) {
    show(parent, QMessageBox::Information, QStringLiteral("訊息視窗"), lookup(st, key), QMessageBox::Ok,
         QMessageBox::Ok);
}

void startMsg(const QString& key) {
    if (!key.isEmpty())
        show(nullptr, QMessageBox::Information, QStringLiteral("訊息視窗"), texts::shipped(key).value_or(key),
             QMessageBox::Ok, QMessageBox::Ok);
}

bool yn(QWidget* parent, Station& st, const QString& key) {
    return show(parent, QMessageBox::Warning, QStringLiteral("訊息視窗"), lookup(st, key),
                QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

void notice(QWidget* parent, const QString& title, const QString& text, bool warning) {
    show(parent, warning ? QMessageBox::Warning : QMessageBox::Information, title, text, QMessageBox::Ok,
         QMessageBox::Ok);
}

bool ask(QWidget* parent, const QString& title, const QString& text) {
    return show(parent, QMessageBox::Warning, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
           QMessageBox::Yes;
}

void plainBox(QWidget* parent, const QString& title, const QString& text, BoxIcon icon, const QString& detail) {
    static const QMessageBox::Icon icons[] = {QMessageBox::NoIcon, QMessageBox::Information, QMessageBox::Warning,
                                              QMessageBox::Critical};
    PlacedBox box(icons[int(icon)], title, text, QMessageBox::Ok, parent);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.setObjectName(QStringLiteral("messageBox"));
    box.setAccessibleName(title.isEmpty() ? text.section(QLatin1Char('\r'), 0, 0) : title);
    if (!detail.isEmpty())
        box.setInformativeText(detail);
    if (auto* ok = box.button(QMessageBox::Ok))
        ok->setText(QStringLiteral("確定"));
    box.exec();
}

void placeCentred(QWidget* w, QWidget* anchor) {
    QWidget* over = anchor ? anchor->window() : nullptr;
    QRect area = over && over != w && over->isVisible() && over->width() > w->width() ? over->frameGeometry() : QRect();
    // A window Qt places at the screen's corner is one whose place it no longer knows: the screen stands for it.
    if (!area.isValid() || area.isEmpty() || area.topLeft() == QPoint(0, 0) ||
        over->geometry().topLeft() == QPoint(0, 0)) {
        QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
        area = s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
    }
    w->move(area.center() - QPoint(w->width() / 2, w->height() / 2));
}

void beep() {
    QApplication::beep();
}

} // namespace orl::ui
