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

    QWidget* contact = fields(Grid{
        {memo("地        址", "address").span(3)},
        {text("電        話", "tel").max(40), text("傳        真", "fax").max(40)},
    });
    bodyLayout()->addWidget(contact);

    // The logo: its file name, the picture itself and a chooser.
    auto* logoRow = new QHBoxLayout;
    auto* logoLabel = new QLabel(QStringLiteral("公司圖標"), body());
    logoLabel->setObjectName("lbllogo");
    logoLabel->setProperty("firstColumn", true);
    logoLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QWidget* logoName = fields(Grid{{text("", "logo_name").skipTab().tip(QStringLiteral("圖檔最佳尺寸2cm x 7 cm"))}});
    auto* pick = new QPushButton(QStringLiteral(":::"), body());
    pick->setObjectName("cmdlogo");
    pick->setAccessibleName(QStringLiteral("公司圖標"));
    logo_ = new QLabel(body());
    logo_->setObjectName("imglogo");
    logo_->setFixedSize(210, 60);
    logo_->setScaledContents(true);
    logo_->setFrameShape(QFrame::StyledPanel);
    auto* hint = new QLabel(QStringLiteral("圖檔最佳尺寸2cm x 7 cm"), body());
    hint->setObjectName("lbllogohint");
    logoRow->addWidget(logoLabel);
    logoRow->addWidget(logoName, 2);
    logoRow->addWidget(pick);
    logoRow->addWidget(logo_);
    logoRow->addWidget(hint);
    bodyLayout()->addLayout(logoRow);
    connect(pick, &QPushButton::clicked, this, [this] {
        QFileDialog d(this, QStringLiteral("Select logo Picture"), station().folder.root,
                      QStringLiteral("JPG File Name (*.jpg *.jpeg)"));
        d.setLabelText(QFileDialog::Accept, QStringLiteral("OK"));
        d.setFileMode(QFileDialog::ExistingFile);
        if (d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty())
            takeLogo(d.selectedFiles().first());
    });
    editOnly_.push_back(pick);

    auto* devices = new QWidget(body());
    auto* dev = new QVBoxLayout(devices);
    dev->setContentsMargins(0, 0, 0, 0);
    dev->addWidget(fields(Grid{
        {choice("客戶顯示屏", "panel_com", ports).named("panel_com"),
         text("串列埠", "panel_port").max(20).named("panel_port")},
        {choice("收　銀　櫃", "drawer_com", ports).named("drawer_com"),
         text("串列埠", "drawer_port").max(254).named("drawer_port")},
    }));
    // Printers and the backup folder: read-only boxes with a chooser and an empty button each.
    auto chooserRow = [&](const QString& caption, const QString& column, std::function<void()> choose) {
        QWidget* box = fields(Grid{{text(caption, column).readOnly()}});
        auto* row = new QHBoxLayout;
        row->addWidget(box, 1);
        auto* more = new QPushButton(QStringLiteral("..."), devices);
        more->setObjectName("cmd" + column);
        more->setAccessibleName(caption);
        auto* blank = new QPushButton(QStringLiteral("空白"), devices);
        blank->setObjectName("cmdclear_" + column);
        blank->setAccessibleName(caption + QStringLiteral(" 空白"));
        row->addWidget(more);
        row->addWidget(blank);
        dev->addLayout(row);
        connect(more, &QPushButton::clicked, this, std::move(choose));
        connect(blank, &QPushButton::clicked, this, [this, column] {
            table().set(column, QString());
            showField(column);
        });
        editOnly_.push_back(more);
        editOnly_.push_back(blank);
    };
    chooserRow(QStringLiteral("收據印表機"), "receiptprt", [this] { choosePrinter("receiptprt"); });
    chooserRow(QStringLiteral("條碼印表機"), "labelprt", [this] { choosePrinter("labelprt"); });
    chooserRow(QStringLiteral("預設備份目錄"), "backuppath", [this] {
        QFileDialog d(this, QStringLiteral("請選擇資料夾"), station().folder.root);
        d.setFileMode(QFileDialog::Directory);
        d.setOption(QFileDialog::ShowDirsOnly);
        d.setLabelText(QFileDialog::Accept, QStringLiteral("確定"));
        if (d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty())
            takeBackupFolder(d.selectedFiles().first());
    });
    bodyLayout()->addWidget(devices);

    bodyLayout()->addWidget(fields(Grid{
        {options("發票列印預設", "auto_print", {"先預覽", "不用預覽"}, {1, 2}).named("auto_print"),
         whole("系統鎖定  閒置 (秒後自動鎖定)", "delaylock").named("delaylock")},
        {date("允許資料修改及刪除範圍  從:", "entry_start").named("entry_start"),
         date("至:", "entry_end").named("entry_end")},
        {memo("發票註腳", "footer").span(2)},
    }));
    addBottomRow(bar_);
    setMinimumWidth(860);
}

bool CompanyForm::backupFolderAllowed(const QString& root, const QString& chosen) {
    const QString c = QDir::cleanPath(QDir::fromNativeSeparators(chosen)).toUpper();
    const QString r = QDir::cleanPath(QDir::fromNativeSeparators(root)).toUpper();
    return c != r && c != r + QStringLiteral("/DATA1");
}

void CompanyForm::takeBackupFolder(const QString& chosen) {
    if (chosen.trimmed().isEmpty())
        return;
    if (!backupFolderAllowed(station().folder.root, chosen)) {
        errMsg(QDir::toNativeSeparators(chosen).toUpper() +
               QStringLiteral(" 是本系統會使用之資料夾, 不能設定為備份資料夾."));
        return;
    }
    table().set("backuppath", QDir::toNativeSeparators(chosen));
    showField("backuppath");
}

void CompanyForm::takeLogo(const QString& file) {
    if (file.isEmpty() || file.contains(QStringLiteral("Untitled")))
        return;
    table().set("logo_name", QDir::toNativeSeparators(file));
    showField("logo_name");
    logo_->setPixmap(QPixmap(file));
}

void CompanyForm::choosePrinter(const QString& column) {
    QPrinter printer;
    QPrintDialog d(&printer, this);
    if (d.exec() == QDialog::Accepted) {
        table().set(column, printer.printerName());
        showField(column);
    }
}

void CompanyForm::showRecord() {
    ShopForm::showRecord();
    // The picture is read from its file each time, so a replaced file shows at once.
    QPixmap pic(table().text("logo_name"));
    logo_->setPixmap(pic);
    for (QWidget* w : editOnly_)
        w->setEnabled(editing());
    selector_->setEnabled(!editing());
}

void CompanyForm::saved(bool) {
    shop::applySaved(station(), shop::rowAt(station().db, table().recno()));
}

} // namespace orl::office
