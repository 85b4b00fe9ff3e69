/*
 * Lets a user pay a supplier by listing the documents to settle. Choosing a document in a line's
 * inv_no cell copies its currency, rate and open amount into that line, the user may then lower
 * r_amt, and the line amounts add up to the payment's amount. The supplier in the header steers
 * both the list of documents offered and the check on a typed number, and the header's date is
 * copied into each line when its document is chosen.
 */
#include "forms/trading/payment.h"
#include "ui/messages.h"

#include "base/dates.h"
#include "rules/masters.h"
#include "rules/payables.h"

#include <QPushButton>

using namespace orl::ui;

namespace orl::office {
namespace {

TradeSetup paymentSetup() {
    TradeSetup s = documentSetup(
        {.name = "AP_PAYMENT", .caption = "付款作業", .table = "ap_pay", .print = "p_ap_payment", .dateColumn = "date"},
        "A 付款單列表", "ap_paytran",
        {{.caption = "帳單編號", .column = "inv_no", .width = 120, .maxLength = 20},
         {.caption = "日期", .column = "date", .kind = Kind::Date, .width = 100, .editable = false},
         {.caption = "摘要", .column = "desc", .maxLength = 60},
         {.caption = "貨幣", .column = "currency", .width = 84, .editable = false},
         {.caption = "匯率", .column = "rate", .kind = Kind::Number, .places = 4, .width = 80, .editable = false},
         {.caption = "金額", .column = "out_amt", .kind = Kind::Number, .width = 110, .editable = false},
         {.caption = "收取金額", .column = "r_amt", .kind = Kind::Number, .width = 110},
         {.caption = "入帳金額", .column = "amt", .kind = Kind::Number, .width = 110, .editable = false}});
    // The amount comes from r_amt and the line's rate, but only r_amt sets off the sum. The rate
    // can't be edited by the user, so code that sets it must do so before r_amt.
    s.lineAmount = [](const Record& l) { return payables::localAmount(l.decimal("r_amt"), l.decimal("rate")); };
    s.amountFrom = {"r_amt"};
    s.firstCell = "inv_no";
    s.templateField = "fmt_bp";
    s.store = payables::savePayment;
    s.erase = payables::removePayment;
    return s;
}

} // namespace

PaymentForm::PaymentForm(const FormContext& ctx)
    : TradeForm(ctx, paymentSetup()) {
    offer({true, true, true, true, false, false});
    Database& db = ctx.station.db;
    list({{"付款單編號", "refno", Kind::Text, 0, 150},
          {"日期", "date", Kind::Date, 0, 110},
          {"供應商名稱", "vend_name"},
          {"摘要", "remark"},
          {"金額", "amount", Kind::Number, 2, 130}});
    // The numbers are positions in the list above, so they must be changed along with its columns.
    sortOn({{0, "refno"}, {2, "vend_name"}, {3, "remark"}});
    layOut(Grid{
        {text("付款單編號", "refno").max(20).named("txtrefno"), date("日期", "date")},
        {lookup("供應商名稱", "vend_code", "select_vendor",
                [&db](const QString& from, int limit) { return vendorItems(db, from, limit); })
             .named("txtvend_code"),
         text("", "vend_name").max(40).readOnly()},
        {text("備註", "remark").max(60).span(3)},
        {number("總計:", "amount").readOnly()},
    });
    linesBox()->addButton()->setText(QStringLiteral("A 新增"));
    // The document cell lists the vendor's documents (every vendor's when there is none), and while adding
    // only those still open; read a page by number, since the documents grow.
    lines()->setSource(QStringLiteral("inv_no"), [this](const QString& from, int limit) {
        std::vector<LookupItem> out;
        const QString vendor = field("vend_code")->typed().toString().trimmed();
        // The supplier and the mode are read at each call, so the choices follow the header as it
        // stands. The label is filled by a single arg() call, which replaces all four marks in one
        // pass; a "%1" inside a supplier's name is therefore left as it is.
        for (const Record& d : payables::documentsFrom(station().db, vendor, opcode() == Adding, from, limit))
            out.push_back({d.text("refno"), QStringLiteral("%1  %2  %3 %4")
                                                .arg(ui::display(d.value("inv_date"), Kind::Date), d.text("vend_name"),
                                                     d.text("currency"), d.decimal("rate_out").toDisplay(2))});
        return out;
    });
    // vend_name is read-only on the form, so the name is filled in from here when the code
    // changes.
    connect(field("vend_code"), &BoundField::edited, this, [this] {
        const Record v = masters::vendor(station().db, field("vend_code")->typed().toString().trimmed());
        if (!v.empty())
            put(QStringLiteral("vend_name"), v.text("name"));
    });
}

// The date is set from the start because every line takes its own date from the header.
void PaymentForm::fillNew(Table& t) {
    t.set(QStringLiteral("date"), dates::toStored(station().clock.today()));
}

void PaymentForm::lineEdited(LinesModel& m, int row, const QString& column) {
    Database& db = station().db;
    if (column == QLatin1String("inv_no")) {
        const QString typed = m.line(row).text("inv_no").trimmed();
        // A refused number is blanked further down, and that change may come back through here;
        // stopping on an empty cell keeps it from being refused a second time.
        if (typed.isEmpty())
            return;
        // Only the supplier's documents, and while adding only those still open.
        const QString vendor = field("vend_code")->typed().toString().trimmed();
        const Record d = payables::document(db, typed);
        // The number may have been typed instead of picked, so the rules of the list are checked
        // again. With no supplier chosen, any supplier's document will do. A document with nothing
        // open is refused only while adding, so an existing payment can still name one that has
        // since been settled.
        const bool listed = !d.empty() && (vendor.isEmpty() || d.text("vend_code") == vendor) &&
                            (opcode() != Adding || !d.decimal("out_amt").isZero());
        if (!listed) {
            ui::beep();
            errMsg(QStringLiteral("errmsg.no_record"), typed);
            m.set(row, QStringLiteral("inv_no"), QString());
            return;
        }
        // The payment's date as the store keeps dates, not as the box shows it.
        const auto day = dates::parseTyped(field("date")->typed().toString());
        // A date that can't be read leaves the line's date empty.
        m.set(row, QStringLiteral("date"), day ? dates::toStored(*day) : QString());
        m.set(row, QStringLiteral("desc"), d.text("vend_name"));
        m.set(row, QStringLiteral("bill_no"), d.text("bill_no"));
        // The line's out_amt takes the document's rate_out, the figure the list shows, and not the
        // document's own out_amt, which serves above only to tell whether anything is open.
        m.set(row, QStringLiteral("out_amt"), d.value("rate_out"));
        m.set(row, QStringLiteral("currency"), d.text("currency"));
        m.set(row, QStringLiteral("rate"), d.value("rate"));
        m.set(row, QStringLiteral("co_code"), d.text("vend_code"));
        // Set after out_amt and rate, since the limit check compares it with the first and the
        // line's amount needs the second. Starting from the full open amount, the user types only
        // when paying less.
        m.set(row, QStringLiteral("r_amt"), d.value("rate_out"));
        return;
    }
    // More than is open: the amount open is put back and the cell opened again.
    const Record& l = m.line(row);
    // With 500 open, 600 is refused and the cell goes back to 500.
    if (column == QLatin1String("r_amt") && !payables::withinLimit(l.decimal("r_amt"), l.decimal("out_amt"))) {
        ui::beep();
        errMsg(QStringLiteral("errmsg.amount_too_great"));
        m.set(row, QStringLiteral("r_amt"), l.value("out_amt"));
        linesBox()->grid()->editCell(row, QStringLiteral("r_amt"));
    }
}

void PaymentForm::linesChanged() {
    put(QStringLiteral("amount"), dec(linesTotal()));
}

} // namespace orl::office
