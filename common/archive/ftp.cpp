#include "archive/ftp.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QUrl>
#include <cstdio>
#include <curl/curl.h>

namespace orl::archive {

FtpAccount uploadAccount(const QString& iniPath, QString* failure) {
    FtpAccount a;
    QFileInfo fi(iniPath);
    if (!fi.exists()) {
        *failure = QStringLiteral("the station settings file %1 does not exist").arg(iniPath);
        return a;
    }
    if (fi.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther)) {
        *failure = QStringLiteral("the station settings file %1 can be read by other users").arg(iniPath);
        return a;
    }
    QSettings ini(iniPath, QSettings::IniFormat);
    a.host = ini.value(QStringLiteral("upload/host")).toString().trimmed();
    a.port = ini.value(QStringLiteral("upload/port"), 21).toInt();
    a.user = ini.value(QStringLiteral("upload/user")).toString();
    a.password = ini.value(QStringLiteral("upload/password")).toString();
    a.plainAllowed = ini.value(QStringLiteral("upload/plain_ftp"), false).toBool();
    a.caFile = ini.value(QStringLiteral("upload/ca_file")).toString().trimmed();
    if (a.host.isEmpty())
        *failure = QStringLiteral("no upload host is set in %1").arg(iniPath);
    else if (a.port <= 0 || a.port > 65535)
        *failure = QStringLiteral("the upload port in %1 is not a port number").arg(iniPath);
    return a;
}

namespace {

struct Transfer {
    std::FILE* file;
    const std::function<void()>* pump;
};

size_t readChunk(char* buf, size_t size, size_t n, void* arg) {
    return std::fread(buf, size, n, static_cast<Transfer*>(arg)->file);
}

int onProgress(void* arg, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(arg);
    if (*t->pump)
        (*t->pump)();
    return 0;
}

} // namespace

QString ftpPut(const FtpAccount& account, const QString& localPath, const QString& remotePath,
               const std::function<void()>& pump) {
    std::FILE* f = std::fopen(QFile::encodeName(localPath).constData(), "rb");
    if (!f)
        return QStringLiteral("%1 cannot be read").arg(localPath);
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    CURL* c = initialised ? curl_easy_init() : nullptr;
    if (!c) {
        std::fclose(f);
        return QStringLiteral("the transfer library cannot start");
    }
    QUrl url;
    url.setScheme(QStringLiteral("ftp"));
    url.setHost(account.host);
    url.setPort(account.port);
    url.setPath(remotePath);
    const QByteArray u = url.toEncoded();
    const QByteArray user = account.user.toUtf8(), pass = account.password.toUtf8();
    const QByteArray ca = QFile::encodeName(account.caFile);
    Transfer t{f, &pump};
    char error[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(c, CURLOPT_URL, u.constData());
    curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, pass.constData());
    curl_easy_setopt(c, CURLOPT_USE_SSL, long(account.plainAllowed ? CURLUSESSL_TRY : CURLUSESSL_ALL));
    if (!account.caFile.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, ca.constData());
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, readChunk);
    curl_easy_setopt(c, CURLOPT_READDATA, &t);
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(QFileInfo(localPath).size()));
    curl_easy_setopt(c, CURLOPT_FTP_CREATE_MISSING_DIRS, long(CURLFTP_CREATE_DIR));
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 20L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, 60L);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
    const CURLcode rc = curl_easy_perform(c);
    curl_easy_cleanup(c);
    std::fclose(f);
    if (rc == CURLE_OK)
        return {};
    // curl's own words name the host and the failing step, never the password.
    return QString::fromUtf8(error[0] ? error : curl_easy_strerror(rc));
}

} // namespace orl::archive
