#include "base/dates.h"
#include "forms/master/masters.h"

#include <QPushButton>
#include <QVBoxLayout>

using namespace orl::ui;

namespace orl::office {

VendorForm::VendorForm(const FormContext& ctx)
    : MasterForm(ctx, {.name = "VENDOR",
                       .caption = "供應商資料",
                       .table = "vendor",
                       .order = {"code"},
                       .print = "p_vendor",
                       .cursor = "code",
                       .stamped = true}) {
    Database& db = station().db;
    list({{"供應商編號", "code", Kind::Text, 2, 110}, {"供應商名稱", "name"}, {"類別", "category", Kind::Text, 2, 90}});
    sortOn({{0, "code"}, {1, "name"}, {2, "category"}});
    quickSearch(QStringLiteral("速查:"), {"code", "name", "contact", "tel", "tel2", "fax", "mobile"});
    mail_ = makeMailButton(this, "email");
    page("&A. 聯絡資料",
         Grid{
             {text("供應商編號", "code").max(20).trimmed(), date("建檔日期", "file_date")},
             {lookup("類別", "category", "basic_file", listOf(db, masters::categories)).pickerArg(2)},
             {text("公司名稱", "name").max(60).span(2)},
             {memo("地址", "address").span(2)},
             {text("公司電話", "tel").max(40), text("直線電話", "tel2").max(40)},
             {text("手提電話", "mobile").max(40), text("傳真", "fax").max(40)},
             {text("電郵", "email").max(60).span(2)},
             {text("網址", "http").max(80).span(2)},
             {text("聯絡人", "contact").max(40)},
         },
         mail_);
    page("&B. 財務資料", Grid{
                             {whole("數期(天)", "pay_days"), text("付款方式", "payment").max(60)},
                             {number("信貸額", "credit_amt", 2), text("銀行帳號", "bank_ac").max(40)},
                             {lookup("貨幣", "currency", {}, listOf(db, masters::currencies))},
                             {memo("備註", "remark").span(2)},
                         });
    bodyLayout()->insertWidget(2, auditBoxes(this));
    onAdd([this](Table& t) { t.set("file_date", dates::toStored(station().clock.today())); });
    require("code", "errmsg.co_code_no_blank");
    unique("code", "errmsg.co_code_dup");
    require("name", "errmsg.co_name_no_blank");
    logAs("code");
    setMinimumSize(980, 660);
}

} // namespace orl::office
