#pragma once
// The print launchers (`print_form`, `label_form`): a screen collects its selections into the report
// state and offers preview, the printer dialog and export to Excel, Word, HTML or PDF.
//
//   class CurrencyPrint : public PrintForm {
//       CurrencyPrint(const FormContext& c) : PrintForm(c, {.name = "P_CURRENCY", .caption = "列印貨幣列表",
//                                                           .report = "currency"}) {}
//   };

#include "report/export.h"
#include "report/state.h"
#include "ui/appform.h"
#include "ui/fields.h"
#include <optional>

#include <memory>

class QGridLayout;
class QLineEdit;
class QPushButton;
class QLabel;
class QToolButton;

namespace orl::report {
class Document;
}

namespace orl::office {

struct PrintSetup {
    QString name;
    QString caption;
    QString report;     // `reportname`: the layout run is this, "_" and the user's language
    bool label = false; // `label_form`: preview and print run `report` itself, print asks for the page set-up
};

// RPT_OUTPUT: the layout into a file of the type, in the folder and under the name of the station's
// export file name. Shows the missing-layout box or an error box naming the file and the reason, in the
// user's language; returns the file, folder included, only when the whole of it was written.
std::optional<QString> rptOutput(QWidget* owner, Station& st, const report::ReportState& state, const QString& layout,
                                 report::FileType type);

// The folder a name typed without one goes to: the user's documents.
QString documentsFolder();

class PrintForm : public ui::AppForm {
    Q_OBJECT
public:
    PrintForm(const ui::FormContext& ctx, PrintSetup decl);

    report::ReportState& state() { return state_; }
    const PrintSetup& printSetup() const { return decl_; }
    // Another report for the same screen (a choice of paper sizes).
    void setReport(const QString& report) { decl_.report = report; }
    // The layout run by preview, print and export.
    QString layoutRun() const;
    // Where a screen puts its selections, above the buttons.
    QGridLayout* selections() const { return selections_; }

    QPushButton* previewButton() const { return preview_; }
    QPushButton* printButton() const { return print_; }
    QLineEdit* fileNameBox() const { return fileName_; }
    QToolButton* folderButton() const { return folder_; }
    QPushButton* exportButton() const { return export_; }

    virtual void preview();
    virtual void printReport();
    virtual void exportReport();
    void chooseFile();
    // The step every export runs first; no print screen of the system fills it.
    virtual void countPage() {}
    void refreshForm() override;

    // The export menu's choice: 4 Excel, 1 Word, 2 HTML, 8 PDF, 0 "Canecl Printing". Shows the menu again
    // when it is closed without a choice.
    int askFileType();

protected:
    void translateCaptions() override;
    // The document of the layout run, or nothing after a message box said why not.
    std::unique_ptr<report::Document> document(const QString& layout);
    // The list of a code box over `table` (a name from code): a page of codes by key from the typed text
    // on, each with its `nameColumn` (none when empty).
    static ui::LookupSource::ByKey codePages(Database& db, const QString& table, const QString& nameColumn);

private:
    void setCaptions();
    void enableExport();

    PrintSetup decl_;
    report::ReportState state_;
    QGridLayout* selections_;
    QPushButton* preview_;
    QPushButton* print_;
    QLabel* fileLabel_;
    QLineEdit* fileName_;
    QToolButton* folder_;
    QPushButton* export_;
};

} // namespace orl::office
