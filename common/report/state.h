#pragma once
// The report state: what a print screen hands to its layout, and the running values that the
// report functions keep while a report runs. A layout names these values as the print screens do
// ("m.printfrom", "g_printshop"); see value().

#include "base/clock.h"
#include "base/decimal.h"
#include "rules/station.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

namespace orl::report {

struct ReportState {
    // Selections of the print screen.
    QString printfrom, printto;
    QDate datefrom, dateto;
    // The hours of the period, for the reports that take a date and a time: from the start of the first
    // day to the last second of the last by default.
    QTime timefrom{0, 0, 0}, timeto{23, 59, 59};
    int periodno = 0;
    QString printshop, from1, type, type2, la;

    // Running values of the report functions; print screens reset them before printing.
    QString refno;
    Decimal total, stock, bf, bl;
    QString rtn; // g_rtn, the mark the sales layouts' functions leave

    // Company values from the shop record.
    QString coName, address, tel, fax, footer, logoName, invSize;

    // The member lookup's values, provided for the length of a report.
    QString contact, custTel, custFax;
    qint64 totalCo = 0;

    QString lang = QStringLiteral("C");
    QDate printDate; // the date printed in the page footer

    // Start-up values: both dates today, the company values of the station's shop.
    static ReportState forStation(const Station& st);
    // Resets the running values, as a print screen does before it prints.
    void resetRunning();

    // The value of a state name as a layout writes it ("m.printfrom", "g_printshop", "g_total_co").
    // Dates come back as stored text ("2026-12-29"); amounts as Decimal. Nothing for an unknown name.
    // "m.timefrom" and "m.timeto" are the period's first and last moment ("2026-12-29 00:00:00"), and
    // "m.dayafter" the day after the period, so that `inv_date < m.dayafter` takes in the last day's
    // times whether a row stores a date or a date and time.
    std::optional<QVariant> value(const QString& name) const;
    static bool isName(const QString& name);
};

} // namespace orl::report
