#pragma once
// `file_del` ("刪除發票及訂單"): removes the sales memos, counter bills and completed customer orders
// dated before the day in its box, with their lines, in one transaction, while this station holds the
// data folder alone. Nothing opens it but the gallery; one purge per opening.

#include "forms/maintenance/runform.h"

class QLineEdit;

namespace orl::office {

class PurgeForm : public RunForm {
    Q_OBJECT
public:
    explicit PurgeForm(const ui::FormContext& ctx);
    QLineEdit* dateBox() const { return date_; }

protected:
    void run() override;

private:
    QLineEdit* date_;
};

} // namespace orl::office
