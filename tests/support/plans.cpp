#include "support/plans.h"

#include <QFile>
#include <QRegularExpression>
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>
#include <map>

namespace orl::test {

const QStringList& growingTables() {
    static const QStringList tables{"ar_invoice",  "ar_invtran", "arh_invoice",   "arh_invtran", "g_history",
                                    "logfile",     "customer",   "goods",         "goods_stock", "ap_po",
                                    "ap_potran",   "ap_invoice", "ap_invtran",    "ap_pay",      "ap_paytran",
                                    "pay_history", "stock_adj",  "stock_adjtran", "ac_detail",   "journal",
                                    "jourtran",    "ar_pay",     "ar_paytran",    "attendance",  "qa"};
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
    for (const QString& d : details) {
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
