/*
 * Fills a new data folder and tops up an existing one when it is opened. Creation installs the
 * texts, the skins and the rights items in turn; opening adds missing texts and does not touch the
 * rights items.
 */
#include "rules/newfolder.h"

#include "rules/skins.h"
#include "rules/texts.h"

#include <QFile>
#include <QTextStream>

// Q_INIT_RESOURCE must not be used inside a namespace, hence this wrapper at global scope.
static void initRightsResources() {
    Q_INIT_RESOURCE(data);
}

namespace orl {

void installRightsItems(Database& db) {
    initRightsResources();
    QFile f(QStringLiteral(":/data/rights.tsv"));
    if (!f.open(QIODevice::ReadOnly))
        return;
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    Transaction tx(db);
    // A single stored row is enough to keep the whole table as it is.
    if (db.scalar(QStringLiteral("SELECT count(*) FROM item_list")).toLongLong() == 0) {
        while (!in.atEnd()) {
            QString line = in.readLine();
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            QStringList p = line.split(QLatin1Char('\t'));
            // Short rows are padded with null strings so that p[0] to p[3] exist.
            while (p.size() < 4)
                p << QString();
            db.exec(QStringLiteral(
                        "INSERT INTO item_list (item_code, item_name_c, item_name_s, item_name_e) VALUES (?, ?, ?, ?)"),
                    {p[0], p[1], p[2], p[3]});
        }
    }
    tx.commit();
}

std::unique_ptr<Database> makeDataFolder(const DataFolder& folder) {
    auto db = folder.create();
    texts::install(*db);
    skins::install(*db, folder.dataDir);
    installRightsItems(*db);
    return db;
}

std::unique_ptr<Database> openDataFolder(const DataFolder& folder) {
    auto db = folder.open();
    texts::addMissing(*db);
    return db;
}

} // namespace orl
