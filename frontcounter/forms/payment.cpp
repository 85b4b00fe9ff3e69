/*
 * Takes the payment for an order's deposit or for the final bill in up to two tenders, and works
 * out the change. Each key goes to press(), which edits the field named by focus_; then
 * calcDiscount() brings the two halves of the discount into line and calc() refreshes the amount
 * due and the change. The field texts are the working state of the tenders and are read back as
 * numbers when needed. pay() checks them, fills out_ through assign() and closes with done(1);
 * back() also fills out_ but closes with done(0). ChangeDisplay is a separate form that shows
 * three finished amounts.
 */
#include "forms/payment.h"

#include "libs/counter.h"
#include "libs/messages.h"
#include "rules/amounts.h"
#include "rules/touchmenu.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace orl::fc {
namespace {

// Zero gives a blank field, so an unused tender does not read 0.00.
QString amountText(Decimal d) {
    return d.isZero() ? QString() : d.toString(2);
}

// Read-only and without focus: the screen's own keys are the input, and a touch selects the field
// through eventFilter(). The name matters, since for the amount fields focus_ holds its upper-case
// form.
QLineEdit* field(const QString& name, const QString& accessible) {
    auto* e = new QLineEdit;
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setMinimumHeight(48);
    e->setAccessibleName(accessible);
    e->setProperty("role", "entry");
    return e;
}

// A tender the screen proposes, within the bound of what a tender holds like every key: past it, none.
QString proposedTender(Decimal rest) {
    // A rest of zero or less proposes nothing either, so tender 1 stays blank when tender 2
    // already covers the sum.
    return rest > Decimal() && rest <= amounts::MaxTender ? rest.toString(2) : QString();
}

// The labels passed here are 10 characters long, so label and amount together make 20, and the
// amounts end in the same column. An amount of more than 10 characters is not cut and makes the
// line longer.
QString poleLine(const QString& label, Decimal amount) {
    return label + amount.toString(2).rightJustified(10, QLatin1Char(' '));
}

} // namespace

QLineEdit* PayScreen::addField(QGridLayout* g, int row, const QString& caption, const QString& name, int span) {
    auto* e = field(name, caption);
    e->setAlignment(Qt::AlignRight);
    g->addWidget(new QLabel(caption), row, 0);
    g->addWidget(e, row, 1, 1, span);
    return e;
}

// out_ starts as a copy of in, so what assign() and pay() do not set goes back as it came. The
// total, discount and deposit boxes are built for the deposit kind only, so code that uses them
// has to test the pointer or the kind first.
PayScreen::PayScreen(Counter& c, Kind kind, const QString& number, const QString& staff, Decimal total,
                     const Payment& in, QWidget* parent)
    : CounterForm(c, QStringLiteral("RS_INVOICE"), parent, false)
    , kind_(kind)
    , total_(total)
    , in_(in)
    , out_(in) {
    const bool deposit = kind == Deposit;
    setObjectName(deposit ? QStringLiteral("rs_ordpay") : QStringLiteral("rs_outdpay"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(24, 18, 24, 18);
    v->setSpacing(10);
    // The title shares its row with the number and the staff, so that the deposit's longer list of
    // amounts still fits a 768-pixel display.
    auto* top = new QHBoxLayout;
    top->setSpacing(10);
    auto* title = new QLabel(deposit ? QStringLiteral("落訂") : QStringLiteral("結帳"));
    title->setProperty("role", "title");
    top->addWidget(title);
    top->addStretch(1);
    auto* code = field(QStringLiteral("txtcode"), QStringLiteral("單號"));
    code->setText(number);
    auto* staffBox = field(QStringLiteral("txtoutstaff"), QStringLiteral("員工"));
    staffBox->setText(staff);
    for (auto [caption, box] : {std::pair{QStringLiteral("單號"), code}, std::pair{QStringLiteral("員工"), staffBox}}) {
        top->addWidget(new QLabel(caption));
        top->addWidget(box, 2);
    }
    v->addLayout(top);
    setMinimumWidth(640);
    auto* head = new QGridLayout;
    int row = 0;
    if (deposit) {
        totalBox_ = addField(head, row++, QStringLiteral("總金額"), QStringLiteral("txttotal_amt"));
        rateBox_ = field(QStringLiteral("txtdisc_rate"), QStringLiteral("折扣(%)"));
        discAmtBox_ = field(QStringLiteral("txtdisc_amt"), QStringLiteral("折扣金額"));
        for (QLineEdit* e : {rateBox_, discAmtBox_})
            e->setAlignment(Qt::AlignRight);
        head->addWidget(new QLabel(QStringLiteral("折扣(%)")), row, 0);
        head->addWidget(rateBox_, row, 1);
        head->addWidget(new QLabel(QStringLiteral("折扣金額")), row, 2);
        head->addWidget(discAmtBox_, row++, 3);
    }
    payAmt_ = addField(head, row++, deposit ? QStringLiteral("訂單金額") : QStringLiteral("付款金額"),
                       QStringLiteral("txtpayamt"));
    payAmt_->setProperty("role", "due");
    if (deposit)
        depositBox_ = addField(head, row++, QStringLiteral("預付訂金"), QStringLiteral("txtdeposit_amt"));
    type1_ = field(QStringLiteral("txtpaytype1"), QStringLiteral("付款方式一"));
    paid1_ = field(QStringLiteral("txtpaid1_amt"), QStringLiteral("付款金額一"));
    type2_ = field(QStringLiteral("txtpaytype2"), QStringLiteral("付款方式二"));
    paid2_ = field(QStringLiteral("txtpaid2_amt"), QStringLiteral("付款金額二"));
    for (QLineEdit* e : {paid1_, paid2_})
        e->setAlignment(Qt::AlignRight);
    head->addWidget(type1_, row, 0, 1, 2);
    head->addWidget(paid1_, row++, 2, 1, 2);
    head->addWidget(type2_, row, 0, 1, 2);
    head->addWidget(paid2_, row++, 2, 1, 2);
    settle_ = addField(head, row++, QStringLiteral("找贖金額"), QStringLiteral("txtsettleamt"));
    settle_->setProperty("role", "due");
    // The total, the amount due and the change are left out, so a touch does not select them.
    for (QLineEdit* e : {type1_, paid1_, type2_, paid2_, rateBox_, discAmtBox_, depositBox_})
        if (e)
            e->installEventFilter(this);

    auto* body = new QHBoxLayout;
    body->addLayout(head, 3);
    auto* keys = new QGridLayout;
    const QList<QStringList> rows{{"7", "8", "9", "+1"},
                                  {"4", "5", "6", "+5"},
                                  {"1", "2", "3", "+10"},
                                  {"0", ".", "<-", "+50"},
                                  {"清除", "EXACT", "+200", "+100"}};
    for (int r = 0; r < rows.size(); ++r)
        for (int k = 0; k < rows[r].size(); ++k) {
            auto* b = new TouchButton(rows[r][k]);
            b->setMinimumSize(64, 54);
            connect(b, &QPushButton::clicked, this,
                    [this, key = rows[r][k]] { guard(counter(), this, [&] { press(key); }); });
            keys->addWidget(b, r, k);
        }
    body->addLayout(keys, 2);
    v->addLayout(body);

    auto* types = new QGridLayout;
    types->setSpacing(6);
    for (int i = 0; i < 11; ++i) {
        auto* b = new TouchButton;
        b->setObjectName(QStringLiteral("Cmdsettle%1").arg(i + 1));
        // The name is read at the moment of the touch and not captured, because pageTypes()
        // changes the captions.
        connect(b, &QPushButton::clicked, this,
                [this, b] { guard(counter(), this, [&] { touchPayType(b->text()); }); });
        // Six to a row: the eleventh button (i = 10) lands in row 1, column 4, which leaves column
        // 5 for 上頁, with 下頁 below it.
        types->addWidget(b, i / 6, i % 6);
        typeButtons_.push_back(b);
    }
    auto* up = new TouchButton(QStringLiteral("上頁"));
    up->setObjectName(QStringLiteral("cmdetdup"));
    auto* down = new TouchButton(QStringLiteral("下頁"));
    down->setObjectName(QStringLiteral("cmddetdown"));
    connect(up, &QPushButton::clicked, this, [this] { guard(counter(), this, [this] { pageTypes(-1); }); });
    connect(down, &QPushButton::clicked, this, [this] { guard(counter(), this, [this] { pageTypes(1); }); });
    types->addWidget(up, 1, 5);
    types->addWidget(down, 2, 5);
    v->addLayout(types);

    auto* buttons = new QHBoxLayout;
    auto* payPrint = new TouchButton(QStringLiteral("付款及印單"));
    payPrint->setObjectName(QStringLiteral("cmdpayprint"));
    payPrint->setProperty("primary", true);
    auto* payOnly = new TouchButton(QStringLiteral("付款不印單"));
    payOnly->setObjectName(QStringLiteral("cmdpay"));
    payOnly->setProperty("primary", true);
    auto* backButton = new TouchButton(QStringLiteral("返回"));
    backButton->setObjectName(QStringLiteral("cmdreturn"));
    // 1 pays with a printed receipt and 2 without; pay() passes the number on in printReceipt.
    connect(payPrint, &QPushButton::clicked, this, [this] { guard(counter(), this, [this] { pay(1); }); });
    connect(payOnly, &QPushButton::clicked, this, [this] { guard(counter(), this, [this] { pay(2); }); });
    connect(backButton, &QPushButton::clicked, this, [this] { back(); });
    buttons->addWidget(payPrint);
    buttons->addWidget(payOnly);
    buttons->addStretch();
    buttons->addWidget(backButton);
    v->addLayout(buttons);
    pageTypes(1);

    // Opening: the discount amount follows the rate unless the document is the stored one, unchanged.
    discRate_ = in.discRate;
    discAmt_ = in.discAmt;
    deposit_ = in.depositAmt;
    type1_->setText(in.paytype1);
    type2_->setText(in.paytype2);
    paid2_->setText(amountText(in.paid2));
    if (deposit) {
        totalBox_->setText(total_.toString(2));
        rateBox_->setText(amountText(discRate_));
        discAmtBox_->setText(amountText(discAmt_));
        if (total_ != in.oldTotAmt || in.discRate != in.oldDiscRate) {
            // calcDiscount() goes by focus_, so the rate is selected first to make the amount
            // follow it.
            selectField(QStringLiteral("TXTDISC_RATE"));
            calcDiscount();
        }
        depositBox_->setText(amountText(deposit_));
        // Tender 1 is proposed afresh and not taken from in.paid1: a deposit of 500 with 200 in
        // tender 2 gives 300.00.
        const Decimal rest = deposit_ - in.paid2;
        paid1_->setText(proposedTender(rest));
        // Selected last, so that the keys start on the deposit and calc() lets tender 1 follow it.
        selectField(QStringLiteral("TXTDEPOSIT_AMT"));
    } else {
        // calcDiscount() does nothing on this screen, so the amount is worked out here, before
        // amountDue() reads it: 15% of 1000 is 150.00.
        if (total_ != in.oldTotAmt || in.discRate != in.oldDiscRate)
            discAmt_ = (total_ * discRate_ / Decimal::fromInt(100)).rounded(2);
        const Decimal rest = amountDue() - in.paid2;
        paid1_->setText(proposedTender(rest));
        select(1);
    }
    calc();
    new IdleTimer(c, this, true);
}

void PayScreen::showEvent(QShowEvent* e) {
    CounterForm::showEvent(e);
    // The total goes out at the first showing only; a later show event, as after hiding, would
    // otherwise replace what was sent to the pole since.
    if (!shownOnPole_) {
        shownOnPole_ = true;
        devices::poleDisplay(counter().pole, {}, {});
        devices::poleDisplay(counter().pole, poleLine(QStringLiteral("  Total : "), amountDue()), {});
    }
}

// On the deposit screen the box is the source, so a deposit being typed counts at once; the
// take-away screen has no such box and uses the stored value.
Decimal PayScreen::depositAmount() const {
    return kind_ == Deposit ? amounts::leadingNumber(depositBox_->text()) : deposit_;
}

// The take-away screen's amount due has the deposit taken off; the order amount has not.
Decimal PayScreen::amountDue() const {
    // With a total of 100, a discount of 12.34 and a deposit of 20, the deposit screen has 87.66,
    // rounded to 87.7, and the take-away screen 67.66, rounded to 67.7.
    return (kind_ == Deposit ? total_ - discAmt_ : total_ - discAmt_ - deposit_).rounded(1);
}

// What the two tenders together must cover. calc(), EXACT, pay() and assign() all measure against
// it, so they agree on the change.
Decimal PayScreen::target() const {
    return kind_ == Deposit ? depositAmount() : amountDue();
}

// The discount's other half follows the one selected: rate to amount, or amount to rate.
void PayScreen::calcDiscount() {
    if (kind_ != Deposit)
        return;
    // Only the other box is written, so the one being typed keeps its half-finished text. With a
    // total of 200, a rate of 12.5 gives 25.00, and an amount of 25 gives 12.50. With any other
    // field selected both halves stay as they are.
    if (focus_ == QLatin1String("TXTDISC_RATE")) {
        discRate_ = amounts::leadingNumber(rateBox_->text());
        discAmt_ = (total_ * discRate_ / Decimal::fromInt(100)).rounded(2);
        discAmtBox_->setText(discAmt_.toString(2));
    } else if (focus_ == QLatin1String("TXTDISC_AMT")) {
        discAmt_ = amounts::leadingNumber(discAmtBox_->text());
        // A zero total cannot be divided by, so the rate becomes 0.
        discRate_ = total_.isZero() ? Decimal() : (discAmt_ / total_ * Decimal::fromInt(100)).rounded(2);
        rateBox_->setText(discRate_.toString(2));
    }
}

void PayScreen::calc() {
    // The focus is part of the test so that a value typed into tender 1 is not overwritten while a
    // tender is selected.
    if (kind_ == Deposit && focus_ == QLatin1String("TXTDEPOSIT_AMT")) {
        // While the deposit is typed, tender 1 follows it.
        const Decimal rest = depositAmount() - amounts::leadingNumber(paid2_->text());
        paid1_->setText(proposedTender(rest));
    }
    payAmt_->setText(amountDue().toString(2)); // rounded to one decimal, shown with two
    // Negative while the tenders fall short: against 437.70, a payment of 500 gives 62.30 and one
    // of 400 gives -37.70.
    const Decimal change =
        (amounts::leadingNumber(paid1_->text()) + amounts::leadingNumber(paid2_->text()) - target()).rounded(2);
    settle_->setText(change.toString(2));
}

// Null when focus_ names no field or names a box this screen does not have; selectField() and
// press() then do nothing more.
QLineEdit* PayScreen::selected() const {
    return focus_ == QLatin1String("TXTPAID1_AMT")     ? paid1_
           : focus_ == QLatin1String("TXTPAID2_AMT")   ? paid2_
           : focus_ == QLatin1String("TXTDISC_RATE")   ? rateBox_
           : focus_ == QLatin1String("TXTDISC_AMT")    ? discAmtBox_
           : focus_ == QLatin1String("TXTDEPOSIT_AMT") ? depositBox_
                                                       : nullptr;
}

void PayScreen::select(int tender) {
    selectField(tender == 1 ? QStringLiteral("TXTPAID1_AMT") : QStringLiteral("TXTPAID2_AMT"));
}

// Input goes by focus_, so a change of field has to come through here to keep the highlight and
// selOnEntry_ in step with it.
void PayScreen::selectField(const QString& focus) {
    focus_ = focus;
    QLineEdit* on = selected();
    if (!on)
        return;
    for (QLineEdit* e : {type1_, paid1_, type2_, paid2_, rateBox_, discAmtBox_, depositBox_}) {
        if (!e)
            continue;
        // A tender is highlighted with both of its fields.
        const bool lit = e == on || (on == paid1_ && e == type1_) || (on == paid2_ && e == type2_);
        e->setProperty("selected", lit);
        // Qt does not evaluate a style sheet again when a dynamic property changes, so the field
        // has to be repolished to show its new state.
        repolish(e);
    }
    // Makes the next digit replace the old value; touching the same field again sets this anew.
    selOnEntry_ = true;
}

// The fields take no focus, so the mouse press is what selects them. A touch on a type box selects
// its tender, and a discount or deposit box is selected by its object name, txtdisc_rate giving
// TXTDISC_RATE. The event is then passed on like any other.
bool PayScreen::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonPress) {
        if (o == type1_ || o == paid1_)
            select(1);
        else if (o == type2_ || o == paid2_)
            select(2);
        else if (o == rateBox_ || o == discAmtBox_ || o == depositBox_)
            selectField(o->objectName().toUpper());
    }
    return CounterForm::eventFilter(o, e);
}

bool PayScreen::within(const QString& text) const {
    // A key that would take a field past what the stored amount fields hold is ignored.
    // The discount amount stops at the total, as its rate stops at 100%: the order's amount never turns
    // negative.
    const Decimal max = focus_ == QLatin1String("TXTDISC_RATE")  ? amounts::MaxPercent
                        : focus_ == QLatin1String("TXTDISC_AMT") ? (total_.isNegative() ? -total_ : total_)
                                                                 : amounts::MaxTender;
    // Both signs are bounded, as EXACT gives a negative rest when the other tender is above the
    // target. With a total of 80, a discount of 80 is taken and 81 refused.
    Decimal v = amounts::leadingNumber(text);
    return v <= max && v >= -max;
}

// A refused key returns before the recalculation at the end, so the field, the discount and the
// change stay as they were.
void PayScreen::press(const QString& key) {
    QLineEdit* f = selected();
    if (!f)
        return;
    QString t = f->text();
    if (key.size() == 1 && key[0].isDigit()) {
        t = (selOnEntry_ ? QString() : t) + key;
        if (!within(t))
            return;
        f->setText(t);
        selOnEntry_ = false;
    } else if (key == QLatin1String(".")) {
        if (t.contains(QLatin1Char('.')))
            return;
        f->setText((selOnEntry_ ? QString() : t) + key);
        selOnEntry_ = false;
    } else if (key == QLatin1String("<-")) {
        if (t.isEmpty())
            return;
        // On a freshly selected field <- removes the whole value, just as a digit would replace
        // it; after that it takes one character at a time.
        if (selOnEntry_)
            t.clear();
        else
            t.chop(1);
        f->setText(t);
        selOnEntry_ = false;
    } else if (key == QStringLiteral("清除")) {
        f->clear();
    } else if (key.startsWith(QLatin1Char('+'))) {
        // The step is added to the present value even when the field was just selected: 100.00 and
        // +50 give 150.00.
        const QString sum = (amounts::leadingNumber(t) + Decimal::fromInt(key.mid(1).toInt())).toString(2);
        if (!within(sum))
            return;
        f->setText(sum);
    } else if (key == QLatin1String("EXACT")) {
        // With the discount boxes ruled out, within() below applies the tender bound.
        if (f == rateBox_ || f == discAmtBox_)
            return;
        // The rest of the amount due, within the tender's bound like every other key.
        // Tender 1 takes what tender 2 leaves; with any other field selected, tender 2 takes what 1 leaves.
        QLineEdit* into = f == paid1_ ? paid1_ : paid2_;
        // With 437.70 to pay and 100 in tender 2, tender 1 gets 337.70.
        const Decimal rest = target() - amounts::leadingNumber((into == paid1_ ? paid2_ : paid1_)->text());
        const QString exact = rest.toString(2);
        if (!within(exact))
            return;
        into->setText(exact);
    }
    // calcDiscount() comes first, because calc() reads discAmt_ through amountDue().
    calcDiscount();
    calc();
}

// The payment type goes to the selected tender; with the deposit or a discount box selected the
// touch changes nothing.
void PayScreen::touchPayType(const QString& name) {
    if (focus_ == QLatin1String("TXTPAID1_AMT"))
        type1_->setText(name);
    else if (focus_ == QLatin1String("TXTPAID2_AMT"))
        type2_->setText(name);
}

void PayScreen::pageTypes(int step) {
    // Page numbers start at 1, so 上頁 on the first page stays there.
    typePage_ = std::max(1, typePage_ + step);
    QStringList names = touchmenu::payTypes(counter().db());
    const int first = touchmenu::pageStart(typePage_, 11, int(names.size()));
    // Slots past the end of the list get an empty caption, which clears the name the previous page
    // left there.
    for (int i = 0; i < 11; ++i)
        typeButtons_[i]->setCaption(first + i < names.size() ? names[first + i] : QString());
}

void PayScreen::pay(int receipt) {
    Counter& c = counter();
    const Decimal p1 = amounts::leadingNumber(paid1_->text()), p2 = amounts::leadingNumber(paid2_->text());
    // A tender with an amount needs a payment type. The tender is selected before the message, so
    // that the type touched next goes to it.
    if (type1_->text().trimmed().isEmpty() && !p1.isZero()) {
        select(1);
        errMsg(c, this, QStringLiteral("請選擇付款方式."));
        return;
    }
    if (type2_->text().trimmed().isEmpty() && !p2.isZero()) {
        select(2);
        errMsg(c, this, QStringLiteral("請選擇付款方式."));
        return;
    }
    // Payment in full gives a change of 0 and passes; only a shortfall is refused.
    const Decimal change = (p1 + p2 - target()).rounded(2);
    if (change.isNegative()) {
        errMsg(c, this, QStringLiteral("付款金額不足."));
        select(1);
        return;
    }
    if (kind_ == Deposit) {
        devices::poleDisplay(c.pole, {}, {});
        devices::poleDisplay(c.pole, poleLine(QStringLiteral(" Deposit: "), depositAmount()),
                             poleLine(QStringLiteral(" Change : "), change));
    } else {
        devices::poleDisplay(c.pole, {}, poleLine(QStringLiteral(" Change : "), change));
    }
    assign();
    // Only a payment takes over the deposit; after back() out_ still has the one the screen opened
    // with.
    out_.depositAmt = depositAmount();
    out_.printReceipt = receipt;
    outcome_ = 1;
    done(1);
}

// The tenders are not checked here, since nothing is paid: out_ carries the amounts, types and
// discount as they stand, and outcome_ is -1 instead of 1.
void PayScreen::back() {
    assign();
    outcome_ = -1;
    done(0);
}

// The change is worked out as in calc(), so out_ agrees with what the screen shows. It has to run
// before done(), so that out_ is complete when the form closes.
void PayScreen::assign() {
    out_.payAmt = amountDue();
    out_.settleAmt =
        (amounts::leadingNumber(paid1_->text()) + amounts::leadingNumber(paid2_->text()) - target()).rounded(2);
    out_.discAmt = discAmt_;
    out_.discRate = discRate_;
    out_.paytype1 = type1_->text().trimmed();
    out_.paytype2 = type2_->text().trimmed();
    out_.paid1 = amounts::leadingNumber(paid1_->text());
    out_.paid2 = amounts::leadingNumber(paid2_->text());
}

ChangeDisplay::ChangeDisplay(Counter& c, Decimal amount, Decimal tendered, Decimal change, QWidget* parent)
    : CounterForm(c, QStringLiteral("SELECT_CUSTOMER"), parent) {
    setObjectName(QStringLiteral("rs_paydisplay"));
    auto* g = new QGridLayout(this);
    g->setContentsMargins(36, 28, 36, 24);
    g->setVerticalSpacing(14);
    const QStringList labels{QStringLiteral("收據 :"), QStringLiteral("現付 :"), QStringLiteral("找贖 :")};
    const Decimal values[] = {amount, tendered, change};
    // Labels and values share the index, so both lists must keep the order amount, tendered,
    // change. The last row has a role of its own, which lets the change be styled apart.
    for (int i = 0; i < 3; ++i) {
        auto* l = new QLabel(labels[i]);
        l->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        l->setProperty("role", "bigLabel");
        auto* n = new QLabel(QStringLiteral("$") + values[i].toString(2));
        n->setObjectName(QStringLiteral("lblamt%1").arg(i + 1));
        n->setProperty("role", i == 2 ? "bigChange" : "bigAmount");
        n->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Kept as pairs for captionsTaken(), which needs each amount beside its caption.
        amounts_.emplace_back(l, n);
        g->addWidget(l, i, 0);
        g->addWidget(n, i, 1);
    }
    auto* ok = new TouchButton(QStringLiteral("確定"));
    ok->setObjectName(QStringLiteral("cmdenter"));
    ok->setProperty("primary", true);
    ok->setMinimumHeight(56);
    connect(ok, &QPushButton::clicked, this, [this] { done(1); });
    g->addWidget(ok, 3, 0, 1, 2);
}

void ChangeDisplay::captionsTaken() {
    // Each amount is read out with its caption, in the language the captions took.
    for (auto [caption, amount] : amounts_) {
        QString name = caption->text();
        // Strips the closing colon and the blanks around it, so "找贖 :" with "$62.30" is read out
        // as "找贖 $62.30".
        name.remove(QRegularExpression(QStringLiteral("\\s*:\\s*$")));
        amount->setAccessibleName(name + QLatin1Char(' ') + amount->text());
    }
}

} // namespace orl::fc
