#pragma once
// The report exporter: one document into a Word, HTML, Excel, XML or PDF file. Every format keeps
// its text in Unicode; the file is whole or absent (savefile.h).

#include "report/document.h"

#include <QIODevice>
#include <QString>
#include <optional>

namespace orl::report {

// The export file types of the print screens.
enum class FileType { Word = 1, Html = 2, Word97 = 3, Excel = 4, Xml = 5, Preview = 6, Pdf = 8 };

// ".docx", ".html", ".xlsx", ".xml", ".pdf"; empty for the preview or an unknown type.
QString extensionOf(FileType type);
bool isFileType(int type);

// Writes the document; nothing when the whole file was written, otherwise the reason.
std::optional<QString> exportTo(Document& doc, FileType type, const QString& path);

// HTML and XML written into a device as the bands come; an empty text, or why the device stopped.
QString writeHtml(Document& doc, QIODevice& out);
QString writeXml(Document& doc, QIODevice& out);

// The formats one at a time, into bytes.
QByteArray htmlOf(Document& doc);
QByteArray docxOf(Document& doc);
QByteArray xmlOf(Document& doc);
// libxlsxwriter writes only to a named file: a private temporary one, read back. Reason on failure.
std::optional<QString> xlsxOf(Document& doc, QByteArray& out);

} // namespace orl::report
