#pragma once
// Each program has one table from screen name to factory. The menu, Print, F8, the gallery and the
// tests all open screens through it.

#include "rules/station.h"

#include <QStringList>
#include <QVariant>
#include <functional>
#include <map>
#include <optional>

class QWidget;

namespace orl::ui {

class AppForm;
class ScreenTable;

// What a screen is opened with: the station, the table to open further screens from, and the rights
// character of the menu entry that led to it (none before sign-on). Pickers and print screens opened
// from a screen inherit its character.
struct FormContext {
    Station& station;
    const ScreenTable& screens;
    std::optional<int> rights;
    QWidget* parent = nullptr;
    // What a dialog is opened with (a picker's starting group, a list's page); invalid: nothing.
    QVariant argument = {};
};

class ScreenTable {
public:
    using Factory = std::function<AppForm*(const FormContext&)>;

    void add(const QString& name, Factory make);
    bool has(const QString& name) const { return factories_.count(name) > 0; }
    QStringList names() const;
    // A new screen, not yet shown; nullptr for a name the table does not hold.
    AppForm* create(const QString& name, const FormContext& ctx) const;
    // Opens a screen as it opens itself: a modal one returns when it closes, a modeless one at once.
    // Returns false for a name the table does not hold.
    bool open(const QString& name, const FormContext& ctx) const;
    // Opens a modal screen and returns what it chose (AppForm::result) once it has closed; an invalid
    // value for a name the table does not hold.
    QVariant pick(const QString& name, const FormContext& ctx) const;

private:
    std::map<QString, Factory> factories_;
};

} // namespace orl::ui
