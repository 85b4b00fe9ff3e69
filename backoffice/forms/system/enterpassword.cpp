#include "forms/system/enterpassword.h"

#include "base/keys.h"
#include "rules/users.h"
#include "ui/listgrid.h"
#include "ui/messages.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace orl::ui;

namespace orl::office {

EnterPasswordForm::EnterPasswordForm(const FormContext& ctx)
    : CodeTableForm(ctx, {.name = "ENTERPASSWORD",
                          .caption = "使用者權限設定",
                          .table = "pw",
                          .order = {"user_name"},
                          .cursor = "txtcode",
                          .offers = {.add = true, .edit = true, .del = true},
                          .saveFailed = "Save Failed!"}) {
    setFailureTitle(QStringLiteral("Error"));
    addMoveBar(false); // the code-table screens give the move bar no keys

    bodyLayout()->addWidget(fields(Grid{
        {text("使用者編號", "user_code").max(12).named("txtcode"),
         text("使用者名稱", "user_name").max(12).named("txtname")},
        {password("密碼", "user_pass").max(12).named("txtPass"), text("職位", "pos").max(12).named("txtpos")},
        {check("前台操作權限", "frontdesk").named("Appcheckbox1")},
    }));

    rights_ = new QTableWidget(body());
    rights_->setObjectName("Appgrid1");
    rights_->setAccessibleName(QStringLiteral("權限"));
    rights_->setColumnCount(9);
    rights_->setHorizontalHeaderLabels({"程序名稱", "所有", "讀取", "新增", "修改", "刪除", "列印", "保護", "核准"});
    rights_->verticalHeader()->hide();
    rights_->verticalHeader()->setDefaultSectionSize(25);
    rights_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < 9; ++c)
        rights_->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    rights_->horizontalHeader()->setMinimumSectionSize(52);
    rights_->setSelectionMode(QAbstractItemView::SingleSelection);
    rights_->setItemDelegate(new ui::CentredCheckDelegate(rights_)); // ticks under their centred headings
    rights_->setMinimumHeight(260);
    connect(rights_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
        if (!filling_ && it->column() > 0)
            tick(it->row(), it->column(), it->checkState() == Qt::Checked);
    });
    bodyLayout()->addWidget(rights_, 1);

    addBottomRow(barsRow(body()));

    const QString box = QStringLiteral("Message Box");
    verify("user_code", [this, box](Transaction&) {
        if (table().text("user_code").trimmed().isEmpty())
            throw Refusal{"User ID cound not be blank!", {}, "user_code", box};
        return QString();
    });
    // A new user must be given a password; an existing one keeps its own when the box is left empty.
    verify("user_pass", [this, box](Transaction&) {
        if (field("user_pass")->typed().toString().trimmed().isEmpty() && table().text("user_pass").isEmpty())
            throw Refusal{"Password cound not be blank!", {}, "user_pass", box};
        return QString();
    });
    verify("user_code", [this](Transaction& tx) {
        return users::codeTaken(tx.db(), table().text("user_code"), table().recno()) ? QStringLiteral("errmsg.code_dup")
                                                                                     : QString();
    });
    // The rights rows are stored with the user, in the same unit of work.
    children(&rights_rows_, ChildCommit::WithRecord, [this] { return table().text("unicode"); });
    table().first();
    setMinimumSize(760, 640);
}

void EnterPasswordForm::loadRights() {
    rows_.clear();
    loadedFor_ = table().text("unicode");
    if (loadedFor_.isEmpty())
        return;
    guard([&] { rows_ = users::rightsRows(station().db, loadedFor_, station().lang); });
}

void EnterPasswordForm::showRights() {
    filling_ = true;
    rights_->setRowCount(int(rows_.size()));
    const QColor shade(0xe3, 0xef, 0xfb);
    for (int r = 0; r < int(rows_.size()); ++r) {
        const users::RightsRow& row = rows_[size_t(r)];
        const bool shaded = QStringLiteral("ACEGI").contains(row.itemCode.left(1));
        auto* name = new QTableWidgetItem(row.name);
        name->setFlags(Qt::ItemIsEnabled);
        rights_->setItem(r, 0, name);
        for (int c = 1; c < 9; ++c) {
            auto* it = new QTableWidgetItem;
            Qt::ItemFlags f = Qt::ItemIsEnabled;
            if (editing())
                f |= Qt::ItemIsUserCheckable;
            it->setFlags(f);
            bool on = c == 1 ? row.all : row.switches[c - 2];
            it->setCheckState(on ? Qt::Checked : Qt::Unchecked);
            rights_->setItem(r, c, it);
        }
        for (int c = 0; c < 9; ++c)
            rights_->item(r, c)->setBackground(shaded ? shade : QColor(Qt::white));
    }
    filling_ = false;
}

void EnterPasswordForm::tick(int row, int col, bool on) {
    if (!editing() || row < 0 || row >= int(rows_.size()))
        return;
    users::RightsRow& r = rows_[size_t(row)];
    if (col == 1) {
        r.all = on;
        for (bool& s : r.switches)
            s = on;
    } else {
        r.switches[col - 2] = on;
    }
    showRights();
}

void EnterPasswordForm::showRecord() {
    CodeTableForm::showRecord();
    closeButton()->setEnabled(!editing());
    showRights();
}

void EnterPasswordForm::add() {
    // The new user is stored at once with its rights rows, one per rights item, all switches off.
    const std::optional<qint64> was = table().hasRow() ? std::optional<qint64>(table().recno()) : std::nullopt;
    const QString key = keys::newKey(station().clock.now());
    qint64 recno = 0;
    bool ok = guard([&] { recno = users::addBlankUser(station().db, key); });
    if (!ok)
        return;
    remembered_ = was;
    table().goTo(recno);
    lockCurrent();
    setOpcode(Adding);
    loadRights();
    refreshForm();
    focusCursor();
}

void EnterPasswordForm::saving(Transaction&) {
    // An untouched password box keeps the stored hash.
    const QString typed = field("user_pass")->typed().toString();
    if (!typed.trimmed().isEmpty()) {
        auto h = users::hashes(typed);
        table().set("user_pass", h.office);
        table().set("user_pass_ci", h.counter);
    }
}

void EnterPasswordForm::cancel() {
    beep();
    if (!yn("yn.abandon")) {
        refreshForm();
        return;
    }
    if (opcode() == Editing) {
        table().revert();
        loadRights();
    } else if (opcode() == Adding) {
        const QString key = table().text("unicode").trimmed();
        bool ok = guard(
            [&] {
                Transaction tx(station().db);
                table().remove(tx);
                users::removeRights(tx.db(), key);
                tx.commit();
            },
            "errmsg.delete_failed");
        if (!ok) {
            table().revert();
            refreshForm();
            return;
        }
        releaseLocks();
    }
    if (remembered_)
        table().goTo(*remembered_);
    setOpcode(Browsing);
    loadRights();
    refreshForm();
}

void EnterPasswordForm::remove() {
    setOpcode(Deleting);
    refreshForm();
    beep();
    if (ask(this, QStringLiteral("訊息視窗"), QStringLiteral("是否刪除記錄?"))) {
        const QString key = table().text("unicode").trimmed();
        bool ok = false;
        try {
            Transaction tx(station().db);
            table().remove(tx);
            users::removeRights(tx.db(), key);
            tx.commit();
            ok = true;
        } catch (const std::exception&) {
        }
        if (!ok) {
            beep();
            notice(this, QStringLiteral("訊息視窗"), QStringLiteral("刪除不成功!"));
            table().revert();
        }
    }
    setOpcode(Browsing);
    loadRights();
    refreshForm();
}

bool EnterPasswordForm::readyToClose() {
    // Its close button works only while browsing.
    if (editing())
        return false;
    return CodeTableForm::readyToClose();
}

} // namespace orl::office
