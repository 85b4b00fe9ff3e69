#pragma once
// The in-use check of every maintenance run: the data folder is held by this station alone for as
// long as the run works. This station's own presence does not count; another station of either
// program refuses the run, and so does a modeless screen of this station that is open beside the
// menu (it keeps a table and its edits, which the run would take from under it), named in the
// message. While the hold lasts, a station that starts is refused at its start.

#include "ui/appform.h"
#include "ui/messages.h"

#include <memory>

namespace orl::office {

// What the refusal says when another station runs: either a message key, or the two lines of a
// plain box with an empty title and its icon.
struct InUseRefusal {
    QString key;
    QString line1, line2;
    ui::BoxIcon icon = ui::BoxIcon::Stop;
};

class FolderHold {
public:
    // Takes the hold for `form`'s run, or shows why not and returns nothing.
    static std::unique_ptr<FolderHold> take(ui::AppForm& form, const InUseRefusal& refusal);
    // The captions of this station's modeless screens that are open, other than `except`.
    static QStringList openModelessScreens(const QWidget* except);
    ~FolderHold();
    FolderHold(const FolderHold&) = delete;
    FolderHold& operator=(const FolderHold&) = delete;

private:
    explicit FolderHold(Station& st)
        : st_(st) {}
    Station& st_;
};

// The refusal of the runs that have no box of their own (rebuild, re-post, purge, table update).
InUseRefusal inUseByKey();

} // namespace orl::office
