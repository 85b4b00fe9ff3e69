#pragma once
// Speed figures, each beside the same work done by bare SQLite (or plain Qt) in the same run,
// with its limit. A figure that misses its limit makes the run fail.

#include <QString>
#include <chrono>
#include <functional>
#include <vector>

namespace orl {
struct DataFolder;
struct Station;
namespace report {
class PreviewWindow;
}
namespace ui {
class ScreenTable;
}
} // namespace orl

namespace orl::bench {

struct Figure {
    QString name;
    double ours_ms = 0;
    double bare_ms = 0; // the same work without the system around it; 0 when the limit is absolute
    QString limit;      // in words
    bool ok = false;
};

using Measure = std::function<std::vector<Figure>()>;

// The best of `rounds` runs of `f`, in milliseconds.
double bestOf(int rounds, const std::function<void()>& f);

// The memory this process holds now, in MB.
double residentMb();
// Lets a shown preview count every page, then draws its last: the highest resident size seen meanwhile.
double countEveryPage(report::PreviewWindow& w);

// The machine's load as the figures that wait on each other should be read beside: the average of the
// last minute's runnable processes and the cores there are ("load 3.2 on 15 cores").
QString machineLoad();

// A screen of the table opened and painted, then closed, as the menu opens it (on its last record when
// `atLast`): the best of three against 100 ms, named "NAME `what`".
Figure screenOpening(ui::ScreenTable& screens, Station& st, const char* name, const char* what, bool atLast = false);

// A data folder of the large sample's shape with `bills` bills: 50,000 (the large sample shrunk), 500,000 (as it
// is) or 5,000,000 (its bills copied over ten years, as a shop that has traded that long). Made once a run, or
// once for good in $ORLENTA_BENCH_SHOPS when that names a folder; work that changes the shop copies it first.
DataFolder benchShop(int bills);
// The three sizes of the growth figures.
inline constexpr int growthSizes[] = {50000, 500000, 5000000};

// Each area of the system adds its figures here.
std::vector<Figure> officeFigures();
std::vector<Figure> tillFigures();
std::vector<Figure> counterFigures();
std::vector<Figure> reportFigures();
std::vector<Figure> menuFigures();
std::vector<Figure> tradeFigures();
std::vector<Figure> orderFigures();
std::vector<Figure> tradingReportFigures();
std::vector<Figure> masterFigures();
std::vector<Figure> maintenanceFigures();
std::vector<Figure> readFigures();

} // namespace orl::bench
