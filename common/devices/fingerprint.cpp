/*
 * Turns a fingerprint reader's result codes into English text and builds the file name of a
 * person's template. Both functions work from their arguments alone and keep no state.
 */
#include "devices/fingerprint.h"

#include <array>
#include <utility>

namespace orl::devices {

QString fingerprintErrorText(int code) {
    // The array size must equal the number of entries: with a larger size the spare entries would
    // hold code 0 and a null text.
    static const std::array<std::pair<int, const char*>, 20> texts{{
        {0, "No errors"},
        {2, "No memory"},
        {3, "Invalid argument function call"},
        {4, "Repetition use some object (service)"},
        {5, "Sample is not correspond purpose"},
        {6, "Internal SDK error"},
        {7, "Unable to capture"},
        {8, "Operation canceled by User"},
        {9, "Number of retries is overflow"},
        {11, "Finger Centre Initialization Failed"},
        {12, "Fingerprint Data Invalid"},
        {13, "Finger Not Found"},
        {14, "File Exist"},
        {15, "Path Do Not Exist"},
        {16, "File Name is Changed!?"},
        {17, "Template(s) not found"},
        {201, "Frame source not set"},
        {202, "Device not connected"},
        {203, "Device failure"},
        {204, "Empty frame was returned"},
    }};
    for (const auto& [c, text] : texts)
        if (c == code)
            return QString::fromLatin1(text);
    return QStringLiteral("Unknown error");
}

QString templateFileName(const QString& code, const QString& name) {
    const QString c = code.trimmed(), n = name.trimmed();
    if (c.isEmpty() || n.isEmpty())
        return {};
    // Code and name are checked separately, before they are joined, and one bad part refuses the
    // whole name. The parts are already trimmed, so a control character found here is one that
    // trimming left inside.
    for (const QString& part : {c, n}) {
        if (part.contains(QLatin1Char('/')) || part.contains(QLatin1Char('\\')) || part.contains(QLatin1String("..")))
            return {};
        for (QChar ch : part)
            if (ch.category() == QChar::Other_Control)
                return {};
    }
    return c + QLatin1Char('_') + n + QStringLiteral(".tml");
}

} // namespace orl::devices
