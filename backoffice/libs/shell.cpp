#include "libs/shell.h"

#include <QDesktopServices>
#include <QDir>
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
    return QDesktopServices::openUrl(url) ? 0 : 1;
}

} // namespace orl::office
