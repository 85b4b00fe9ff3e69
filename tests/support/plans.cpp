#include "support/plans.h"

#include <QFile>
#include <QRegularExpression>
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>
#include <map>

namespace orl::test {

const QStringList& growingTables() {
    // (Held bills are not among them: a held bill leaves its table when it is settled or dropped, so the
    // table holds the bills parked at the moment, and the held-bill picker lists them all.)
    static const QStringList tables{"ar_invoice",    "ar_invtran",  "g_history",  "logfile",     "customer",
                                    "goods",         "goods_stock", "ap_po",      "ap_potran",   "ap_invoice",
                                    "ap_invtran",    "ap_pay",      "ap_paytran", "pay_history", "stock_adj",
                                    "stock_adjtran", "ac_detail",   "journal",    "jourtran",    "ar_pay",
                                    "ar_paytran",    "attendance",  "qa"};
    return tables;
}

namespace {

// The tables a statement names, by the names it gives them (a bare name or an alias).
std::map<QString, QString> namedTables(const QString& sql) {
    std::map<QString, QString> out;
    static const QRegularExpression ref(QStringLiteral(R"((?:FROM|JOIN|UPDATE|INTO)\s+(\w+)(?:\s+(?:AS\s+)?(\w+))?)"),
                                        QRegularExpression::CaseInsensitiveOption);
    static const QStringList keywords{"WHERE", "JOIN",  "LEFT",   "INNER",  "ON", "ORDER", "GROUP",  "LIMIT",  "SET",
                                      "USING", "UNION", "VALUES", "SELECT", "AS", "CROSS", "HAVING", "DEFAULT"};
    for (auto m = ref.globalMatch(sql); m.hasNext();) {
        auto hit = m.next();
        const QString table = hit.captured(1).toLower();
        out[table] = table;
        const QString alias = hit.captured(2);
        if (!alias.isEmpty() && !keywords.contains(alias, Qt::CaseInsensitive))
            out[alias] = table;
    }
    return out;
}

bool isPartial(Database& db, const QString& index) {
    SQLite::Statement q(db.raw(), "SELECT sql FROM sqlite_schema WHERE type = 'index' AND name = ?");
    q.bind(1, index.toStdString());
    return q.executeStep() && QString::fromUtf8(q.getColumn(0).getText()).contains(QLatin1String(" WHERE "));
}

// An index searched by one equality on a column that holds at most two values in a table of some size
// (a document's type, a flag): it selects nothing, whatever a planner without statistics assumes.
bool selectsNothing(Database& db, const QString& table, const QString& index, const QString& constraint) {
    static const QRegularExpression oneEquality(QStringLiteral(R"(^\((\w+)=\?\)$)"));
    const auto eq = oneEquality.match(constraint);
    if (!eq.hasMatch())
        return false;
    SQLite::Statement first(db.raw(), "SELECT name FROM pragma_index_info(?) WHERE seqno = 0");
    first.bind(1, index.toStdString());
    if (!first.executeStep() || QString::fromUtf8(first.getColumn(0).getText()) != eq.captured(1))
        return false;
    const std::string column = "\"" + eq.captured(1).toStdString() + "\"", name = "\"" + table.toStdString() + "\"";
    SQLite::Statement shape(db.raw(), "SELECT count(*), (SELECT count(*) FROM (SELECT DISTINCT " + column + " FROM " +
                                          name + ")) FROM " + name);
    return shape.executeStep() && shape.getColumn(0).getInt64() >= 1000 && shape.getColumn(1).getInt64() <= 2;
}

} // namespace

QStringList unboundedReads(Database& db, const QString& sql) {
    QStringList out;
    std::vector<QString> details;
    try {
        SQLite::Statement q(db.raw(), ("EXPLAIN QUERY PLAN " + sql).toStdString());
        while (q.executeStep())
            details.push_back(QString::fromUtf8(q.getColumn(3).getText()));
    } catch (const std::exception&) {
        return out; // not a statement with a plan (a pragma, a statement the test expects to fail)
    }
    const auto names = namedTables(sql);
    static const QRegularExpression ordered(QStringLiteral(R"(\bORDER\s+BY\b[^()]*\bLIMIT\b)"),
                                            QRegularExpression::CaseInsensitiveOption);
    const bool limited = sql.contains(ordered);
    bool sorted = false;
    for (const QString& d : details)
        sorted = sorted || d.startsWith(QLatin1String("USE TEMP B-TREE FOR ORDER BY")) ||
                 d.startsWith(QLatin1String("USE TEMP B-TREE FOR RIGHT PART OF ORDER BY"));
    static const QRegularExpression scan(QStringLiteral(R"(^SCAN (\w+)(.*)$)"));
    static const QRegularExpression search(
        QStringLiteral(R"(^SEARCH (\w+) USING (?:COVERING )?INDEX (\w+) (\(.*\))$)"));
    for (const QString& d : details) {
        if (auto m = search.match(d); m.hasMatch()) {
            auto it = names.find(m.captured(1));
            const QString table = it != names.end() ? it->second : m.captured(1);
            if (growingTables().contains(table) && selectsNothing(db, table, m.captured(2), m.captured(3)))
                out << d;
            continue;
        }
        auto m = scan.match(d);
        if (!m.hasMatch())
            continue;
        auto it = names.find(m.captured(1));
        const QString table = it != names.end() ? it->second : m.captured(1);
        if (!growingTables().contains(table))
            continue;
        // A first page read in the order of an index (or of the file), which the LIMIT ends.
        if (limited && !sorted)
            continue;
        // A partial index holds only the rows the work is about (the open bills, say).
        static const QRegularExpression index(QStringLiteral(R"(USING (?:COVERING )?INDEX (\w+))"));
        if (auto i = index.match(m.captured(2)); i.hasMatch() && isPartial(db, i.captured(1)))
            continue;
        out << d;
    }
    return out;
}

void watchPlans(Database& db) {
    const QString log = qEnvironmentVariable("ORL_PLAN_LOG");
    db.setPrepareWatch([&db, log](const QString& sql) {
        const QStringList bad = unboundedReads(db, sql);
        if (bad.isEmpty())
            return;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const QString where = info ? QStringLiteral("%1.%2").arg(info->test_suite_name(), info->name()) : QString();
        if (!log.isEmpty()) {
            QFile f(log);
            if (f.open(QIODevice::Append))
                f.write((where + QLatin1Char('\t') + bad.join(QStringLiteral("; ")) + QLatin1Char('\t') +
                         QString(sql).replace(QLatin1Char('\n'), QLatin1Char(' ')) + QLatin1Char('\n'))
                            .toUtf8());
            return;
        }
        ADD_FAILURE() << "a growing table read from end to end: " << bad.join(QStringLiteral("; ")).toStdString()
                      << "\n  " << sql.toStdString();
    });
}

} // namespace orl::test
