/*
 * Fills the `skin` table and the data folder from the resources built into the program. install
 * can be run again: it adds the rows and bitmaps that are absent and leaves existing ones
 * untouched.
 */
#include "rules/skins.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

static void initSkinResources() {
    // The macro declares a function, so it must be expanded outside any namespace.
    Q_INIT_RESOURCE(skins);
}

namespace orl::skins {

const QStringList& pickerOrder() {
    static const QStringList order{"alien", "br",      "commander", "dez",     "dinamo", "fakexp",
                                   "float", "pistons", "red",       "serenxp", "default"};
    return order;
}

QString previewResource(const QString& code) {
    initSkinResources();
    return QStringLiteral(":/skins/%1.png").arg(code);
}

void install(Database& db, const QString& dataDir) {
    initSkinResources();
    QFile f(QStringLiteral(":/skins/skins.tsv"));
    if (!f.open(QIODevice::ReadOnly))
        return;
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    Transaction tx(db);
    while (!in.atEnd()) {
        const QStringList p = in.readLine().split('\t');
        if (p.size() != 2)
            continue;
        // An existing row keeps its name and description.
        if (db.scalar(QStringLiteral("SELECT count(*) FROM skin WHERE code = ?"), {p[0]}).toLongLong() == 0)
            db.exec(QStringLiteral("INSERT INTO skin (code, name, \"desc\") VALUES (?, ?, ?)"), {p[0], p[0], p[1]});
        // For "red" the files are red1.bmp to red8.bmp.
        for (int i = 1; i <= 8; ++i) {
            const QString name = QStringLiteral("%1%2.bmp").arg(p[0]).arg(i);
            const QString target = QDir(dataDir).filePath(name);
            // Files copied out of Qt resources are read-only, hence the permissions. A failed copy
            // is passed over, and a rollback does not remove copied files.
            if (!QFile::exists(target) && QFile::copy(QStringLiteral(":/skins/") + name, target))
                QFile::setPermissions(target,
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        }
    }
    tx.commit();
}

} // namespace orl::skins
