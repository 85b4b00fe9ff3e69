#include "report/savefile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace orl::report {

std::optional<QString> saveWith(const QString& path, const std::function<QString(QIODevice&)>& write) {
    const QFileInfo info(path);
    if (!info.absoluteDir().exists())
        return QStringLiteral("the folder %1 does not exist").arg(QDir::toNativeSeparators(info.absolutePath()));
    if (info.isDir())
        return QStringLiteral("%1 is a folder").arg(QDir::toNativeSeparators(info.absoluteFilePath()));
    QSaveFile f(info.absoluteFilePath());
    if (!f.open(QIODevice::WriteOnly))
        return f.errorString();
    QString reason = write(f);
    if (!reason.isEmpty()) {
        f.cancelWriting();
        return reason;
    }
    // What is still in the device's buffer is written here: commit() would lose a failure of that last
    // write (a full disk under the buffer's size) and put the cut file in place of the target.
    if (!f.flush() || f.error() != QFileDevice::NoError) {
        QString e = f.errorString();
        f.cancelWriting();
        return e;
    }
    if (!f.commit())
        return f.errorString();
    return std::nullopt;
}

std::optional<QString> saveWhole(const QString& path, const QByteArray& bytes) {
    return saveWith(path, [&](QIODevice& d) { return d.write(bytes) == bytes.size() ? QString() : d.errorString(); });
}

} // namespace orl::report
