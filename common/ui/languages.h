#pragma once
// A text the program itself carries in the three languages of its users.

#include <QString>

namespace orl::ui {

struct InLanguages {
    const char* c; // Traditional Chinese, UTF-8
    const char* e; // English
    const char* s; // Simplified Chinese, UTF-8
    // The text for `lang` ("C", "E" or "S"); Traditional Chinese for anything else.
    QString in(const QString& lang) const {
        return QString::fromUtf8(lang == QLatin1String("E") ? e : (lang == QLatin1String("S") ? s : c));
    }
};

} // namespace orl::ui
