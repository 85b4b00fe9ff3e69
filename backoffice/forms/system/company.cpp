#include "forms/system/company.h"

#include "rules/shop.h"
#include "ui/fields.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QToolButton>

using namespace orl::ui;

namespace orl::office {

CompanyForm::CompanyForm(const FormContext& ctx)
    : ShopForm(ctx, {.name = "COMPANY",
                     .caption = "公司資料維護",
                     .table = "system",
                     .cursor = "address",
                     .save = SaveStyle::Generic,
                     .offers = {.edit = true}}) {
    const QStringList ports{"-", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

    // The head office's name and the shop whose row is shown.
    auto* top = new QGridLayout;
    top->setHorizontalSpacing(8);
    auto* nameLabel = new QLabel(QStringLiteral("公司名稱"), body());
    nameLabel->setObjectName("lblco_name");
    nameLabel->setProperty("firstColumn", true);
    nameLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* name = new QLineEdit(station().settings.coName, body());
    name->setObjectName("co_name");
    name->setReadOnly(true);
    name->setAccessibleName(QStringLiteral("公司名稱"));
    auto* shopLabel = new QLabel(QStringLiteral("店舖編號"), body());
    shopLabel->setObjectName("lblshop");
    shopLabel->setBuddy(selector_);
    top->addWidget(nameLabel, 0, 0);
    top->addWidget(name, 0, 1);
    top->addWidget(shopLabel, 0, 2, Qt::AlignRight);
    top->addWidget(selector_, 0, 3);
    top->setColumnStretch(1, 3);
    top->setColumnStretch(3, 1);
    bodyLayout()->addLayout(top);

    bodyLayout()->addWidget(fields(Grid{
        {memo("地        址", "address").span(2)},
        {text("電        話", "tel").max(40), text("傳        真", "fax").max(40)},
        {picture("公司圖標", "logo_name", "Select logo Picture", "JPG File Name (*.jpg *.jpeg)", "OK")
             .tip(QStringLiteral("圖檔最佳尺寸2cm x 7 cm"))
             .span(2)},
        {choice("客戶顯示屏", "panel_com", ports).named("panel_com"),
         text("串列埠", "panel_port").max(20).named("panel_port")},
        {choice("收　銀　櫃", "drawer_com", ports).named("drawer_com"),
         text("串列埠", "drawer_port").max(254).named("drawer_port")},
        {printerChooser("收據印表機", "receiptprt").span(2)},
        {printerChooser("條碼印表機", "labelprt").span(2)},
        {folderChooser("預設備份目錄", "backuppath", "請選擇資料夾", "確定")
             .vetted([this](QString& chosen) { return backupFolderRefusal(chosen).isEmpty() || refuse(chosen); })
             .span(2)},
        {options("發票列印預設", "auto_print", {"先預覽", "不用預覽"}, {1, 2}).named("auto_print"),
         whole("系統鎖定  閒置 (秒後自動鎖定)", "delaylock").named("delaylock")},
        {date("允許資料修改及刪除範圍  從:", "entry_start").named("entry_start"),
         date("至:", "entry_end").named("entry_end")},
        {memo("發票註腳", "footer").span(2)},
    }));
    alignCaptions(body());
    addBottomRow(bar_);
    setMinimumWidth(860);
}

bool CompanyForm::backupFolderAllowed(const QString& root, const QString& chosen) {
    const QString c = QDir::cleanPath(QDir::fromNativeSeparators(chosen)).toUpper();
    const QString r = QDir::cleanPath(QDir::fromNativeSeparators(root)).toUpper();
    return c != r && c != r + QStringLiteral("/DATA1");
}

QString CompanyForm::backupFolderRefusal(const QString& chosen) const {
    if (backupFolderAllowed(station().folder.root, chosen))
        return {};
    return QDir::toNativeSeparators(chosen).toUpper() +
           QStringLiteral(" 是本系統會使用之資料夾, 不能設定為備份資料夾.");
}

bool CompanyForm::refuse(const QString& chosen) {
    errMsg(backupFolderRefusal(chosen));
    return false;
}

void CompanyForm::takeBackupFolder(const QString& chosen) {
    if (chosen.trimmed().isEmpty())
        return;
    if (!backupFolderRefusal(chosen).isEmpty()) {
        refuse(chosen);
        return;
    }
    field("backuppath")->put(QDir::toNativeSeparators(chosen));
}

void CompanyForm::showRecord() {
    ShopForm::showRecord();
    selector_->setEnabled(!editing());
}

void CompanyForm::saved(bool) {
    shop::applySaved(station(), shop::rowAt(station().db, table().recno()));
}

} // namespace orl::office
