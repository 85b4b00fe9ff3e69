/*
 * Turns the TOML text of a report layout into a checked Layout, or throws LayoutError at the first
 * mistake. parseLayout drives the work: toml++ builds the table, Reader's typed getters take each
 * key out of it, and Reader::expr parses the small call language of computed values. Reader holds
 * nothing but the path, so that each error can name it, and line numbers come from the TOML nodes.
 * Sections are read in a fixed order because some checks look back at earlier results: the font
 * size needs the paper, and closing rows need the columns. Names of query fields pass unchecked,
 * since the query is not run here.
 */
#include "report/layout.h"

#include "report/state.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <map>
#include <set>
#include <toml++/toml.h>

namespace orl::report {

// The base class is initialised before the members, so the what() text is built while file and
// what still hold their values; the moves come afterwards.
LayoutError::LayoutError(QString file, int line, QString what)
    : std::runtime_error(QStringLiteral("%1, line %2: %3").arg(file).arg(line).arg(what).toStdString())
    , file_(std::move(file))
    , line_(line)
    , problem_(std::move(what)) {}

// Differs from what() in the path alone, which is shown here with the platform's own separators.
QString LayoutError::message() const {
    return QStringLiteral("%1, line %2: %3").arg(QDir::toNativeSeparators(file_)).arg(line_).arg(problem_);
}

// Any code other than E or S, the empty one included, gives the Traditional Chinese text. The
// reference points into this object and must not outlive it.
const QString& Captions::in(const QString& lang) const {
    if (lang == QLatin1String("E"))
        return e;
    if (lang == QLatin1String("S"))
        return s;
    return c;
}

bool Layout::hasTotals() const {
    for (const auto& c : columns)
        if (c.total)
            return true;
    return false;
}

// The name must already be in upper case, as the lookup is exact. For an unknown name *arity is
// left untouched, so callers test the result first. A function added here must have its argument
// count right, because the expression parser refuses a call with any other number.
bool knownFunction(const QString& upperName, int* arity) {
    static const std::map<QString, int> fns = {
        {"DOLLAR_OUT", 2}, {"GET_CUSTINFO", 1}, {"CLEAR_TOTAL_CO", 0}, {"E_DATE", 1},      {"SET_ARAP", 0},
        {"SET_ARAP1", 0},  {"RTN_TOTAL3A", 2},  {"RTN_TOTAL2", 2},     {"STM", 0},         {"STM1", 1},
        {"STM2", 1},       {"RTNSTOCK", 1},     {"CLEAR_DATA1", 0},    {"CLEAR_DATA2", 0}, {"RTN_TB", 1},
        {"RTN_PL", 1},     {"RTN_BS", 1},       {"RTN_PL_DEPT", 1},    {"RTN_AC_BL", 2},   {"RTN_ACNAME", 1},
    };
    auto it = fns.find(upperName);
    if (it == fns.end())
        return false;
    if (arity)
        *arity = it->second;
    return true;
}

namespace {

// A string_view need not end in a zero byte, so the length is passed along with the pointer.
QString qs(std::string_view v) {
    return QString::fromUtf8(v.data(), qsizetype(v.size()));
}

class Reader {
public:
    Reader(QString path)
        : path_(std::move(path)) {}

    [[noreturn]] void fail(const toml::node* n, const QString& what) const {
        throw LayoutError(path_, n ? int(n->source().begin.line) : 1, what);
    }
    [[noreturn]] void fail(int line, const QString& what) const { throw LayoutError(path_, line, what); }

    // Every key of a table must be one the format knows, so a misspelt key is not silently ignored.
    void onlyKeys(const toml::table& t, std::initializer_list<const char*> keys, const QString& where) const {
        // The error points at the value of the first unknown key met, not at the head of the
        // table.
        std::set<std::string_view> allowed(keys.begin(), keys.end());
        for (auto&& [k, v] : t)
            if (!allowed.count(k.str()))
                fail(&v, QStringLiteral("%1 has no key \"%2\"").arg(where, qs(k.str())));
    }

    // `required` concerns presence alone: a key given as "" passes, and callers that care test for
    // emptiness themselves. A missing key has no line of its own, so the table's line is reported.
    // A value of another type is an error even for an optional key; the fallback never hides it.
    QString text(const toml::table& t, const char* key, const QString& where, bool required = false,
                 const QString& fallback = {}) const {
        const toml::node* n = t.get(key);
        if (!n) {
            if (required)
                fail(t.source().begin.line, QStringLiteral("%1 needs \"%2\"").arg(where, key));
            return fallback;
        }
        if (!n->is_string())
            fail(n, QStringLiteral("\"%1\" must be a text in quotes").arg(key));
        return qs(n->as_string()->get());
    }

    // Whole numbers and fractions are both accepted, so width = 20 and width = 20.0 mean the same.
    // Both limits are inclusive, and the fallback is returned without a range check, so a caller
    // must pass one that lies within them.
    double number(const toml::table& t, const char* key, double fallback, double min, double max) const {
        const toml::node* n = t.get(key);
        if (!n)
            return fallback;
        double v = 0;
        if (n->is_integer())
            v = double(n->as_integer()->get());
        else if (n->is_floating_point())
            v = n->as_floating_point()->get();
        else
            fail(n, QStringLiteral("\"%1\" must be a number").arg(key));
        if (v < min || v > max)
            fail(n, QStringLiteral("\"%1\" must lie from %2 to %3").arg(key).arg(min).arg(max));
        return v;
    }

    bool flag(const toml::table& t, const char* key, bool fallback) const {
        const toml::node* n = t.get(key);
        if (!n)
            return fallback;
        if (!n->is_boolean())
            fail(n, QStringLiteral("\"%1\" must be true or false").arg(key));
        return n->as_boolean()->get();
    }

    // An absent key and an empty list give the same result; a caller that needs at least one entry
    // has to test for it, as parseLayout does for "order".
    QStringList texts(const toml::table& t, const char* key) const {
        QStringList out;
        const toml::node* n = t.get(key);
        if (!n)
            return out;
        const toml::array* a = n->as_array();
        if (!a)
            fail(n, QStringLiteral("\"%1\" must be a list of texts: [\"a\", \"b\"]").arg(key));
        for (auto&& e : *a) {
            if (!e.is_string())
                fail(&e, QStringLiteral("\"%1\" must hold texts in quotes").arg(key));
            out << qs(e.as_string()->get());
        }
        return out;
    }

    // { C = "..", E = "..", S = ".." }: all three languages, so no report prints an empty heading.
    Captions captions(const toml::table& t, const char* key, bool required) const {
        // An optional caption that is absent comes back as three empty texts. Once the key is
        // present it must be complete, even when it is optional.
        Captions c;
        const toml::node* n = t.get(key);
        if (!n) {
            if (required)
                fail(t.source().begin.line, QStringLiteral("\"%1\" is missing").arg(key));
            return c;
        }
        const toml::table* ct = n->as_table();
        if (!ct)
            fail(n, QStringLiteral("\"%1\" must give the three languages: { C = \"..\", E = \"..\", S = \"..\" }")
                        .arg(key));
        onlyKeys(*ct, {"C", "E", "S"}, QStringLiteral("\"%1\"").arg(key));
        for (const char* lang : {"C", "E", "S"}) {
            const toml::node* v = ct->get(lang);
            if (!v)
                fail(n, QStringLiteral("\"%1\" has no text for language %2").arg(key, lang));
            if (!v->is_string())
                fail(v, QStringLiteral("\"%1\".%2 must be a text in quotes").arg(key, lang));
        }
        // The loop above has proved that each of the three keys exists and is a string, which is
        // what makes these unguarded dereferences valid.
        c.c = qs(ct->get("C")->as_string()->get());
        c.e = qs(ct->get("E")->as_string()->get());
        c.s = qs(ct->get("S")->as_string()->get());
        return c;
    }

    // The whole text must be one expression. parseExpr stops after the first complete value, so
    // "RTN_PL(a) b" parses as a call and is then refused here because "b" is left over.
    Expr expr(const QString& src, int line) const {
        int pos = 0;
        Expr e = parseExpr(src, pos, line);
        skipBlanks(src, pos);
        if (pos != src.size())
            fail(line, QStringLiteral("unexpected \"%1\" in \"%2\"").arg(src.mid(pos), src));
        return e;
    }

private:
    static void skipBlanks(const QString& s, int& pos) {
        while (pos < s.size() && s[pos].isSpace())
            ++pos;
    }

    // Recursive descent over s: pos is shared with the caller and is left just behind the value
    // that was read, so a nested call continues where its argument ended. Blanks after a literal
    // are left to the caller to skip.
    Expr parseExpr(const QString& s, int& pos, int line) const {
        skipBlanks(s, pos);
        Expr e;
        if (pos >= s.size())
            fail(line, QStringLiteral("a value is missing in \"%1\"").arg(s));
        // Either quote character opens a literal and the same one closes it, so a text may hold
        // the other kind; there is no escape sign. For 'HK$' pos moves to 1, the closing quote is
        // found at 4, three characters are taken and pos ends at 5.
        if (s[pos] == '\'' || s[pos] == '"') {
            const QChar quote = s[pos++];
            int end = s.indexOf(quote, pos);
            if (end < 0)
                fail(line, QStringLiteral("a quote is not closed in \"%1\"").arg(s));
            e.kind = Expr::Kind::Literal;
            e.name = s.mid(pos, end - pos);
            pos = end + 1;
            return e;
        }
        int start = pos;
        while (pos < s.size() && (s[pos].isLetterOrNumber() || s[pos] == '_' || s[pos] == '.'))
            ++pos;
        // Catches a character that can start no value, such as the bracket in "F(a,)": after the
        // comma an argument must follow.
        if (pos == start)
            fail(line, QStringLiteral("unexpected \"%1\" in \"%2\"").arg(s.mid(pos), s));
        e.name = s.mid(start, pos - start);
        skipBlanks(s, pos);
        // The bracket is what tells a call from a name, and blanks may stand before it. The name
        // is put in upper case for calls alone, so function names may be typed in any case while
        // field and state names keep theirs.
        if (pos < s.size() && s[pos] == '(') {
            ++pos;
            e.kind = Expr::Kind::Call;
            e.name = e.name.toUpper();
            int arity = 0;
            if (!knownFunction(e.name, &arity))
                fail(line, QStringLiteral("there is no report function %1").arg(e.name));
            skipBlanks(s, pos);
            // Empty brackets are handled apart, because parseExpr would report the closing bracket
            // as an unexpected character.
            if (pos < s.size() && s[pos] == ')') {
                ++pos;
            } else {
                // Each round reads one argument, then expects a comma or the closing bracket.
                // "DOLLAR_OUT(total_amt, 'HK$')" takes two rounds: a Field, a comma, a Literal,
                // then the bracket. Anything else, the end of the text included, counts as an
                // unclosed bracket.
                for (;;) {
                    e.args.push_back(parseExpr(s, pos, line));
                    skipBlanks(s, pos);
                    if (pos < s.size() && s[pos] == ',') {
                        ++pos;
                        continue;
                    }
                    if (pos < s.size() && s[pos] == ')') {
                        ++pos;
                        break;
                    }
                    fail(line, QStringLiteral("a bracket is not closed in \"%1\"").arg(s));
                }
            }
            if (int(e.args.size()) != arity)
                fail(line, QStringLiteral("%1 takes %2 values, not %3").arg(e.name).arg(arity).arg(e.args.size()));
            return e;
        }
        // The spelling decides between report state and field: a dot, a leading "g_" or exactly
        // G_LA means state, so "m.printfrom" is looked up in ReportState and "total_amt" becomes a
        // Field. The test is case-sensitive. A state name is verified now, whereas a field can be
        // matched to the query later at the earliest.
        if (e.name.contains('.') || e.name.startsWith(QLatin1String("g_")) || e.name == QLatin1String("G_LA")) {
            if (!ReportState::isName(e.name))
                fail(line, QStringLiteral("there is no report value %1").arg(e.name));
            e.kind = Expr::Kind::State;
        } else {
            e.kind = Expr::Kind::Field;
        }
        return e;
    }

    QString path_;
};

Kind kindOf(const Reader& r, const toml::table& t) {
    static const std::map<QString, Kind> kinds = {
        {"text", Kind::Text}, {"integer", Kind::Integer},   {"amount", Kind::Amount}, {"decimal", Kind::Decimal},
        {"date", Kind::Date}, {"datetime", Kind::DateTime}, {"flag", Kind::Flag},
    };
    // The fallback "text" is itself in the map, so a failed lookup means the key was present and
    // t.get("kind") is not null.
    QString k = r.text(t, "kind", {}, false, QStringLiteral("text"));
    auto it = kinds.find(k);
    if (it == kinds.end())
        r.fail(t.get("kind"),
               QStringLiteral("\"kind\" must be text, integer, amount, decimal, date, datetime or flag, not \"%1\"")
                   .arg(k));
    return it->second;
}

// Names in braces of a heading must be report values or fields; report values are checked here.
void checkTemplate(const Reader& r, const Captions& c, int line) {
    // All three languages are scanned, because a wrong name in one of them would otherwise show up
    // only when the report runs in that language.
    for (const QString* s : {&c.c, &c.e, &c.s}) {
        int pos = 0;
        while ((pos = s->indexOf('{', pos)) >= 0) {
            int end = s->indexOf('}', pos);
            if (end < 0)
                r.fail(line, QStringLiteral("a brace is not closed in \"%1\"").arg(*s));
            const Placeholder p = placeholder(s->mid(pos + 1, end - pos - 1));
            const QString& name = p.name;
            if (name.isEmpty())
                r.fail(line, QStringLiteral("empty braces in \"%1\"").arg(*s));
            if (!p.valid)
                r.fail(line, QStringLiteral("the places after %1 are not a digit from 0 to 6").arg(name));
            // A name that looks like neither kind of state name is taken as a query field and
            // passes. Words for a heading's values do not matter here; the name alone is checked.
            if ((name.contains('.') || name.startsWith(QLatin1String("g_"))) && !ReportState::isName(name))
                r.fail(line, QStringLiteral("there is no report value %1").arg(name));
            // The search resumes behind the closing brace, so a text with several placeholders has
            // each one checked.
            pos = end + 1;
        }
    }
}

} // namespace

// Never throws: a bad number of places is returned as valid = false for the caller to report.
// "qty:3" gives the name qty with 3 places, while "qty:7" keeps the default 2 and is marked
// invalid.
Placeholder placeholder(const QString& inBraces) {
    Placeholder p;
    const qsizetype colon = inBraces.indexOf(':');
    // Without a colon the index is -1, and QString::left then returns the whole text, so a plain
    // "{name}" needs no branch of its own.
    p.name = inBraces.left(colon).trimmed();
    if (colon >= 0) {
        const QString places = inBraces.mid(colon + 1).trimmed();
        // Exactly one character from 0 to 6 is accepted, the same range as "places" of a column.
        // "{qty:}" is invalid too, as nothing follows the colon.
        p.valid = places.size() == 1 && places[0] >= '0' && places[0] <= '6';
        p.placesGiven = p.valid;
        if (p.valid)
            p.places = places[0].digitValue();
    }
    return p;
}

// Builds the Layout section by section and stops at the first error, so a caller gets either a
// complete layout or an exception. The order of sections in the file does not matter, only the
// order of the steps here.
Layout parseLayout(const QString& text, const QString& path) {
    Reader r(path);
    toml::table root;
    try {
        // The string_view handed to toml::parse points into this array, so it must stay alive
        // until the parse has returned.
        QByteArray utf8 = text.toUtf8();
        root = toml::parse(std::string_view(utf8.constData(), size_t(utf8.size())));
    } catch (const toml::parse_error& e) {
        // Syntax errors of toml++ are turned into LayoutError, so callers have one exception type
        // to catch for a bad layout.
        throw LayoutError(path, int(e.source().begin.line), qs(e.description()));
    }

    Layout l;
    l.file = path;
    // Cuts the last extension alone: "reports/currency.toml" gives "currency".
    l.name = QFileInfo(path).completeBaseName();
    r.onlyKeys(root,
               {"title", "subtitle", "paper", "orientation", "font_size", "query", "columns", "groups", "totals",
                "closing", "before_report", "before_row", "words"},
               QStringLiteral("the layout"));
    l.title = r.captions(root, "title", true);
    checkTemplate(r, l.title, int(root.get("title") ? root.get("title")->source().begin.line : 1));
    l.subtitle = r.captions(root, "subtitle", false);
    checkTemplate(r, l.subtitle, int(root.get("subtitle") ? root.get("subtitle")->source().begin.line : 1));
    l.paper = r.text(root, "paper", {}, false, QStringLiteral("A4"));
    if (!QStringList{"A4", "A5", "Letter", "80mm"}.contains(l.paper))
        r.fail(root.get("paper"), QStringLiteral("\"paper\" must be A4, A5, Letter or 80mm, not \"%1\"").arg(l.paper));
    QString orientation = r.text(root, "orientation", {}, false, QStringLiteral("portrait"));
    if (orientation != QLatin1String("portrait") && orientation != QLatin1String("landscape"))
        r.fail(root.get("orientation"), QStringLiteral("\"orientation\" must be portrait or landscape"));
    l.landscape = orientation == QLatin1String("landscape");
    // roll() reads l.paper, so the paper must be set before this line. The default is 8 points on
    // the 80mm roll and 9 on other papers.
    l.fontSize = r.number(root, "font_size", l.roll() ? 8 : 9, 5, 24);

    // Covers both a missing query and one that is not a table; in the second case the error can
    // name the line where it stands.
    const toml::table* q = root.get("query") ? root.get("query")->as_table() : nullptr;
    if (!q)
        r.fail(root.get("query") ? root.get("query") : nullptr,
               QStringLiteral("the layout needs a [query] with sql and order"));
    r.onlyKeys(*q, {"sql", "params", "order", "snapshot"}, QStringLiteral("[query]"));
    l.snapshot = r.flag(*q, "snapshot", false);
    l.sql = r.text(*q, "sql", QStringLiteral("[query]"), true);
    l.sqlLine = int(q->get("sql")->source().begin.line);
    l.params = r.texts(*q, "params");
    for (const QString& p : l.params)
        if (!ReportState::isName(p))
            r.fail(q->get("params"), QStringLiteral("there is no report value %1").arg(p));
    // Parameters are bound by position, so a name used twice in the SQL is listed twice: "(? = ''
    // OR code >= ?)" needs two entries in params. Each question mark in the text is counted, one
    // within a quoted SQL text as well.
    if (l.sql.count('?') != l.params.size())
        r.fail(q->get("sql"), QStringLiteral("the query has %1 parameters (?) but params names %2 values")
                                  .arg(l.sql.count('?'))
                                  .arg(l.params.size()));
    l.order = r.texts(*q, "order");
    // Only an empty list can be refused here. That the last column is unique cannot be seen from
    // the layout and rests with whoever writes it.
    if (l.order.isEmpty())
        r.fail(q->get("sql"),
               QStringLiteral("[query] needs \"order\": the columns the rows are listed by, ending in a unique one"));
    for (const QString& o : l.order) {
        // Plain column names alone pass; "code desc" and "c.code" are refused because of the blank
        // and the dot.
        static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
        if (!plain.match(o).hasMatch())
            r.fail(q->get("order"), QStringLiteral("\"order\" must name columns of the query, not \"%1\"").arg(o));
    }

    const toml::node* cols = root.get("columns");
    if (!cols || !cols->is_array_of_tables())
        r.fail(cols, QStringLiteral("the layout needs at least one [[columns]]"));
    // is_array_of_tables is true only when every element is a table, and false for an empty array,
    // so as_table can be dereferenced without a test.
    for (auto&& node : *cols->as_array()) {
        const toml::table& t = *node.as_table();
        const int line = int(t.source().begin.line);
        r.onlyKeys(t, {"field", "value", "caption", "width", "kind", "places", "bare_whole", "currency", "total"},
                   QStringLiteral("[[columns]]"));
        Column c;
        c.line = line;
        c.field = r.text(t, "field", {});
        QString value = r.text(t, "value", {});
        // The two sides are equal when both keys are empty or both are given, so one comparison
        // refuses both cases.
        if (c.field.isEmpty() == value.isEmpty())
            r.fail(line, QStringLiteral("a column needs either \"field\" or \"value\""));
        // Later messages about the column then point at its own field or value line instead of the
        // [[columns]] heading.
        if (const toml::node* at = t.get(c.field.isEmpty() ? "value" : "field"))
            c.line = int(at->source().begin.line);
        if (!value.isEmpty()) {
            c.computed = true;
            c.value = r.expr(value, int(t.get("value")->source().begin.line));
        }
        c.caption = r.captions(t, "caption", true);
        c.width = r.number(t, "width", 10, 1, 1000);
        c.kind = kindOf(r, t);
        // Must follow the kind, which sets the default: 3 places for a decimal column, 2 for the
        // others.
        c.places = int(r.number(t, "places", c.kind == Kind::Decimal ? 3 : 2, 0, 6));
        c.bareWhole = r.flag(t, "bare_whole", false);
        if (c.bareWhole && c.kind != Kind::Decimal)
            r.fail(t.get("bare_whole"), QStringLiteral("only a decimal column can show whole numbers bare"));
        c.currency = r.text(t, "currency", {});
        c.total = r.flag(t, "total", false);
        // Other kinds have no sum to print, so asking for a total on a date or a text is refused
        // when the layout is read.
        if (c.total && c.kind != Kind::Amount && c.kind != Kind::Decimal && c.kind != Kind::Integer)
            r.fail(t.get("total"), QStringLiteral("only amount, decimal and integer columns can be totalled"));
        l.columns.push_back(std::move(c));
    }

    if (const toml::node* gs = root.get("groups")) {
        if (!gs->is_array_of_tables())
            r.fail(gs, QStringLiteral("groups are written as [[groups]]"));
        for (auto&& node : *gs->as_array()) {
            const toml::table& t = *node.as_table();
            Group g;
            g.line = int(t.source().begin.line);
            r.onlyKeys(t, {"field", "caption", "footer", "new_page", "heading_only", "before"},
                       QStringLiteral("[[groups]]"));
            for (const QString& call : r.texts(t, "before")) {
                // The texts of the list are parsed with the line of the [[groups]] heading, so an
                // error inside a call is reported there.
                Expr e = r.expr(call, g.line);
                if (e.kind != Expr::Kind::Call)
                    r.fail(t.get("before"),
                           QStringLiteral("\"before\" must list report functions, not \"%1\"").arg(call));
                g.before.push_back(std::move(e));
            }
            g.field = r.text(t, "field", QStringLiteral("[[groups]]"), true);
            g.caption = r.captions(t, "caption", true);
            g.footer = r.captions(t, "footer", false);
            checkTemplate(r, g.caption, g.line);
            checkTemplate(r, g.footer, g.line);
            g.newPage = r.flag(t, "new_page", false);
            g.headingOnly = r.flag(t, "heading_only", false);
            l.groups.push_back(std::move(g));
        }
    }
    if (const toml::node* tn = root.get("totals")) {
        const toml::table* t = tn->as_table();
        if (!t)
            r.fail(tn, QStringLiteral("[totals] must be a table"));
        // Once [totals] is written its caption is required, even if it was added just for "by";
        // the built-in caption serves layouts without the section.
        r.onlyKeys(*t, {"caption", "by"}, QStringLiteral("[totals]"));
        l.totalCaption = r.captions(*t, "caption", true);
        l.totalsBy = r.text(*t, "by", QStringLiteral("[totals]"), false);
    } else {
        // The braces fill Captions by position, so the texts must stand in its member order c, e,
        // s.
        l.totalCaption = {QStringLiteral("總計"), QStringLiteral("Total"), QStringLiteral("总计")};
    }
    if (const toml::node* cs = root.get("closing")) {
        if (!cs->is_array_of_tables())
            r.fail(cs, QStringLiteral("closing rows are written as [[closing]]"));
        for (auto&& node : *cs->as_array()) {
            const toml::table& t = *node.as_table();
            Closing c;
            c.line = int(t.source().begin.line);
            r.onlyKeys(t, {"caption", "field", "under", "unless_zero"}, QStringLiteral("[[closing]]"));
            c.unlessZero = r.flag(t, "unless_zero", false);
            c.caption = r.captions(t, "caption", true);
            c.field = r.text(t, "field", QStringLiteral("[[closing]]"), true);
            c.under = r.text(t, "under", QStringLiteral("[[closing]]"), true);
            checkTemplate(r, c.caption, c.line);
            // Compares with the columns already read into l.columns, so this section must stay
            // behind them. The match is exact and uses the column's field name; a computed column
            // has none and cannot be named here.
            bool found = false;
            for (const Column& col : l.columns)
                found = found || col.field == c.under;
            if (!found)
                r.fail(&t, QStringLiteral("[[closing]] puts its value under \"%1\", which is no column").arg(c.under));
            l.closing.push_back(std::move(c));
        }
    }
    if (const toml::node* wn = root.get("words")) {
        const toml::table* wt = wn->as_table();
        if (!wt)
            r.fail(wn,
                   QStringLiteral("[words.NAME] gives the words of a heading's values: \"1\" = { C = \"..\", ... }"));
        // Two levels: the outer key is the name used in a heading's braces, the inner key the
        // stored value, and below it stand the three captions.
        for (auto&& [name, node] : *wt) {
            const toml::table* values = node.as_table();
            if (!values)
                r.fail(&node, QStringLiteral("[words.%1] must be a table of values").arg(qs(name.str())));
            std::map<QString, Captions>& words = l.words[qs(name.str())];
            for (auto&& [value, caption] : *values) {
                // captions() looks its key up as a C string, so the view is copied into a
                // std::string that supplies the ending zero.
                const std::string key(value.str());
                words[qs(key)] = r.captions(*values, key.c_str(), true);
            }
        }
    }
    // Both lists have the same form and share the checks; the key picks the target at the end.
    // Calls keep the order in which they are written.
    for (const char* key : {"before_report", "before_row"}) {
        const QStringList calls = r.texts(root, key);
        for (const QString& call : calls) {
            Expr e = r.expr(call, int(root.get(key)->source().begin.line));
            if (e.kind != Expr::Kind::Call)
                r.fail(root.get(key), QStringLiteral("\"%1\" must list report functions, not \"%2\"").arg(key, call));
            (std::string_view(key) == "before_report" ? l.beforeReport : l.beforeRow).push_back(e);
        }
    }
    return l;
}

Layout readLayout(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw LayoutError(path, 0, QStringLiteral("the file cannot be read: %1").arg(f.errorString()));
    return parseLayout(QString::fromUtf8(f.readAll()), path);
}

} // namespace orl::report
