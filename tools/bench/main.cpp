// bench: speed figures against their limits; exit status 1 when any figure misses.

#include "bench.h"

#include <QApplication>
#include <cstdio>

namespace orl::bench {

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

} // namespace orl::bench

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    using namespace orl::bench;
    std::vector<Figure> all;
    for (const Measure& m : std::vector<Measure>{officeFigures, tillFigures, counterFigures, reportFigures,
                                                 orderFigures, tradingReportFigures, masterFigures, tradeFigures,
                                                 menuFigures, maintenanceFigures, readFigures})
        for (Figure& f : m())
            all.push_back(f);
    int missed = 0;
    for (const Figure& f : all) {
        std::printf("%-52s %9.2f ms", qPrintable(f.name), f.ours_ms);
        if (f.bare_ms > 0)
            std::printf("  bare %8.2f ms  x%5.2f", f.bare_ms, f.ours_ms / f.bare_ms);
        std::printf("  limit: %s  %s\n", qPrintable(f.limit), f.ok ? "ok" : "MISSED");
        missed += f.ok ? 0 : 1;
    }
    std::printf("%d figures, %d missed\n", int(all.size()), missed);
    return missed ? 1 : 0;
}
