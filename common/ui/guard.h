#pragma once
// The program's one guard. Every piece of work that an event starts (a button, a key, a list's page read,
// a move, a screen opening, a timer) runs inside it: a refusal or a store failure becomes the program's
// message (Station::showFailure) and the work stops there, with the screen and the user's entries as they
// were. A busy database shows the message of a save that others kept from the database; a damaged one
// names the file and asks for a backup; neither ends the program.
//
// GuardedApplication is the same guard around the event loop itself, for work that an event handler
// left unguarded: it shows the message instead of letting the exception end the program.

#include "rules/station.h"

#include <QApplication>
#include <functional>

class QWidget;

namespace orl::ui {

// Runs `f`; true when it finished. `failureKey` is the step's message for a failure that is not a refusal.
bool guard(QWidget* over, Station& st, const std::function<void()>& f,
           const QString& failureKey = QStringLiteral("errmsg.save_failed"));

// Shows what the guard caught: through the station's showFailure, or the back office's error box.
void showFailure(QWidget* over, Station& st, const Failure& f);
// The text of a failure's message ("C", "S" or "E"); a store that cannot be read is not asked.
QString failureText(Station& st, const Failure& f, const QString& lang = QStringLiteral("C"));

// A guard bound to `over`, for the parts of a screen that have no station of their own.
Guard guardOver(QWidget* over, Station& st);

class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv);
    // The station whose showFailure the guard uses; none: the failure is only logged.
    void setStation(Station* st) { station_ = st; }
    bool notify(QObject* receiver, QEvent* e) override;

private:
    Station* station_ = nullptr;
};

} // namespace orl::ui
