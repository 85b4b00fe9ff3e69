#include "forms/system/logfile.h"

#include "rules/log.h"

#include "base/dates.h"
#include "ui/listgrid.h"
#include "ui/messages.h"
#include "ui/skin.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

static void initOffice() {
    Q_INIT_RESOURCE(office);
}

namespace orl::office {

const char* makerSite = "https://www.orlenta.hk/";

LogFileForm::LogFileForm(const ui::FormContext& ctx)
    : AppForm(ctx, {"LOGFILE", QStringLiteral("系統記錄")})
    , table_(ctx.station.db, QStringLiteral("logfile")) {
    table_.setOrder({QStringLiteral("user_id")});
    table_.first();
    grid_ = new ui::ListGrid(table_,
                             {{QStringLiteral("使用者"), QStringLiteral("user_id"), ui::Kind::Text, 0, 120},
                              {QStringLiteral("時間"), QStringLiteral("action_time"), ui::Kind::Time, 0, 190},
                              {QStringLiteral("程式"), QStringLiteral("prog_name"), ui::Kind::Text, 0, 150},
                              {QStringLiteral("工作"), QStringLiteral("action")},
                              {QStringLiteral("刪除"), QStringLiteral("del_flag"), ui::Kind::Check, 0, 60}},
                             this);
    grid_->setObjectName(QStringLiteral("Appgrid1"));
    grid_->setAccessibleName(QStringLiteral("系統記錄"));
    grid_->pagedModel()->setCellEditable([](const Record&, int col) { return col == 4; });
    connect(grid_->pagedModel(), &ui::PagedModel::checkToggled, this, [this](qint64 recno, int, bool on) {
        guard([&] {
            markLogRow(station().db, recno, on);
            grid_->reload();
        });
    });
    bodyLayout()->addWidget(grid_, 1);

    auto* range = new QHBoxLayout;
    const QString today = dates::toDisplay(station().clock.today());
    auto dateBox = [&](const QString& caption, const QString& name) {
        auto* l = new QLabel(caption, this);
        l->setObjectName(QStringLiteral("lbl_") + name);
        auto* e = new QLineEdit(today, this);
        e->setObjectName(name);
        e->setAccessibleName(caption);
        e->setMaximumWidth(130);
        l->setBuddy(e);
        range->addWidget(l);
        range->addWidget(e);
        return e;
    };
    from_ = dateBox(QStringLiteral("由日期:"), QStringLiteral("txtfrom"));
    to_ = dateBox(QStringLiteral("至日期:"), QStringLiteral("txtto"));
    auto* choose = new QPushButton(QStringLiteral("選擇"), this);
    choose->setObjectName(QStringLiteral("cmdselect"));
    auto* remove = new QPushButton(QStringLiteral("刪除"), this);
    remove->setObjectName(QStringLiteral("cmddelete"));
    for (QPushButton* b : {choose, remove}) {
        b->setMinimumSize(90, 36);
        range->addWidget(b);
    }
    range->addStretch(1);
    bodyLayout()->addLayout(range);
    connect(choose, &QPushButton::clicked, this, [this] { guard([this] { markRange(); }); });
    connect(
        remove, &QPushButton::clicked, this, [this] { guard([this] { deleteMarked(); }); }, Qt::QueuedConnection);

    closeButton()->setText(QStringLiteral("E 離開"));
    closeButton()->setToolTip(QStringLiteral("退出"));
    closeButton()->setAccessibleName(QStringLiteral("E 離開"));
    qobject_cast<QToolButton*>(closeButton())->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    addBottomRow(nullptr);
    setMinimumSize(860, 560);
}

void LogFileForm::markRange() {
    const auto from = dates::parseTyped(from_->text()), to = dates::parseTyped(to_->text());
    if (!from || !to || !from->isValid() || !to->isValid()) {
        errMsg(QStringLiteral("errmsg.date_invalid"));
        return;
    }
    markLogDays(station().db, *from, *to);
    table_.first();
    grid_->reload();
}

void LogFileForm::deleteMarked() {
    if (!yn(QStringLiteral("yn.confirm_delete")))
        return;
    removeMarkedLog(station().db);
    table_.first();
    grid_->reload();
}

namespace {

class AboutForm : public ui::AppForm {
public:
    explicit AboutForm(const ui::FormContext& ctx)
        : AppForm({ctx.station, ctx.screens, std::nullopt, ctx.parent},
                  {"ABOUT", QStringLiteral("關於<<Orlenta系統>>")}) {
        auto* picture = new QLabel(this);
        picture->setObjectName(QStringLiteral("Appimage1"));
        initOffice();
        QPixmap pm(QStringLiteral(":/office/kav_about.bmp"));
        picture->setPixmap(pm);
        picture->setFixedSize(pm.size());
        auto* link = new QLabel(picture);
        link->setObjectName(QStringLiteral("lnksite"));
        link->setText(QString::fromLatin1(makerSite));
        link->setAccessibleName(QStringLiteral("www.orlenta.hk"));
        link->setCursor(Qt::PointingHandCursor);
        link->setStyleSheet(
            QStringLiteral("QLabel{border:1px solid #ffffff;color:#ffffff;padding:4px 10px;background:transparent}"));
        link->adjustSize();
        link->move(pm.width() - link->width() - 24, pm.height() - link->height() - 20);
        link->installEventFilter(this);
        bodyLayout()->addWidget(picture, 0, Qt::AlignCenter);
        closeButton()->setToolTip(QString());
        addBottomRow(nullptr);
        ui::SkinFrame::detach(this); // the about box keeps the ordinary frame
    }

protected:
    void translateCaptions() override {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonRelease && o->objectName() == QLatin1String("lnksite")) {
            QDesktopServices::openUrl(QUrl(QString::fromLatin1(makerSite)));
            return true;
        }
        return AppForm::eventFilter(o, e);
    }
};

} // namespace

ui::AppForm* makeAbout(const ui::FormContext& ctx) {
    return new AboutForm(ctx);
}

} // namespace orl::office
