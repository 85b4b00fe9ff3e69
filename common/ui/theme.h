#pragma once
// The one look of both programs: fonts, colours, and how read-only, disabled and focused controls differ.

#include <QColor>
#include <QIcon>
#include <QString>

class QApplication;

namespace orl::ui {

struct Theme {
    static inline const QColor Accent{0x1f, 0x5f, 0xbf};
    static inline const QColor Ink{0x1e, 0x26, 0x30};
    static inline const QColor Band{0x22, 0x2e, 0x40};
    static inline const QColor Page{0xee, 0xf1, 0xf5};
    static inline const QColor Highlight{0xdc, 0xe8, 0xf8};
    static inline const QColor Line{0xc4, 0xcb, 0xd4};
    static inline const QColor Negative{0xc0, 0x1c, 0x28}; // an amount that should not be below zero
};

// Fonts and style sheet for the whole program; `lang` picks the Chinese face ("S" Simplified, else Hong Kong).
void applyTheme(QApplication& app, const QString& lang = QStringLiteral("C"));
// An icon of the shipped set ("add", "save", "close", ...).
QIcon icon(const QString& name);

// The minimum height of a touch target on the front counter.
constexpr int TouchTarget = 44;

} // namespace orl::ui
