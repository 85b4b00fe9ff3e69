#pragma once
// The desktop's real opener (xdg-open) with this process's desktop settings pointed at a recording
// handler: every mail address or document the opener dispatches arrives as one call, its arguments kept
// exactly. The settings are this process's own and are put back when the recorder goes.

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>
#include <optional>
#include <utility>
#include <vector>

namespace orl::test {

class RecordingOpener {
public:
    RecordingOpener();
    ~RecordingOpener();
    RecordingOpener(const RecordingOpener&) = delete;
    RecordingOpener& operator=(const RecordingOpener&) = delete;

    // The arguments of the next call the handler received, waiting up to five seconds for it; nothing
    // when none came.
    std::optional<QStringList> next();
    // A file in the recorder's folder, for a document to open.
    QString file(const QString& name, const QByteArray& content);

private:
    QTemporaryDir dir_;
    int taken_ = 0;
    std::vector<std::pair<QByteArray, std::optional<QByteArray>>> saved_;
};

} // namespace orl::test
