/*
 * Describes the adjustment document to the base form and fills parts of it by rule.
 * adjustmentSetup supplies the line columns and the functions that save and delete. The form then
 * steps in at three points: the date of a new record, the goods data when a goods code is entered,
 * and the zeroing lines added on request. Those lines only join the open edit; adding them stores
 * nothing.
 */
#include "forms/trading/adjustment.h"
#include "ui/messages.h"

#include "base/dates.h"
#include "rules/adjustments.h"

#include <QPushButton>

using namespace orl::ui;

namespace orl::office {
namespace {

TradeSetup adjustmentSetup(Database& db) {
    // Holds `db` by reference and serves the lists of both shop columns, so the database has to
    // outlive the form that uses this setup.
    auto shops = [&db] { return shopItems(db); };
    // A line's goods is never left blank: the cell keeps the focus with the goods list dropped down.
    ui::LineColumn goods = goodsCodeColumn(db, "貨品編號", QStringLiteral("select_goods"));
    goods.allowEmpty = false;
    TradeSetup s = documentSetup(
        {.name = "STOCK_ADJ",
         .caption = "貨品調整",
         .table = "stock_adj",
         .print = "p_stock_adj",
         .dateColumn = "date"},
        "A 貨品調整列表", "stock_adjtran",
        {{.caption = "OUT 店舖", .column = "stock_out", .width = 100, .maxLength = 10, .source = shops},
         {.caption = "IN 店舖", .column = "stock_in", .width = 100, .maxLength = 10, .source = shops},
         std::move(goods),
         {.caption = "貨品名稱", .column = "prod_name", .editable = false},
         {.caption = "現貨量", .column = "qty_org", .kind = Kind::Number, .places = 3, .width = 90, .editable = false},
         {.caption = "數量", .column = "qty", .kind = Kind::Number, .places = 3, .width = 90},
         {.caption = "單位", .column = "unit", .width = 60, .editable = false},
         {.caption = "備註", .column = "remark", .maxLength = 40}});
    // Entry starts at the shops, left of the goods, because lineEdited reads both shops from the
    // line when the goods code is entered.
    s.firstCell = "stock_out";
    s.templateField = "fmt_adj";
    s.store = adjustments::save;
    s.erase = removedQuietly<adjustments::remove>;
    return s;
}

} // namespace

AdjustmentForm::AdjustmentForm(const FormContext& ctx)
    : TradeForm(ctx, adjustmentSetup(ctx.station.db)) {
    offer({true, true, true, true, true, false});
    list({{"參考編號", "refno", Kind::Text, 0, 160}, {"日期", "date", Kind::Date, 0, 120}, {"摘要", "desc"}});
    sortOn({{0, "refno"}, {2, "desc"}});
    layOut(Grid{
        {text("參考編號", "refno").max(20).named("txtrefno"), date("日期", "date")},
        {text("摘要", "desc").max(40).span(3)},
    });
    zero_ = new QPushButton(QStringLiteral("自動平倉"), linesBox());
    zero_->setObjectName(QStringLiteral("cmdzero"));
    zero_->setAccessibleName(zero_->text());
    zero_->setMinimumHeight(36);
    linesBox()->addCommand(zero_);
    connect(zero_, &QPushButton::clicked, this, [this] { addZeroingLines(); });
}

void AdjustmentForm::fillNew(Table& t) {
    t.set(QStringLiteral("date"), dates::toStored(station().clock.today()));
}

void AdjustmentForm::refreshForm() {
    TradeForm::refreshForm();
    zero_->setVisible(offers().visible);
    zero_->setEnabled(editing() && offers().visible);
}

void AdjustmentForm::addZeroingLines() {
    // The method is public, so it repeats the test that enables the button.
    if (!editing() || !offers().visible)
        return;
    std::vector<Record> add;
    // The lines are collected whole before the first append: if the rule fails, `add` is still
    // empty and the document stays as it was.
    guard([&] { add = adjustments::zeroingLines(station().db); }, QStringLiteral("errmsg.no_record"));
    for (const Record& l : add) {
        const int row = lines()->append();
        for (const auto& [col, v] : l.values())
            lines()->set(row, col, v);
    }
    linesBox()->grid()->setFocus();
}

void AdjustmentForm::lineEdited(LinesModel& m, int row, const QString& column) {
    // Only a change of goods gets past this test, so writing `size`, `color` or `qty_org` below
    // cannot start the lookup again.
    if (column != QLatin1String("prod_code"))
        return;
    // An empty record means no goods to take from: `size`, `color` and `qty_org` are then left as
    // they are.
    const Record g = takeGoods(row);
    if (g.empty())
        return;
    const Record& l = m.line(row);
    m.set(row, QStringLiteral("size"), g.text("size"));
    m.set(row, QStringLiteral("color"), g.text("color"));
    m.set(row, QStringLiteral("qty_org"),
          dec(adjustments::onHand(station().db, g.text("code"), l.text("stock_in"), l.text("stock_out"))));
}

} // namespace orl::office
