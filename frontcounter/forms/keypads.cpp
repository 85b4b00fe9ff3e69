/*
 * Builds three touch keypads that each edit one field and hand back one value. keys() lays out the
 * buttons and sends the touched caption to the pad's press(), which edits the field or closes the
 * pad through done(): 1 for a confirmed value, 0 for leaving. The field also takes the keyboard;
 * in the two number pads BoundedNumber checks that input, while press() checks its own, because
 * setText() does not consult a validator. In those two pads replace_ starts true, so that the
 * first digit overwrites a preset instead of extending it.
 */
#include "forms/keypads.h"

#include "libs/counter.h"
#include "rules/amounts.h"

#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <QValidator>

namespace orl::fc {
namespace {

QLabel* label(const QString& text, const QString& name, const char* role = nullptr) {
    auto* l = new QLabel(text);
    l->setObjectName(name);
    if (role)
        l->setProperty("role", role);
    return l;
}

// setMaxLength() also cuts text written by setText(), so the touch keys cannot run past it either.
// The name and the alignment are defaults that a pad may change.
QLineEdit* entry(int maxLength) {
    auto* e = new QLineEdit;
    e->setObjectName(QStringLiteral("txtsearch"));
    e->setMaxLength(maxLength);
    e->setMinimumHeight(48);
    e->setAlignment(Qt::AlignRight);
    e->setProperty("role", "entry");
    return e;
}

// The keys that carry words have names, by which their captions are translated.
QString keyName(const QString& caption) {
    static const QHash<QString, QString> names{{QStringLiteral("清除"), QStringLiteral("cmdclear")},
                                               {QStringLiteral("離開"), QStringLiteral("cmdleave")},
                                               {QStringLiteral("確定"), QStringLiteral("cmdenter")},
                                               {QStringLiteral("取消"), QStringLiteral("cmdcancel")}};
    // A caption that is not listed gives an empty string, and so an empty object name.
    return names.value(caption);
}

// A grid of keys; each press goes to `press` with the key's caption.
template <class Pad> void keys(Pad* pad, QGridLayout* g, const QList<QStringList>& rows) {
    for (int r = 0; r < rows.size(); ++r)
        for (int k = 0; k < rows[r].size(); ++k) {
            const QString cap = rows[r][k];
            auto* b = new TouchButton(cap);
            b->setObjectName(keyName(cap));
            b->setMinimumSize(64, 54);
            // A blank caption only fills its place in the grid.
            if (cap.isEmpty())
                b->setEnabled(false);
            // cap is a copy taken from the layout, so press() gets the caption as built even when
            // the button later shows a translated one.
            QObject::connect(b, &QPushButton::clicked, pad, [pad, cap] { pad->press(cap); });
            g->addWidget(b, r, k);
        }
}

// What the keyboard or a scanner types into a keypad's field keeps the bound its keys keep: a character
// that would take the number past `max` (either sign) is refused, as the key would be ignored.
class BoundedNumber : public QValidator {
public:
    BoundedNumber(Decimal max, QObject* parent)
        : QValidator(parent)
        , max_(max) {}
    State validate(QString& input, int&) const override {
        static const QRegularExpression shape(QStringLiteral("^[+-]?[0-9]*\\.?[0-9]*$"));
        // An empty field, "-" and "12." fit the shape too, so that a number can be built up one
        // character at a time. With a bound of 100, "100" is taken and a further 0, making 1000,
        // is refused.
        if (!shape.match(input.trimmed()).hasMatch())
            return Invalid;
        const Decimal v = amounts::leadingNumber(input);
        return v <= max_ && v >= -max_ ? Acceptable : Invalid;
    }

private:
    Decimal max_;
};

QString threeDecimals(Decimal d) {
    return d.toString(3);
}

} // namespace

NumberPad::NumberPad(Counter& c, const QString& unit, std::optional<Decimal> preset, const QString& item,
                     QWidget* parent)
    : CounterForm(c, QStringLiteral("SELECT_CUSTOMER"), parent) {
    setObjectName(QStringLiteral("number"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(20, 18, 20, 18);
    auto* head = new QHBoxLayout;
    auto* itemLabel = label(item, QStringLiteral("lblname"), "heading");
    head->addWidget(itemLabel, 1);
    head->addWidget(label(unit.trimmed(), QStringLiteral("lblunit")));
    v->addLayout(head);
    field_ = entry(10);
    field_->setObjectName(QStringLiteral("txtqty"));
    field_->setValidator(new BoundedNumber(amounts::MaxQty, field_));
    field_->setAccessibleName(QStringLiteral("數量"));
    if (preset)
        field_->setText(threeDecimals(*preset));
    v->addWidget(field_);
    message_ = label({}, QStringLiteral("lblmsg"), "warning");
    v->addWidget(message_);
    auto* g = new QGridLayout;
    keys(this, g, {{"7", "8", "9", "清除"}, {"4", "5", "6", "+ / -"}, {"1", "2", "3", "離開"}, {"0", ".", "", "確定"}});
    v->addLayout(g);
    // textEdited fires for the keyboard but not for setText(), so once the cashier has typed, the
    // touch keys append to that text.
    connect(field_, &QLineEdit::textEdited, this, [this] { replace_ = false; });
    new IdleTimer(c, this, false);
}

void NumberPad::press(const QString& key) {
    message_->clear();
    QString t = field_->text();
    if (key.size() == 1 && (key[0].isDigit() || key == QLatin1String("."))) {
        // The new text may be 11 characters long, but the field keeps only the first 10, so the
        // bound below is tested on t.left(10). A refused key also leaves replace_ as it was.
        t = replace_ ? key : t + key;
        // A key that would take the quantity past what a line can hold is ignored.
        if (amounts::leadingNumber(t.left(10)) > amounts::MaxQty ||
            amounts::leadingNumber(t.left(10)) < -amounts::MaxQty)
            return;
        replace_ = false;
        field_->setText(t);
    } else if (key == QLatin1String("+ / -")) {
        replace_ = false;
        // The sign may come first: an empty field becomes "-" and the next digits follow it. A
        // number is negated and rewritten with three decimals, 12.5 as -12.500, and a zero empties
        // the field.
        if (t.trimmed().isEmpty()) {
            field_->setText(QStringLiteral("-"));
            return;
        }
        Decimal v = -amounts::leadingNumber(t);
        field_->setText(v.isZero() ? QString() : threeDecimals(v));
    } else if (key == QStringLiteral("清除")) {
        field_->clear();
    } else if (key == QStringLiteral("確定")) {
        const QString s = t.trimmed();
        // A blank field or a lone sign keeps the pad open; the message stays until the next touch
        // key.
        if (s.isEmpty() || s == QLatin1String("-")) {
            message_->setText(QStringLiteral("請輸入數目"));
            return;
        }
        const Decimal v = amounts::leadingNumber(t.left(10));
        if (v > amounts::MaxQty || v < -amounts::MaxQty)
            return; // only a preset can hold more; the keys never pass it
        // 0 can be confirmed too, so only the code given to done() tells it from leaving, which
        // also gives 0.
        result_ = v;
        done(1);
    } else if (key == QStringLiteral("離開")) {
        result_ = Decimal();
        done(0);
    }
}

PricePad::PricePad(Counter& c, std::optional<Decimal> preset, const QString& caption, Decimal maximum, QWidget* parent)
    : CounterForm(c, QStringLiteral("SELECT_CUSTOMER"), parent, false)
    , max_(maximum) {
    setObjectName(QStringLiteral("keyprice"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(20, 18, 20, 18);
    v->addWidget(label(caption.isEmpty() ? QStringLiteral("現金") : caption, QStringLiteral("lblcaption"), "heading"));
    field_ = entry(20);
    field_->setValidator(new BoundedNumber(max_, field_));
    field_->setAccessibleName(caption.isEmpty() ? QStringLiteral("現金") : caption);
    if (preset)
        field_->setText(preset->toString(2));
    v->addWidget(field_);
    message_ = label({}, QStringLiteral("lblmsg"), "warning");
    v->addWidget(message_);
    auto* g = new QGridLayout;
    keys(this, g,
         {{"7", "8", "9", "<-", "+1", "+5"},
          {"4", "5", "6", "清除", "+10", "+20"},
          {"1", "2", "3", "取消", "+50", "+100"},
          {"0", ".", "", "確定", "+200", "+500"}});
    v->addLayout(g);
    connect(field_, &QLineEdit::textEdited, this, [this] {
        replace_ = false;
        message_->clear();
    });
    new IdleTimer(c, this, true);
}

// Digits, the point, <- and the + keys all pass through here, so one bound covers them. A refused
// text leaves the field, replace_ and the message untouched.
void PricePad::setField(const QString& t) {
    // A key that would pass the largest amount the stored fields hold is ignored.
    if (amounts::leadingNumber(t) > max_)
        return;
    field_->setText(t);
    replace_ = false;
    message_->clear();
}

void PricePad::press(const QString& key) {
    QString t = field_->text();
    if (key.size() == 1 && key[0].isDigit()) {
        setField((replace_ ? QString() : t) + key);
    } else if (key == QLatin1String(".")) {
        // Over a preset the point starts a new number, "0."; a second point in the same number
        // adds nothing.
        if (replace_)
            t = QStringLiteral("0");
        if (!t.contains(QLatin1Char('.')))
            t += QLatin1Char('.');
        setField(t);
    } else if (key == QLatin1String("<-")) {
        // Unlike a digit, <- edits the preset: 12.00 becomes 12.0.
        t.chop(1);
        setField(t);
    } else if (key == QStringLiteral("清除")) {
        field_->clear();
        message_->clear();
    } else if (key.startsWith(QLatin1Char('+'))) {
        // mid(1) drops the plus sign, and the rest is added to what the field holds, a preset
        // included: 12.00 and +50 give 62.00.
        setField((amounts::leadingNumber(t) + Decimal::fromInt(key.mid(1).toInt())).toString(2));
    } else if (key == QStringLiteral("確定")) {
        Decimal v = amounts::leadingNumber(t);
        // The pad has no minus key, but the keyboard or a preset can bring in a negative amount.
        if (v.isNegative()) {
            message_->setText(QStringLiteral("輸入金額必須大於零."));
            return;
        }
        if (v > max_)
            return; // only a preset can hold more; the keys never pass it
        // Digits can be added after the decimals of a sum, as in 62.005, so the amount is brought
        // to two decimals here.
        result_ = v.rounded(2);
        done(1);
    } else if (key == QStringLiteral("取消")) {
        // The empty optional tells cancelling from a confirmed 0.00.
        result_.reset();
        done(0);
    }
}

TextPad::TextPad(Counter& c, const QString& title, QWidget* parent)
    : CounterForm(c, QStringLiteral("SELECT_CUSTOMER"), parent) {
    setObjectName(QStringLiteral("keystr"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(20, 18, 20, 18);
    v->addWidget(label(title.isEmpty() ? QStringLiteral("禮券編號 :") : title, QStringLiteral("lbltitle"), "heading"));
    field_ = entry(20);
    field_->setAlignment(Qt::AlignLeft);
    field_->setAccessibleName(title);
    connect(field_, &QLineEdit::textEdited, this, [this](const QString& s) {
        // setText() moves the cursor to the end, so its place is kept and restored for editing in
        // the middle of the text. It does not emit textEdited, so this handler does not call
        // itself.
        int pos = field_->cursorPosition();
        field_->setText(s.toUpper());
        field_->setCursorPosition(pos);
    });
    v->addWidget(field_);
    auto* g = new QGridLayout;
    keys(this, g,
         {{"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"},
          {"Q", "W", "E", "R", "T", "Y", "U", "I", "O", "P"},
          {"A", "S", "D", "F", "G", "H", "J", "K", "L", ""},
          {"Z", "X", "C", "V", "B", "N", "M", "", "", ""},
          {"清除", "離開", "確定"}});
    v->addLayout(g);
    new IdleTimer(c, this, false);
}

void TextPad::press(const QString& key) {
    // One-character captions are appended at the end of the text, wherever the cursor stands; the
    // word keys have two characters and are matched below.
    if (key.size() == 1) {
        field_->setText(field_->text() + key);
    } else if (key == QStringLiteral("清除")) {
        field_->clear();
    } else if (key == QStringLiteral("確定")) {
        // An empty text can be confirmed as well; done(1) is what tells it from leaving.
        result_ = field_->text().trimmed().left(20);
        done(1);
    } else if (key == QStringLiteral("離開")) {
        result_.clear();
        done(0);
    }
}

} // namespace orl::fc
