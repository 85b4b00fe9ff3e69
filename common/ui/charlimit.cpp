#include "ui/charlimit.h"

#include "base/text.h"

#include <QLineEdit>
#include <QValidator>

namespace orl::ui {
namespace {

class CharLimit : public QValidator {
public:
    CharLimit(int n, QObject* parent)
        : QValidator(parent)
        , n_(n) {}
    State validate(QString& input, int&) const override { return text::fits(input, n_) ? Acceptable : Invalid; }

private:
    int n_;
};

} // namespace

void limitChars(QLineEdit* e, int characters) {
    // Qt counts UTF-16 units; n characters take at most 2n of them, and the validator counts the characters.
    e->setMaxLength(2 * characters);
    e->setValidator(new CharLimit(characters, e));
}

} // namespace orl::ui
