/*
 * Turns TOML text into a checked label layout and draws rows as labels on an image or a printer.
 * parseLabelLayout reads the keys through LabelReader, which throws at the first mistake, so a
 * parsed layout has at least one label a page and no item without an area. LabelSheet takes its
 * rows from a query or from a given list; pageCount and rowsOfPage choose the source by the same
 * test and cut it by perPage. Both outputs go through drawPage, which places the labels and has
 * drawLabel fill in and draw the items. Sizes stay in millimetres until dotsPerMm turns them into
 * device units.
 */
#include "report/label.h"

#include "report/paint.h"

#include "report/document.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <memory>
#include <set>
#include <toml++/toml.h>
#include <zint.h>

namespace orl::report {

namespace {

QString utf8(std::string_view v) {
    return QString::fromUtf8(v.data(), qsizetype(v.size()));
}

// What a label layout may hold, checked key by key so that a misspelt key is reported.
struct LabelReader {
    QString path;

    [[noreturn]] void refuse(const toml::node* n, const QString& what) const {
        throw LayoutError(path, n ? int(n->source().begin.line) : 1, what);
    }
    void known(const toml::table& t, const std::set<std::string_view>& keys, const QString& where) const {
        for (auto&& [k, v] : t)
            if (!keys.count(k.str()))
                refuse(&v, QStringLiteral("%1 has no key \"%2\"").arg(where, utf8(k.str())));
    }
    // Reads any bounded number, not only millimetres: the label counts and the text size come
    // through here too. Whole numbers such as 50 are accepted as well as 50.5. The range is
    // checked only for a value that is present; the fallback is returned as it is.
    double mm(const toml::table& t, const char* key, double fallback, double max) const {
        const toml::node* n = t.get(key);
        if (!n)
            return fallback;
        const std::optional<double> v = n->value<double>();
        if (!v)
            refuse(n, QStringLiteral("\"%1\" must be a number").arg(QLatin1String(key)));
        if (*v < 0 || *v > max)
            refuse(n, QStringLiteral("\"%1\" must lie from 0 to %2").arg(QLatin1String(key)).arg(max));
        return *v;
    }
    QString word(const toml::table& t, const char* key, const QString& fallback = {}) const {
        const toml::node* n = t.get(key);
        if (!n)
            return fallback;
        if (!n->is_string())
            refuse(n, QStringLiteral("\"%1\" must be a text in quotes").arg(QLatin1String(key)));
        return utf8(n->as_string()->get());
    }
    QStringList words(const toml::table& t, const char* key) const {
        QStringList out;
        const toml::node* n = t.get(key);
        if (!n)
            return out;
        const toml::array* a = n->as_array();
        if (!a)
            refuse(n, QStringLiteral("\"%1\" must be a list of texts").arg(QLatin1String(key)));
        for (auto&& e : *a) {
            if (!e.is_string())
                refuse(&e, QStringLiteral("\"%1\" must hold texts in quotes").arg(QLatin1String(key)));
            out << utf8(e.as_string()->get());
        }
        return out;
    }
    // n may be null when the key is missing; that ends in the refusal below. A missing width or
    // height becomes 0.
    QSizeF size(const toml::node* n, const char* what) const {
        if (n && n->is_string()) {
            const QString p = utf8(n->as_string()->get());
            if (p == QLatin1String("A4"))
                return {210, 297};
            refuse(n, QStringLiteral("\"%1\" must be A4 or { width, height }").arg(QLatin1String(what)));
        }
        const toml::table* t = n ? n->as_table() : nullptr;
        if (!t)
            refuse(n, QStringLiteral("the layout needs \"%1\" = { width = .., height = .. }").arg(QLatin1String(what)));
        return {mm(*t, "width", 0, 1000), mm(*t, "height", 0, 1000)};
    }
};

const QRegularExpression& placeholder() {
    // Capture 1 is the field name or the names joined by |, capture 2 the optional number of
    // decimals from 0 to 6. Text that does not match, such as {price:7}, is no placeholder and is
    // printed as it stands. The expression is built once and shared.
    static const QRegularExpression re(QStringLiteral("\\{([A-Za-z_][A-Za-z0-9_|]*)(?::([0-6]))?\\}"));
    return re;
}

} // namespace

LabelLayout parseLabelLayout(const QString& text, const QString& path) {
    LabelReader r{path};
    toml::table root;
    try {
        const QByteArray bytes = text.toUtf8();
        root = toml::parse(std::string_view(bytes.constData(), size_t(bytes.size())));
    } catch (const toml::parse_error& e) {
        // The parser's own error is turned into a LayoutError, so syntax mistakes and wrong keys
        // reach the caller as one type.
        throw LayoutError(path, int(e.source().begin.line), utf8(e.description()));
    }
    LabelLayout l;
    l.file = path;
    l.name = QFileInfo(path).completeBaseName();
    r.known(root, {"paper", "label", "query", "items"}, QStringLiteral("the label layout"));
    l.paper = r.size(root.get("paper"), "paper");
    // Without a label table the whole sheet is one label, as across and down start at 1.
    l.label = l.paper;
    if (const toml::node* n = root.get("label")) {
        const toml::table* t = n->as_table();
        if (!t)
            r.refuse(n, QStringLiteral("\"label\" must be { width = .., height = .. }"));
        r.known(*t, {"width", "height", "across", "down", "left", "top", "gap_x", "gap_y"}, QStringLiteral("label"));
        l.label = r.size(n, "label");
        // The cast drops any fraction, so 2.9 gives 2 and 0.5 gives 0. The check for at least 1
        // therefore comes after it; perPage is a divisor in pageCount and must not be 0.
        l.across = int(r.mm(*t, "across", 1, 20));
        l.down = int(r.mm(*t, "down", 1, 40));
        l.origin = {r.mm(*t, "left", 0, 1000), r.mm(*t, "top", 0, 1000)};
        l.gap = {r.mm(*t, "gap_x", 0, 1000), r.mm(*t, "gap_y", 0, 1000)};
        if (l.across < 1 || l.down < 1)
            r.refuse(n, QStringLiteral("\"across\" and \"down\" must be at least 1"));
    }
    if (const toml::node* n = root.get("query")) {
        const toml::table* q = n->as_table();
        if (!q)
            r.refuse(n, QStringLiteral("[query] must be a table"));
        r.known(*q, {"sql", "params", "order"}, QStringLiteral("[query]"));
        l.sql = r.word(*q, "sql");
        l.params = r.words(*q, "params");
        l.order = r.words(*q, "order");
        // The order is required with the SQL because pages are read by LIMIT and OFFSET, which
        // need a sort to cut the same rows in the same places each time.
        if (l.sql.isEmpty() || l.order.isEmpty())
            r.refuse(n, QStringLiteral("[query] needs \"sql\" and \"order\""));
        // The names are checked here, while the file and line are still known; their values are
        // looked up in the report state when the query runs.
        for (const QString& p : l.params)
            if (!ReportState::isName(p))
                r.refuse(q->get("params"), QStringLiteral("\"%1\" is not a report value").arg(p));
    }
    const toml::array* items = root.get("items") ? root.get("items")->as_array() : nullptr;
    if (!items || items->empty())
        r.refuse(root.get("items"), QStringLiteral("the label layout needs [[items]]"));
    for (auto&& node : *items) {
        const toml::table* t = node.as_table();
        if (!t)
            r.refuse(&node, QStringLiteral("[[items]] must be tables"));
        r.known(*t, {"type", "value", "x", "y", "width", "height", "size", "bold", "align"},
                QStringLiteral("[[items]]"));
        LabelItem it;
        it.line = int(t->source().begin.line);
        const QString type = r.word(*t, "type", QStringLiteral("text"));
        if (type != QLatin1String("text") && type != QLatin1String("barcode"))
            r.refuse(t->get("type"), QStringLiteral("\"type\" must be text or barcode"));
        it.type = type == QLatin1String("barcode") ? LabelItem::Type::Barcode : LabelItem::Type::Text;
        it.value = r.word(*t, "value");
        it.mm = QRectF(r.mm(*t, "x", 0, 1000), r.mm(*t, "y", 0, 1000), r.mm(*t, "width", 0, 1000),
                       r.mm(*t, "height", 0, 1000));
        // The 0.01 mm allows for rounding in the sums: x 2 and width 46 end at 48, inside a label
        // 50 wide. A missing width or height was read as 0, which makes the rectangle empty and is
        // refused here too.
        if (it.mm.right() > l.label.width() + 0.01 || it.mm.bottom() > l.label.height() + 0.01 || it.mm.isEmpty())
            r.refuse(&node, QStringLiteral("the item must lie inside the label"));
        it.size = r.mm(*t, "size", 9, 72);
        if (const toml::node* b = t->get("bold")) {
            if (!b->is_boolean())
                r.refuse(b, QStringLiteral("\"bold\" must be true or false"));
            it.bold = b->as_boolean()->get();
        }
        const QString align = r.word(*t, "align", QStringLiteral("left"));
        static const std::map<QString, int> aligns{{QStringLiteral("left"), Qt::AlignLeft},
                                                   {QStringLiteral("center"), Qt::AlignHCenter},
                                                   {QStringLiteral("right"), Qt::AlignRight}};
        if (!aligns.count(align))
            r.refuse(t->get("align"), QStringLiteral("\"align\" must be left, center or right"));
        it.align = aligns.at(align);
        l.items.push_back(it);
    }
    return l;
}

LabelLayout readLabelLayout(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw LayoutError(path, 1, QStringLiteral("the file cannot be read"));
    return parseLabelLayout(QString::fromUtf8(f.readAll()), path);
}

QString findLabelLayout(const QString& folder, const QString& name) {
    const QDir dir(QDir(folder).filePath(QStringLiteral("labels")));
    // Only the last suffix is dropped before the comparison, so shelf.small.toml is found as
    // shelf.small. The first match is taken.
    for (const QFileInfo& fi : dir.entryInfoList({QStringLiteral("*.toml")}, QDir::Files))
        if (fi.completeBaseName().compare(name, Qt::CaseInsensitive) == 0)
            return fi.absoluteFilePath();
    return {};
}

// Works out the check digit from the first 12 digits, weighted 1 and 3 in turn. For 1234567890128
// the even indexes add up to 26 and the odd ones to 22, so the sum is 26 + 66 = 92 and the check
// digit 10 - 2 = 8.
bool isEan13(const QString& value) {
    if (value.size() != 13)
        return false;
    int sum = 0;
    for (int i = 0; i < 13; ++i) {
        const QChar c = value[i];
        // The last character is tested as well, since the subtraction below needs a digit there.
        // Digits of other scripts are refused.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        if (i < 12)
            sum += (c.unicode() - '0') * (i % 2 ? 3 : 1);
    }
    // The outer % 10 turns 10 into 0 when the sum ends in 0.
    return (10 - sum % 10) % 10 == value[12].unicode() - '0';
}

bool drawBarcode(QPainter& p, const QString& value, const QRectF& target) {
    if (value.isEmpty())
        return false;
    // The deleter frees the symbol, with its vector lists, on every return below.
    std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> s(ZBarcode_Create(), ZBarcode_Delete);
    if (!s)
        return false;
    const bool ean = isEan13(value);
    s->symbology = ean ? BARCODE_EANX : BARCODE_CODE128;
    s->input_mode = UNICODE_MODE;
    s->output_options |= BARCODE_QUIET_ZONES;
    s->show_hrt = 1;
    const QByteArray data = value.toUtf8();
    const int err = ZBarcode_Encode_and_Buffer_Vector(s.get(), reinterpret_cast<const unsigned char*>(data.constData()),
                                                      int(data.size()), 0);
    // Codes below ZINT_ERROR are warnings, and the symbol is still drawn. The width and height are
    // divisors below, so they must be above 0.
    if (err >= ZINT_ERROR || !s->vector || s->vector->width <= 0 || s->vector->height <= 0)
        return false;
    const zint_vector* v = s->vector;
    // Bars are stretched to the height given; the module width is kept whole device dots where it can be,
    // so that a scanner sees every bar of one width alike.
    double sx = target.width() / double(v->width);
    const double dot = 1.0;
    // A scale of 3.7 becomes 3: a symbol 200 units wide in a target of 740 is then drawn 600 wide,
    // with 70 left free on each side. At 2 or less the scale keeps its fraction and the symbol
    // fills the width.
    if (sx > 2 * dot)
        sx = std::floor(sx / dot) * dot;
    const double sy = target.height() / double(v->height);
    const double left = target.left() + (target.width() - sx * double(v->width)) / 2;
    p.save();
    // An outline would widen the bars, so they are filled only. The pen is set again for the text
    // below.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    for (const zint_vector_rect* r = v->rectangles; r; r = r->next)
        p.drawRect(QRectF(left + r->x * sx, target.top() + r->y * sy, r->width * sx, r->height * sy));
    QFont f;
    f.setFamilies(fontFamilies(QStringLiteral("E")));
    f.setHintingPreference(QFont::PreferNoHinting);
    p.setPen(Qt::black);
    for (const zint_vector_string* t = v->strings; t; t = t->next) {
        // The smaller scale keeps the text in proportion when the bars are stretched one way: size
        // 20 with scales 3 and 4 gives 20 * 3 * 0.9 = 54 pixels. A pixel size must be above 0,
        // hence the minimum of 1.
        const double px = std::max(1.0, t->fsize * std::min(sx, sy) * 0.9);
        f.setPixelSize(int(std::lround(px)));
        p.setFont(f);
        const QString text = QString::fromUtf8(reinterpret_cast<const char*>(t->text));
        // The box is at least as wide as the measured text, with 2 units to spare, even where zint
        // gives a smaller width.
        const double w = std::max(double(t->width) * sx, p.fontMetrics().horizontalAdvance(text) + 2.0);
        const double cx = left + t->x * sx;
        int align = Qt::AlignHCenter;
        // The box ends 0.3 of the pixel size below the text's y, and the text is aligned to that
        // bottom edge, which leaves room under the baseline.
        QRectF box(cx - w / 2, target.top() + t->y * sy - px, w, px * 1.3);
        if (t->halign == 1) { // left-aligned at x
            box.moveLeft(cx);
            align = Qt::AlignLeft;
        } else if (t->halign == 2) {
            box.moveRight(cx);
            align = Qt::AlignRight;
        }
        p.drawText(box, align | Qt::AlignBottom, text);
    }
    p.restore();
    return true;
}

// --- sheets ------------------------------------------------------------------------------------

LabelSheet::LabelSheet(Database& db, LabelLayout layout, ReportState state)
    : db_(&db)
    , layout_(std::move(layout))
    , state_(std::move(state)) {}

// db_ stays null, which makes pageCount and rowsOfPage use the given rows even if the layout has a
// query.
LabelSheet::LabelSheet(LabelLayout layout, std::vector<Record> rows)
    : layout_(std::move(layout))
    , given_(std::move(rows)) {}

// Copies the text between placeholders unchanged and puts the trimmed field in place of each one;
// at marks the end of the last match. For "$ {price:2}" and a price of 12.5 the result is "$
// 12.50".
QString LabelSheet::fill(const QString& value, const Record& row) {
    QString out;
    qsizetype at = 0;
    auto it = placeholder().globalMatch(value);
    while (it.hasNext()) {
        const auto m = it.next();
        out += value.mid(at, m.capturedStart() - at);
        // {a|b}: the first of the fields that is not blank.
        QString field;
        // If all the fields are blank, the last one named is used. The pattern starts with a
        // letter or underscore, so there is at least one name.
        for (const QString& f : m.captured(1).split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
            field = f;
            if (!row.text(f).trimmed().isEmpty())
                break;
        }
        if (m.captured(2).isEmpty())
            out += row.text(field).trimmed();
        else
            out += row.decimal(field).toString(m.captured(2).toInt()).trimmed();
        at = m.capturedEnd();
    }
    return out + value.mid(at);
}

int LabelSheet::pageCount() {
    // The count is worked out once and kept; -1 means not yet. Rows added to the query's tables
    // later do not change it.
    if (count_ < 0) {
        qint64 rows = qint64(given_.size());
        if (db_ && !layout_.sql.isEmpty()) {
            QVariantList params;
            for (const QString& n : layout_.params)
                params << state_.value(n).value_or(QVariant());
            rows = db_->scalar(QStringLiteral("SELECT count(*) FROM (%1) AS q").arg(layout_.sql), params).toLongLong();
        }
        // Rounds up: 25 rows at 24 a page give (25 + 23) / 24 = 2 pages, and no rows give 0.
        count_ = int((rows + layout_.perPage() - 1) / layout_.perPage());
    }
    return count_;
}

std::vector<Record> LabelSheet::rowsOfPage(int index) {
    const int n = layout_.perPage();
    if (!db_ || layout_.sql.isEmpty()) {
        std::vector<Record> out;
        // The last page may be short, and an index past the end gives no rows.
        for (size_t i = size_t(index) * size_t(n); i < given_.size() && out.size() < size_t(n); ++i)
            out.push_back(given_[i]);
        return out;
    }
    QVariantList params;
    for (const QString& name : layout_.params)
        params << state_.value(name).value_or(QVariant());
    // The values are bound by position: those of the inner SQL come first, then LIMIT and OFFSET.
    // Page index 2 at 24 a page skips 48 rows. The product is taken in 64 bits so that it cannot
    // overflow an int.
    params << n << qint64(index) * n;
    return db_->query(QStringLiteral("SELECT * FROM (%1) AS q ORDER BY %2 LIMIT ? OFFSET ?")
                          .arg(layout_.sql, layout_.order.join(QStringLiteral(", "))),
                      params);
}

// Expects the painter's origin at the label's top-left corner, which drawPage sets by translating.
void LabelSheet::drawLabel(QPainter& p, const Record& row, double dotsPerMm) {
    QFont f;
    f.setFamilies(fontFamilies(QStringLiteral("C")));
    f.setHintingPreference(QFont::PreferNoHinting);
    for (const LabelItem& it : layout_.items) {
        const QRectF box(it.mm.left() * dotsPerMm, it.mm.top() * dotsPerMm, it.mm.width() * dotsPerMm,
                         it.mm.height() * dotsPerMm);
        const QString text = fill(it.value, row);
        if (it.type == LabelItem::Type::Barcode) {
            // An empty value, or one zint refuses, leaves the box blank, and the remaining items
            // are still drawn.
            drawBarcode(p, text, box);
            continue;
        }
        // A point is 1/72 inch and an inch 25.4 mm, so 12 points at 300 dots an inch make 50
        // pixels. A size of 0 is raised to 1 pixel.
        f.setPixelSize(std::max(1, int(std::lround(it.size * dotsPerMm * 25.4 / 72))));
        f.setBold(it.bold);
        p.setFont(f);
        p.setPen(Qt::black);
        // The clip cuts off wrapped text that runs past the box; restoring it keeps the next item
        // from being cut by this one.
        p.save();
        p.setClipRect(box);
        p.drawText(box, it.align | Qt::AlignTop | Qt::TextWordWrap, text);
        p.restore();
    }
}

void LabelSheet::drawPage(QPainter& p, int index, double dotsPerMm) {
    const std::vector<Record> rows = rowsOfPage(index);
    const LabelLayout& l = layout_;
    for (size_t i = 0; i < rows.size(); ++i) {
        const int col = int(i) % l.across, line = int(i) / l.across;
        const QPointF at((l.origin.x() + col * (l.label.width() + l.gap.width())) * dotsPerMm,
                         (l.origin.y() + line * (l.label.height() + l.gap.height())) * dotsPerMm);
        p.save();
        p.translate(at);
        drawLabel(p, rows[i], dotsPerMm);
        p.restore();
    }
}

QImage LabelSheet::pageImage(int index, double dpi) {
    const double dotsPerMm = dpi / 25.4;
    // Rounded up so that no part of a dot is lost at the edge: A4 at 300 dpi gives 2481 by 3508
    // pixels. A new image holds undefined pixels, so it is filled with white before drawing.
    QImage img(
        QSize(int(std::ceil(layout_.paper.width() * dotsPerMm)), int(std::ceil(layout_.paper.height() * dotsPerMm))),
        QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    // Bars keep hard edges without grey pixels, while text is still smoothed.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    drawPage(p, index, dotsPerMm);
    return img;
}

QString LabelSheet::printTo(QPrinter& printer) {
    const int pages = pageCount();
    // No rows is not an error: nothing is sent to the printer, and the empty text means success.
    if (pages == 0)
        return {};
    if (QString refused = refusalBefore(printer, QStringLiteral("C")); !refused.isEmpty())
        return refused;
    // Puts the origin at the paper's corner instead of the margin's, so that the layout's
    // millimetres are measured from the sheet's edge.
    printer.setFullPage(true);
    // A page size is portrait; a label wider than high is that size turned.
    const QSizeF paper = layout_.paper;
    const bool wide = paper.width() > paper.height();
    // A sheet 50 by 30 is given as 30 by 50 and Landscape. ExactMatch keeps the size from being
    // replaced by a standard one close to it.
    const QPageSize size(wide ? paper.transposed() : paper, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    printer.setPageLayout(QPageLayout(size, wide ? QPageLayout::Landscape : QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    QPainter p;
    if (!p.begin(&printer))
        return QStringLiteral("the printer %1 cannot be started").arg(printer.printerName());
    const double dotsPerMm = printer.resolution() / 25.4;
    for (int i = 0; i < pages; ++i) {
        // The first page is open once the painter has begun, so a new one is asked for only
        // between pages and no blank sheet follows the last.
        if (i > 0 && !printer.newPage())
            return QStringLiteral("the printer %1 took no further page").arg(printer.printerName());
        drawPage(p, i, dotsPerMm);
    }
    // Ended here rather than by the destructor, so that a failure can be reported and the job is
    // closed before refusalAfter looks at the printer.
    if (!p.end())
        return QStringLiteral("the printer %1 did not finish").arg(printer.printerName());
    return refusalAfter(printer, QStringLiteral("C"));
}

QString LabelSheet::printToNamed(const QString& printerName) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(printerName);
    // The name is read back as well, so that an unknown name is refused and the labels do not go
    // to another printer.
    if (printer.printerName() != printerName || !printer.isValid())
        return QStringLiteral("there is no printer %1").arg(printerName);
    return printTo(printer);
}

} // namespace orl::report
