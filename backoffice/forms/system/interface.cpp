#include "forms/system/interface.h"

#include "rules/skins.h"

#include <QGridLayout>
#include <QToolButton>

namespace orl::office {

InterfaceForm::InterfaceForm(const ui::FormContext& ctx)
    : AppForm(ctx, {"INTERFACE", QStringLiteral("版面選擇")}) {
    auto* grid = new QGridLayout;
    grid->setSpacing(10);
    int i = 0;
    for (const QString& code : skins::pickerOrder()) {
        auto* b = new QToolButton(this);
        b->setObjectName(QStringLiteral("img_") + code);
        b->setIcon(QIcon(skins::previewResource(code)));
        b->setIconSize(QSize(160, 104));
        b->setToolTip(code);
        b->setAccessibleName(code);
        b->setCheckable(true);
        b->setAutoRaise(true);
        b->setStyleSheet(
            QStringLiteral("QToolButton{border:3px solid transparent;border-radius:6px;padding:2px}"
                           "QToolButton:checked{border-color:#1f5fbf}QToolButton:focus{border-color:#9db8e0}"));
        connect(b, &QToolButton::clicked, this, [this, code] { choose(code); });
        grid->addWidget(b, i / 4, i % 4);
        pictures_.push_back(b);
        ++i;
    }
    bodyLayout()->addLayout(grid);
    closeButton()->setText(QStringLiteral("E 離開"));
    closeButton()->setToolTip(QStringLiteral("退出"));
    closeButton()->setAccessibleName(QStringLiteral("E 離開"));
    qobject_cast<QToolButton*>(closeButton())->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    addBottomRow(nullptr);
}

QToolButton* InterfaceForm::picture(const QString& code) const {
    return findChild<QToolButton*>(QStringLiteral("img_") + code);
}

void InterfaceForm::choose(const QString& code) {
    station().skin = code == QLatin1String("default") ? QString() : code;
    for (QToolButton* b : pictures_)
        b->setChecked(b->toolTip() == code);
    refreshForm();
}

} // namespace orl::office
