/*
 * Builds a report state from a station's settings and answers for its values by the names that
 * layouts write. One table pairs a name with a function that reads the state handed to it; value()
 * and isName() both look there, so a name is known to both or to neither. No value is kept between
 * lookups, so a layout gets a running value as it stands at the moment of asking.
 */
#include "report/state.h"

#include "base/dates.h"

#include <functional>
#include <map>

namespace orl::report {

ReportState ReportState::forStation(const Station& st) {
    ReportState s;
    // One reading of the clock sets all three dates, so they agree even when the call falls at
    // midnight.
    s.datefrom = s.dateto = s.printDate = st.clock.today();
    s.coName = st.settings.coName;
    s.address = st.settings.address;
    s.tel = st.settings.tel;
    s.fax = st.settings.fax;
    s.footer = st.settings.footer;
    s.logoName = st.settings.logoName;
    s.invSize = st.settings.invSize;
    s.lang = st.lang.trimmed().isEmpty() ? QStringLiteral("C") : st.lang.trimmed();
    return s;
}

// Clears the member lookup's values along with the running ones, so nothing of the last customer
// shows in the next report. The selections, company values, language and print date stay.
void ReportState::resetRunning() {
    refno.clear();
    total = stock = bf = bl = Decimal();
    rtn.clear();
    contact.clear();
    custTel.clear();
    custFax.clear();
    totalCo = 0;
}

using Getter = std::function<QVariant(const ReportState&)>;

// Built on the first call and shared by all states, since the functions capture nothing and get
// the state as an argument. Names match exactly, case included: "G_LA" is found, "g_la" is not.
// "m.dayafter" is worked out at each lookup, so a dateto of 2026-12-31 gives "2027-01-01".
static const std::map<QString, Getter>& getters() {
    static const std::map<QString, Getter> g = {
        {"m.printfrom", [](const ReportState& s) { return QVariant(s.printfrom); }},
        {"m.printto", [](const ReportState& s) { return QVariant(s.printto); }},
        {"m.datefrom", [](const ReportState& s) { return QVariant(dates::toStored(s.datefrom)); }},
        {"m.dateto", [](const ReportState& s) { return QVariant(dates::toStored(s.dateto)); }},
        {"m.timefrom",
         [](const ReportState& s) { return QVariant(dates::toStoredTime(QDateTime(s.datefrom, s.timefrom))); }},
        {"m.timeto", [](const ReportState& s) { return QVariant(dates::toStoredTime(QDateTime(s.dateto, s.timeto))); }},
        {"m.dayafter", [](const ReportState& s) { return QVariant(dates::toStored(s.dateto.addDays(1))); }},
        {"m.periodno", [](const ReportState& s) { return QVariant(s.periodno); }},
        {"g_printshop", [](const ReportState& s) { return QVariant(s.printshop); }},
        {"g_from1", [](const ReportState& s) { return QVariant(s.from1); }},
        {"g_type", [](const ReportState& s) { return QVariant(s.type); }},
        {"g_type2", [](const ReportState& s) { return QVariant(s.type2); }},
        {"G_LA", [](const ReportState& s) { return QVariant(s.la); }},
        {"g_refno", [](const ReportState& s) { return QVariant(s.refno); }},
        {"g_total", [](const ReportState& s) { return QVariant::fromValue(s.total); }},
        {"g_stock", [](const ReportState& s) { return QVariant::fromValue(s.stock); }},
        {"g_bf", [](const ReportState& s) { return QVariant::fromValue(s.bf); }},
        {"g_bl", [](const ReportState& s) { return QVariant::fromValue(s.bl); }},
        {"g_rtn", [](const ReportState& s) { return QVariant(s.rtn); }},
        {"m.co_name", [](const ReportState& s) { return QVariant(s.coName); }},
        {"m.address", [](const ReportState& s) { return QVariant(s.address); }},
        {"m.tel", [](const ReportState& s) { return QVariant(s.tel); }},
        {"m.fax", [](const ReportState& s) { return QVariant(s.fax); }},
        {"g_footer", [](const ReportState& s) { return QVariant(s.footer); }},
        {"g_logo_name", [](const ReportState& s) { return QVariant(s.logoName); }},
        {"g_inv_size", [](const ReportState& s) { return QVariant(s.invSize); }},
        {"g_contact", [](const ReportState& s) { return QVariant(s.contact); }},
        {"g_tel", [](const ReportState& s) { return QVariant(s.custTel); }},
        {"g_fax", [](const ReportState& s) { return QVariant(s.custFax); }},
        {"g_total_co", [](const ReportState& s) { return QVariant(s.totalCo); }},
        {"g_lang", [](const ReportState& s) { return QVariant(s.lang); }},
    };
    return g;
}

std::optional<QVariant> ReportState::value(const QString& name) const {
    auto it = getters().find(name);
    // Nothing is returned only for a name outside the table; a known name whose value is blank
    // still gives a QVariant.
    if (it == getters().end())
        return std::nullopt;
    return it->second(*this);
}

bool ReportState::isName(const QString& name) {
    return getters().count(name) > 0;
}

} // namespace orl::report
