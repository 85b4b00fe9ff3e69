/*
 * Sets up a private desktop configuration in a temporary folder, where one shell script is the
 * default handler for mail addresses, plain text and PDF. Environment variables lead the opener to
 * it, each run of the script leaves a file in the calls folder, and next() reads those files back
 * in turn. The environment belongs to the whole process, so a recorder must exist before the
 * opener is started, and recorders that overlap must go in reverse order of creation.
 */
#include "support/desktop_opener.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace orl::test {

namespace {
void write(const QString& path, const QByteArray& text, bool executable = false) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return;
    f.write(text);
    f.close();
    if (executable)
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
} // namespace

RecordingOpener::RecordingOpener() {
    const QDir d(dir_.path());
    for (const char* sub : {"config", "data/applications", "calls"})
        d.mkpath(QString::fromLatin1(sub));
    const QByteArray calls = d.filePath(QStringLiteral("calls")).toUtf8();
    // One file a call, an argument a line, moved into place whole.
    write(d.filePath(QStringLiteral("record")),
          "#!/bin/sh\nt=$(mktemp '" + calls +
              "/.call.XXXXXX')\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$t\"\n"
              "mv \"$t\" '" +
              calls + "/'$(date +%s%N)\n",
          true);
    // The handler is found in two steps: mimeapps.list names this entry as the default for a type,
    // and Exec here leads to the script.
    write(d.filePath(QStringLiteral("data/applications/orlenta-recorder.desktop")),
          "[Desktop Entry]\nType=Application\nName=Recorder\nExec=" + d.filePath(QStringLiteral("record")).toUtf8() +
              " %u\nMimeType=x-scheme-handler/mailto;text/plain;application/pdf;\n");
    write(d.filePath(QStringLiteral("config/mimeapps.list")),
          "[Default Applications]\nx-scheme-handler/mailto=orlenta-recorder.desktop\n"
          "text/plain=orlenta-recorder.desktop\napplication/pdf=orlenta-recorder.desktop\n");
    const std::pair<const char*, QByteArray> env[] = {
        {"XDG_CONFIG_HOME", d.filePath(QStringLiteral("config")).toUtf8()},
        {"XDG_DATA_HOME", d.filePath(QStringLiteral("data")).toUtf8()},
        {"XDG_CURRENT_DESKTOP", "X-Generic"},
        {"DISPLAY", "none"}, // the opener asks for a display before it looks up a handler; it never opens one
    };
    for (const auto& [name, value] : env) {
        // An unset variable is kept as nullopt, not as an empty value, so that the destructor can
        // unset it again.
        saved_.emplace_back(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
        qputenv(name, value);
    }
}

RecordingOpener::~RecordingOpener() {
    for (const auto& [name, value] : saved_) {
        if (value)
            qputenv(name.constData(), *value);
        else
            qunsetenv(name.constData());
    }
}

std::optional<QStringList> RecordingOpener::next() {
    const QDir calls(QDir(dir_.path()).filePath(QStringLiteral("calls")));
    const QDeadlineTimer deadline(5000);
    while (!deadline.hasExpired()) {
        // Without QDir::Hidden the script's unfinished ".call." files stay out of the list.
        // Finished files are never removed, so taken_ indexes the next one: with two files and
        // taken_ at 1, done[1] is read.
        const QStringList done = calls.entryList(QDir::Files, QDir::Name);
        if (done.size() > taken_) {
            QFile f(calls.filePath(done[taken_++]));
            if (!f.open(QIODevice::ReadOnly))
                return std::nullopt;
            QString text = QString::fromUtf8(f.readAll());
            // The script ends every argument with a newline; without the chop "a\nb\n" would split
            // into three entries instead of two.
            text.chop(1);
            return text.split(QLatin1Char('\n'));
        }
        QThread::msleep(5); // the opener runs apart from this process
    }
    return std::nullopt;
}

QString RecordingOpener::file(const QString& name, const QByteArray& content) {
    // The name may hold subfolders, which are made first.
    QString path = QDir(dir_.path()).filePath(name);
    QDir().mkpath(QFileInfo(path).path());
    write(path, content);
    return path;
}

} // namespace orl::test
