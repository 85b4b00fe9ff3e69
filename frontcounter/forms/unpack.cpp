/*
 * Asks how many packs to open and books the break-down. The constructor looks up both goods once
 * and keeps their names, units and rate; the preview and the booking both work from these copies.
 * Keyboard and keypad meet in the text of `qty_`, whose textChanged signal makes follow()
 * recompute the target quantity. confirm() reads that text again, and closes the dialog with 1
 * only after the booking has succeeded.
 */
#include "forms/unpack.h"

#include "libs/counter.h"
#include "libs/messages.h"
#include "rules/breakdown.h"
#include "rules/touchmenu.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

namespace orl::fc {
namespace {

// The validator's pattern below repeats this limit as a literal 6, so the two must change
// together.
constexpr int MaxDigits = 6;

QLineEdit* shown(const QString& text, const QString& accessible, const QString& name) {
    auto* e = new QLineEdit(text);
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setAccessibleName(accessible);
    e->setMinimumHeight(44);
    e->setMinimumWidth(220); // a goods name of twenty characters shows whole
    return e;
}

// A blank unit gives the bare caption instead of empty brackets.
QString withUnit(const QString& caption, const QString& unit) {
    const QString u = unit.trimmed();
    return u.isEmpty() ? caption : caption + QStringLiteral("(") + u + QStringLiteral(")");
}

} // namespace

BreakDownDialog::BreakDownDialog(Counter& c, const QString& source, const QString& target, QWidget* parent)
    : CounterForm(c, QStringLiteral("UNPACK"), parent)
    , source_(source)
    , target_(target) {
    setObjectName(QStringLiteral("unpack"));
    const auto from = touchmenu::goodsByCode(c.db(), source);
    const auto to = touchmenu::goodsByCode(c.db(), target);
    rate_ = from ? from->unitRate : Decimal();
    sourceName_ = from ? from->name : QString();
    targetName_ = to ? to->name : QString();
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(24, 18, 24, 18);
    v->setSpacing(10);
    auto* title = new QLabel(QStringLiteral("拆貨"));
    title->setObjectName(QStringLiteral("lbltitle"));
    title->setProperty("role", "title");
    v->addWidget(title);

    auto* g = new QGridLayout;
    g->setHorizontalSpacing(10);
    // Returns the label so that the two quantity rows can keep theirs; showEvent() adds the units
    // to them later.
    auto row = [g](int r, const QString& caption, QWidget* w, const QString& name) {
        auto* l = new QLabel(caption);
        l->setObjectName(name);
        g->addWidget(l, r, 0);
        g->addWidget(w, r, 1);
        return l;
    };
    row(0, QStringLiteral("貨品編號"), shown(source, QStringLiteral("拆貨貨品編號"), QStringLiteral("txtcode1")),
        QStringLiteral("lblcode1"));
    row(1, QStringLiteral("貨品名稱"), shown(sourceName_, QStringLiteral("拆貨貨品名稱"), QStringLiteral("txtname1")),
        QStringLiteral("lblname1"));
    qty_ = new QLineEdit;
    qty_->setObjectName(QStringLiteral("txtqty"));
    qty_->setAlignment(Qt::AlignRight);
    qty_->setMinimumHeight(48);
    qty_->setProperty("role", "entry");
    // A validator checks typing only, not setText(), so keypad input has its own check in
    // setQuantity().
    qty_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,6}")), qty_));
    qty_->setMaxLength(MaxDigits);
    sourceUnit_ = from ? from->unit : QString();
    qty_->setAccessibleName(withUnit(QStringLiteral("拆貨數量"), sourceUnit_));
    qtyLabel_ = row(2, QStringLiteral("拆貨數量"), qty_, QStringLiteral("lblqty"));
    qtyLabel_->setBuddy(qty_);
    auto* rate = shown(rate_.toString(3), QStringLiteral("拆貨比率"), QStringLiteral("txtrate"));
    rate->setAlignment(Qt::AlignRight);
    auto* rateRow = new QHBoxLayout;
    rateRow->addWidget(new QLabel(QStringLiteral("1 :")));
    rateRow->addWidget(rate, 1);
    auto* rateLabel = new QLabel(QStringLiteral("拆貨比率"));
    rateLabel->setObjectName(QStringLiteral("lblrate"));
    g->addWidget(rateLabel, 3, 0);
    g->addLayout(rateRow, 3, 1);
    row(4, QStringLiteral("貨品編號"), shown(target, QStringLiteral("入貨貨品編號"), QStringLiteral("txtcode2")),
        QStringLiteral("lblcode2"));
    row(5, QStringLiteral("貨品名稱"), shown(targetName_, QStringLiteral("入貨貨品名稱"), QStringLiteral("txtname2")),
        QStringLiteral("lblname2"));
    targetUnit_ = to ? to->unit : QString();
    targetQty_ =
        shown(QStringLiteral("0"), withUnit(QStringLiteral("入貨數量"), targetUnit_), QStringLiteral("txtqty2"));
    targetQty_->setObjectName(QStringLiteral("txtqty2"));
    targetQty_->setAlignment(Qt::AlignRight);
    targetLabel_ = row(6, QStringLiteral("入貨數量"), targetQty_, QStringLiteral("lblqty2"));
    g->setColumnStretch(1, 1);

    auto* body = new QHBoxLayout;
    body->addLayout(g, 3);
    auto* keys = new QGridLayout;
    // Digits on the left, the adding keys in the two columns beside them; "0" and "清除" take two cells.
    struct Key {
        const char* caption;
        int row, column, span;
    };
    const Key layout[] = {{"7", 0, 0, 1}, {"8", 0, 1, 1},  {"9", 0, 2, 1},   {"+1", 0, 3, 1},  {"+50", 0, 4, 1},
                          {"4", 1, 0, 1}, {"5", 1, 1, 1},  {"6", 1, 2, 1},   {"+5", 1, 3, 1},  {"+100", 1, 4, 1},
                          {"1", 2, 0, 1}, {"2", 2, 1, 1},  {"3", 2, 2, 1},   {"+10", 2, 3, 1}, {"+200", 2, 4, 1},
                          {"0", 3, 0, 2}, {"<-", 3, 2, 1}, {"清除", 3, 3, 2}};
    for (const Key& k : layout) {
        // The caption is also the command: press() decides by this text, so a caption changed here
        // must be changed there too. fromUtf8() is needed for 清除.
        const QString caption = QString::fromUtf8(k.caption);
        auto* b = new TouchButton(caption);
        if (caption == QStringLiteral("清除"))
            b->setObjectName(QStringLiteral("cmdclear"));
        b->setMinimumSize(64, 54);
        connect(b, &QPushButton::clicked, this, [this, caption] { press(caption); });
        keys->addWidget(b, k.row, k.column, 1, k.span);
    }
    body->addLayout(keys, 2);
    v->addLayout(body);

    auto* buttons = new QHBoxLayout;
    auto* ok = new TouchButton(QStringLiteral("確定"));
    ok->setObjectName(QStringLiteral("cmdok"));
    ok->setProperty("primary", true);
    connect(ok, &QPushButton::clicked, this, [this] { guard(counter(), this, [this] { confirm(); }); });
    auto* cancel = new TouchButton(QStringLiteral("取消"));
    cancel->setObjectName(QStringLiteral("cmdcancel"));
    connect(cancel, &QPushButton::clicked, this, [this] { done(0); });
    setCloseButton(cancel);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    v->addLayout(buttons);

    // No first call of follow() is needed: the box starts empty and the target box was created
    // with "0".
    connect(qty_, &QLineEdit::textChanged, this, [this] { follow(); });
    qty_->installEventFilter(this);
    new IdleTimer(c, this, true);
    // The focus is set once the event loop runs. With `qty_` as context, the call is dropped if
    // the box is destroyed before then.
    QTimer::singleShot(0, qty_, [this] { qty_->setFocus(); });
}

void BreakDownDialog::showEvent(QShowEvent* e) {
    CounterForm::showEvent(e); // captions in the cashier's language first, then the units after them
    // A dialog can be shown more than once; without the flag each showing would append the unit
    // again, as in "拆貨數量(箱)(箱)".
    if (!unitsShown_) {
        unitsShown_ = true;
        qtyLabel_->setText(withUnit(qtyLabel_->text(), sourceUnit_));
        targetLabel_->setText(withUnit(targetLabel_->text(), targetUnit_));
    }
}

// Taking the focus starts a new entry, so `keyed_` is reset. The selection waits for the next turn
// of the event loop, because the box has yet to handle this event, and a mouse press behind it
// would undo a selection made now.
bool BreakDownDialog::eventFilter(QObject* o, QEvent* e) {
    if (o == qty_ && e->type() == QEvent::FocusIn) {
        keyed_ = false;
        QTimer::singleShot(0, qty_, [this] { qty_->selectAll(); });
    }
    return CounterForm::eventFilter(o, e);
}

// Runs for typed and keypad changes alike, as setText() also emits textChanged. An empty box
// counts as 0.
void BreakDownDialog::follow() {
    const Decimal q = Decimal::fromInt(qty_->text().trimmed().toLongLong());
    targetQty_->setText(breakdown::targetQty(q, rate_).toShortString());
}

void BreakDownDialog::setQuantity(const QString& text) {
    // Refused here and not left to the box, whose maximum length would cut the text: 999999 with
    // "+1" is 1000000 and would turn into 100000. As it is, 999999 stays.
    if (text.size() > MaxDigits)
        return; // at most six digits
    qty_->setText(text);
}

// Works on the whole text, without regard to cursor or selection: a digit joins the end, and a "+"
// key adds to the number, with an empty box as 0. So "+50" gives 50, and "+5" after it 55.
void BreakDownDialog::press(const QString& key) {
    const QString t = qty_->text().trimmed();
    if (key.size() == 1 && key[0].isDigit()) {
        keyed_ = true;
        setQuantity(t + key);
    } else if (key == QLatin1String("<-")) {
        if (t.isEmpty())
            return;
        // After a keypad digit this removes one character, 125 to 12. If only "+" keys or the
        // keyboard were used since the box took the focus, it empties the box, as a sum has no
        // last keyed digit to take back.
        setQuantity(keyed_ ? t.chopped(1) : QString());
    } else if (key.startsWith(QLatin1Char('+'))) {
        setQuantity(QString::number(t.toLongLong() + key.mid(1).toLongLong()));
    } else if (key == QStringLiteral("清除")) {
        qty_->clear();
    }
}

void BreakDownDialog::confirm() {
    Counter& c = counter();
    const qint64 q = qty_->text().trimmed().toLongLong();
    // An empty box reads as 0 and is refused here as well. The dialog stays open with the focus
    // back in the box.
    if (q <= 0) {
        errMsg(c, this, QStringLiteral("拆貨數量必須大於零."));
        qty_->setFocus();
        return;
    }
    // Names and rate are those read when the dialog opened, so the booking uses the same rate as
    // the preview on screen.
    const bills::Outcome out =
        breakdown::breakDown(c.db(), {c.station.user, c.station.shop, c.currency, c.now()},
                             {source_, target_, Decimal::fromInt(q), c.fmtAdj, sourceName_, targetName_, rate_});
    // On failure nothing is stored, the template stays and the dialog keeps its quantity.
    if (!saved(c, this, out))
        return;
    // The counter's template moves on only after a successful save. The number is set before
    // done(1), so the opener finds it in number() once the dialog has closed.
    c.fmtAdj = out.templ;
    number_ = out.refno;
    done(1);
}

} // namespace orl::fc
