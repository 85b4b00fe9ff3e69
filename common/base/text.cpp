/*
 * Trims trailing white space, compares text without it, and measures width in code points, so a
 * surrogate pair counts once.
 */
#include "base/text.h"

namespace orl::text {

QString rtrim(const QString& s) {
    qsizetype n = s.size();
    while (n > 0 && s[n - 1].isSpace())
        --n;
    return s.left(n);
}

bool same(const QString& a, const QString& b) {
    return rtrim(a) == rtrim(b);
}

qsizetype width(const QString& s) {
    return s.toUcs4().size();
}

bool fits(const QString& s, int w) {
    return width(s) <= w;
}

} // namespace orl::text
