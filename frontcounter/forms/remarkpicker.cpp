/*
 * Builds a short remark in one text box that is fed from two sides: typing, and preset buttons
 * whose captions are read from the database again at each page turn. A tap takes the caption off
 * its button and appends it to the box, so turning pages never disturbs what has been gathered.
 * The caller reads confirmed_ and remark_ once the dialog has ended, with result 1 for confirmed
 * and 0 for cancelled.
 */
#include "forms/remarkpicker.h"

#include "libs/counter.h"
#include "rules/touchmenu.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace orl::fc {
namespace {

// Four rows of seven: index 9 sits in row 9 / 7 = 1, column 9 % 7 = 2.
constexpr int PageSize = 28;

} // namespace

RemarkPicker::RemarkPicker(Counter& c, const QString& remark, QWidget* parent)
    : CounterForm(c, QStringLiteral("POINTINFO"), parent, false) {
    setObjectName(QStringLiteral("pointinfo"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(20, 18, 20, 18);
    auto* g = new QGridLayout;
    g->setSpacing(8);
    for (int i = 0; i < PageSize; ++i) {
        auto* b = new TouchButton;
        b->setObjectName(QStringLiteral("Cmdspinfo%1").arg(i + 1));
        b->setMinimumSize(110, 54);
        connect(b, &QPushButton::clicked, this, [this, i] { tap(i); });
        g->addWidget(b, i / 7, i % 7);
        buttons_.push_back(b);
    }
    v->addLayout(g);
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("備註"));
    text_ = new QLineEdit;
    text_->setObjectName(QStringLiteral("txtremark"));
    // Qt applies this limit to setText as well, so a preset tapped onto a nearly full box is cut
    // at 40 characters.
    text_->setMaxLength(40);
    text_->setMinimumHeight(48);
    text_->setAccessibleName(QStringLiteral("備註"));
    label->setBuddy(text_);
    row->addWidget(label);
    row->addWidget(text_, 1);
    v->addLayout(row);
    message_ = new QLabel;
    message_->setObjectName(QStringLiteral("appmessage"));
    message_->setProperty("role", "warning");
    v->addWidget(message_);
    auto* buttons = new QHBoxLayout;
    auto add = [&](const QString& caption, const QString& name, std::function<void()> f) {
        auto* b = new TouchButton(caption);
        b->setObjectName(name);
        connect(b, &QPushButton::clicked, this, [this, f = std::move(f)] { guard(counter(), this, f); });
        buttons->addWidget(b);
        return b;
    };
    add(QStringLiteral("上頁"), QStringLiteral("cmdup"), [this] { page(-1); });
    add(QStringLiteral("下頁"), QStringLiteral("cmddown"), [this] { page(1); });
    buttons->addStretch();
    add(QStringLiteral("清除"), QStringLiteral("cmdclear"), [this] {
        text_->clear();
        message_->clear();
    });
    add(QStringLiteral("確定"), QStringLiteral("cmdok"), [this] { confirm(); })->setProperty("primary", true);
    add(QStringLiteral("取消"), QStringLiteral("cmdcancel"), [this] {
        confirmed_ = false;
        remark_.clear();
        done(0);
    });
    v->addLayout(buttons);
    // page_ starts at 0, so one step forward lands on page 1 and gives the buttons their first
    // captions.
    page(1);
    text_->setText(remark);
    new IdleTimer(c, this, false);
}

void RemarkPicker::page(int step) {
    message_->clear();
    page_ = std::max(1, page_ + step);
    const QStringList names = touchmenu::remarkPresets(counter().db());
    const int first = touchmenu::pageStart(page_, PageSize, int(names.size()));
    // Buttons past the last preset get an empty caption, which tap ignores. With 30 presets and
    // first at 28, only the first two buttons carry text.
    for (int i = 0; i < PageSize; ++i)
        buttons_[i]->setCaption(first + i < names.size() ? names[first + i] : QString());
}

void RemarkPicker::tap(int i) {
    const QString preset = buttons_[i]->text().trimmed();
    if (preset.isEmpty())
        return;
    const QString t = text_->text().trimmed();
    // The separator goes in only between parts: an empty box takes "A" as it is, and tapping "B"
    // next gives "A, B".
    text_->setText(t.isEmpty() ? preset : t + QStringLiteral(", ") + preset);
    message_->clear();
}

// A blank box keeps the dialog open with a message, so a confirmed remark has at least one visible
// character.
void RemarkPicker::confirm() {
    const QString t = text_->text().trimmed();
    if (t.isEmpty()) {
        message_->setText(QStringLiteral("請輸入備註"));
        return;
    }
    confirmed_ = true;
    remark_ = t;
    done(1);
}

} // namespace orl::fc
