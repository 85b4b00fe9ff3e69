#include "ui/bars.h"

#include "ui/theme.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace orl::ui {
namespace {

// Tooltips in the three languages: Traditional Chinese, English, Simplified Chinese.
struct Tip {
    const char16_t* c;
    const char* e;
    const char16_t* s;
};

QString pick(const Tip& t, const QString& lang) {
    if (lang == QLatin1String("E"))
        return QString::fromLatin1(t.e);
    if (lang == QLatin1String("S"))
        return QString::fromUtf16(t.s);
    return QString::fromUtf16(t.c);
}

QToolButton* button(QWidget* parent, QHBoxLayout* row, const char* name, const char* iconName, const Tip& tip,
                    const QString& lang, const char* key) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(icon(QString::fromLatin1(iconName)));
    b->setIconSize(QSize(20, 20));
    b->setMinimumSize(40, 36);
    QString t = pick(tip, lang);
    b->setToolTip(t + QStringLiteral(" (") + QString::fromLatin1(key) + QLatin1Char(')'));
    b->setAccessibleName(t);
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
    add_ = button(this, row, "CmdAdd", "add", {u"新增", "New", u"新增"}, lang, "F2");
    edit_ = button(this, row, "CmdEdit", "edit", {u"修改", "Modify", u"修改"}, lang, "F3");
    del_ = button(this, row, "CmdDel", "delete", {u"刪除", "Delete", u"删除"}, lang, "F4");
    cancel_ = button(this, row, "CmdCancel", "cancel", {u"取消", "Cancel", u"取消"}, lang, "F5");
    save_ = button(this, row, "CmdSave", "save", {u"儲存", "Save", u"储存"}, lang, "F6");
    save_->setProperty("primary", true);
    print_ = button(this, row, "CmdPrint", "print", {u"列印", "Print", u"列印"}, lang, "F7");
}

MoveBar::MoveBar(const QString& lang, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("G_recordmove_h1"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    first_ = button(this, row, "CMDTOP", "first", {u"第一筆", "First", u"第一笔"}, lang, "Home");
    previous_ = button(this, row, "CMDPRE", "previous", {u"上一筆", "Previous", u"上一笔"}, lang, "PgUp");
    next_ = button(this, row, "CMDNEXT", "next", {u"下一筆", "Next", u"下一笔"}, lang, "PgDn");
    last_ = button(this, row, "CMDEND", "last", {u"末一筆", "Last", u"末一笔"}, lang, "End");
}

void MoveBar::setAll(bool enabled) {
    for (QToolButton* b : {first_, previous_, next_, last_})
        b->setEnabled(enabled);
}

} // namespace orl::ui
