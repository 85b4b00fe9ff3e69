/*
 * Looks up the program's texts in `lang_file` and fills that table from the shipped tab-separated
 * files. find, message and captions read the table in one language, while shipped reads the
 * resource file directly and needs no database. install overwrites the shipped keys; addMissing
 * adds only absent ones, so texts already in the table are kept.
 */
#include "rules/texts.h"

#include "store/errors.h"

#include <QFile>
#include <QSet>
#include <QTextStream>

static void initDataResources() {
    Q_INIT_RESOURCE(data);
}

namespace orl::texts {

// Column names cannot be bound as parameters, so they are put into the SQL text; returning only
// these three fixed names keeps `lang` itself out of it. Any other language code reads Traditional
// Chinese.
static QString column(const QString& lang) {
    if (lang == QLatin1String("S"))
        return QStringLiteral("chinese_s");
    if (lang == QLatin1String("E"))
        return QStringLiteral("english");
    return QStringLiteral("chinese_t");
}

std::optional<QString> find(Database& db, const QString& key, const QString& lang) {
    Record r = db.queryOne(
        QStringLiteral("SELECT %1 AS t FROM lang_file WHERE code = ? ORDER BY recno LIMIT 1").arg(column(lang)), {key});
    // No value means there is no row; a row with a blank text gives an empty string, so message
    // falls back to the key only when the row is absent.
    if (r.empty())
        return std::nullopt;
    return r.text("t");
}

QString message(Database& db, const QString& key, const QString& lang) {
    return find(db, key, lang).value_or(key);
}

std::vector<CaptionKey> captions(Database& db, const QString& formName, const QString& lang, bool anyCase) {
    std::vector<CaptionKey> out;
    // For other languages the list is empty, and no query is run.
    if (lang != QLatin1String("S") && lang != QLatin1String("E"))
        return out;
    // The dot ends the form name, so "Main" does not pick up the keys of "MainMenu".
    const QString p = formName + QLatin1Char('.');
    const QString sql =
        anyCase ? QStringLiteral("SELECT code, %1 AS t FROM lang_file WHERE lower(substr(code, 1, ?)) = lower(?) "
                                 "ORDER BY code")
                : QStringLiteral("SELECT code, %1 AS t FROM lang_file WHERE code >= ? AND substr(code, 1, ?) = ? "
                                 "ORDER BY code");
    // The two statements take their parameters in different order, so each needs its own list.
    auto rows = anyCase ? db.query(sql.arg(column(lang)), {int(p.size()), p})
                        : db.query(sql.arg(column(lang)), {p, int(p.size()), p});
    for (const Record& r : rows)
        out.push_back({r.text("code").mid(p.size()), r.text("t").trimmed()});
    return out;
}

std::optional<QString> shipped(const QString& key, const QString& lang) {
    initDataResources();
    QFile f(QStringLiteral(":/data/texts.tsv"));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const int at = lang == QLatin1String("S") ? 2 : lang == QLatin1String("E") ? 3 : 1;
    // The tab makes the whole key match, so "save" does not find "saveas".
    const QByteArray prefix = key.toUtf8() + '\t';
    while (!f.atEnd()) {
        const QByteArray line = f.readLine();
        if (!line.startsWith(prefix))
            continue;
        const QStringList p = QString::fromUtf8(line).remove(QLatin1Char('\n')).split(QLatin1Char('\t'));
        // A line too short to have the language's column gives an empty text, not a missing one.
        return at < p.size() ? p[at] : QString();
    }
    return std::nullopt;
}

// The rows of a shipped file: key, Traditional, Simplified and English text.
static std::vector<QStringList> shippedRows(const QString& resource) {
    initDataResources();
    std::vector<QStringList> rows;
    QFile f(resource);
    if (!f.open(QIODevice::ReadOnly))
        return rows;
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd()) {
        QString line = in.readLine();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        QStringList p = line.split(QLatin1Char('\t'));
        // Padded to four fields because the callers index p[1] to p[3] unchecked.
        while (p.size() < 4)
            p << QString();
        rows.push_back(std::move(p));
    }
    return rows;
}

static const QString insertRow =
    QStringLiteral("INSERT INTO lang_file (code, chinese_t, chinese_s, english) VALUES (?, ?, ?, ?)");

void install(Database& db) {
    Transaction tx(db);
    for (const char* file : {":/data/texts.tsv", ":/data/captions.tsv"})
        for (const QStringList& p : shippedRows(QString::fromLatin1(file))) {
            // Deleting first also clears duplicate rows of a key. Keys outside the shipped files
            // are not touched.
            db.exec(QStringLiteral("DELETE FROM lang_file WHERE code = ?"), {p[0]});
            db.exec(insertRow, {p[0], p[1], p[2], p[3]});
        }
    tx.commit();
}

int addMissing(Database& db) {
    QSet<QString> present;
    for (const Record& r : db.query(QStringLiteral("SELECT code FROM lang_file")))
        present.insert(r.text("code"));
    std::vector<QStringList> missing;
    for (const char* file : {":/data/texts.tsv", ":/data/captions.tsv"})
        for (QStringList& p : shippedRows(QString::fromLatin1(file)))
            if (!present.contains(p[0])) {
                // Marks the key as seen, so one that occurs twice in the shipped files is listed
                // once, with its first text.
                present.insert(p[0]);
                missing.push_back(std::move(p));
            }
    if (missing.empty())
        return 0; // the usual start: nothing is written
    Transaction tx(db);
    int added = 0;
    for (const QStringList& p : missing)
        // Checked again inside the transaction: another station may have added it since the read.
        if (db.queryOne(QStringLiteral("SELECT recno FROM lang_file WHERE code = ? LIMIT 1"), {p[0]}).empty()) {
            db.exec(insertRow, {p[0], p[1], p[2], p[3]});
            ++added;
        }
    tx.commit();
    // Counts the rows really inserted, which can be fewer than were found missing.
    return added;
}

} // namespace orl::texts
