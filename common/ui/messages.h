#pragma once
// Messages by key: ErrMsg, Msg and YN. The back office shows the Traditional Chinese text of a key,
// or the key itself when lang_file lacks it (so literal sentences pass through unchanged).

#include "rules/station.h"

class QWidget;

namespace orl::ui {

// Error box: stop icon, OK, title "錯誤訊息"; the suffix follows the text, and is dropped with a missing key.
void errMsg(QWidget* parent, Station& st, const QString& key, const QString& suffix = {});
// The error box with a text already worked out.
void errText(QWidget* parent, const QString& text);
// Information box: title "訊息視窗".
void msg(QWidget* parent, Station& st, const QString& key);
// Information box of a key's shipped text, for what start-up tells before the data folder is open; nothing
// for an empty key.
void startMsg(const QString& key);
// Question with Yes and No, No the default; true for Yes.
bool yn(QWidget* parent, Station& st, const QString& key);
// A plain box with its own title and icon, for the sentences some screens show as they stand.
void notice(QWidget* parent, const QString& title, const QString& text, bool warning = true);
bool ask(QWidget* parent, const QString& title, const QString& text);

// A box with OK and the icon given, its text shown as it stands (also while no table is open).
enum class BoxIcon { None, Information, Warning, Stop };
void plainBox(QWidget* parent, const QString& title, const QString& text, BoxIcon icon, const QString& detail = {});

// Centres w over the window of anchor, or over the screen when there is none or Qt no longer knows where it is.
void placeCentred(QWidget* w, QWidget* anchor);

void beep();

} // namespace orl::ui
