#pragma once
// The front counter's messages: a key's text in the cashier's language, shown in the counter's own
// touch message box (`msgbox`), which has no title, no default button and closes only by its buttons.

#include "rules/bills.h"
#include "store/database.h"

#include <QDialog>

class QLabel;

namespace orl::fc {

struct Counter;

// The key's text in `lang` ("S" Simplified, "E" English, else Traditional), or the key itself
// (trimmed) when lang_file has no such key or `db` is null. Keys compare exactly, trailing blanks aside.
QString langText(Database* db, const QString& key, const QString& lang);

enum class BoxKind { Error, Info, Question };

class MsgBox : public QDialog {
    Q_OBJECT
public:
    MsgBox(BoxKind kind, const QString& text, QWidget* parent = nullptr);
    // 1 "確定", 6 "是", 7 "否"; 0 until a button closes it.
    int answer() const { return answer_; }
    QString text() const;

protected:
    void reject() override {} // Esc does not close it
    void showEvent(QShowEvent* e) override;

private:
    int answer_ = 0;
    QLabel* text_;
};

inline const QString BusyText = QStringLiteral("儲存操作失敗. 請重試.");

int errMsg(Counter& c, QWidget* parent, const QString& key, const QString& suffix = {});
// What the counter's guard caught, in the error box; about a database that cannot be read, in the
// program's own text: BusyText when other stations keep it busy, the file named when it is damaged.
void showFailure(Counter& c, QWidget* parent, const Failure& f);
int msg(Counter& c, QWidget* parent, const QString& key, const QString& suffix = {});
bool yn(Counter& c, QWidget* parent, const QString& key, const QString& suffix = {});

// Whether a save went through; otherwise its refusal is shown: the numbering's own message in a plain
// box, or "errmsg.no_record". A store failure is not a result: it goes on to the guard.
bool saved(Counter& c, QWidget* parent, const bills::Outcome& out);

} // namespace orl::fc
