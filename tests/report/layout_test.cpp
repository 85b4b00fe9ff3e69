/*
 * Parses one small valid layout, then breaks it in one place at a time and checks the error each
 * break gives. The cases share the text in good, and their expected line numbers count from its
 * first line, so adding or moving a line there shifts them. No database is needed: mistakes in
 * keys, texts, parameters and function calls are found by parsing alone.
 */
#include "report/layout.h"

#include <gtest/gtest.h>

using namespace orl::report;

namespace {

const char* good = R"(title = { C = "甲", E = "A", S = "甲" }
[query]
sql = "SELECT code, recno FROM currency WHERE code >= ?"
params = ["m.printfrom"]
order = ["code", "recno"]
[[columns]]
field = "code"
caption = { C = "編號", E = "Code", S = "编号" }
)";

} // namespace

// The name x comes from the file name without folder and extension. The paper is A4 although the
// text has no paper key.
TEST(LayoutReader, ReadsTheKeys) {
    Layout l = parseLayout(QString::fromUtf8(good), QStringLiteral("reports/x.toml"));
    EXPECT_EQ(l.name, QStringLiteral("x"));
    EXPECT_EQ(l.title.in(QStringLiteral("E")), QStringLiteral("A"));
    EXPECT_EQ(l.params, QStringList{QStringLiteral("m.printfrom")});
    ASSERT_EQ(l.columns.size(), 1u);
    EXPECT_EQ(l.columns[0].caption.in(QStringLiteral("S")), QStringLiteral("编号"));
    EXPECT_EQ(l.paper, QStringLiteral("A4"));
}

// Each mistake is named with its line, so that whoever edits a layout finds it.
TEST(LayoutReader, AMistakeNamesTheFileTheLineAndWhatIsWrong) {
    struct Case {
        const char* from;
        const char* to;
        int line;
        const char* says;
    } cases[] = {
        {"title = { C = \"甲\", E = \"A\", S = \"甲\" }", "title = { C = \"甲\", E = \"A\" }", 1,
         "no text for language S"},
        {"title = { C = \"甲\", E = \"A\", S = \"甲\" }", "title = { C = \"甲\", E = \"A {m.printfrom\", S = \"甲\" }",
         1, "a brace is not closed"},
        {"title = { C = \"甲\", E = \"A\", S = \"甲\" }", "title = { C = \"甲\", E = \"A {g_stock:9}\", S = \"甲\" }",
         1, "places after g_stock are not a digit"},
        {"[query]", "[query\n", 2, ""},
        {"params = [\"m.printfrom\"]", "params = [\"m.printform\"]", 4, "no report value m.printform"},
        {"params = [\"m.printfrom\"]", "params = []", 3, "1 parameters (?) but params names 0"},
        {"field = \"code\"", "fiel = \"code\"", 7, "no key \"fiel\""},
        {"field = \"code\"", "field = \"code\"\nkind = \"money\"", 8, "\"kind\" must be"},
        {"field = \"code\"", "value = \"DOLLAR_OUT(code)\"", 7, "DOLLAR_OUT takes 2 values, not 1"},
        {"field = \"code\"", "value = \"SHELL(code)\"", 7, "no report function SHELL"},
        {"order = [\"code\", \"recno\"]", "order = [\"code; DROP TABLE pw\"]", 5, "must name columns"},
        {"[[columns]]\nfield = \"code\"\ncaption = { C = \"編號\", E = \"Code\", S = \"编号\" }\n", "", 1,
         "at least one [[columns]]"},
        {"caption = { C = \"編號\", E = \"Code\", S = \"编号\" }\n",
         "caption = { C = \"編號\", E = \"Code\", S = \"编号\" }\n[[closing]]\ncaption = { C = \"找\", E = \"C\", S = "
         "\"找\" "
         "}\nfield = \"code\"\nunder = \"amt\"\n",
         9, "no column"},
        {"caption = { C = \"編號\", E = \"Code\", S = \"编号\" }\n",
         "caption = { C = \"編號\", E = \"Code\", S = \"编号\" }\n[words.code]\n1 = { C = \"甲\", E = \"A\" }\n", 10,
         "no text for language S"},
    };
    for (const auto& c : cases) {
        QString text = QString::fromUtf8(good);
        // Stops if the good text no longer holds the part to be replaced; otherwise the unchanged,
        // valid layout would be parsed and the case would fail for a misleading reason.
        ASSERT_TRUE(text.contains(QString::fromUtf8(c.from))) << c.from;
        text.replace(QString::fromUtf8(c.from), QString::fromUtf8(c.to));
        try {
            parseLayout(text, QStringLiteral("reports/x.toml"));
            // Reached only when parseLayout did not throw, so a mistake that is accepted fails the
            // test.
            ADD_FAILURE() << "accepted: " << c.to;
        } catch (const LayoutError& e) {
            EXPECT_EQ(e.file(), QStringLiteral("reports/x.toml"));
            EXPECT_EQ(e.line(), c.line) << c.to << " -> " << e.message().toStdString();
            EXPECT_TRUE(e.problem().contains(QString::fromUtf8(c.says))) << e.message().toStdString();
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("reports/x.toml, line "))) << e.message().toStdString();
        }
    }
}
