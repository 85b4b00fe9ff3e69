/*
 * Runs each layout file of the layout folder, either out to four file formats or into a picture of
 * its preview window. Both runs walk the same sorted list and derive from each file the name to
 * run and a starting state taken from the print screens' defaults. Failed exports, pictures that
 * cannot be written and layout errors go to the caller's problem list, and the run moves on to the
 * next layout.
 */
#include "reports.h"

#include "report/export.h"
#include "report/output.h"
#include "report/preview/preview.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace orl::gallery {

namespace {

QStringList layoutFiles() {
    return QDir(report::layoutFolder()).entryList({QStringLiteral("*.toml")}, QDir::Files, QDir::Name);
}

// A layout named for a language ("ar_invoice_c") runs as it is named; the others in the language asked.
QString runName(const QString& file, const QString& lang) {
    QString base = QFileInfo(file).completeBaseName();
    const QString suffix = base.section('_', -1).toUpper();
    // Without the underscore test a file named just c.toml would pass for a language suffix. A
    // base like ar_invoice ends in INVOICE and so gets its name from layoutName.
    if (base.contains('_') && (suffix == "C" || suffix == "E" || suffix == "S"))
        return base;
    return report::layoutName(base, lang);
}

report::ReportState stateFor(Station& st, const Defaults& defaults, const QString& file, const QString& lang) {
    const QString base = QFileInfo(file).completeBaseName().toLower();
    auto it = defaults.find(base);
    if (it == defaults.end())
        for (auto d = defaults.begin(); d != defaults.end() && it == defaults.end(); ++d)
            if (d->first.startsWith(base + '_') || base.startsWith(d->first + '_'))
                it = d;
    // This is a copy, so setting the language leaves the shared defaults unchanged.
    report::ReportState s = it == defaults.end() ? report::ReportState::forStation(st) : it->second;
    s.lang = lang;
    return s;
}

} // namespace

void writeReports(Station& st, const Defaults& defaults, const QString& out, const QString& lang,
                  QStringList& problems) {
    for (const QString& file : layoutFiles()) {
        const report::ReportState state = stateFor(st, defaults, file, lang);
        const QString name = runName(file, lang);
        for (auto type :
             {report::FileType::Pdf, report::FileType::Excel, report::FileType::Word, report::FileType::Html}) {
            // The target carries no extension; the file reported is the one the outcome names.
            const QString target = QDir(out).filePath(name);
            const report::Outcome o = report::rptOutput(st.db, state, report::layoutFolder(), name, type, target, out);
            if (o.status != report::Outcome::Status::Exported)
                problems << QStringLiteral("%1: %2 %3").arg(name, o.file, o.reason);
            else
                std::printf("%s\n", qPrintable(o.file));
        }
    }
}

void shootPreviews(Station& st, const Defaults& defaults, const QString& out, const QString& lang,
                   QStringList& problems) {
    for (const QString& file : layoutFiles()) {
        const QString name = runName(file, lang);
        auto found = report::findLayout(report::layoutFolder(), name);
        try {
            auto s = stateFor(st, defaults, file, lang);
            // The language of the layout found replaces the one stateFor has set.
            s.lang = found->lang;
            auto doc = std::make_unique<report::Document>(st.db, report::readLayout(found->path), s);
            report::PreviewWindow w(std::move(doc));
            w.resize(1024, 768);
            w.show();
            // The window must have its laid-out size before fitWidth measures it, and the second
            // round lets the new zoom take effect before the grab.
            QApplication::processEvents();
            w.view()->fitWidth();
            QApplication::processEvents();
            const QString png = QDir(out).filePath(QStringLiteral("preview_%1.png").arg(name));
            if (!w.grab().save(png))
                problems << "cannot write " + png;
            else
                std::printf("%s\n", qPrintable(png));
        } catch (const report::LayoutError& e) {
            problems << e.message();
        }
    }
}

} // namespace orl::gallery
