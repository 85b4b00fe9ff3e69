/*
 * Builds rows of ready-made buttons whose captions and tooltips are picked by language. Both bars
 * go through button(), which creates a tool button and appends it to the bar's layout, so the
 * order of the calls is the order on screen. The two free functions return a bare layout with
 * pointers to its widgets instead: the widgets belong to the parent passed in, while the caller
 * has to place the layout. No click is connected here.
 */
#include "ui/bars.h"

#include "ui/accesskey.h"
#include "ui/languages.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace orl::ui {
namespace {

// The key is only written into the tooltip, as in "Modify (F3)". No shortcut is set here, so
// changing this text changes no key binding.
QToolButton* button(QWidget* parent, QHBoxLayout* row, const char* name, const char* iconName, const InLanguages& tip,
                    const QString& lang, const char* key) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(icon(QString::fromLatin1(iconName)));
    b->setIconSize(QSize(20, 20));
    b->setMinimumSize(40, 36);
    QString t = tip.in(lang);
    b->setToolTip(t + QStringLiteral(" (") + QString::fromLatin1(key) + QLatin1Char(')'));
    b->setAccessibleName(t);
    // TabFocus leaves out focus by mouse, so clicking a button does not pull the focus out of the
    // field being typed in.
    b->setFocusPolicy(Qt::TabFocus);
    row->addWidget(b);
    return b;
}

} // namespace

MaintenanceBar::MaintenanceBar(const QString& lang, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("G_recordmaintenance1"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    add_ = button(this, row, "CmdAdd", "add", {"新增", "New", "新增"}, lang, "F2");
    edit_ = button(this, row, "CmdEdit", "edit", {"修改", "Modify", "修改"}, lang, "F3");
    del_ = button(this, row, "CmdDel", "delete", {"刪除", "Delete", "删除"}, lang, "F4");
    cancel_ = button(this, row, "CmdCancel", "cancel", {"取消", "Cancel", "取消"}, lang, "F5");
    save_ = button(this, row, "CmdSave", "save", {"儲存", "Save", "储存"}, lang, "F6");
    save_->setProperty("primary", true);
    print_ = button(this, row, "CmdPrint", "print", {"列印", "Print", "打印"}, lang, "F7");
}

MoveBar::MoveBar(const QString& lang, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("G_recordmove_h1"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    first_ = button(this, row, "CMDTOP", "first", {"第一筆", "First", "第一笔"}, lang, "Home");
    previous_ = button(this, row, "CMDPRE", "previous", {"上一筆", "Previous", "上一笔"}, lang, "PgUp");
    next_ = button(this, row, "CMDNEXT", "next", {"下一筆", "Next", "下一笔"}, lang, "PgDn");
    last_ = button(this, row, "CMDEND", "last", {"末一筆", "Last", "末一笔"}, lang, "End");
}

void MoveBar::setAll(bool enabled) {
    for (QToolButton* b : {first_, previous_, next_, last_})
        b->setEnabled(enabled);
}

ButtonSearch buttonSearch(const QString& lang, QWidget* parent) {
    ButtonSearch s{};
    s.row = new QHBoxLayout;
    auto* label = new QLabel(InLanguages{"搜尋:", "Find:", "检索:"}.in(lang), parent);
    label->setObjectName(QStringLiteral("lblsearch"));
    s.text = new QLineEdit(parent);
    s.text->setObjectName(QStringLiteral("txtsearch"));
    s.text->setAccessibleName(label->text());
    label->setBuddy(s.text);
    s.find = accessButton(InLanguages{"F 搜尋", "&Find", "F 搜寻"}.in(lang), QStringLiteral("cmdsearch"), parent);
    s.reset = accessButton(InLanguages{"R 重設", "&Reset", "R 重设"}.in(lang), QStringLiteral("cmdreset"), parent);
    // Only the English captions carry an ampersand, so the keys are set outright to hold in each
    // language. This has to follow the caption, because setting a button's text replaces its
    // shortcut.
    s.find->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F));
    s.reset->setShortcut(QKeySequence(Qt::ALT | Qt::Key_R));
    s.row->addWidget(label);
    s.row->addWidget(s.text, 1);
    s.row->addWidget(s.find);
    s.row->addWidget(s.reset);
    return s;
}

UpDown upDownButtons(const QString& upName, const QString& downName, QWidget* parent) {
    UpDown m{};
    m.row = new QHBoxLayout;
    m.up = accessButton(QStringLiteral("上移"), upName, parent);
    m.down = accessButton(QStringLiteral("下移"), downName, parent);
    m.up->setIcon(icon(QStringLiteral("previous")));
    m.down->setIcon(icon(QStringLiteral("next")));
    // The stretch comes first and takes the spare width, which pushes both buttons to the right
    // edge.
    m.row->addStretch(1);
    m.row->addWidget(m.up);
    m.row->addWidget(m.down);
    return m;
}

} // namespace orl::ui
