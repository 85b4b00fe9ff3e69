#include "report/reason.h"

#include "rules/texts.h"

#include <cerrno>
#include <cstring>

namespace orl::report {

QString reason(const char* key, const QString& lang, const QString& detail) {
    const QString k = QLatin1String(key);
    return texts::shipped(k, lang).value_or(k) + detail;
}

QString writeReason(const QString& systemText, const QString& lang) {
    // The file layer reports the system's own text for the error number, so it is matched against those.
    auto is = [&](int code) { return systemText == QString::fromLocal8Bit(std::strerror(code)); };
    if (is(ENOSPC) || is(EFBIG) || is(EDQUOT))
        return reason("reason.disk_full", lang);
    if (is(EACCES) || is(EPERM) || is(EROFS))
        return reason("reason.no_permission", lang);
    return reason("reason.write_failed", lang, systemText);
}

} // namespace orl::report
