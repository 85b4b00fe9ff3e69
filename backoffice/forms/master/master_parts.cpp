/*
 * Wraps code-list readers as callbacks that turn code and name pairs into lookup items, and builds
 * the e-mail button of a master form.
 */
#include "forms/master/masters.h"
#include "libs/shell.h"

#include <QPushButton>

using namespace orl::ui;

namespace orl::office {

std::function<std::vector<LookupItem>()> listOf(Database& db, masters::CodeList (*read)(Database&)) {
    // Holds the database by reference, so it must outlive the returned function. Each call reads
    // the list afresh.
    return [&db, read] {
        std::vector<LookupItem> items;
        for (auto& [code, name] : read(db))
            items.push_back({code, name});
        return items;
    };
}

LookupSource::ByKey pageOf(Database& db, masters::CodeList (*read)(Database&, const QString&, int)) {
    return [&db, read](const QString& from, int limit) {
        std::vector<LookupItem> items;
        for (auto& [code, name] : read(db, from, limit))
            items.push_back({code, name});
        return items;
    };
}

QPushButton* makeMailButton(MasterForm* form, const QString& column) {
    auto* b = new QPushButton(QStringLiteral("發送電郵"), form);
    b->setObjectName(QStringLiteral("cmdemail"));
    // The address is read at the click, so it comes from the record then current.
    QObject::connect(b, &QPushButton::clicked, form,
                     [form, column] { shellExec(QStringLiteral("mailto:") + form->table().text(column).trimmed()); });
    form->browsingOnly(b);
    return b;
}

} // namespace orl::office
