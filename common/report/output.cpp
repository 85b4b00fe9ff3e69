/*
 * Carries out an export without user interface: rptOutput finds the layout file, works out the
 * target path, runs the report and folds every expected failure into an Outcome. The helpers
 * before it deal with names and folders and can be used by themselves. The language of the run
 * comes from the layout name, not from the state passed in.
 */
#include "report/output.h"

#include "report/layout.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace orl::report {

// The candidates are tried in order, relative to the program's folder and not to the working
// directory. If none exists, the first is returned anyway, so a message can still name a path.
QString layoutFolder() {
    const QDir app(QCoreApplication::applicationDirPath());
    for (const QString& rel :
         {QStringLiteral("../reports"), QStringLiteral("reports"), QStringLiteral("../../reports")})
        if (QFileInfo(app.filePath(rel)).isDir())
            return QDir::cleanPath(app.filePath(rel));
    return QDir::cleanPath(app.filePath(QStringLiteral("../reports")));
}

QString layoutName(const QString& reportName, const QString& lang) {
    QString r = reportName, l = lang;
    r.remove(' ');
    l.remove(' ');
    return r + '_' + l;
}

// Lists the folder to compare without regard to case, so it behaves alike on case-sensitive file
// systems, and returns the name as stored on disk.
static QString fileIn(const QDir& dir, const QString& fileName) {
    const QStringList all = dir.entryList(QDir::Files);
    for (const QString& f : all)
        if (f.compare(fileName, Qt::CaseInsensitive) == 0)
            return dir.filePath(f);
    return {};
}

std::optional<LocatedLayout> findLayout(const QString& folder, const QString& name) {
    const QDir dir(folder);
    QString base = name;
    const int dot = base.lastIndexOf('.');
    // A dot counts as the start of an extension only if no slash follows it.
    if (dot > 0 && !base.mid(dot).contains('/'))
        base = base.left(dot);
    const int us = base.lastIndexOf('_');
    const QString suffix = us > 0 ? base.mid(us + 1).toUpper() : QString();
    const bool languageSuffix =
        suffix == QLatin1String("C") || suffix == QLatin1String("E") || suffix == QLatin1String("S");
    // The full name wins over the shared file: "currency_E" tries currency_E.toml, then
    // currency.toml, both in English. A name without a language suffix runs in C.
    QString path = fileIn(dir, base + QStringLiteral(".toml"));
    if (!path.isEmpty())
        return LocatedLayout{path, languageSuffix ? suffix : QStringLiteral("C")};
    if (languageSuffix) {
        path = fileIn(dir, base.left(us) + QStringLiteral(".toml"));
        if (!path.isEmpty())
            return LocatedLayout{path, suffix};
    }
    return std::nullopt;
}

QString expectedLayoutPath(const QString& folder, const QString& name) {
    return QDir::toNativeSeparators(QDir(folder).absoluteFilePath(name + QStringLiteral(".toml")));
}

QString exportTarget(const QString& typedName, const QString& layout, FileType type, const QString& documents) {
    const QString typed = typedName.trimmed();
    const QString ext = extensionOf(type);
    if (typed.isEmpty())
        return QDir(documents).filePath(layout + ext);
    const QFileInfo info(typed);
    const QString folder = typed.contains('/') ? info.path() : documents;
    QString base = info.fileName();
    const int dot = base.lastIndexOf('.');
    // A dot in first place is kept, so ".xls" stays whole and is recognised below as a bare
    // extension.
    if (dot > 0)
        base = base.left(dot);
    // A folder typed without a name ("/home/shop/reports/"), or a bare extension, takes the layout's name.
    if (base.isEmpty() || base.startsWith('.'))
        base = layout;
    return QDir(folder).filePath(base + ext);
}

Outcome rptOutput(Database& db, const ReportState& state, const QString& folder, const QString& name, FileType type,
                  const QString& typedName, const QString& documents) {
    Outcome out;
    const auto found = findLayout(folder, name);
    if (!found) {
        out.status = Outcome::Status::MissingLayout;
        out.file = expectedLayoutPath(folder, name);
        return out;
    }
    // The export is named after the requested layout, language suffix included, even if a shared
    // file was found.
    out.file = exportTarget(typedName, QFileInfo(name).completeBaseName(), type, documents);
    // The documents folder is made when a name without a folder first goes there; a folder that was typed
    // must exist.
    if (QFileInfo(out.file).absolutePath() == QFileInfo(documents).absoluteFilePath())
        QDir().mkpath(documents);
    try {
        // Works on a copy, so the caller's state keeps its own language.
        ReportState s = state;
        s.lang = found->lang;
        Document doc(db, readLayout(found->path), s);
        // A value returned by exportTo is the reason for failure; an empty one means success.
        if (auto reason = exportTo(doc, type, out.file)) {
            out.status = Outcome::Status::Failed;
            out.reason = *reason;
            return out;
        }
    } catch (const LayoutError& e) {
        out.status = Outcome::Status::BadLayout;
        // From here the file to name is the faulty layout, so it replaces the export path set
        // earlier; a StoreError leaves that path in place.
        out.file = e.file();
        out.reason = e.message();
        return out;
    } catch (const StoreError& e) {
        out.status = Outcome::Status::Failed;
        out.reason = e.detail();
        return out;
    }
    out.status = Outcome::Status::Exported;
    return out;
}

} // namespace orl::report
