#pragma once
// The remark picker `pointinfo`: a short remark built from the remark presets, tapped in pages of 28,
// and from typed text.

#include "libs/touch.h"

class QLabel;
class QLineEdit;

namespace orl::fc {

class RemarkPicker : public CounterForm {
    Q_OBJECT
public:
    RemarkPicker(Counter& c, const QString& remark, QWidget* parent = nullptr);
    // Confirmed: the remark, trimmed. Cancelled: not confirmed and an empty remark.
    bool confirmed() const { return confirmed_; }
    QString remark() const { return remark_; }
    QLineEdit* remarkBox() const { return text_; }
    QLabel* messageLine() const { return message_; }
    QPushButton* preset(int i) const { return buttons_[i]; }
    int currentPage() const { return page_; }
    void page(int step);
    void tap(int i);
    void confirm();

private:
    int page_ = 0;
    std::vector<TouchButton*> buttons_;
    QLineEdit* text_;
    QLabel* message_;
    bool confirmed_ = false;
    QString remark_;
};

} // namespace orl::fc
