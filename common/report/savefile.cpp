#include "report/savefile.h"

#include "report/reason.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>

namespace orl::report {

std::optional<QString> saveWith(const QString& path, const std::function<QString(QIODevice&)>& write,
                                const QString& lang) {
    const QFileInfo info(path);
    if (!info.absoluteDir().exists())
        return reason("reason.folder_missing", lang, QDir::toNativeSeparators(info.absolutePath()));
    if (info.isDir())
        return reason("reason.is_folder", lang, QDir::toNativeSeparators(info.absoluteFilePath()));
    QSaveFile f(info.absoluteFilePath());
    if (!f.open(QIODevice::WriteOnly))
        return writeReason(f.errorString(), errno, lang);
    const QString stopped = write(f);
    // The file layer keeps the kind of error but, for a write into the temporary file, not the system's
    // words: its error number is still the one of the write that failed.
    const int failedWith = errno;
    // A write that failed inside the writer (a full disk under a PDF) leaves its error on the device even
    // when the writer itself saw nothing.
    if (!stopped.isEmpty() || f.error() != QFileDevice::NoError) {
        const QString why =
            f.error() != QFileDevice::NoError ? writeReason(f.errorString(), failedWith, lang) : stopped;
        f.cancelWriting();
        return why;
    }
    // What is still in the device's buffer is written here: commit() would lose a failure of that last
    // write (a full disk under the buffer's size) and put the cut file in place of the target.
    if (!f.flush() || f.error() != QFileDevice::NoError) {
        const QString why = writeReason(f.errorString(), errno, lang);
        f.cancelWriting();
        return why;
    }
    if (!f.commit())
        return writeReason(f.errorString(), errno, lang);
    return std::nullopt;
}

std::optional<QString> saveWhole(const QString& path, const QByteArray& bytes, const QString& lang) {
    return saveWith(
        path, [&](QIODevice& d) { return d.write(bytes) == bytes.size() ? QString() : d.errorString(); }, lang);
}

} // namespace orl::report
