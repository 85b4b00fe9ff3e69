/*
 * Builds the print screens for the supplier reports. Each maker creates a launcher with its
 * report's name, adds the supplier and date choices that report needs, and returns the form. The
 * choices end up in the launcher's report state, which some makers also fill directly.
 */
#include "forms/trading/print_payables.h"

#include <QCheckBox>

namespace orl::office {

namespace {

using State = report::ReportState;

// The caption is read as UTF-8 because it holds Chinese; the other two are plain ASCII names.
ReportLauncher* launcher(const ui::FormContext& ctx, const char* name, const char* caption, const char* report) {
    return new ReportLauncher(
        ctx, PrintSetup{QString::fromLatin1(name), QString::fromUtf8(caption), QString::fromLatin1(report), false});
}

void vendorRange(ReportLauncher* f) {
    f->codeRange(QStringLiteral("vendor"), QStringLiteral("name"), QStringLiteral("從供應商編號:"),
                 QStringLiteral("至供應商編號:"), QStringLiteral("select_vendor"));
}

// A single code is kept in the state's printfrom.
void oneVendor(ReportLauncher* f) {
    f->oneCode(QStringLiteral("vendor"), QStringLiteral("name"), QStringLiteral("供應商編號:"),
               QStringLiteral("select_vendor"), &State::printfrom);
}

} // namespace

ui::AppForm* makeApInvRecordPrint(const ui::FormContext& ctx) {
    auto* f = launcher(ctx, "P_AP_INV_RECORD", "列印帳單記錄", "AP_INV_RECORD");
    f->monthDates();
    oneVendor(f);
    return f;
}

ui::AppForm* makeApPayRecordPrint(const ui::FormContext& ctx) {
    auto* f = launcher(ctx, "P_AP_PAY_RECORD", "列印付款記錄", "ap_pay_record");
    f->monthDates();
    oneVendor(f);
    return f;
}

ui::AppForm* makeApctrlPrint(const ui::FormContext& ctx) {
    auto* f = launcher(ctx, "P_APCTRL", "列印應付帳報表", "apctrl");
    vendorRange(f);
    f->datesFromStart();
    // G_LA: "" until the box is first ticked or unticked, then "Y" or "N".
    f->state().la = QString();
    auto* all = new QCheckBox(QStringLiteral("列印所有交易資料(包括結餘為 0 的資料)"), f);
    // toggled is sent only on a change, so an untouched box leaves the empty value, which is
    // distinct from "N".
    QObject::connect(all, &QCheckBox::toggled, f,
                     [f](bool on) { f->state().la = on ? QStringLiteral("Y") : QStringLiteral("N"); });
    f->addRow(QString(), all, QStringLiteral("Appcheckbox1"));
    all->setAccessibleName(all->text());
    return f;
}

ui::AppForm* makeApctrlSummaryPrint(const ui::FormContext& ctx) {
    auto* f = launcher(ctx, "P_APCTRL_SUMMARY", "列印應付帳總表", "APCTRL_summary");
    vendorRange(f);
    // No dates of its own: the period the last print screen left, or today when none has run.
    const Station& st = ctx.station;
    const QDate today = st.clock.today();
    // Each end falls back by itself: a valid start with no valid end runs from that start to
    // today. Both are fixed when the form is made.
    f->state().datefrom = st.reportFrom.isValid() ? st.reportFrom : today;
    f->state().dateto = st.reportTo.isValid() ? st.reportTo : today;
    return f;
}

// The period is chosen on this form, not carried over as in the summary above.
ui::AppForm* makeApStatementPrint(const ui::FormContext& ctx) {
    auto* f = launcher(ctx, "P_AP_STATEMENT", "列印供應商月結單", "ap_statement");
    vendorRange(f);
    f->datesFromStart();
    return f;
}

} // namespace orl::office
