#pragma once
// Speed figures, each beside the same work done by bare SQLite (or plain Qt) in the same run,
// with its limit. A figure that misses its limit makes the run fail.

#include <QString>
#include <chrono>
#include <functional>
#include <vector>

namespace orl {
struct Station;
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

// A screen of the table opened and painted, then closed, as the menu opens it (on its last record when
// `atLast`): the best of three against 100 ms, named "NAME `what`".
Figure screenOpening(ui::ScreenTable& screens, Station& st, const char* name, const char* what, bool atLast = false);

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
