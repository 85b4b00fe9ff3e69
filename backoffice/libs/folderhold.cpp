/*
 * Obtains sole use of the data folder for a screen and gives it back when the returned object is
 * destroyed. take() first refuses while other modeless screens of this program are open, then asks
 * the station's Presence for exclusive use; on null the user has already been told why.
 */
#include "libs/folderhold.h"

#include "ui/messages.h"

#include <QApplication>

namespace orl::office {

QStringList FolderHold::openModelessScreens(const QWidget* except) {
    QStringList names;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* f = qobject_cast<ui::AppForm*>(w);
        if (f && f != except && f->isVisible() && !f->isModalForm())
            names << f->windowTitle();
    }
    return names;
}

std::unique_ptr<FolderHold> FolderHold::take(ui::AppForm& form, const InUseRefusal& refusal) {
    Station& st = form.station();
    const QStringList open = openModelessScreens(&form);
    if (!open.isEmpty()) {
        form.errMsg(QStringLiteral("errmsg.close_screens_first"), open.join(QStringLiteral(", ")));
        return nullptr;
    }
    if (!st.presence) {
        // If the Presence cannot be made it stays null, and the test below refuses as it does for
        // a folder in use.
        try {
            st.presence = std::make_unique<Presence>(st.folder.dataDir);
        } catch (const StoreError&) {
        }
    }
    if (!st.presence || !st.presence->takeExclusive()) {
        if (!refusal.key.isEmpty())
            form.errMsg(refusal.key);
        else
            ui::plainBox(&form, QString(), refusal.line1 + QStringLiteral("\r\n") + refusal.line2, refusal.icon);
        return nullptr;
    }
    return std::unique_ptr<FolderHold>(new FolderHold(st));
}

FolderHold::~FolderHold() {
    // Only the exclusive use ends; the Presence stays with the station.
    if (st_.presence)
        st_.presence->endExclusive();
}

InUseRefusal inUseByKey() {
    return {QStringLiteral("errmsg.in_use_by_others"), {}, {}, ui::BoxIcon::Stop};
}

} // namespace orl::office
