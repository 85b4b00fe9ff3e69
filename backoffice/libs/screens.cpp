#include "libs/screens.h"

#include "forms/master/basic_file.h"
#include "forms/master/codetables.h"
#include "forms/master/pickers.h"
#include "forms/master/print_master.h"
#include "forms/master/select_foods.h"
#include "forms/system/company.h"
#include "forms/system/enterpassword.h"
#include "forms/system/interface.h"
#include "forms/system/kavlogin.h"
#include "forms/system/logfile.h"
#include "forms/system/preset_code.h"

namespace orl::office {

ui::ScreenTable backOfficeScreens() {
    using ui::FormContext;
    ui::ScreenTable t;
    t.add("kavlogin", [](const FormContext& c) { return new KavLogin(c); });
    t.add("company", [](const FormContext& c) { return new CompanyForm(c); });
    t.add("enterpassword", [](const FormContext& c) { return new EnterPasswordForm(c); });
    t.add("preset_code", [](const FormContext& c) { return new PresetCodeForm(c); });
    t.add("currency", [](const FormContext& c) { return new CurrencyForm(c); });
    t.add("remarks", makeRemarks);
    t.add("department", makeDepartment);
    t.add("basic_file", [](const FormContext& c) { return new BasicFileForm(c); });
    t.add("p_currency", makeCurrencyPrint);
    t.add("logfile", [](const FormContext& c) { return new LogFileForm(c); });
    t.add("about", makeAbout);
    t.add("interface", [](const FormContext& c) { return new InterfaceForm(c); });
    t.add("p_remark", makeRemarkPrint);
    t.add("p_department", makeDepartmentPrint);
    t.add("select_vendor", makeSelectVendor);
    t.add("select_customer", makeSelectCustomer);
    t.add("select_goods", makeSelectGoods);
    t.add("select_invoice", makeSelectInvoice);
    t.add("select_foods", [](const FormContext& c) { return new SelectFoodsForm(c); });
    return t;
}

} // namespace orl::office
