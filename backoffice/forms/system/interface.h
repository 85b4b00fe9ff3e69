#pragma once
// `interface` ("版面選擇"): the skin picker. A click on a picture makes its skin the station's for the
// screens opened afterwards ("default": no skin); the user's row takes it when the program ends.

#include "ui/appform.h"

class QToolButton;

namespace orl::office {

class InterfaceForm : public ui::AppForm {
    Q_OBJECT
public:
    explicit InterfaceForm(const ui::FormContext& ctx);
    QToolButton* picture(const QString& code) const;

private:
    void choose(const QString& code);
    std::vector<QToolButton*> pictures_;
};

} // namespace orl::office
