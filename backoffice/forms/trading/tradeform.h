#pragma once
// The template of the trading documents (`m_record_form1` with lines): page 1 the list of documents,
// page 2 the header's fields above the lines grid with "N 新增" and "D 刪除". A screen states its
// table, list, fields, lines and the rule that stores it; the template carries the rest. Save hands
// the header and lines to that rule, which stores number, header, lines and postings in one
// transaction; a refusal shows its message and puts the focus where it points, and nothing is kept
// of a failed save but what is on the screen. Every step checks the user's rights itself, so no path
// around the bars changes a record the rights do not allow.

#include "rules/documents.h"
#include "ui/lines.h"
#include "ui/recordform.h"

class QComboBox;

namespace orl::office {

struct TradeSetup {
    ui::RecordSetup record;
    QString listCaption, detailCaption;
    QString filter; // the rows the screen lists, written in code ("type = '1'")
    ui::LinesSetup lines;
    // A line's amount ("amt") and the columns it follows: an edit of one of them works the amount out
    // again. Without one the lines carry no amount of their own.
    std::function<Decimal(const Record&)> lineAmount{};
    QStringList amountFrom{};
    QString firstCell;     // the line column that N puts the focus into
    QString templateField; // the number template proposed at Add; empty: the number is drawn at Save
    // The rule that stores the document, and the one that deletes it (returning texts to show).
    std::function<documents::Saved(Station&, documents::Doc)> store;
    std::function<QStringList(Station&, qint64)> erase;
};

// What every document declares alike: numbered by `refno`, whose order the list and the moves keep and whose box
// has the cursor after Add and Edit (unless `record` names others), its lines keyed by `unicode`, its fields on
// "B 詳細資料".
TradeSetup documentSetup(ui::RecordSetup record, QString listCaption, QString linesTable,
                         std::vector<ui::LineColumn> columns);

// The delete step of a declaration whose rule has nothing to tell the user.
template <void (*Remove)(Station&, qint64)> QStringList removedQuietly(Station& st, qint64 recno) {
    Remove(st, recno);
    return {};
}

class TradeForm : public ui::DocumentForm {
    Q_OBJECT
public:
    TradeForm(const ui::FormContext& ctx, TradeSetup setup);

    ui::LinesModel* lines() const { return lines_; }
    // The goods of the code or barcode typed into a line's goods cell, whose code then stands in the cell and
    // whose name and unit the line takes; none (with a beep and "errmsg.no_record") when nothing matches or the
    // cell is blank.
    Record takeGoods(int row);
    ui::LinesBox* linesBox() const { return box_; }
    const TradeSetup& setup() const { return setup_; }

    void add() override;
    void edit() override;
    void remove() override;
    void save() override;

    // The header as on screen and the lines, as the rule takes them.
    documents::Doc document();
    // The document's total as the lines stand: the sum of their amounts.
    Decimal linesTotal() const;
    // Puts the header's fields and the lines on page 2; call once the screen has declared them. `beside`
    // goes at the right of the fields, `aboveLines` between the fields and the lines.
    // The header, the audit boxes in a row of their own (with `besideStamps` at its end, in their standard
    // widths), what the screen puts above the lines, and the lines.
    void layOut(const ui::Grid& header, QWidget* beside = nullptr, QWidget* aboveLines = nullptr,
                std::vector<ui::Field> besideStamps = {});
    // The remark presets, a caption and a list for a row of tools: choosing one appends its text to
    // `column` while adding or editing. Made on the first call.
    QWidget* remarkPresets(const QString& column = QStringLiteral("remark"));
    QComboBox* remarkList() const { return presets_; }

protected:
    // Values of a new document beyond its key and proposed number.
    virtual void fillNew(Table&) {}
    // A cell of line `row` was edited, or set by the screen: what follows from its value. The line's
    // amount follows after it.
    virtual void lineEdited(ui::LinesModel& /*m*/, int /*row*/, const QString& /*column*/) {}
    // Works out the amount of line `row` again from the columns it follows.
    void priceLine(int row);
    // A line changed, was added or removed: the screen's totals follow.
    virtual void linesChanged() {}
    // A question or warning before Edit or Delete; false stops it.
    virtual bool mayEdit() { return true; }
    virtual bool mayRemove() { return true; }
    // After a save has committed (the receipt of a memo).
    virtual void stored(const documents::Saved&, bool /*wasNew*/) {}
    // A header value set by the screen, shown at once.
    void put(const QString& column, const QVariant& stored);
    // What a number field holds as typed, before it is stored (0 when it is no number).
    Decimal typedNumber(const QString& column);
    void refreshForm() override;

private:
    void showRefusal(const documents::Saved& s);

    TradeSetup setup_;
    ui::LinesModel* lines_;
    ui::LinesBox* box_;
    QString proposed_;
    QComboBox* presets_ = nullptr;
};

// The goods of a code or barcode typed into a line: code, name, unit, cost, price; empty when none.
Record goodsByCode(Database& db, const QString& typed);
// Lists for the header's lookups.
// The vendors from the first code at or after `from`, at most `limit`.
std::vector<ui::LookupItem> vendorItems(Database& db, const QString& from, int limit);
std::vector<ui::LookupItem> currencyItems(Database& db);
std::vector<ui::LookupItem> shopItems(Database& db);
std::vector<ui::LookupItem> remarkItems(Database& db);
// A lines column of goods codes: a list over the goods read a page by key, a barcode typed taken as its goods'
// code, and `picker` (empty: none) on F8.
ui::LineColumn goodsCodeColumn(Database& db, const char* caption, QString picker);

} // namespace orl::office
