#pragma once
// The front counter's one table of screens, by name: start-up, the tests and the gallery open
// screens through it.

#include <QDialog>
#include <QStringList>
#include <functional>
#include <map>

namespace orl::fc {

struct Counter;

using ScreenFactory = std::function<QDialog*(Counter&, QWidget* parent)>;
const std::map<QString, ScreenFactory>& screens();
QDialog* createScreen(const QString& name, Counter& c, QWidget* parent = nullptr);

// The till's look: touch-sized controls in the one theme.
QString tillStyle();

} // namespace orl::fc
