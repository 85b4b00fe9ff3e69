#pragma once
// The staff screen `sales`: code, name and position of each staff member, and the enrolment of a
// staff member's fingerprint through the reader.

#include "devices/fingerprint.h"
#include "ui/recordform.h"

#include <functional>
#include <optional>

class QPushButton;

namespace orl::office {

class StaffForm : public ui::CodeTableForm {
    Q_OBJECT
public:
    explicit StaffForm(const ui::FormContext& ctx);

    // A reader made for each operation and released after it; by default none is connected.
    using ReaderFactory = std::function<std::unique_ptr<devices::FingerprintReader>()>;
    void setReader(ReaderFactory f) { reader_ = std::move(f); }

    // "指模": enrols the fingerprint of the code and name on the screen, saved or not.
    void enrolFinger();
    // Identifies a finger on the reader against the templates of the data folder: the name of the staff
    // member it belongs to, or nothing after the reader's message.
    std::optional<QString> checkFinger();
    void refreshForm() override;

private:
    ReaderFactory reader_;
    QPushButton* finger_;
};

} // namespace orl::office
