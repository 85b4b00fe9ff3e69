#include "art.h"

namespace orl::art {

QStringList drawSkins(const QString&) {
    return {};
}

} // namespace orl::art
