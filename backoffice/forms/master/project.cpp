#include "base/dates.h"
#include "forms/master/masters.h"

#include <QPushButton>
#include <QVBoxLayout>

using namespace orl::ui;

namespace orl::office {

ProjectForm::ProjectForm(const FormContext& ctx)
    : MasterForm(ctx, {.name = "PROJECT",
                       .caption = "工程資料",
                       .table = "project",
                       .order = {"code"},
                       .print = "p_project",
                       .cursor = "code",
                       .stamped = true}) {
    Database& db = station().db;
    list({{"工程編號", "code", Kind::Text, 2, 90}, {"工程名稱", "name"}, {"客戶名稱", "cust_name", Kind::Text, 2, 90}});
    sortOn({{0, "code"}, {1, "name"}, {2, "cust_name"}});
    page("&A.工程資料",
         Grid{
             {text("工程編號", "code").max(20).trimmed()},
             {date("建檔日期", "start_date").skipTab(), date("完成日期", "cmp_date").skipTab()},
             {text("工程名稱", "name").max(60).span(2)},
             {lookup("客戶編號", "cust_code", "select_customer", pageOf(db, masters::members)).width(Width::Code),
              text("客戶名稱", "cust_name").max(40).width(Width::Fill)},
             {memo("備註", "remark").named("remark").span(2)},
         });
    page("&B. 其他資料", Grid{{memo("其他資料", "remark").named("remark2")}});
    // Leaving the member's code fills in its name when the code changed, and the name stays editable; no
    // member, no name. Opening the combo's list or its picker also takes the focus away, so an unchanged
    // code must leave a name typed by hand alone.
    field("cust_code")->editor()->installEventFilter(this);
    // The two boxes on the remark show one text.
    BoundField* a = bound_[bound_.size() - 2];
    BoundField* b = bound_.back();
    for (const auto& ends : {std::pair{a, b}, std::pair{b, a}}) {
        BoundField* from = ends.first;
        BoundField* to = ends.second;
        connect(from, &BoundField::edited, this, [this, from, to] {
            if (syncing_)
                return;
            syncing_ = true;
            to->put(from->typed());
            syncing_ = false;
        });
    }
    bodyLayout()->insertWidget(2, auditBoxes(this));
    onAdd([this](Table& t) { t.set("start_date", dates::toStored(station().clock.today())); });
    require("code", "errmsg.proj_code_no_blank");
    unique("code", "errmsg.proj_code_dup");
    require("name", "errmsg.proj_name_no_blank");
    logAs("code");
    setMinimumSize(900, 560);
}

bool ProjectForm::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::FocusOut && editing() && watched == field("cust_code")->editor()) {
        // After the combo has completed what was typed.
        QMetaObject::invokeMethod(
            this,
            [this] {
                const QString code = field("cust_code")->typed().toString();
                if (code == namedFor_)
                    return;
                namedFor_ = code;
                QString name;
                guard([&] { name = code.isEmpty() ? QString() : masters::memberName(station().db, code); },
                      QStringLiteral("errmsg.data_lost"));
                field("cust_name")->put(name);
            },
            Qt::QueuedConnection);
    }
    return MasterForm::eventFilter(watched, e);
}

void ProjectForm::showRecord() {
    MasterForm::showRecord();
    // A refresh in the middle of an edit keeps what was typed, and so the code the name belongs to.
    const std::tuple<qint64, bool, int> now{table().recno(), table().adding(), opcode()};
    if (!editing() || now != shownFor_)
        namedFor_ = field("cust_code")->typed().toString();
    shownFor_ = now;
}

} // namespace orl::office
