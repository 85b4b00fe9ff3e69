#pragma once
// The one document model of a report. A layout and the report state give a stream of bands
// (group headings, detail rows, subtotals, the grand total) that the exporters walk, and pages
// laid out from that stream for the preview, the printer and the PDF writer.
//
// Pages are laid out as they are asked for: the start of every sixteenth page (the key of its first
// row and the running totals) is remembered, so page 9,000 of a long report is drawn from the rows of
// its own few pages without holding the others, the page count grows in steps while the first pages
// are shown, and a report of a hundred thousand pages keeps a few thousand starts.

#include "report/layout.h"
#include "report/source.h"
#include "report/state.h"

#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace orl::report {

enum class BandKind { GroupHeader, Detail, GroupFooter, GrandTotal };

struct Band {
    BandKind kind = BandKind::Detail;
    int level = 0;                // the group's level for headings and subtotals
    QString label;                // heading or total label
    std::vector<QVariant> values; // one per column: QString, Decimal, qlonglong, QDate, QDateTime or bool
};

// What a page holds, in quarter points from its top-left corner (unitsPerPoint).
struct PageItem {
    enum class Type { Text, Line, Fill } type = PageItem::Type::Text;
    QRectF rect;
    QString text;
    enum class Font { Body, Bold, Company, Title, Small } font = Font::Body;
    int align = 0; // Qt::Alignment
    bool shade = false;
};

constexpr double unitsPerPoint = 4;

struct Page {
    int number = 0; // 1-based
    QSizeF size;    // quarter points
    std::vector<PageItem> items;
};

// The fonts of reports, first choice first.
QStringList fontFamilies(const QString& lang);

class Document {
public:
    // Checks the layout against the query (LayoutError on a mistake) and runs before_report.
    Document(Database& db, Layout layout, ReportState state);
    ~Document();

    const Layout& layout() const { return layout_; }
    const QString& lang() const { return state_.lang; }
    const ReportState& state() const { return state_; }
    QString title() const;
    QString subtitle() const;
    // Company name, then its address, telephone and fax as one line.
    QStringList companyLines() const;
    QString printDateText() const;
    QString pageText(int number, int count) const; // count < 0: not known yet

    // Every band of the report in order, read in slices.
    void forEachBand(const std::function<void(const Band&)>& f) const;
    // A value as the report shows it: "1,234.50", "2026.12.29", "✓".
    QString cellText(int column, const QVariant& v) const;
    static QString printable(const QString& s); // control characters made visible, line breaks kept
    QString subtotalWord() const;

    QFont font(PageItem::Font f) const; // pixel sizes in quarter points
    QSizeF pageSize();                  // quarter points; for a roll the length of its content
    // Lays out up to `pages` more pages; returns the number known. Cheap to call repeatedly.
    int paginate(int pages);
    bool paginated() const;
    int pageCount(); // lays out every page first
    int pagesKnown() const;
    // Page `index` (0-based) with its items; lays out the pages before it as needed.
    Page page(int index);
    // Every page in order, each laid out once and handed to `f` before the next is made; stops when
    // `f` returns false. For the printer and the PDF writer, which hold one page at a time.
    void forEachPage(const std::function<bool(const Page&)>& f);

    // Pages between two remembered starts.
    static constexpr int pagesPerStart = 16;

private:
    struct Cursor;
    struct Start;
    void fillPage(Cursor& c, Page* out, bool firstPage);
    double bandHeight(const Band& b) const;
    // A row taller than `height`: the part of it that fits, and the rest for the next page (nothing when
    // it fits whole or cannot be cut).
    std::optional<std::pair<Band, Band>> splitRow(const Band& b, double height) const;
    double textHeight(const QString& text, const QFont& f, double width) const;
    void addBand(Page& p, const Band& b, double y, double h) const;
    void addPageFrame(Page& p, int count) const;
    double headerHeight() const;
    double footerHeight() const;

    Database& db_;
    Layout layout_;
    ReportState state_;
    std::unique_ptr<RowSource> source_;
    std::vector<double> colX_, colW_;
    QSizeF size_;
    double margin_ = 36, bodyTop_ = 0, bodyBottom_ = 0, lineH_ = 0, pad_ = 3;
    std::vector<std::shared_ptr<const Start>> starts_; // of pages 0, 16, 32, ...
    int known_ = 1;                                    // pages laid out so far
    std::unique_ptr<Cursor> counter_;
    bool done_ = false;
};

} // namespace orl::report
