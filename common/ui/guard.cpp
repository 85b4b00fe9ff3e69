/*
 * Runs work that may throw and turns what it throws into a message on the screen: guard hands the
 * exception, as a Failure, to showFailure, which picks one of three ways to show it.
 * GuardedApplication::notify does the same for what escapes an event handler.
 */
#include "ui/guard.h"

#include "rules/texts.h"
#include "ui/messages.h"

#include <QWidget>

namespace orl::ui {

// When the lookup in the database throws, the shipped text is used instead, so a broken store
// still gives a readable message. With no text at all the bare key comes back, without the suffix.
QString failureText(Station& st, const Failure& f, const QString& lang) {
    std::optional<QString> t;
    if (f.storeUnreadable())
        t = texts::shipped(f.key, lang);
    else
        try {
            t = texts::find(st.db, f.key, lang);
        } catch (const std::exception&) {
            t = texts::shipped(f.key, lang);
        }
    return t ? *t + f.suffix : f.key;
}

void showFailure(QWidget* over, Station& st, const Failure& f) {
    if (!f.detail.isEmpty())
        qWarning("%s: %s", over ? qPrintable(over->window()->objectName()) : "orlenta", qPrintable(f.detail));
    if (!f.title.isEmpty()) {
        // A screen's own sentence in a box of its own title.
        beep();
        notice(over, f.title, f.key + f.suffix);
        return;
    }
    if (st.showFailure) {
        st.showFailure(over, f);
        return;
    }
    beep();
    errText(over, failureText(st, f));
}

bool guard(QWidget* over, Station& st, const std::function<void()>& f, const QString& failureKey) {
    try {
        f();
        return true;
    } catch (...) {
        showFailure(over, st, failureOf(std::current_exception(), failureKey));
    }
    return false;
}

// The result holds `st` by reference and `over` as a plain pointer, so both must outlive it.
Guard guardOver(QWidget* over, Station& st) {
    return [over, &st](const std::function<void()>& f) { return guard(over, st, f); };
}

GuardedApplication::GuardedApplication(int& argc, char** argv)
    : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* e) {
    try {
        return QApplication::notify(receiver, e);
    } catch (...) {
        const Failure f = failureOf(std::current_exception(), QStringLiteral("errmsg.save_failed"));
        qWarning("unguarded %s in an event of %s", qPrintable(f.detail), receiver->metaObject()->className());
        if (station_)
            showFailure(activeModalWidget() ? activeModalWidget() : activeWindow(), *station_, f);
    }
    return false;
}

} // namespace orl::ui
