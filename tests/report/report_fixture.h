#pragma once
// A shop with rows to report on, a folder of layouts, and the real readers the exports are checked with.

#include "report/document.h"
#include "report/layout.h"
#include "report/state.h"
#include "support/fixture.h"

#include <QByteArray>
#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <map>

namespace orl::test {

// Text no export may lose: markup characters, quotes, a control character, an emoji and a long Chinese name.
extern const QString hardText;

class ReportShop : public TempShop {
public:
    ReportShop();
    QString layouts() const { return layoutDir_.path(); }
    // Writes a layout file into the layout folder and returns its path.
    QString addLayout(const QString& name, const QString& toml);
    report::ReportState state(const QString& lang = QStringLiteral("C"));
    // Sales lines in two shops over three days, for groups and totals (t_sales).
    void addSales(int rows);
    QString outDir() const { return outDir_.path(); }

private:
    QTemporaryDir layoutDir_, outDir_;
};

// A program's standard output; fails the test when it does not run or exits non-zero.
QByteArray run(const QString& program, const QStringList& args, int timeoutMs = 60000);
// The text of a PDF by pdftotext, its layout kept.
QString pdfText(const QString& path);
// One member of a zip file, by the zip library.
QByteArray zipMember(const QString& zipPath, const QString& member);
QStringList zipMembers(const QString& zipPath);

extern const char* salesLayout;

} // namespace orl::test
