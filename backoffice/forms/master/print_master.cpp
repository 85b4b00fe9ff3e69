/*
 * Builds the small forms from which the master lists are printed. The constructor lines up the
 * opener's table, sets the print range in state() to the first and last code and, if the
 * description has labels, adds two lookup boxes that write the user's choice back into that range.
 * The factories below differ only in their descriptions.
 */
#include "forms/master/print_master.h"

#include "rules/codelists.h"
#include "ui/lookup.h"
#include "ui/recordform.h"

#include <QGridLayout>
#include <QLabel>

namespace orl::office {

// The base is initialised from decl before msetup_ takes decl over by move; after that the
// description must be read from msetup_.
MasterPrint::MasterPrint(const ui::FormContext& ctx, MasterPrintSetup decl)
    : PrintForm(ctx, {.name = decl.name, .caption = decl.caption, .report = decl.report})
    , msetup_(std::move(decl)) {
    // The opener's table in code order at its first row; the opener returns to its own row afterwards.
    if (auto* opener = qobject_cast<ui::RecordForm*>(ctx.parent); opener && opener->table().name() == msetup_.table) {
        // Reached only if the opener is a record form on the very table to be printed. Opened from
        // anywhere else, the launcher leaves the opener's table untouched.
        opener->table().setOrder({QStringLiteral("code")});
        opener->table().first();
    }
    Database& db = ctx.station.db;
    const QString t = msetup_.table; // a name from the description, never from input
    // Set before the test for range inputs, so a launcher without boxes still has a full range to
    // print.
    state().printfrom = codelists::firstCode(db, t);
    state().printto = codelists::lastCode(db, t);
    // Without a from label no boxes are made and fromBox() and toBox() stay null, so their users
    // must allow for that. The to label is not tested separately; a description gives both or
    // neither.
    if (msetup_.fromLabel.isEmpty())
        return;
    const QString nameCol = msetup_.nameColumn;
    const auto source = codePages(db, t, nameCol);
    int row = 0;
    // Each round pairs a label with the member that will hold the box and the range field the box
    // edits. The first round is the from row, the second the to row.
    for (auto [label, box, value] : {std::tuple{msetup_.fromLabel, &from_, &state().printfrom},
                                     std::tuple{msetup_.toLabel, &to_, &state().printto}}) {
        auto* l = new QLabel(label, this);
        l->setObjectName(row == 0 ? QStringLiteral("lblfrom") : QStringLiteral("lblto"));
        *box = new ui::LookupCombo(this, msetup_.picker, source, true, this);
        (*box)->setObjectName(row == 0 ? QStringLiteral("txtfrom") : QStringLiteral("txtto"));
        (*box)->setAccessibleName(label);
        (*box)->setMinimumWidth(220);
        l->setBuddy(*box);
        (*box)->putValue(*value);
        // The lambda keeps its own copy of the pointer, as the loop's variables are gone when the
        // signal arrives. It points into state(), which must therefore stay in place as long as
        // the box can signal. The box was filled before this connection, from the value state()
        // already holds.
        QString* target = value;
        connect(*box, &ui::LookupCombo::valueChanged, this, [target](const QString& code) { *target = code; });
        selections()->addWidget(l, row, 0, Qt::AlignRight);
        selections()->addWidget(*box, row, 1);
        ++row;
    }
    selections()->setColumnStretch(2, 1);
}

// No labels, so there is nothing to choose and the range stays at the first and last code of the
// table.
ui::AppForm* makeCurrencyPrint(const ui::FormContext& ctx) {
    return new MasterPrint(
        ctx, {.name = "P_CURRENCY", .caption = "列印貨幣列表", .report = "currency", .table = "currency"});
}

// Has range inputs but neither a name column nor a picker, so the boxes list bare codes.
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

// The empty entries equal the defaults of MasterPrintSetup; this launcher has no range inputs
// either.
ui::AppForm* makeStaffPrint(const ui::FormContext& ctx) {
    return new MasterPrint(ctx, {.name = "P_SALES",
                                 .caption = "列印業務員列表",
                                 .report = "sales",
                                 .table = "sales",
                                 .fromLabel = {},
                                 .toLabel = {},
                                 .nameColumn = {},
                                 .picker = {}});
}

// The picker name has to match the one given in makeSelectCustomer.
ui::AppForm* makeMemberPrint(const ui::FormContext& ctx) {
    return new MasterPrint(ctx, {.name = "P_CUSTOMER",
                                 .caption = "列印客戶資料",
                                 .report = "customer",
                                 .table = "customer",
                                 .fromLabel = "從客戶編號:",
                                 .toLabel = "至客戶編號:",
                                 .nameColumn = "name",
                                 .picker = "select_customer"});
}

// Works as the member launcher does, with the picker described in makeSelectVendor.
ui::AppForm* makeVendorPrint(const ui::FormContext& ctx) {
    return new MasterPrint(ctx, {.name = "P_VENDOR",
                                 .caption = "列印供應商資料",
                                 .report = "vendor",
                                 .table = "vendor",
                                 .fromLabel = "從供應商編號:",
                                 .toLabel = "至供應商編號:",
                                 .nameColumn = "name",
                                 .picker = "select_vendor"});
}

// Names appear beside the codes in the lists, but no picker is attached to the boxes.
ui::AppForm* makeGoodsPrint(const ui::FormContext& ctx) {
    return new MasterPrint(ctx, {.name = "P_GOODS",
                                 .caption = "列印貨品資料",
                                 .report = "goods",
                                 .table = "goods",
                                 .fromLabel = "從貨品編號:",
                                 .toLabel = "至貨品編號:",
                                 .nameColumn = "name",
                                 .picker = {}});
}

// Shares the goods table with makeGoodsPrint and differs in its report. The range is thus taken
// from all goods codes, not just from those that end up in the shortage list.
ui::AppForm* makeShortagePrint(const ui::FormContext& ctx) {
    return new MasterPrint(ctx, {.name = "P_GOODSLESS",
                                 .caption = "列印缺貨表",
                                 .report = "goodsless",
                                 .table = "goods",
                                 .fromLabel = "從貨品編號:",
                                 .toLabel = "至貨品編號:",
                                 .nameColumn = "name",
                                 .picker = {}});
}

// The range covers project codes, and the project form's description names this launcher as its
// print form.
ui::AppForm* makeProjectPrint(const ui::FormContext& ctx) {
    return new MasterPrint(ctx, {.name = "P_PROJECT",
                                 .caption = "列印工程資料",
                                 .report = "project",
                                 .table = "project",
                                 .fromLabel = "從工程編號:",
                                 .toLabel = "至工程編號:",
                                 .nameColumn = "name",
                                 .picker = {}});
}

} // namespace orl::office
