#include "base/keys.h"

#include <QRandomGenerator>
#include <atomic>

namespace orl::keys {

QString newKey(const QDateTime& now) {
    static std::atomic<quint32> sequence{QRandomGenerator::global()->generate()};
    const int secs = now.time().msecsSinceStartOfDay() / 1000;
    // 8 base-36 characters: 41 bits of randomness and the process's running count.
    quint64 bits = (quint64(QRandomGenerator::global()->generate()) << 20) ^ quint64(sequence.fetch_add(1));
    static const char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    QString name(8, QLatin1Char('0'));
    for (int i = 7; i >= 0; --i) {
        name[i] = QLatin1Char(digits[bits % 36]);
        bits /= 36;
    }
    return QString::number(secs) + name;
}

} // namespace orl::keys
