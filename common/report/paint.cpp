/*
 * Lays a document's pages onto a QPainter, whichever device is behind it. A picture, a printer and
 * a PDF each work out their page setup and scale, then call the same drawPage, so they differ only
 * in resolution and in how a new page is started. Failures come back as text in the document's
 * language, and an empty text means nothing was refused. Printing asks CUPS twice: once before the
 * painter begins, and once after it has ended and the job has been handed over.
 */
#include "report/paint.h"

#include "report/reason.h"

#include <cstring>
#include <cups/cups.h>

#include <QPageLayout>
#include <QPdfWriter>
#include <QPrinterInfo>
#include <QTextLayout>

namespace orl::report {

namespace {

// The same breaking as Document::textHeight, so what was measured is what is drawn.
void drawText(QPainter& p, const PageItem& it, const QFont& f) {
    QString t = it.text;
    // QTextLayout breaks at the Unicode line separator, not at a plain newline, so without this a
    // text of several lines would run on as one.
    t.replace('\n', QChar::LineSeparator);
    QTextLayout tl(t, f);
    // Only the horizontal bits of the alignment are used; the text starts at the top of its
    // rectangle.
    QTextOption opt(Qt::Alignment(it.align & Qt::AlignHorizontal_Mask));
    opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    tl.setTextOption(opt);
    tl.beginLayout();
    double y = 0;
    for (;;) {
        QTextLine line = tl.createLine();
        if (!line.isValid())
            break;
        // The width comes first: the line is broken by it, and its height is only known
        // afterwards.
        line.setLineWidth(it.rect.width());
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    tl.endLayout();
    tl.draw(&p, it.rect.topLeft());
}

QPageLayout pageLayoutOf(Document& doc) {
    const QSizeF s = doc.pageSize() / unitsPerPoint;
    // The layout says which way the paper goes, not the page's proportions: a receipt of one item is wider
    // than it is long and still comes off its roll upright.
    const bool landscape = doc.layout().landscape && !doc.layout().roll();
    // QPageSize holds the upright size and the orientation turns it. A landscape page of 842 x 595
    // points is passed as 595 x 842 and comes out as 842 x 595 again. ExactMatch keeps a receipt's
    // odd length from being swapped for a similar standard size.
    QPageSize size(landscape ? s.transposed() : s, QPageSize::Point, QString(), QPageSize::ExactMatch);
    return QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

} // namespace

void drawPage(QPainter& painter, const Document& doc, const Page& page, double scale) {
    painter.save();
    painter.scale(scale, scale);
    // Indexed below by the value of PageItem::Font, so the order here has to follow that enum.
    const QFont fonts[] = {doc.font(PageItem::Font::Body), doc.font(PageItem::Font::Bold),
                           doc.font(PageItem::Font::Company), doc.font(PageItem::Font::Title),
                           doc.font(PageItem::Font::Small)};
    QPen rule(QColor(0x55, 0x5b, 0x66));
    // In document units, so the painter's scale makes the rule 0.6 points thick at any resolution.
    rule.setWidthF(0.6 * unitsPerPoint);
    for (const PageItem& it : page.items) {
        switch (it.type) {
        case PageItem::Type::Fill:
            painter.fillRect(it.rect, QColor(0xe8, 0xec, 0xf2));
            break;
        case PageItem::Type::Line:
            painter.setPen(rule);
            painter.drawLine(it.rect.topLeft(), it.rect.topRight());
            break;
        case PageItem::Type::Text:
            painter.setPen(Qt::black);
            drawText(painter, it, fonts[int(it.font)]);
            break;
        }
    }
    painter.restore();
}

QImage pageImage(Document& doc, int index, double dpi) {
    Page page = doc.page(index);
    // Device pixels for one document unit: at 144 dpi a point is 2 pixels, and a unit is 2 /
    // unitsPerPoint.
    const double scale = dpi / (72.0 * unitsPerPoint);
    QImage img((page.size * scale).toSize(), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    drawPage(p, doc, page, scale);
    return img;
}

QString printTo(Document& doc, QPrinter& printer) {
    const QString& lang = doc.lang();
    const QString name = printer.printerName();
    if (QString refused = refusalBefore(printer, lang); !refused.isEmpty())
        return refused;
    // Puts the painter's origin at the corner of the paper instead of the printable area, as
    // drawPage expects.
    printer.setFullPage(true);
    printer.setPageLayout(pageLayoutOf(doc));
    printer.setDocName(doc.title());
    QPainter p;
    if (!p.begin(&printer))
        return reason("reason.printer_open", lang, name);
    const double scale = printer.resolution() / (72.0 * unitsPerPoint);
    bool stopped = false;
    doc.forEachPage([&](const Page& page) {
        // begin() has already opened the first page, so only later ones ask for a new one. On
        // failure the flag is set and the lambda returns false.
        if (page.number > 1 && !printer.newPage())
            return !(stopped = true);
        drawPage(p, doc, page, scale);
        return true;
    });
    if (stopped)
        return reason("reason.printer_stopped", lang, name);
    // Ending the painter finishes the job, so it has to come before refusalAfter looks for the
    // print system's answer.
    if (!p.end())
        return reason("reason.printer_stopped", lang, name);
    return refusalAfter(printer, lang);
}

QString printToNamed(Document& doc, const QString& printerName) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(printerName);
    // Reading the name back catches one that QPrinter did not take over.
    if (printer.printerName() != printerName || !printer.isValid())
        return reason("reason.no_printer", doc.lang(), printerName);
    return printTo(doc, printer);
}

QString printOrDefault(Document& doc, const QString& printerName) {
    const QString name = printerName.trimmed();
    QString why;
    if (!name.isEmpty()) {
        why = printToNamed(doc, name);
        if (why.isEmpty())
            return {};
    }
    const QString fallback = QPrinterInfo::defaultPrinterName();
    // A default printer that has just failed under its own name is not tried again, and the first
    // reason stands.
    if (fallback.isEmpty() || fallback == name)
        return why;
    return printToNamed(doc, fallback);
}

QString writePdf(Document& doc, QIODevice& out) {
    QPdfWriter pdf(&out);
    // One device pixel becomes one document unit, which is why the pages are drawn at scale 1.0.
    pdf.setResolution(int(72 * unitsPerPoint));
    pdf.setPageLayout(pageLayoutOf(doc));
    pdf.setTitle(doc.title());
    pdf.setCreator(QStringLiteral("Orlenta"));
    QPainter p;
    if (!p.begin(&pdf))
        return reason("reason.write_failed", doc.lang(), QStringLiteral("PDF"));
    doc.forEachPage([&](const Page& page) {
        if (page.number > 1)
            pdf.newPage();
        drawPage(p, doc, page, 1.0);
        return true;
    });
    if (!p.end())
        return reason("reason.write_failed", doc.lang(), QStringLiteral("PDF"));
    return {};
}

namespace {

// A job for the print system, not a file the printer driver writes itself.
bool throughPrintSystem(const QPrinter& printer) {
    return printer.outputFormat() == QPrinter::NativeFormat && printer.outputFileName().isEmpty();
}

} // namespace

QString refusalBefore(const QPrinter& printer, const QString& lang) {
    if (!throughPrintSystem(printer))
        return {};
    // "queue/instance": the print system knows the queue by its first part.
    const QString name = printer.printerName();
    // "till/draft" gives the queue "till" and the instance "draft"; a name without a slash leaves
    // the instance empty, and CUPS is then given a null pointer.
    const QByteArray queue = name.section(QLatin1Char('/'), 0, 0).toLocal8Bit();
    const QByteArray instance = name.section(QLatin1Char('/'), 1).toLocal8Bit();
    cups_dest_t* dest =
        cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.constData(), instance.isEmpty() ? nullptr : instance.constData());
    if (!dest)
        return {}; // not a queue of the print system; the driver reports what it can
    const char* accepting = cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    // Compared before dest is freed, since the option's text belongs to it. A queue that lacks the
    // option counts as accepting.
    const bool refuses = accepting && std::strcmp(accepting, "false") == 0;
    cupsFreeDests(1, dest);
    return refuses ? reason("reason.printer_refused", lang, name) : QString();
}

// Call it on the thread that printed and before any other CUPS request there, which would replace
// the status read here.
QString refusalAfter(const QPrinter& printer, const QString& lang) {
    // The driver hands the finished job to the print system and keeps its answer to itself; the answer to
    // the last request of this thread is still there to be read.
    if (!throughPrintSystem(printer) || cupsLastError() < IPP_STATUS_ERROR_BAD_REQUEST)
        return {};
    return reason("reason.printer_refused", lang, printer.printerName());
}

} // namespace orl::report
