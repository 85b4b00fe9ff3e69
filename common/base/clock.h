#pragma once
// Time comes from a Clock, so tests set it instead of sleeping.

#include <QDateTime>

namespace orl {

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    QDate today() const { return now().date(); }
};

class SystemClock : public Clock {
public:
    QDateTime now() const override;
};

class FixedClock : public Clock {
public:
    explicit FixedClock(QDateTime t)
        : t_(std::move(t)) {}
    QDateTime now() const override { return t_; }
    void set(QDateTime t) { t_ = std::move(t); }
    void advanceSecs(int s) { t_ = t_.addSecs(s); }

private:
    QDateTime t_;
};

} // namespace orl
