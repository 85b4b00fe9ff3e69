#pragma once
// A report layout: one TOML file in reports/ describes one report in three languages.
//
//   title   = { C = "貨幣列表", E = "Currency List", S = "货币列表" }
//   paper   = "A4"                 # A4, A5, Letter or "80mm" (a receipt roll)
//   orientation = "portrait"       # or "landscape"
//   [query]
//   sql    = "SELECT code, name, recno FROM currency WHERE (? = '' OR code >= ?)"
//   params = ["m.printfrom", "m.printfrom"]   # report state names, bound in order
//   order  = ["code", "recno"]                # the rows' order; the last name must be unique
//   [[columns]]
//   field = "code"  width = 20  kind = "text"  caption = { C = "..", E = "..", S = ".." }
//
// See reports/README.md for every key. A mistake is reported with the file, the line and what is wrong.

#include <QString>
#include <QStringList>
#include <map>
#include <stdexcept>
#include <vector>

namespace orl::report {

class LayoutError : public std::runtime_error {
public:
    LayoutError(QString file, int line, QString what);
    const QString& file() const { return file_; }
    int line() const { return line_; }
    const QString& problem() const { return problem_; }
    // "reports/currency.toml, line 12: the column has no field"
    QString message() const;

private:
    QString file_;
    int line_;
    QString problem_;
};

// A text in the three languages of the system: C Traditional Chinese, E English, S Simplified Chinese.
struct Captions {
    QString c, e, s;
    const QString& in(const QString& lang) const;
};

// A value a layout computes: a field, a report state name, a quoted text, or a report function
// called on such values ("DOLLAR_OUT(total_amt, 'HK$')").
struct Expr {
    enum class Kind { Field, State, Literal, Call } kind = Kind::Literal;
    QString name; // field, state name, function name (upper case), or the literal's text
    std::vector<Expr> args;
};

enum class Kind { Text, Integer, Amount, Decimal, Date, DateTime, Flag };

struct Column {
    QString field; // the query's column; empty when `value` computes it
    bool computed = false;
    Expr value;
    Captions caption;
    double width = 10; // relative; the columns share the printable width in these proportions
    Kind kind = Kind::Text;
    int places = 2;         // decimals of Amount and Decimal
    bool bareWhole = false; // a whole number shows no decimals: counted goods beside weighed ones
    QString currency;       // written before an amount ("HK$")
    bool total = false;     // summed into group and grand totals
    int line = 0;
};

struct Group {
    QString field;    // a new group starts when this field changes
    Captions caption; // heading of a group; "{field}" and "{m.printfrom}" are replaced
    Captions footer;  // label of its subtotal row
    bool newPage = false;
    bool headingOnly = false; // no subtotal, and no heading when every value it names is empty
    std::vector<Expr> before; // report functions run as a group starts, before its heading is filled in
    int line = 0;
};

// A row after the grand total: a caption filled in from the last row ({field}), and the last row's value of
// `field` printed under the column `under` (a receipt's tenders and change).
struct Closing {
    Captions caption;
    QString field;
    QString under;
    bool unlessZero = false; // left out when the value is zero (a bill without discount)
    int line = 0;
};

struct Layout {
    QString file;
    QString name; // the file's name without folder and extension
    Captions title;
    Captions subtitle; // a line under the title, with {..} replaced; may be empty
    QString paper = QStringLiteral("A4");
    bool landscape = false;
    double fontSize = 9; // points
    QString sql;
    QStringList params; // report state names bound to the query's ? in order
    QStringList order;
    // The query is run once when the report opens, into a temporary table that the pages then read by
    // key: an aggregate is summed once, and every page and the totals see the same rows.
    bool snapshot = false;
    int sqlLine = 0;
    std::vector<Column> columns;
    std::vector<Group> groups;
    Captions totalCaption; // label of the grand total row; the row is printed when a column has total
    // When set, one grand total row for each value of this field, in the order first met ("總計 USD"):
    // amounts of different currencies are never added together.
    QString totalsBy;
    std::vector<Closing> closing;
    std::vector<Expr> beforeReport;
    std::vector<Expr> beforeRow;
    // What a "{name}" of a heading shows for each of its values ([words.name]): a value the query or the
    // report state holds as a code is printed as a word of the report's language.
    std::map<QString, std::map<QString, Captions>> words;

    bool roll() const { return paper == QLatin1String("80mm"); }
    bool hasTotals() const;
};

// Reads and checks a layout file. Throws LayoutError naming the file, the line and the mistake.
Layout readLayout(const QString& path);
// The same from text (for messages the path is still named).
Layout parseLayout(const QString& text, const QString& path);

// The functions a layout may call, with their number of arguments.
bool knownFunction(const QString& upperName, int* arity = nullptr);

// What a "{name}" or "{name:places}" of a heading names: a number is shown with `places` decimals (two
// unless given), so a quantity in a heading can match a three-decimal column beside it.
struct Placeholder {
    QString name;
    int places = 2;
    bool placesGiven = false; // "{bf:2}": a stored number of the query is shown as an amount
    bool valid = true;        // false when the places are not a digit from 0 to 6
};
Placeholder placeholder(const QString& inBraces);

} // namespace orl::report
