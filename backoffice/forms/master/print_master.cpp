#include "forms/master/print_master.h"

#include "rules/codelists.h"
#include "ui/lookup.h"
#include "ui/recordform.h"

#include <QGridLayout>
#include <QLabel>

namespace orl::office {

MasterPrint::MasterPrint(const ui::FormContext& ctx, MasterPrintSpec decl)
    : PrintForm(ctx, {.name = decl.name, .caption = decl.caption, .report = decl.report})
    , mspec_(std::move(decl)) {
    // The opener's table in code order at its first row; the opener returns to its own row afterwards.
    if (auto* opener = qobject_cast<ui::RecordForm*>(ctx.parent); opener && opener->table().name() == mspec_.table) {
        opener->table().setOrder({QStringLiteral("code")});
        opener->table().first();
    }
    Database& db = ctx.station.db;
    const QString t = mspec_.table; // a name from the description, never from input
    state().printfrom = codelists::firstCode(db, t);
    state().printto = codelists::lastCode(db, t);
    if (mspec_.fromLabel.isEmpty())
        return;
    const QString nameCol = mspec_.nameColumn;
    auto source = [&db, t, nameCol] {
        std::vector<ui::LookupItem> items;
        for (const auto& [code, name] : codelists::codes(db, t, nameCol))
            items.push_back({code, name});
        return items;
    };
    int row = 0;
    for (auto [label, box, value] : {std::tuple{mspec_.fromLabel, &from_, &state().printfrom},
                                     std::tuple{mspec_.toLabel, &to_, &state().printto}}) {
        auto* l = new QLabel(label, this);
        *box = new ui::LookupCombo(this, QString(), source, true, this);
        (*box)->setObjectName(row == 0 ? QStringLiteral("txtfrom") : QStringLiteral("txtto"));
        (*box)->setAccessibleName(label);
        (*box)->setMinimumWidth(220);
        l->setBuddy(*box);
        (*box)->putValue(*value);
        QString* target = value;
        connect(*box, &ui::LookupCombo::valueChanged, this, [target](const QString& code) { *target = code; });
        selections()->addWidget(l, row, 0, Qt::AlignRight);
        selections()->addWidget(*box, row, 1);
        ++row;
    }
    selections()->setColumnStretch(2, 1);
}

ui::AppForm* makeCurrencyPrint(const ui::FormContext& ctx) {
    return new MasterPrint(
        ctx, {.name = "P_CURRENCY", .caption = "列印貨幣列表", .report = "currency", .table = "currency"});
}

ui::AppForm* makeRemarkPrint(const ui::FormContext& ctx) {
    return new MasterPrint(ctx, {.name = "P_REMARK",
                                 .caption = "列印備註欄資料",
                                 .report = "remarks",
                                 .table = "remarks",
                                 .fromLabel = "從備註欄編號:",
                                 .toLabel = "至備註欄編號:"});
}

ui::AppForm* makeDepartmentPrint(const ui::FormContext& ctx) {
    return new MasterPrint(
        ctx, {.name = "P_DEPARTMENT", .caption = "列印部門列表", .report = "department", .table = "department"});
}

ui::AppForm* makeStaffPrint(const ui::FormContext& ctx) {
    return new MasterPrint(ctx, {.name = "P_SALES", .caption = "列印業務員列表", .report = "sales", .table = "sales"});
}

} // namespace orl::office
