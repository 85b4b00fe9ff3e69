#include "base/dates.h"
#include "base/keys.h"
#include "forms/master/masters.h"
#include "ui/fieldkinds.h"
#include "ui/messages.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace orl::ui;

namespace orl::office {

namespace {

// The width of a touch-menu item's caption, to which a renamed item is cut.
constexpr int MenuNameWidth = 40;

const QString CodeTaken = QStringLiteral("貨品編號不可以和其他貨品編號或條碼重覆.");
const QString BarcodeTaken = QStringLiteral("貨品條碼不可以和其他貨品編號或條碼重覆.");

} // namespace

// The audit boxes of the master screens, never editable.
QWidget* auditBoxes(MasterForm* form) {
    return form->fields(Grid{{createdStamp(), editedStamp()}});
}

GoodsForm::GoodsForm(const FormContext& ctx)
    : MasterForm(ctx, {.name = "GOODS",
                       .caption = "貨品資料",
                       .table = "goods",
                       .order = {"code"},
                       .print = "p_goods",
                       .cursor = "txtCode",
                       .stamped = true}) {
    Database& db = station().db;
    // Stock postings and supplier bills keep these while the screen shows the item; it never writes them.
    table().setVolatile({"qty", "cost"});
    list({{"貨品編號", "code", Kind::Text, 2, 90}, {"貨品名稱", "name"}, {"類別", "category", Kind::Text, 2, 90}});
    sortOn({{0, "code"}, {1, "name"}, {2, "category"}});
    quickSearch(QStringLiteral("過濾"), {"code", "name", "barcode", "category"});

    page("&A. 貨品資料",
         Grid{
             {text("貨品編號(必須6位數字)", "code").max(6).accepts("[0-9 ]*").trimmed().named("txtCode"),
              text("條碼", "barcode").max(20).capitals().trimmed().named("txtbarcode")},
             {text("貨品名稱", "name").max(60).span(2)},
             {lookup("類別", "category", "basic_file", listOf(db, masters::categories)).pickerArg(2),
              text("單位", "unit").max(10)},
             {number("單價量", "unit_qty", 2), number("單價", "price", 2)},
             {text("存放位置", "pos").max(20), check("重量計算", "weigmeasur")},
             {memo("貨品摘要", "desc").span(2)},
             {picture("圖片", "pic_name", "Select Picture", "JPG File Name (*.jpg *.jpeg)", "OK").span(2)},
         });

    stock_ = new LinesModel(
        db,
        {.table = "goods_stock",
         .link = "code",
         .columns = {{"店舖/貨倉", "shop", Kind::Text, 2, 0, false}, {"現貨量", "qty", Kind::Number, 3, 130, false}}},
        this);
    auto* stockGrid = new LinesGrid(this, stock_, body());
    stockGrid->setObjectName("grdstock");
    page("&B. 庫存資料", Grid{{number("最低存貨量", "qty_min", 3), number("現貨量", "qty", 3).readOnly()}}, stockGrid);

    vendors_ = new LinesModel(db,
                              {.table = "goods_vendor",
                               .link = "code",
                               .columns = {{.caption = "供應商編號",
                                            .column = "vend_code",
                                            .width = 130,
                                            .maxLength = 20,
                                            .source = pageOf(db, masters::vendors)},
                                           {"供應商名稱", "vend_name", Kind::Text, 2, 0, true, 60},
                                           {"價格", "price", Kind::Number, 2, 110}}},
                              this);
    // Choosing a vendor copies its name.
    vendors_->onEdit = [&db](LinesModel& m, int row, const QString& column) {
        if (column == QLatin1String("vend_code"))
            m.set(row, "vend_name", masters::vendorName(db, m.line(row).text("vend_code")));
    };
    vendorBox_ = new LinesBox(this, vendors_, "vend_code", body());
    vendorBox_->setObjectName("vendorrows");
    vendorBox_->grid()->setObjectName("grdvendor");
    vendorBox_->newKey = [this] { return shownCode(); };
    page("&C. 其他資料", Grid{{memo("備註", "remark")}}, vendorBox_);

    // The vendor rows are stored when the screen closes (or with a delete), not by the item's Save.
    children(vendors_, ChildCommit::OnClose, [this] { return shownCode(); });
    children(stock_, ChildCommit::OnClose, [this] { return table().text("code"); });

    shortage_ = new QPushButton(QStringLiteral("列印缺貨表"), body());
    shortage_->setObjectName("cmdshortage");
    connect(shortage_, &QPushButton::clicked, this, guarded([this] { openLauncher("p_goodsless"); }));
    browsingOnly(shortage_);
    auto* below = new QHBoxLayout;
    below->addWidget(auditBoxes(this), 1);
    below->addWidget(shortage_);
    bodyLayout()->insertLayout(2, below);

    onAdd([this](Table& t) {
        t.set("unicode", keys::newKey(station().clock.now()));
        t.set("weigmeasur", qlonglong(0));
        t.set("file_date", dates::toStored(station().clock.today()));
        t.set("unit_qty", qlonglong(Decimal::fromInt(1).millionths()));
        t.set("unit", QStringLiteral("kg"));
    });
    require("code", "errmsg.goods_code_no_blank");
    normalize("code", [](const QVariant& v) { return masters::goodsCode(v.toString()); });
    verify("code", [this](Transaction& tx) {
        return masters::goodsCodeUsed(tx.db(), table().text("code"), table().text("unicode")) ? CodeTaken : QString();
    });
    verify("barcode", [this](Transaction& tx) {
        const QString b = table().text("barcode");
        return !b.isEmpty() && masters::goodsBarcodeUsed(tx.db(), b, table().text("unicode")) ? BarcodeTaken
                                                                                              : QString();
    });
    require("name", "errmsg.goods_name_no_blank");
    verify("unit_qty", [this](Transaction&) {
        return table().decimal("unit_qty") <= Decimal() ? QStringLiteral("單價量必須大於零.") : QString();
    });
    logAs("code");

    // Changing the code of an item already stored is allowed after a warning.
    auto* code = findChild<QLineEdit*>("txtCode");
    connect(code, &QLineEdit::editingFinished, this, [this, code] {
        if (opcode() == Editing && code->isModified() && code->text().trimmed() != table().text("code")) {
            code->setModified(false);
            errMsg("errmsg.data_lost");
        }
    });
    setMinimumSize(980, 700);
}

QString GoodsForm::shownCode() const {
    if (!editing())
        return const_cast<GoodsForm*>(this)->table().text("code");
    const QString typed = field("code")->typed().toString().trimmed();
    return typed.isEmpty() ? QString() : masters::goodsCode(typed);
}

void GoodsForm::saving(Transaction& tx) {
    // The touch menu's button of this item carries its name, in the same unit of work as the item.
    masters::renameMenuItem(tx.db(), table().text("code"), table().text("name"), MenuNameWidth);
}

void GoodsForm::removing(Transaction& tx) {
    // The vendor rows typed meanwhile are stored with the delete; the item's own rows go with it.
    vendors_->save(tx);
    masters::removeGoodsRows(tx.db(), table().text("code"));
}

} // namespace orl::office
