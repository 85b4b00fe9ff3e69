#pragma once
// The touch keypads: `number` (a quantity), `keyprice` (a price or a percentage) and `keystr`
// (a goods code or barcode). Each gives its caller one value when it closes.

#include "base/decimal.h"
#include "libs/touch.h"

#include <optional>

class QLineEdit;
class QLabel;

namespace orl::fc {

class NumberPad : public CounterForm {
    Q_OBJECT
public:
    NumberPad(Counter& c, const QString& unit, std::optional<Decimal> preset, const QString& item,
              QWidget* parent = nullptr);
    // The number confirmed, or 0 when the cashier left.
    Decimal result() const { return result_; }
    QLineEdit* field() const { return field_; }
    QLabel* message() const { return message_; }
    void press(const QString& key);

private:
    QLineEdit* field_;
    QLabel* message_;
    bool replace_ = true;
    Decimal result_;
};

class PricePad : public CounterForm {
    Q_OBJECT
public:
    PricePad(Counter& c, std::optional<Decimal> preset, const QString& caption, Decimal maximum,
             QWidget* parent = nullptr);
    // The amount confirmed, rounded to 2 decimals; nothing when cancelled.
    std::optional<Decimal> result() const { return result_; }
    QLineEdit* field() const { return field_; }
    QLabel* message() const { return message_; }
    void press(const QString& key);

private:
    void setField(const QString& t);
    QLineEdit* field_;
    QLabel* message_;
    bool replace_ = true;
    Decimal max_;
    std::optional<Decimal> result_;
};

class TextPad : public CounterForm {
    Q_OBJECT
public:
    TextPad(Counter& c, const QString& title, QWidget* parent = nullptr);
    QString result() const { return result_; }
    QLineEdit* field() const { return field_; }
    void press(const QString& key);

private:
    QLineEdit* field_;
    QString result_;
};

} // namespace orl::fc
