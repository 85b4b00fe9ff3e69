#include "libs/shell.h"

#include <QDir>
#include <QProcess>
#include <QUrl>

namespace orl::office {

int shellExec(const QString& file, const QString& folder, const QString&, const QString&) {
    QUrl url;
    if (file.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive)) {
        url.setScheme(QStringLiteral("mailto"));
        url.setPath(file.mid(7).trimmed(), QUrl::DecodedMode);
    } else {
        const QString path = QDir::isAbsolutePath(file) || folder.isEmpty() ? file : QDir(folder).filePath(file);
        url = QUrl::fromLocalFile(
            QDir::cleanPath(QDir(folder.isEmpty() ? QDir::currentPath() : folder).absoluteFilePath(path)));
    }
    // The desktop's opener gets the encoded URL as its one argument: no shell reads it, and a "?" or "&"
    // of an address stays part of the address.
    return QProcess::startDetached(QStringLiteral("xdg-open"), {QString::fromLatin1(url.toEncoded())}) ? 0 : 1;
}

} // namespace orl::office
