/*
 * Reads the machine's current date and time, in local time.
 */
#include "base/clock.h"

namespace orl {
QDateTime SystemClock::now() const {
    return QDateTime::currentDateTime();
}
} // namespace orl
