#pragma once
// Label layouts (reports/labels/NAME.toml): the size of a label, how many fit across and down a sheet,
// and what each label shows, placed in millimetres: texts filled in from a row, and barcodes drawn by
// zint (EAN-13 when the value is a valid EAN-13, Code 128 otherwise). The rows come from the layout's
// own query or from the screen that prints.
//
//   paper = { width = 50, height = 30 }          # millimetres; or "A4"
//   label = { width = 50, height = 30 }          # across, down, left, top, gap_x, gap_y: a sheet of labels
//   [query]                                      # optional: sql, params, order as in report layouts
//   [[items]]
//   type = "text"  value = "{name}"  x = 2  y = 1  width = 46  height = 6  size = 9  bold = true  align = "center"
//   [[items]]
//   type = "barcode"  value = "{barcode}"  x = 2  y = 8  width = 46  height = 16
//
// In a value, {field} is the row's text, {field:2} its amount or quantity with that many decimals, and
// {a|b} the first of the fields that is not blank.

#include "report/layout.h"
#include "report/state.h"
#include "store/database.h"

#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <vector>

class QPainter;
class QPrinter;

namespace orl::report {

struct LabelItem {
    enum class Type { Text, Barcode } type = Type::Text;
    QString value;   // "{name}", "$ {price:2}"
    QRectF mm;       // on the label
    double size = 9; // points, for texts
    bool bold = false;
    int align = 0x0001; // Qt::AlignLeft
    int line = 0;
};

struct LabelLayout {
    QString file;
    QString name;
    QSizeF paper; // millimetres
    QSizeF label; // millimetres
    int across = 1, down = 1;
    QPointF origin; // the first label's top-left corner on the sheet
    QSizeF gap;     // between labels
    QString sql;    // empty: the rows are handed in
    QStringList params;
    QStringList order;
    std::vector<LabelItem> items;

    int perPage() const { return across * down; }
};

// Reads and checks a label layout; throws LayoutError naming the file, the line and the mistake.
LabelLayout readLabelLayout(const QString& path);
LabelLayout parseLabelLayout(const QString& text, const QString& path);
// The file of a label layout by name (letter case ignored) in `folder`/labels, or empty.
QString findLabelLayout(const QString& folder, const QString& name);

// The symbol a barcode value is drawn as: 13 digits with a right check digit are EAN-13.
bool isEan13(const QString& value);

// Labels laid out on pages: the rows of the layout's query (read a page at a time), or rows given.
class LabelSheet {
public:
    LabelSheet(Database& db, LabelLayout layout, ReportState state);
    LabelSheet(LabelLayout layout, std::vector<Record> rows);

    const LabelLayout& layout() const { return layout_; }
    const std::vector<Record>& rows() const { return given_; }
    int pageCount();
    // Draws page `index` with the painter's origin at the sheet's top-left corner, `dotsPerMm` a millimetre.
    void drawPage(QPainter& p, int index, double dotsPerMm);
    QImage pageImage(int index, double dpi);
    // Every page on the printer of that name with no dialog, or on a printer already set up; empty when printed.
    QString printToNamed(const QString& printerName);
    QString printTo(QPrinter& printer);
    // The text of an item for a row, {field} and {field:n} filled in.
    static QString fill(const QString& value, const Record& row);

private:
    std::vector<Record> rowsOfPage(int index);
    void drawLabel(QPainter& p, const Record& row, double dotsPerMm);

    Database* db_ = nullptr;
    LabelLayout layout_;
    ReportState state_;
    std::vector<Record> given_;
    int count_ = -1;
};

// Draws `value` as a barcode filling `target` (device units), bars black; false when zint refuses it.
bool drawBarcode(QPainter& p, const QString& value, const QRectF& target);

} // namespace orl::report
