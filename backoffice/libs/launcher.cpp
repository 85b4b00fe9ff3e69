/*
 * Builds the input rows of a report screen and keeps the report state equal to the last readable
 * input in them. The builders write a default into state(), then connect the control so that later
 * changes overwrite it, and addRow() places the rows in the order of the calls. The date rows also
 * copy their range to the station through keepDates(). Because unreadable date text leaves the
 * former value in the state, prepare() parses the boxes again before preview, print or export and
 * stops the run when one cannot be read.
 */
#include "libs/launcher.h"

#include "base/dates.h"
#include "rules/codelists.h"
#include "rules/library.h"
#include "ui/lookup.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace orl::office {

ReportLauncher::ReportLauncher(const ui::FormContext& ctx, PrintSetup decl)
    : PrintForm(ctx, std::move(decl)) {
    // addRow() fills columns 0 and 1 only; the empty column 2 takes the spare width, so captions
    // and controls stay together at the left.
    selections()->setColumnStretch(2, 1);
}

// The label's object name derives from the control's: "cboshop" gets "lbl_cboshop". The caption
// doubles as the control's accessible name, and row_ moves on by one, so the next call lands
// below.
void ReportLauncher::addRow(const QString& label, QWidget* control, const QString& name) {
    auto* l = new QLabel(label, this);
    l->setObjectName(QStringLiteral("lbl_") + name);
    l->setBuddy(control);
    control->setObjectName(name);
    control->setAccessibleName(label);
    selections()->addWidget(l, row_, 0, Qt::AlignRight | Qt::AlignVCenter);
    selections()->addWidget(control, row_, 1);
    ++row_;
}

// Reads both ends from state(), so it has to run after the state was changed. The times of day are
// not copied.
void ReportLauncher::keepDates() {
    station().reportFrom = state().datefrom;
    station().reportTo = state().dateto;
}

// The defaults go into the state before the boxes exist, because each box takes its first text
// from the state through its member pointer. The same pointer later tells the box which end of the
// range to write.
void ReportLauncher::dateBoxes(const QDate& from, const QDate& to) {
    state().datefrom = from;
    state().dateto = to;
    keepDates();
    for (auto [label, box, name, target] :
         {std::tuple{QStringLiteral("從日期:"), &fromDate_, QStringLiteral("txtdatefrom"),
                     &report::ReportState::datefrom},
          std::tuple{QStringLiteral("至日期:"), &toDate_, QStringLiteral("txtdateto"), &report::ReportState::dateto}}) {
        auto* e = new QLineEdit(dates::toDisplay(state().*target), this);
        e->setPlaceholderText(QStringLiteral("yyyy.mm.dd"));
        e->setMaxLength(10);
        e->setMinimumWidth(140);
        *box = e;
        // Text that does not parse, such as a half-typed date, changes nothing: the state and the
        // station keep the last readable date.
        connect(e, &QLineEdit::textChanged, this, [this, target = target](const QString& t) {
            if (auto d = dates::parseTyped(t); d && d->isValid()) {
                state().*target = *d;
                keepDates();
            }
        });
        addRow(label, e, name);
    }
}

// The last day is found by going to the first of next month and one day back, which suits every
// month length: on 2024.02.10 the range is 2024.02.01 to 2024.03.01 less a day, 2024.02.29.
void ReportLauncher::monthDates() {
    const QDate today = station().clock.today();
    const QDate first(today.year(), today.month(), 1);
    dateBoxes(first, first.addMonths(1).addDays(-1));
}

void ReportLauncher::datesFromStart() {
    dateBoxes(QDate(1990, 1, 1), station().clock.today());
}

void ReportLauncher::todayDates() {
    const QDate today = station().clock.today();
    dateBoxes(today, today);
}

void ReportLauncher::dayTimes(const QString& fromLabel, const QString& toLabel, bool whenLeft) {
    // Makes prepare() read the boxes with the date-and-time parser instead of the plain date one.
    withTime_ = true;
    const QDate today = station().clock.today();
    state().datefrom = state().dateto = today;
    state().timefrom = QTime(0, 0, 0);
    state().timeto = QTime(23, 59, 59);
    keepDates();
    // Date and time of one end change together or, on unreadable text, not at all. The handlers
    // below hold a copy of this lambda, since the local one is gone when the method returns.
    auto put = [this](bool from, const QString& text) {
        const auto t = dates::parseTypedTime(text);
        if (!t)
            return;
        (from ? state().datefrom : state().dateto) = t->date();
        (from ? state().timefrom : state().timeto) = t->time();
        keepDates();
    };
    for (bool from : {true, false}) {
        auto* e = new QLineEdit(
            dates::toDisplayTime(from ? QDateTime(today, state().timefrom) : QDateTime(today, state().timeto)), this);
        e->setPlaceholderText(dates::timesLanguage() == QLatin1String("E")
                                  ? QStringLiteral("yyyy.mm.dd hh:mm:ss AM")
                                  : QStringLiteral("yyyy.mm.dd 上午 hh:mm:ss"));
        e->setMaxLength(25);
        e->setMinimumWidth(220);
        (from ? fromDate_ : toDate_) = e;
        // With whenLeft the state keeps its former value while the user types and changes only at
        // editingFinished, which comes on Return or when the focus leaves.
        if (whenLeft)
            connect(e, &QLineEdit::editingFinished, this, [put, e, from] { put(from, e->text()); });
        else
            connect(e, &QLineEdit::textChanged, this, [put, from](const QString& t) { put(from, t); });
        addRow(from ? fromLabel : toLabel, e, from ? QStringLiteral("txtdatefrom") : QStringLiteral("txtdateto"));
    }
}

// The default depends on the station's shop: "MAIN" starts at "ALL", while a shop "B2" starts at
// "B2" whether it sees the whole list or only itself.
QComboBox* ReportLauncher::shopList(Text target, bool branchSeesAll) {
    auto* box = new QComboBox(this);
    const QString own = station().shop.trimmed();
    const bool head = own == QLatin1String("MAIN");
    if (head || branchSeesAll) {
        // The shop list is one comma-separated string; empty parts are dropped and the names
        // trimmed, so that the trimmed own shop can match an entry.
        for (const QString& s : buildshoplist(station().db).split(QLatin1Char(','), Qt::SkipEmptyParts))
            box->addItem(s.trimmed());
        box->addItem(QStringLiteral("ALL"));
    } else {
        box->addItem(own);
    }
    // A shop that is not in the list gives -1, and the first entry is chosen instead. The state is
    // then read from the box rather than from `own`, so it agrees with what is shown in that case
    // too.
    const int at = box->findText(head ? QStringLiteral("ALL") : own);
    box->setCurrentIndex(at < 0 ? 0 : at);
    state().*target = box->currentText().trimmed();
    connect(box, &QComboBox::currentTextChanged, this,
            [this, target](const QString& t) { state().*target = t.trimmed(); });
    box->setMinimumWidth(140);
    addRow(QStringLiteral("店舖:"), box, QStringLiteral("cboshop"));
    return box;
}

void ReportLauncher::userRange() {
    Database& db = station().db;
    // Capturing the reference `db` by reference binds to the station's database, not to this
    // method's local name, so the boxes can go on calling the lambda after the method returns.
    auto source = [&db] {
        std::vector<ui::LookupItem> items;
        for (const Record& r :
             db.query(QStringLiteral("SELECT user_code, user_name FROM pw ORDER BY user_code, recno")))
            items.push_back({r.text(QStringLiteral("user_code")), r.text(QStringLiteral("user_name"))});
        return items;
    };
    const auto users = source();
    // The query sorts by user_code, so front and back are the ends of the range; without users
    // both are empty.
    state().printfrom = users.empty() ? QString() : users.front().code;
    state().printto = users.empty() ? QString() : users.back().code;
    ui::LookupCombo* boxes[2] = {};
    for (int i = 0; i < 2; ++i) {
        boxes[i] = new ui::LookupCombo(this, QString(), source, true, this);
        boxes[i]->setMinimumWidth(220);
        boxes[i]->putValue(i == 0 ? state().printfrom : state().printto);
        addRow(i == 0 ? QStringLiteral("從業務員編號:") : QStringLiteral("至業務員編號:"), boxes[i],
               i == 0 ? QStringLiteral("txtsalesfrom") : QStringLiteral("txtsalesto"));
    }
    // Connected only after both boxes exist and hold their defaults, because the handler reads
    // both. The two pointers are copied into an array, as `boxes` itself ends with this method.
    for (ui::LookupCombo* b : boxes)
        connect(b, &QComboBox::editTextChanged, this, [this, boxes = std::array{boxes[0], boxes[1]}] {
            state().printfrom = boxes[0]->value();
            state().printto = boxes[1]->value();
        });
}

void ReportLauncher::codeRange(const QString& table, const QString& nameColumn, const QString& fromLabel,
                               const QString& toLabel, const QString& picker) {
    Database& db = station().db;
    const auto source = codePages(db, table, nameColumn);
    // The source delivers codes page by page, so the ends of the range are asked for separately
    // rather than taken from a list as in userRange().
    state().printfrom = codelists::firstCode(db, table);
    state().printto = codelists::lastCode(db, table);
    ui::LookupCombo* boxes[2] = {};
    for (int i = 0; i < 2; ++i) {
        boxes[i] = new ui::LookupCombo(this, picker, source, true, this);
        boxes[i]->setMinimumWidth(260);
        boxes[i]->putValue(i == 0 ? state().printfrom : state().printto);
        addRow(i == 0 ? fromLabel : toLabel, boxes[i], i == 0 ? QStringLiteral("txtfrom") : QStringLiteral("txtto"));
    }
    for (ui::LookupCombo* b : boxes)
        connect(b, &QComboBox::editTextChanged, this, [this, boxes = std::array{boxes[0], boxes[1]}] {
            state().printfrom = boxes[0]->value();
            state().printto = boxes[1]->value();
        });
}

ui::LookupCombo* ReportLauncher::oneCode(const QString& table, const QString& nameColumn, const QString& label,
                                         const QString& picker, Text target) {
    Database& db = station().db;
    const auto source = codePages(db, table, nameColumn);
    auto* box = new ui::LookupCombo(this, picker, source, true, this);
    box->setMinimumWidth(260);
    state().*target = QString();
    // The target follows every change of the edit text, whether typed or picked, and becomes empty
    // again when the box is cleared.
    connect(box, &QComboBox::editTextChanged, this, [this, box, target] { state().*target = box->value(); });
    addRow(label, box, QStringLiteral("txtcode"));
    return box;
}

QComboBox* ReportLauncher::choice(const QString& label, const QString& name, const QStringList& texts,
                                  const QStringList& values, Text target) {
    auto* box = new QComboBox(this);
    // values.value(i) gives an empty string past the end of the list: with two texts and the
    // single value "1", choosing the second text sets the target to "".
    for (int i = 0; i < texts.size(); ++i)
        box->addItem(texts[i], values.value(i));
    state().*target = values.value(0);
    connect(box, &QComboBox::currentIndexChanged, this,
            [this, box, target](int) { state().*target = box->currentData().toString(); });
    addRow(label, box, name);
    return box;
}

// A launcher without date rows has null boxes and passes. Otherwise the first unreadable box gets
// the message, the focus and a full selection, ready to be typed over. The values themselves were
// stored by the change handlers; this only checks.
bool ReportLauncher::prepare() {
    for (QLineEdit* box : {fromDate_, toDate_}) {
        if (!box)
            continue;
        const bool readable = withTime_ ? dates::parseTypedTime(box->text()).has_value() : [&] {
            auto d = dates::parseTyped(box->text());
            return d && d->isValid();
        }();
        if (!readable) {
            errMsg(QStringLiteral("errmsg.not_a_date"));
            box->setFocus(Qt::OtherFocusReason);
            box->selectAll();
            return false;
        }
    }
    return true;
}

// The button handlers of PrintForm call these virtual methods, so a click passes the date check as
// well as a direct call.
void ReportLauncher::preview() {
    if (prepare())
        PrintForm::preview();
}

void ReportLauncher::printReport() {
    if (prepare())
        PrintForm::printReport();
}

// The check comes before the file type menu, so an unreadable date is reported before the user is
// asked for a format.
void ReportLauncher::exportReport() {
    if (prepare())
        PrintForm::exportReport();
}

} // namespace orl::office
