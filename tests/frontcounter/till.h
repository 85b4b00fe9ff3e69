#pragma once
// A till on a real data folder: goods, a menu, presets, two cashiers, and helpers that drive its
// modal screens the way a cashier does, by touches on their buttons.

#include "frontcounter/libs/counter.h"
#include "support/fixture.h"

#include <QDialog>
#include <QPushButton>
#include <deque>
#include <functional>

namespace orl::test {

class Till : public TempShop {
public:
    Till();
    // A step queued for a dialog that never opened fails the test.
    ~Till();
    fc::Counter& counter() { return *counter_; }
    QString adminKey, mayKey;
    qint64 count(const QString& sql, const QVariantList& p = {}) { return db().scalar(sql, p).toLongLong(); }
    // What the cashier does on the next dialog that opens; dialogs open in the order they are queued.
    void then(std::function<void(QDialog*)> h) { handlers_.push_back(std::move(h)); }
    bool allAnswered() const { return handlers_.empty(); }

private:
    std::unique_ptr<fc::Counter> counter_;
    std::deque<std::function<void(QDialog*)>> handlers_;
};

// Touches the visible, enabled button with this caption (or objectName) inside `root`.
void touch(QWidget* root, const QString& captionOrName);
QPushButton* findButton(QWidget* root, const QString& captionOrName);
// A message box: keeps its text and answers with `answer` ("確定", "是" or "否").
std::function<void(QDialog*)> box(QString* text, const QString& answer = QStringLiteral("確定"));

Decimal D(const char* s);

// Another station, as a process of its own, holding the row lock of `recno` in `table` until destroyed.
class OtherStationLock {
public:
    OtherStationLock(const QString& dataDir, const QString& table, qint64 recno);
    ~OtherStationLock();
    bool held() const { return held_; }

private:
    int pid_ = -1, release_ = -1;
    bool held_ = false;
};

} // namespace orl::test
