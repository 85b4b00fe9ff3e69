#pragma once
// `b_index` ("重建索引檔"): the space that deleted rows left in the data file is given back and the
// indexes of the 50 tables of the rebuild list are rebuilt, 2% a table, while this station holds the
// data folder alone. The screen stays open at 100% and may run again.
//
// `data_refill` ("資料重組"): the re-post of stock and payables from the documents, in one transaction,
// while this station holds the data folder alone; it names each document as it goes, ends with
// "msg.data_refill_complete" and closes.

#include "forms/maintenance/runform.h"

namespace orl::office {

class WaitWindow;

class RebuildForm : public RunForm {
    Q_OBJECT
public:
    explicit RebuildForm(const ui::FormContext& ctx);

protected:
    void run() override;
};

class RefillForm : public RunForm {
    Q_OBJECT
public:
    explicit RefillForm(const ui::FormContext& ctx);
    // The last text the wait window showed.
    const QString& lastDocument() const { return lastDocument_; }

protected:
    void run() override;

private:
    QString lastDocument_;
};

} // namespace orl::office
