#pragma once
// Pages onto a painter: the preview's pictures, the printer and the PDF writer draw the same items.

#include "report/document.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>

namespace orl::report {

// Draws a page with the painter's origin at the page's top-left corner, `scale` device pixels a unit.
void drawPage(QPainter& painter, const Document& doc, const Page& page, double scale);
// A picture of a page at `dpi`, white paper.
QImage pageImage(Document& doc, int index, double dpi);
// Every page onto a printer that is already set up (name, copies); empty text when it printed.
QString printTo(Document& doc, QPrinter& printer);
// Every page on the printer of that name, with no dialog (receipts, the drawer printer).
QString printToNamed(Document& doc, const QString& printerName);
// On the printer of that name; when it cannot be had or refuses the job, on the system's default printer.
// The reason when neither printed; nothing when there is no printer at all.
QString printOrDefault(Document& doc, const QString& printerName);
// Whether the print system refuses jobs for the printer (a queue set not to accept them), asked before a
// job is made, and whether it refused the job just sent; an empty text when it did not. Both in the
// language `lang`.
QString refusalBefore(const QPrinter& printer, const QString& lang);
QString refusalAfter(const QPrinter& printer, const QString& lang);
// A PDF of every page, fonts embedded, written into `out`; empty text when it was written.
QString writePdf(Document& doc, QIODevice& out);

} // namespace orl::report
