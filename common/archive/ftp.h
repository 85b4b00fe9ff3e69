#pragma once
// Sending a file to an FTP server. The account lives only in the station's own settings file
// (`[upload]` host, port, user, password), readable by its owner alone; the password is never
// logged, shown or put into a URL. The transfer asks for TLS on the control and the data channel
// and falls back to plain FTP only where the station's settings allow it (`plain_ftp=true`).

#include <QString>
#include <functional>

namespace orl::archive {

struct FtpAccount {
    QString host;
    int port = 21;
    QString user;
    QString password;
    bool plainAllowed = false;
    QString caFile; // a certificate file to trust besides the system's (`ca_file`)
};

// Reads `[upload]` of the settings file at `iniPath`. `failure` is set when the file is missing,
// names no host, or can be read by other users.
FtpAccount uploadAccount(const QString& iniPath, QString* failure);

// Stores `localPath` as `remotePath` on the account's server, making missing folders. "" on success,
// else why not, in words without the account's secrets. `pump` is called while the transfer runs.
QString ftpPut(const FtpAccount& account, const QString& localPath, const QString& remotePath,
               const std::function<void()>& pump = {});

} // namespace orl::archive
