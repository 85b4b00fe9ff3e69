/*
 * Turns message keys into text and shows them in a modal box that answers with a number. errMsg,
 * msg and yn share show, which looks the key up, adds the suffix and returns the button's value.
 * showFailure takes what guard caught and chooses a text source that does not need a store that
 * has just failed. saved reduces a save's outcome to true or false and tells the cashier about a
 * refusal.
 */
#include "libs/messages.h"

#include "base/text.h"
#include "libs/counter.h"
#include "libs/touch.h"
#include "rules/texts.h"
#include "ui/messages.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QVBoxLayout>

namespace orl::fc {

// A failed query is swallowed and the key itself returned, so showing a message does not raise a
// second store failure. In the query the key loses its trailing blanks alone; the fallback text is
// trimmed at both ends.
QString langText(Database* db, const QString& key, const QString& lang) {
    if (key.isEmpty())
        return {};
    QString result = key.trimmed();
    if (!db)
        return result;
    try {
        Record r = db->queryOne(
            QStringLiteral("SELECT chinese_t, chinese_s, english FROM lang_file WHERE code = ? ORDER BY code, recno "
                           "LIMIT 1"),
            {text::rtrim(key)});
        if (!r.empty())
            result = r.text(lang == QLatin1String("S")   ? QStringLiteral("chinese_s")
                            : lang == QLatin1String("E") ? QStringLiteral("english")
                                                         : QStringLiteral("chinese_t"))
                         .trimmed();
    } catch (const StoreError&) {
    }
    return result;
}

MsgBox::MsgBox(BoxKind kind, const QString& text, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("msgbox"));
    setProperty("till", true);
    setModal(true);
    // A question shares the info look, as the style sheet knows just these two kinds.
    setProperty("kind", kind == BoxKind::Error ? "error" : "info");
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(28, 24, 28, 20);
    v->setSpacing(18);
    text_ = new QLabel(text.trimmed());
    text_->setObjectName(QStringLiteral("msgText"));
    text_->setWordWrap(true);
    text_->setAlignment(Qt::AlignCenter);
    text_->setMinimumWidth(360);
    text_->setFocusPolicy(Qt::NoFocus);
    text_->setTextInteractionFlags(Qt::NoTextInteraction);
    v->addWidget(text_, 1);
    auto* row = new QHBoxLayout;
    row->addStretch();
    auto add = [&](const QString& caption, int value) {
        auto* b = new TouchButton(caption);
        b->setObjectName(QStringLiteral("msgButton"));
        b->setMinimumWidth(120);
        // The value is kept in answer_ as well as passed to done, because show reads answer() and
        // ignores what runDialog returns. done is called directly since reject does nothing here.
        connect(b, &QPushButton::clicked, this, [this, value] {
            answer_ = value;
            done(value);
        });
        row->addWidget(b);
    };
    // yn compares with 6, so the values of these buttons and that test must change together.
    if (kind == BoxKind::Question) {
        add(QStringLiteral("是"), 6);
        add(QStringLiteral("否"), 7);
    } else {
        add(QStringLiteral("確定"), 1);
    }
    row->addStretch();
    v->addLayout(row);
}

QString MsgBox::text() const {
    return text_->text();
}

// The size is settled before the box is placed, as placeCentred works from its width and height.
void MsgBox::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    adjustSize();
    placeCentred(this);
}

static int show(Counter& c, QWidget* parent, BoxKind kind, const QString& key, const QString& suffix) {
    // Once quit has set textsOpen to false the lookup gets no database, and the key is shown as it
    // is.
    QString t = langText(c.textsOpen ? &c.db() : nullptr, key, c.station.lang);
    if (!suffix.isEmpty())
        t += suffix;
    MsgBox box(kind, t, parent);
    execDialog(c, box);
    return box.answer();
}

int errMsg(Counter& c, QWidget* parent, const QString& key, const QString& suffix) {
    return show(c, parent, BoxKind::Error, key, suffix);
}

// The detail goes to the log and not to the box. A busy store gets BusyText; an unreadable one, or
// closed tables, gets the shipped text or else the bare key; otherwise lang_file is asked.
void showFailure(Counter& c, QWidget* parent, const Failure& f) {
    if (!f.detail.isEmpty())
        qWarning("counter: %s", qPrintable(f.detail));
    // A refusal is an ordinary answer to the cashier and stays silent; other failures beep.
    if (f.kind != Failure::Kind::Refused)
        ui::beep();
    // A database that other stations keep busy gets the till's one sentence for it, whatever the language,
    // as every store of a bill, an order or a break-down has always said it.
    QString t = f.kind == Failure::Kind::Busy         ? BusyText
                : f.storeUnreadable() || !c.textsOpen ? texts::shipped(f.key, c.station.lang).value_or(f.key)
                                                      : langText(&c.db(), f.key, c.station.lang);
    MsgBox box(BoxKind::Error, t + f.suffix, parent);
    execDialog(c, box);
}

int msg(Counter& c, QWidget* parent, const QString& key, const QString& suffix) {
    return show(c, parent, BoxKind::Info, key, suffix);
}

// A box that ends without a button leaves the answer at 0, which counts as no.
bool yn(Counter& c, QWidget* parent, const QString& key, const QString& suffix) {
    return show(c, parent, BoxKind::Question, key, suffix) == 6;
}

bool saved(Counter& c, QWidget* parent, const bills::Outcome& out) {
    switch (out.result) {
    case bills::Result::Done:
        return true;
    // out.message is shown as it comes, without a lookup in lang_file.
    case bills::Result::NoNumber: {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Orlenta"), out.message, QMessageBox::Ok, parent);
        execDialog(c, box);
        return false;
    }
    case bills::Result::NoRecord:
        errMsg(c, parent, QStringLiteral("errmsg.no_record"));
        return false;
    }
    return false;
}

} // namespace orl::fc
