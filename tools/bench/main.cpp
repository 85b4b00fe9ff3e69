// bench: speed figures against their limits; exit status 1 when any figure misses.

#include "bench.h"

#include "report/preview/preview.h"
#include "ui/recordform.h"
#include "ui/screens.h"

#include <QApplication>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <thread>

namespace orl::bench {

// Gives the least time in milliseconds over `rounds` runs, since other work on the machine can
// only add to a run. All that `f` does is counted, so callers keep setup out of it. With no rounds
// the starting 1e18 comes back.
double bestOf(int rounds, const std::function<void()>& f) {
    double best = 1e18;
    for (int i = 0; i < rounds; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        f();
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        best = std::min(best, ms);
    }
    return best;
}

// Resident memory in MB, from the kernel's figure in kB: a line "VmRSS: 204800 kB" gives 200.
// Where the file or the line is missing it gives 0.
double residentMb() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

// Turns the event loop until the view has counted its pages, then paints the last one. Memory is
// read between turns, so a rise that comes and goes within one turn is not seen.
double countEveryPage(report::PreviewWindow& w) {
    double peak = residentMb();
    while (!w.view()->countDone()) {
        QApplication::processEvents();
        peak = std::max(peak, residentMb());
    }
    w.view()->showPage(w.view()->pagesKnown() - 1);
    // repaint() draws at once, where update() would only queue it, so the last reading includes
    // the drawn page.
    w.view()->viewport()->repaint();
    return std::max(peak, residentMb());
}

QString machineLoad() {
    QFile f(QStringLiteral("/proc/loadavg"));
    const QByteArray first = f.open(QIODevice::ReadOnly) ? f.readAll().split(' ').value(0) : QByteArray("?");
    return QStringLiteral("load %1 on %2 cores")
        .arg(QString::fromLatin1(first))
        .arg(std::thread::hardware_concurrency());
}

// Each of the three rounds makes, shows and destroys a new form, all inside the timing. `atLast`
// has an effect only on a RecordForm.
Figure screenOpening(ui::ScreenTable& screens, Station& st, const char* name, const char* what, bool atLast) {
    const double ms = bestOf(3, [&] {
        std::unique_ptr<ui::AppForm> f(screens.create(QString::fromLatin1(name), {st, screens, 127, nullptr}));
        f->show();
        if (auto* record = qobject_cast<ui::RecordForm*>(f.get()); record && atLast)
            record->moveLast();
        QApplication::processEvents();
    });
    Figure f{QStringLiteral("%1 %2").arg(QString::fromLatin1(name), QString::fromLatin1(what)), ms, 0, "< 100 ms",
             false};
    f.ok = ms < 100;
    return f;
}

} // namespace orl::bench

int main(int argc, char** argv) {
    // Must come before QApplication, which picks its platform as it is built. A platform already
    // set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    using namespace orl::bench;
    // bench [AREA...]: every area, or only those named.
    const std::vector<std::pair<QString, Measure>> areas{
        {"office", officeFigures},           {"till", tillFigures},   {"counter", counterFigures},
        {"report", reportFigures},           {"order", orderFigures}, {"trading-report", tradingReportFigures},
        {"master", masterFigures},           {"trade", tradeFigures}, {"menu", menuFigures},
        {"maintenance", maintenanceFigures}, {"reads", readFigures}};
    QStringList chosen = app.arguments().mid(1);
    // Names are checked before anything is measured, so a mistyped one ends at once with status 2.
    for (const QString& a : chosen)
        if (std::none_of(areas.begin(), areas.end(), [&](const auto& area) { return area.first == a; })) {
            std::fprintf(stderr, "bench: no area %s\n", qPrintable(a));
            return 2;
        }
    std::vector<Figure> all;
    for (const auto& [name, m] : areas)
        if (chosen.isEmpty() || chosen.contains(name))
            for (Figure& f : m())
                all.push_back(f);
    int missed = 0;
    for (const Figure& f : all) {
        std::printf("%-52s %9.2f ms", qPrintable(f.name), f.ours_ms);
        // A bare time of 0 means nothing to compare with, and would divide by zero. 30 ms beside
        // 20 prints a ratio of 1.50.
        if (f.bare_ms > 0)
            std::printf("  bare %8.2f ms  x%5.2f", f.bare_ms, f.ours_ms / f.bare_ms);
        std::printf("  limit: %s  %s\n", qPrintable(f.limit), f.ok ? "ok" : "MISSED");
        missed += f.ok ? 0 : 1;
    }
    std::printf("%d figures, %d missed\n", int(all.size()), missed);
    // The count itself is not returned: an exit status keeps 8 bits, so 256 misses would read as
    // success.
    return missed ? 1 : 0;
}
