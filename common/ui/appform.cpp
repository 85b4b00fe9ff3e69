#include "ui/appform.h"

#include "rules/texts.h"
#include "store/errors.h"
#include "ui/fields.h"
#include "ui/guard.h"
#include "ui/messages.h"
#include "ui/skin.h"
#include "ui/theme.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QShortcut>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace orl::ui {

Offers narrow(Offers d, std::optional<int> rights) {
    if (!rights)
        return d;
    int c = *rights & 0x7f;
    auto take = [&c](int bit) {
        bool has = c >= bit;
        if (has)
            c -= bit;
        return has;
    };
    bool approve = take(64), visible = take(32), print = take(16), del = take(8), edit = take(4), add = take(2);
    return {d.add && add, d.edit && edit, d.del && del, d.print && print, d.visible && visible, d.approve && approve};
}

AppForm::AppForm(const FormContext& ctx, FormSetup decl)
    : QDialog(ctx.parent, Qt::Dialog) // the ordinary frame; a skin takes it away
    , ctx_(ctx)
    , decl_(std::move(decl)) {
    setObjectName(decl_.name);
    setModal(decl_.modal);
    setWindowTitle(decl_.caption); // also what tools read out as its name

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    captionBand_ = new QLabel(decl_.caption, this);
    captionBand_->setObjectName(QStringLiteral("formCaption"));
    outer->addWidget(captionBand_);
    body_ = new QWidget(this);
    body_->setObjectName(QStringLiteral("formBody"));
    body_->setAttribute(Qt::WA_StyledBackground);
    bodyLayout_ = new QVBoxLayout(body_);
    bodyLayout_->setContentsMargins(14, 12, 14, 12);
    bodyLayout_->setSpacing(10);
    outer->addWidget(body_, 1);

    close_ = new QToolButton(this);
    close_->setObjectName(QStringLiteral("CmdReturn"));
    close_->setIcon(icon(QStringLiteral("close")));
    close_->setIconSize(QSize(20, 20));
    close_->setMinimumSize(40, 36);
    // Its tool tip is "關閉", "Exit" in English and none in Simplified Chinese; tools still read it out.
    const QString lang = ctx_.station.lang;
    close_->setToolTip(lang == QLatin1String("E")   ? QStringLiteral("Exit")
                       : lang == QLatin1String("S") ? QString()
                                                    : QStringLiteral("關閉"));
    close_->setAccessibleName(lang == QLatin1String("E")   ? QStringLiteral("Exit")
                              : lang == QLatin1String("S") ? QStringLiteral("关闭")
                                                           : QStringLiteral("關閉"));
    close_->setFocusPolicy(Qt::TabFocus);
    connect(close_, &QToolButton::clicked, this, &AppForm::pressClose);
    bindKey(Qt::Key_F12, close_);
    SkinFrame::attach(this, ctx_.station); // the user's skin, fixed for the life of the screen
}

QAbstractButton* AppForm::closeButton() const {
    return close_;
}

void AppForm::addBottomRow(QWidget* left) {
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    if (left)
        row->addWidget(left);
    row->addStretch(1);
    row->addWidget(close_);
    bodyLayout_->addLayout(row);
}

bool AppForm::inEditWindow(const QDate& d) const {
    if (!d.isValid())
        return true;
    const ShopSettings& s = ctx_.station.settings;
    return (!s.entryStart.isValid() || d >= s.entryStart) && (!s.entryEnd.isValid() || d <= s.entryEnd);
}

void AppForm::refreshForm() {
    emit refreshed();
}

bool AppForm::guard(const std::function<void()>& f, const QString& failureKey) {
    if (failureTitle_.isEmpty())
        return ui::guard(this, ctx_.station, f, failureKey);
    // This screen tells a failed step in a plain box of its own title.
    try {
        f();
        return true;
    } catch (...) {
        const Failure fl = failureOf(std::current_exception(), failureKey);
        if (fl.kind != Failure::Kind::Failed) {
            showFailure(this, ctx_.station, fl);
        } else {
            if (!fl.detail.isEmpty())
                qWarning("%s: %s", qPrintable(decl_.name), qPrintable(fl.detail));
            beep();
            notice(this, failureTitle_, fl.key);
        }
    }
    return false;
}

void AppForm::bindKey(int key, QAbstractButton* button, const std::function<bool()>& when) {
    auto* sc = new QShortcut(QKeySequence(key), this);
    sc->setContext(Qt::WindowShortcut);
    sc->setAutoRepeat(false);
    keys_[key] = {button, when};
    connect(sc, &QShortcut::activated, this, [button, when] {
        if (!button->isEnabled() || !button->isVisible() || (when && !when()))
            return;
        // The field being left hands over its value first; a field that refuses to be left keeps the focus,
        // and then the button is not pressed.
        button->setFocus(Qt::ShortcutFocusReason);
        if (QApplication::focusWidget() != button && button->focusPolicy() != Qt::NoFocus)
            return;
        button->click();
    });
}

void AppForm::openScreen(const QString& name) {
    ctx_.screens.open(name, childContext());
    guard([this] { refreshForm(); });
}

QVariant AppForm::pick(const QString& name, QVariant argument) {
    QVariant r = ctx_.screens.pick(name, childContext(std::move(argument)));
    refreshForm();
    return r;
}

void AppForm::errMsg(const QString& key, const QString& suffix) {
    ui::errMsg(this, ctx_.station, key, suffix);
}
void AppForm::msg(const QString& key) {
    ui::msg(this, ctx_.station, key);
}
bool AppForm::yn(const QString& key) {
    return ui::yn(this, ctx_.station, key);
}

void AppForm::pressClose() {
    if (!close_->isEnabled())
        return;
    if (readyToClose())
        done(QDialog::Accepted);
}

void AppForm::reject() {
    pressClose();
}

bool AppForm::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::ShortcutOverride) {
        auto* k = static_cast<QKeyEvent*>(e);
        auto it = keys_.find(k->key() | int(k->modifiers()));
        if (it != keys_.end() && it->second.button->isEnabled() && it->second.button->isVisible() &&
            (!it->second.when || it->second.when())) {
            e->ignore();
            return true; // the form's shortcut takes it
        }
    }
    return QDialog::eventFilter(watched, e);
}

void AppForm::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        QWidget* w = QApplication::focusWidget();
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            b->click();
        } else if (w && isAncestorOf(w)) {
            focusNextChild();
        }
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

// A label's caption as a field's name: without the access key's marker and the colon that ends it.
static QString spokenCaption(QString caption) {
    caption.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    caption.remove(QRegularExpression(QStringLiteral("\\s*[:：]\\s*$")));
    return caption.trimmed();
}

// A field named after its label takes the label's new caption as its name, and so do the parts named after
// the field ("...", "空白" of a chooser).
static void renameField(QWidget* field, const QString& oldCaption, const QString& name) {
    const QString was = field->accessibleName();
    if (!was.isEmpty() && was != oldCaption && was != spokenCaption(oldCaption))
        return; // named for something else
    if (!was.isEmpty())
        for (QWidget* part : field->findChildren<QWidget*>())
            if (part->accessibleName().startsWith(was))
                part->setAccessibleName(name + part->accessibleName().mid(was.size()));
    field->setAccessibleName(name);
}

bool applyCaption(QObject* target, const QString& property, const QString& text) {
    const QString p = property.toLower();
    if (p == QLatin1String("tooltiptext")) {
        if (auto* w = qobject_cast<QWidget*>(target)) {
            if (!w->accessibleName().isEmpty() && w->accessibleName() == spokenCaption(w->toolTip()))
                w->setAccessibleName(spokenCaption(text)); // a button of a picture is named by its tip
            w->setToolTip(text);
            return true;
        }
        return false;
    }
    if (p == QLatin1String("accessiblename")) {
        if (auto* w = qobject_cast<QWidget*>(target)) {
            w->setAccessibleName(text);
            return true;
        }
        return false;
    }
    if (p != QLatin1String("caption"))
        return false;
    // Buttons, labels and group boxes are read out by what they show; a field is read out by its label.
    if (auto* b = qobject_cast<QAbstractButton*>(target)) {
        b->setText(text);
        if (!text.isEmpty())
            b->setAccessibleName(QString());
    } else if (auto* l = qobject_cast<QLabel*>(target)) {
        if (QWidget* field = l->buddy())
            renameField(field, l->text(), spokenCaption(text));
        l->setText(text);
        l->setAccessibleName(QString());
    } else if (auto* g = qobject_cast<QGroupBox*>(target)) {
        g->setTitle(text);
        g->setAccessibleName(QString());
    } else if (auto* w = qobject_cast<QWidget*>(target); w && w->isWindow()) {
        w->setWindowTitle(text);
    } else {
        return false;
    }
    return true;
}

static QString captionOf(QWidget* w) {
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    if (auto* g = qobject_cast<QGroupBox*>(w))
        return g->title();
    return {};
}

NameFollower::NameFollower(QWidget* root)
    : root_(root) {
    for (QWidget* w : root->findChildren<QWidget*>())
        if (qobject_cast<QLabel*>(w) || qobject_cast<QGroupBox*>(w))
            captions_.emplace_back(w, captionOf(w));
}

void NameFollower::follow() {
    QHash<QString, QString> renamed; // a caption as a name, before and after
    for (const auto& [w, before] : captions_) {
        const QString after = captionOf(w);
        if (after != before && !spokenCaption(before).isEmpty())
            renamed.insert(spokenCaption(before), spokenCaption(after));
    }
    if (renamed.isEmpty())
        return;
    for (QWidget* w : root_->findChildren<QWidget*>()) {
        const QString name = w->accessibleName();
        if (name.isEmpty())
            continue;
        if (auto it = renamed.find(spokenCaption(name)); it != renamed.end()) {
            w->setAccessibleName(*it);
            continue;
        }
        // A name made of captions: each word that is one follows it.
        QStringList words = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        bool changed = false;
        for (QString& word : words)
            if (auto it = renamed.find(spokenCaption(word)); it != renamed.end()) {
                word = *it;
                changed = true;
            }
        if (changed)
            w->setAccessibleName(words.join(QLatin1Char(' ')));
    }
}

static QObject* findMember(QObject* root, const QString& name) {
    for (QObject* o : root->findChildren<QObject*>())
        if (o->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return o;
    return nullptr;
}

bool applyCaptionKey(QWidget* root, const QString& path, const QString& text) {
    QStringList parts = path.split(QLatin1Char('.'));
    const QString property = parts.takeLast();
    if (parts.isEmpty())
        return false;
    QObject* target = root;
    for (int i = 0; i < parts.size() && target; ++i) {
        // "Apppageframe1.Page2": the second page of a frame names the tab.
        if (auto* tabs = qobject_cast<QTabWidget*>(target);
            tabs && parts[i].startsWith(QLatin1String("page"), Qt::CaseInsensitive)) {
            int n = parts[i].mid(4).toInt() - 1;
            if (i == parts.size() - 1 && n >= 0 && n < tabs->count() &&
                property.compare(QLatin1String("caption"), Qt::CaseInsensitive) == 0)
                tabs->setTabText(n, text);
            target = n >= 0 && n < tabs->count() ? tabs->widget(n) : nullptr;
            if (i == parts.size() - 1)
                target = nullptr;
            continue;
        }
        // "Appgrid1.Column2": a column of a list names its header.
        if (auto* view = qobject_cast<QAbstractItemView*>(target);
            view && parts[i].startsWith(QLatin1String("column"), Qt::CaseInsensitive)) {
            int n = parts[i].mid(6).toInt() - 1;
            if (view->model() && n >= 0 && n < view->model()->columnCount())
                view->model()->setHeaderData(n, Qt::Horizontal, text);
            target = nullptr;
            continue;
        }
        target = findMember(target, parts[i]);
    }
    if (target)
        applyCaption(target, property, text);
    return true;
}

void AppForm::translateCaptions() {
    const QString lang = ctx_.station.lang;
    if (lang != QLatin1String("E") && lang != QLatin1String("S"))
        return;
    std::vector<texts::CaptionKey> keys;
    try {
        keys = texts::captions(ctx_.station.db, decl_.name, lang);
    } catch (const std::exception&) {
        return;
    }
    NameFollower names(this);
    for (const auto& k : keys) {
        if (!applyCaptionKey(this, k.path, k.text)) {
            setWindowTitle(k.text);
            captionBand_->setText(k.text);
        }
    }
    names.follow();
}

namespace {

void forgetSizes(QLayout* l) {
    l->invalidate();
    for (int i = 0; i < l->count(); ++i)
        if (QLayout* inner = l->itemAt(i)->layout())
            forgetSizes(inner);
}

// Drops every size the layouts under `root` keep from before. The layouts of a tab widget's hidden pages
// have never been activated, so the captions translated on them never reached the sizes above them.
void forgetSizes(QWidget* root) {
    for (QWidget* w : root->findChildren<QWidget*>()) {
        w->updateGeometry();
        if (w->layout())
            forgetSizes(w->layout());
    }
    if (root->layout())
        forgetSizes(root->layout());
}

} // namespace

// A screen's own minimum size never cuts off what its layout needs: longer captions of a language, a list
// of the shop's own entries, a style applied once the screen is shown.
void AppForm::keepLayoutWhole() {
    const QSize need = minimumSizeHint();
    if (need.isValid() && (need.width() > minimumWidth() || need.height() > minimumHeight()))
        setMinimumSize(minimumSize().expandedTo(need));
}

bool AppForm::event(QEvent* e) {
    const bool done = QDialog::event(e);
    if (e->type() == QEvent::LayoutRequest && layout())
        keepLayoutWhole();
    return done;
}

void AppForm::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) {
        if (std::exchange(activationFailed_, false))
            return;
        activationFailed_ = !guard([this] {
            activated();
            translateCaptions();
            refreshForm();
        });
    }
}

void AppForm::placeOnScreen() {
    // Frameless dialogs are placed explicitly: centred on the window that opened them, or on the screen.
    placeCentred(this, parentWidget());
}

void AppForm::showEvent(QShowEvent* e) {
    if (!placed_) {
        translateCaptions();
        alignCaptions(this);
        guard([this] { refreshForm(); });
        forgetSizes(this);
        keepLayoutWhole();
        adjustSize();
        placeOnScreen();
        placed_ = true;
        QWidget* first = initialFocus();
        for (QWidget* w = nextInFocusChain(); !first && w && w != this; w = w->nextInFocusChain())
            if (w != close_ && isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(this) &&
                w->isEnabled())
                first = w;
        if (first)
            first->setFocus(Qt::OtherFocusReason);
        for (QPushButton* b : findChildren<QPushButton*>())
            b->setAutoDefault(false);
        for (QWidget* w : findChildren<QWidget*>())
            if (w->inherits("QLineEdit") || w->inherits("QAbstractScrollArea") || w->inherits("QComboBox"))
                w->installEventFilter(this);
    }
    QDialog::showEvent(e);
}

} // namespace orl::ui
