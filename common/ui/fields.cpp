#include "ui/fields.h"

#include "base/dates.h"
#include "base/decimal.h"
#include "base/text.h"
#include "ui/charlimit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace orl::ui {

static Field make(QString caption, QString column, Kind k) {
    Field f;
    f.caption = std::move(caption);
    f.column = std::move(column);
    f.kind = k;
    f.name = f.column;
    return f;
}

Field text(QString c, QString col) {
    return make(std::move(c), std::move(col), Kind::Text);
}
Field password(QString c, QString col) {
    return make(std::move(c), std::move(col), Kind::Password);
}
Field number(QString c, QString col, int places) {
    Field f = make(std::move(c), std::move(col), Kind::Number);
    f.places = places;
    return f;
}
Field whole(QString c, QString col) {
    return make(std::move(c), std::move(col), Kind::Whole);
}
Field date(QString c, QString col) {
    return make(std::move(c), std::move(col), Kind::Date);
}
Field check(QString c, QString col) {
    return make(std::move(c), std::move(col), Kind::Check);
}
Field memo(QString c, QString col) {
    return make(std::move(c), std::move(col), Kind::Memo);
}
Field choice(QString c, QString col, QStringList items) {
    Field f = make(std::move(c), std::move(col), Kind::Choice);
    f.choices = std::move(items);
    return f;
}
Field options(QString c, QString col, QStringList texts, QVariantList values) {
    Field f = make(std::move(c), std::move(col), Kind::Options);
    f.choices = std::move(texts);
    f.values = std::move(values);
    return f;
}

QString display(const QVariant& v, Kind kind, int places) {
    switch (kind) {
    case Kind::Number:
        return v.isValid() ? Decimal::fromMillionths(v.toLongLong()).toDisplay(places) : QString();
    case Kind::Whole:
        return v.isValid() ? QString::number(v.toLongLong()) : QString();
    case Kind::Date:
        return dates::toDisplay(dates::fromStored(v.toString()));
    default:
        return v.toString();
    }
}

BoundField::BoundField(Field f, QWidget* parent)
    : QObject(parent)
    , f_(std::move(f)) {
    if (f_.kind != Kind::Check && !f_.caption.isEmpty()) {
        label_ = new QLabel(f_.caption, parent);
        label_->setAlignment(f_.kind == Kind::Memo ? Qt::AlignRight | Qt::AlignTop : Qt::AlignRight | Qt::AlignVCenter);
        if (f_.kind == Kind::Memo)
            label_->setContentsMargins(0, 4, 0, 0);
        label_->setObjectName(QStringLiteral("lbl_") + f_.name);
    }
    auto changed = [this] {
        if (!loading_)
            emit edited();
    };
    switch (f_.kind) {
    case Kind::Text:
    case Kind::Password:
    case Kind::Number:
    case Kind::Whole:
    case Kind::Date: {
        auto* e = new QLineEdit(parent);
        if (f_.maxLength > 0 && (f_.kind == Kind::Text || f_.kind == Kind::Password))
            limitChars(e, f_.maxLength);
        else if (f_.maxLength > 0)
            e->setMaxLength(f_.maxLength);
        if (f_.kind == Kind::Password)
            e->setEchoMode(QLineEdit::Password);
        if (f_.kind == Kind::Number || f_.kind == Kind::Whole)
            e->setAlignment(Qt::AlignRight);
        if (f_.kind == Kind::Date) {
            e->setPlaceholderText(QStringLiteral("yyyy.mm.dd"));
            e->setMaxLength(10);
        }
        connect(e, &QLineEdit::textEdited, this, changed);
        editor_ = e;
        break;
    }
    case Kind::Memo: {
        auto* e = new QPlainTextEdit(parent);
        e->setTabChangesFocus(true);
        e->setMinimumHeight(64);
        connect(e, &QPlainTextEdit::textChanged, this, changed);
        editor_ = e;
        break;
    }
    case Kind::Check: {
        auto* c = new QCheckBox(f_.caption, parent);
        connect(c, &QCheckBox::toggled, this, changed);
        editor_ = c;
        break;
    }
    case Kind::Choice: {
        auto* c = new QComboBox(parent);
        c->addItems(f_.choices);
        connect(c, &QComboBox::currentIndexChanged, this, changed);
        editor_ = c;
        break;
    }
    case Kind::Options: {
        auto* box = new QWidget(parent);
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        auto* group = new QButtonGroup(box);
        for (int i = 0; i < f_.choices.size(); ++i) {
            auto* r = new QRadioButton(f_.choices[i], box);
            r->setObjectName(f_.name + QStringLiteral("_") + QString::number(i + 1));
            r->setAccessibleName(f_.choices[i]);
            group->addButton(r, i);
            row->addWidget(r);
        }
        row->addStretch(1);
        connect(group, &QButtonGroup::idToggled, this, changed);
        editor_ = box;
        break;
    }
    }
    editor_->setObjectName(f_.name);
    editor_->setAccessibleName(f_.caption);
    if (!f_.hint.isEmpty())
        editor_->setToolTip(f_.hint);
    if (!f_.tabStop)
        editor_->setFocusPolicy(Qt::ClickFocus);
    if (label_)
        label_->setBuddy(editor_);
}

void BoundField::load(const Table& t) {
    loading_ = true;
    QVariant v = t.value(f_.column);
    switch (f_.kind) {
    case Kind::Check:
        static_cast<QCheckBox*>(editor_)->setChecked(v.toLongLong() != 0);
        break;
    case Kind::Memo:
        static_cast<QPlainTextEdit*>(editor_)->setPlainText(v.toString());
        break;
    case Kind::Choice: {
        auto* c = static_cast<QComboBox*>(editor_);
        c->setCurrentIndex(c->findText(v.toString()));
        break;
    }
    case Kind::Options: {
        auto buttons = editor_->findChildren<QRadioButton*>();
        for (int i = 0; i < buttons.size() && i < f_.values.size(); ++i)
            buttons[i]->setChecked(f_.values[i].toLongLong() == v.toLongLong());
        break;
    }
    case Kind::Password:
        // The stored value is a hash: never shown. An untouched box keeps it.
        static_cast<QLineEdit*>(editor_)->clear();
        break;
    default:
        static_cast<QLineEdit*>(editor_)->setText(display(v, f_.kind, f_.places));
        static_cast<QLineEdit*>(editor_)->setCursorPosition(0);
    }
    loading_ = false;
}

QVariant BoundField::typed() const {
    switch (f_.kind) {
    case Kind::Check:
        return qlonglong(static_cast<QCheckBox*>(editor_)->isChecked() ? 1 : 0);
    case Kind::Memo:
        return text::rtrim(static_cast<QPlainTextEdit*>(editor_)->toPlainText());
    case Kind::Choice:
        return static_cast<QComboBox*>(editor_)->currentText();
    case Kind::Options: {
        auto buttons = editor_->findChildren<QRadioButton*>();
        for (int i = 0; i < buttons.size() && i < f_.values.size(); ++i)
            if (buttons[i]->isChecked())
                return f_.values[i];
        return {};
    }
    default:
        return static_cast<QLineEdit*>(editor_)->text();
    }
}

bool BoundField::isEmpty() const {
    return typed().toString().trimmed().isEmpty();
}

bool BoundField::store(Table& t, QString& errorKey) const {
    QVariant v = typed();
    switch (f_.kind) {
    case Kind::Number: {
        QString s = v.toString().trimmed();
        if (s.isEmpty()) {
            t.set(f_.column, qlonglong(0));
            return true;
        }
        const auto stored = Decimal::parse(s, f_.places);
        if (!stored) {
            errorKey = QStringLiteral("errmsg.not_a_number");
            return false;
        }
        t.set(f_.column, qlonglong(stored->millionths()));
        return true;
    }
    case Kind::Whole: {
        QString s = v.toString().trimmed();
        bool ok = true;
        qlonglong n = s.isEmpty() ? 0 : s.toLongLong(&ok);
        if (!ok) {
            errorKey = QStringLiteral("errmsg.not_a_number");
            return false;
        }
        t.set(f_.column, n);
        return true;
    }
    case Kind::Date: {
        auto d = dates::parseTyped(v.toString());
        if (!d) {
            errorKey = QStringLiteral("errmsg.not_a_date");
            return false;
        }
        t.set(f_.column, dates::toStored(*d));
        return true;
    }
    case Kind::Password:
        // Passwords are stored by the screen that owns them, as hashes.
        return true;
    case Kind::Options:
        if (v.isValid())
            t.set(f_.column, v);
        return true;
    default:
        if (f_.maxLength > 0 && !text::fits(v.toString(), f_.maxLength)) {
            errorKey = QStringLiteral("errmsg.value_too_long");
            return false;
        }
        t.set(f_.column, v);
        return true;
    }
}

void BoundField::setEditable(bool on) {
    on = on && !f_.fixed;
    if (auto* e = qobject_cast<QLineEdit*>(editor_))
        e->setReadOnly(!on);
    else if (auto* m = qobject_cast<QPlainTextEdit*>(editor_)) {
        m->setReadOnly(!on);
        m->setProperty("readOnly", !on);
    } else
        editor_->setEnabled(on);
}

void alignCaptions(QWidget* root) {
    int w = 0;
    const auto labels = root->findChildren<QLabel*>();
    for (QLabel* l : labels)
        if (l->property("firstColumn").toBool())
            w = std::max(w, l->sizeHint().width());
    for (QLabel* l : labels)
        if (l->property("firstColumn").toBool())
            l->setMinimumWidth(w);
}

QWidget* FieldGrid::build(const Grid& g, std::vector<BoundField*>& out, QWidget* parent) {
    auto* w = new QWidget(parent);
    auto* grid = new QGridLayout(w);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);
    int maxCols = 0;
    for (int r = 0; r < int(g.size()); ++r) {
        int col = 0;
        for (const Field& f : g[r]) {
            auto* b = new BoundField(f, w);
            out.push_back(b);
            if (b->label()) {
                grid->addWidget(b->label(), r, col);
                if (col == 0)
                    b->label()->setProperty("firstColumn", true);
            }
            int span = f.columns * 2 - 1;
            if (b->label())
                grid->addWidget(b->editor(), r, col + 1, 1, span);
            else
                grid->addWidget(b->editor(), r, col, 1, span + 1);
            col += f.columns * 2;
        }
        maxCols = std::max(maxCols, col);
    }
    for (int c = 1; c < maxCols; c += 2)
        grid->setColumnStretch(c, 1);
    return w;
}

} // namespace orl::ui
