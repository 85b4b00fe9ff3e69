#include "base/keys.h"

#include <QRandomGenerator>
#include <atomic>

namespace orl::keys {

namespace {

// `n` base-36 characters of `bits`, the last character the lowest.
QString base36(quint64 bits, int n) {
    static const char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    QString name(n, QLatin1Char('0'));
    for (int i = n - 1; i >= 0; --i) {
        name[i] = QLatin1Char(digits[bits % 36]);
        bits /= 36;
    }
    return name;
}

std::atomic<quint32>& sequence() {
    static std::atomic<quint32> s{QRandomGenerator::global()->generate()};
    return s;
}

} // namespace

QString newKey(const QDateTime& now) {
    const int secs = now.time().msecsSinceStartOfDay() / 1000;
    // 8 base-36 characters: 41 bits of randomness and the process's running count.
    const quint64 bits = (quint64(QRandomGenerator::global()->generate()) << 20) ^ quint64(sequence().fetch_add(1));
    return QString::number(secs) + base36(bits, 8);
}

QString shortName() {
    // The time in hundredths of a second since 2000 fills the high characters, the running count the rest.
    const quint64 centis = quint64(QDateTime::currentMSecsSinceEpoch() - 946684800000LL) / 10;
    return base36(centis % 2176782336ULL, 6) + base36(sequence().fetch_add(1), 2); // 36^6 hundredths: 252 days
}

QString longName() {
    const quint64 bits = (quint64(QRandomGenerator::global()->generate()) << 28) ^ quint64(sequence().fetch_add(1));
    return base36(bits, 10) +
           QStringLiteral("%1").arg(QRandomGenerator::global()->bounded(100000000), 8, 10, QLatin1Char('0'));
}

} // namespace orl::keys
