#include "forms/master/staff.h"

#include "ui/accesskey.h"
#include "ui/messages.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace orl::ui;

namespace orl::office {

StaffForm::StaffForm(const FormContext& ctx)
    : CodeTableForm(ctx, {.name = "SALES",
                          .caption = "員工資料",
                          .table = "sales",
                          .order = {"code"},
                          .print = "p_sales",
                          .cursor = "txtcode",
                          .dateColumn = {}})
    , reader_([] { return std::make_unique<devices::NoFingerprintReader>(); }) {
    list({{"員工編號", "code", Kind::Text, 0, 140}, {"員工名稱", "name"}, {"職位", "pos", Kind::Text, 0, 160}});
    sortOn({{0, "code"}, {1, "name"}});
    page(Grid{
        {text("員工編號", "code").max(10).named("txtcode"), text("員工名稱", "name").max(30).named("txtname")},
        {text("職位", "pos").max(20).named("txtpos")},
    });
    require("code", "errmsg.sales_code_no_blank");
    unique("code", "errmsg.sales_code_dup");
    logAs("code");

    finger_ = accessButton(QStringLiteral("指模"), QStringLiteral("cmdfinger"), body());
    finger_->setMinimumSize(110, 44);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(finger_);
    bodyLayout()->insertLayout(2, row); // under the fields
    connect(finger_, &QPushButton::clicked, this, [this] { enrolFinger(); });
}

void StaffForm::refreshForm() {
    finger_->setEnabled(editing());
    CodeTableForm::refreshForm();
}

void StaffForm::enrolFinger() {
    if (!editing())
        return;
    const QString code = findChild<QLineEdit*>(QStringLiteral("txtcode"))->text().trimmed();
    const QString name = findChild<QLineEdit*>(QStringLiteral("txtname"))->text().trimmed();
    if (code.isEmpty() || name.isEmpty())
        return;
    const QString file = devices::templateFileName(code, name);
    if (file.isEmpty()) {
        // A code or name that would reach outside the data folder never becomes a file name.
        errMsg(QStringLiteral("errmsg.sales_template_name"));
        return;
    }
    const QDir folder(station().folder.dataDir);
    const QString path = folder.filePath(file);
    const QString kept = path + QStringLiteral(".old");

    // The old template goes only once a new capture has come back, and comes back if enrolment fails.
    QString capture = reader_()->enrolCapture();
    if (capture.isEmpty()) {
        notice(this, QStringLiteral("Message"), QStringLiteral("Capture Finger Failed"));
        return;
    }
    const bool hadOld = QFile::exists(path);
    QFile::remove(kept);
    if (hadOld && !QFile::rename(path, kept)) {
        notice(this, QStringLiteral("Message"), devices::fingerprintErrorText(14));
        return;
    }
    const int result = reader_()->enrol(folder.absolutePath(), code, name, capture);
    if (result == 0) {
        QFile::remove(kept);
        notice(this, QStringLiteral("Message"), QStringLiteral("Enroll Successfully!"), false);
        return;
    }
    if (hadOld) {
        QFile::remove(path);
        QFile::rename(kept, path);
    }
    notice(this, QStringLiteral("Message"), devices::fingerprintErrorText(result));
}

std::optional<QString> StaffForm::checkFinger() {
    const QString capture = reader_()->identifyCapture();
    if (capture.isEmpty()) {
        notice(this, QStringLiteral("Message"), QStringLiteral("Capture Finger Failed"));
        return std::nullopt;
    }
    // The matcher answers "code?name": its result code, then the name of the template it matched.
    const QString answer = reader_()->identify(QDir(station().folder.dataDir).absolutePath(), capture);
    const qsizetype mark = answer.indexOf(QLatin1Char('?'));
    if (mark < 0) {
        notice(this, QStringLiteral("Message"), QStringLiteral("Return Data Error?"));
        return std::nullopt;
    }
    const int result = answer.left(mark).trimmed().toInt();
    if (result != 0) {
        notice(this, QStringLiteral("Message"), devices::fingerprintErrorText(result));
        return std::nullopt;
    }
    return answer.mid(mark + 1);
}

} // namespace orl::office
