#include "report/reason.h"

#include "rules/texts.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>

namespace orl::report {

QString reason(const char* key, const QString& lang, const QString& detail) {
    const QString k = QLatin1String(key);
    return texts::shipped(k, lang).value_or(k) + detail;
}

QString writeReason(const QString& systemText, int errorNumber, const QString& lang) {
    const int full[] = {ENOSPC, EFBIG, EDQUOT}, denied[] = {EACCES, EPERM, EROFS};
    auto text = [](int code) { return QString::fromLocal8Bit(std::strerror(code)); };
    // The file layer gives the system's own text for the error number, except for a write into the
    // temporary file, where only the number is left.
    auto byText = [&](const auto& codes) {
        return std::any_of(std::begin(codes), std::end(codes), [&](int c) { return systemText == text(c); });
    };
    auto byNumber = [&](const auto& codes) {
        return std::any_of(std::begin(codes), std::end(codes), [&](int c) { return errorNumber == c; });
    };
    const bool known = byText(full) || byText(denied);
    if (byText(full) || (!known && byNumber(full)))
        return reason("reason.disk_full", lang);
    if (byText(denied) || (!known && byNumber(denied)))
        return reason("reason.no_permission", lang);
    return reason("reason.write_failed", lang, errorNumber ? text(errorNumber) : systemText);
}

} // namespace orl::report
