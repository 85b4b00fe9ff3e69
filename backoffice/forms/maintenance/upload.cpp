/*
 * Packs the data folder into a cabinet file and sends that file by FTP, after the user has ticked
 * the terms. start() settles the name once, compresses aside from the screen, and goes on to the
 * sending only if compressing succeeded. The string `failure` carries the result of each stage:
 * while it is empty, all has gone well so far.
 */
#include "forms/maintenance/upload.h"

#include "archive/cabinet.h"
#include "archive/ftp.h"
#include "devices/devices.h"
#include "libs/aside.h"
#include "ui/messages.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace orl::office {

// For example "  My Shop " becomes "my_shop", while "shop.1" gives a null string because the dot
// is among the refused characters.
QString uploadName(const QString& typed, const QDateTime& now) {
    QString name = typed.trimmed().toLower();
    if (name.isEmpty())
        return now.toString(QStringLiteral("yyyyMMdd_HHmm"));
    name.replace(QLatin1Char(' '), QLatin1Char('_'));
    static const QString refused = QStringLiteral("\\/:*?'<>|.\"");
    for (QChar c : name)
        if (refused.contains(c) || c.category() == QChar::Other_Control)
            return {};
    return name;
}

UploadForm::UploadForm(const ui::FormContext& ctx)
    : AppForm(ctx, {"KAV_UPLOAD", QStringLiteral("資料上載")})
    , accept_(new QCheckBox(QStringLiteral("已明白及接受以上條款"), this))
    , name_(new QLineEdit(this))
    , start_(new QPushButton(QStringLiteral("開始"), this)) {
    auto* terms1 = new QLabel(QStringLiteral("上載的資料只作資料修復, 資料更新及軟件升級用途，"), this);
    terms1->setObjectName(QStringLiteral("lblterms1"));
    auto* terms2 = new QLabel(QStringLiteral("上載資料的任何風險, 客戶需自行負責。"), this);
    terms2->setObjectName(QStringLiteral("lblterms2"));
    bodyLayout()->addWidget(terms1);
    bodyLayout()->addWidget(terms2);
    accept_->setObjectName(QStringLiteral("chkaccept"));
    accept_->setAccessibleName(accept_->text());
    bodyLayout()->addWidget(accept_);
    auto* row = new QHBoxLayout;
    auto* lbl = new QLabel(QStringLiteral("檔案名稱:"), this);
    lbl->setObjectName(QStringLiteral("lblname"));
    row->addWidget(lbl);
    name_->setObjectName(QStringLiteral("txtname"));
    name_->setAccessibleName(QStringLiteral("檔案名稱:"));
    name_->setMaxLength(100);
    name_->setMinimumWidth(300);
    name_->setText(QStringLiteral("upload") + station().clock.now().toString(QStringLiteral("yyyyMMdd_HHmm")));
    row->addWidget(name_, 1);
    bodyLayout()->addLayout(row);
    start_->setObjectName(QStringLiteral("cmdstart"));
    start_->setAccessibleName(start_->text());
    // The button starts disabled and follows the tick through the toggled signal, so clearing the
    // tick disables it again.
    start_->setEnabled(false);
    start_->setAutoDefault(false);
    addBottomRow(start_);
    connect(accept_, &QCheckBox::toggled, start_, &QPushButton::setEnabled);
    connect(start_, &QPushButton::clicked, this, &UploadForm::start);
}

void UploadForm::start() {
    // Asked for once, so the cabinet and the remote file carry the same stamp even if the minute
    // changes during the run.
    const QString name = uploadName(name_->text(), station().clock.now());
    if (name.isNull()) {
        errMsg(QStringLiteral("errmsg.upload_name_refused"));
        return;
    }
    const QString cabinet = QDir(station().folder.root).filePath(name + QStringLiteral("1.cab"));
    const QString remote = QStringLiteral("/upload/") + name + QStringLiteral("1.cab");
    const QString dbPath = station().db.path(), dataDir = station().folder.dataDir;
    // Stays off during the run so that a click cannot begin a second upload. Both ways out below
    // set it from the tick again.
    start_->setEnabled(false);
    WaitWindow wait(this);
    wait.say(QStringLiteral("Please Waiting for Compressing......"));
    QString failure;
    runAside([&] {
        // The staging folder is deleted when this block ends, so the cabinet has to be completely
        // written inside it.
        QTemporaryDir staging;
        try {
            // A connection of its own takes the copy; the station's tables stay open.
            auto db = Database::open(dbPath);
            failure = archive::writeCabinet(cabinet, archive::snapshotFolder(*db, dataDir, staging.path()));
        } catch (const StoreError& e) {
            // The error is kept as text and dealt with after runAside() has returned, where the
            // message box is shown.
            failure = e.detail();
        }
    });
    if (!failure.isEmpty()) {
        wait.hide();
        qWarning("KAV_UPLOAD: %s", qPrintable(failure));
        ui::plainBox(this, QString(), QStringLiteral("Compress Failed!, Please Try Again!!"), ui::BoxIcon::None);
        start_->setEnabled(accept_->isChecked());
        return;
    }
    wait.say(QStringLiteral("uploading update program..................."));
    // Settings that give no usable account fill `failure`, and the sending is then skipped and
    // reported like a failed transfer.
    archive::FtpAccount account = archive::uploadAccount(devices::stationIni(), &failure);
    if (failure.isEmpty())
        runAside([&] { failure = archive::ftpPut(account, cabinet, remote); });
    wait.hide();
    if (failure.isEmpty()) {
        ui::plainBox(this, QString(), QStringLiteral("Upload finished!!!"), ui::BoxIcon::None);
    } else {
        qWarning("KAV_UPLOAD: %s", qPrintable(failure));
        ui::plainBox(this, QString(), QStringLiteral("Upload failed!! Please try again!"), ui::BoxIcon::None, failure);
    }
    start_->setEnabled(accept_->isChecked());
}

} // namespace orl::office
