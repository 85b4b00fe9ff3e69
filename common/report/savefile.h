#pragma once
// Every file the user gets goes through here: it is written to a temporary file in the target's
// folder and renamed over the target only when the whole of it was written, so the target is whole
// or absent. A failure comes back as a reason for the user, never as success.

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <functional>
#include <optional>

namespace orl::report {

// Nothing when the file was written; otherwise why not, in the language `lang` ("磁碟空間不足", ...).
std::optional<QString> saveWhole(const QString& path, const QByteArray& bytes,
                                 const QString& lang = QStringLiteral("C"));
// `write` fills the device and returns an empty text, or the reason it stopped.
std::optional<QString> saveWith(const QString& path, const std::function<QString(QIODevice&)>& write,
                                const QString& lang = QStringLiteral("C"));

} // namespace orl::report
