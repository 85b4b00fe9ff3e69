#include "forms/maintenance/rebuild.h"

#include "libs/aside.h"
#include "libs/folderhold.h"
#include "rules/maintenance.h"
#include "rules/refill.h"

#include <QProgressBar>
#include <QPushButton>

namespace orl::office {

RebuildForm::RebuildForm(const ui::FormContext& ctx)
    : RunForm(ctx, {"B_INDEX", QStringLiteral("重建索引檔")}, QStringLiteral("開始")) {
    // Hidden until the first run, in the place it will take: the screen opens at the size it runs at.
    QSizePolicy keep = bar()->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    bar()->setSizePolicy(keep);
    bar()->hide();
}

void RebuildForm::run() {
    auto hold = FolderHold::take(*this, inUseByKey());
    if (!hold)
        return;
    Station& st = station();
    guard(
        [&] {
            for (const QString& t : maintenance::rebuildTables())
                if (st.db.columns(t).isEmpty())
                    throw Refusal{QStringLiteral("errmsg.rebuild_table_missing"), t};
            bar()->show();
            // The file is rewritten without its free pages, then each table's indexes are rebuilt one
            // by one, on a connection of its own, so that the screen paints meanwhile.
            std::unique_ptr<Database> own = Database::open(st.db.path());
            // Every page is read and written: a cache of the file's size keeps the rewrite from spilling.
            own->cacheForWholeFile();
            runAside([&] { own->vacuum(); });
            int done = 0;
            for (const QString& t : maintenance::rebuildTables()) {
                runAside([&] { own->reindex(t); });
                showPercent(++done * 2);
            }
        },
        QStringLiteral("errmsg.rebuild_failed"));
}

RefillForm::RefillForm(const ui::FormContext& ctx)
    : RunForm(ctx, {"DATA_REFILL", QStringLiteral("資料重組")}, QStringLiteral("S 開始")) {
    startButton()->setShortcut(QKeySequence(Qt::ALT | Qt::Key_S));
}

void RefillForm::run() {
    auto hold = FolderHold::take(*this, inUseByKey());
    if (!hold)
        return;
    Station& st = station();
    WaitWindow wait(this);
    QStringList notFound;
    const QString path = st.db.path();
    const QDate fnStart = st.settings.fnStart;
    const bool autoCost = st.settings.autoCost;
    const bool done = guard([&] {
        // The whole run is one transaction on a connection of its own, so that the screen paints and
        // names the documents while a single long statement runs.
        runReporting(
            [&](RunProgress& progress) {
                auto own = Database::open(path);
                notFound = refill::run(
                    *own, fnStart, autoCost,
                    {[&](int p) { progress.percent(p); }, [&](const QString& text) { progress.say(text); }});
            },
            [&](const QString& text) {
                lastDocument_ = text;
                wait.say(text);
            });
    });
    wait.hide();
    hold.reset();
    if (!done)
        return; // the guard said why; nothing was changed
    for (const QString& line : notFound)
        errMsg(QStringLiteral("errmsg.post_error"), line);
    msg(QStringLiteral("msg.data_refill_complete"));
    accept();
}

} // namespace orl::office
