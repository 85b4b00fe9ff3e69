/*
 * Finds the access character in a caption with two patterns and gives the new button the matching
 * Alt shortcut.
 */
#include "ui/accesskey.h"

#include <QPushButton>
#include <QRegularExpression>

namespace orl::ui {

QKeySequence accessKey(const QString& caption) {
    static const QRegularExpression leading(QStringLiteral("^([A-Za-z0-9])[ .]"));
    static const QRegularExpression bracketed(QStringLiteral("\\(([A-Za-z0-9])\\)"));
    // The leading form wins: "1. Sort (S)" gives Alt+1, and the brackets are tried only when no
    // leading character matches.
    QRegularExpressionMatch m = leading.match(caption);
    if (!m.hasMatch())
        m = bracketed.match(caption);
    if (!m.hasMatch())
        return {};
    return QKeySequence(QStringLiteral("Alt+") + m.captured(1).toUpper());
}

QPushButton* accessButton(const QString& caption, const QString& name, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setShortcut(accessKey(caption));
    b->setAutoDefault(false);
    return b;
}

} // namespace orl::ui
