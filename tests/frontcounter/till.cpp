/*
 * Seeds a shop's database and answers modal dialogs from a queue of steps instead of a waiting
 * user. The constructor inserts the rows, builds the counter over them and replaces its runDialog
 * hook, which hands each dialog it is given to the oldest queued step. Steps built by box() find
 * and click buttons through touch(). Separately, a forked child process takes a row lock and keeps
 * it until its pipe is closed.
 */
#include "till.h"

#include "frontcounter/libs/messages.h"
#include "store/locks.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

namespace orl::test {

Decimal D(const char* s) {
    // The text has to be a valid number, since the parse result is dereferenced unchecked.
    return *Decimal::parse(QString::fromLatin1(s));
}

Till::Till() {
    adminKey = addUser("ADMIN", "secret", 127, true);
    mayKey = addUser("MAY", "may1", 1, true);
    db().exec("UPDATE pw SET user_name = '陳小美' WHERE user_code = 'MAY'");
    db().exec("UPDATE pwtran SET f_approve = 1 WHERE unicode = ? AND item_code IN ('B01', 'B02')", {adminKey});
    db().exec("INSERT INTO goods (code, barcode, name, unit, unit_qty, price, weigmeasur) VALUES "
              "('000101', '', '叉燒飯', '碗', 1000000, 12350000, 0), "
              "('000123', '4890008100309', '燒肉', 'kg', 1000000, 80000000, 1), "
              "('000200', '', '雙人餐', '份', 2000000, 12000000, 0), "
              "('000300', '', '凍檸茶', '杯', 1000000, 12340000, 0)");
    db().exec("INSERT INTO foodmenu (unicode, code, name, orderno) VALUES ('G1', 'G1', '燒味飯', 1), ('G2', 'G2', "
              "'凍飲', 2)");
    // P3 points at 999999, a code that none of the goods inserted above has.
    db().exec("INSERT INTO fsubmnu (unicode, punicode, code, name) VALUES ('G1', 'P1', '000101', '叉燒飯'), "
              "('G1', 'P2', '000123', '燒肉'), ('G1', 'P3', '999999', '停售'), ('G2', 'P4', '000300', '凍檸')");
    // Quantities are stored in millionths: the preset '+1' is 1000000.
    db().exec("INSERT INTO setqty (name, qty, orderno) VALUES ('+1', 1000000, 1), ('-1', -1000000, 2)");
    db().exec("INSERT INTO pdiscrset (name, discount, orderno) VALUES ('九折', 10000000, 1), ('八五折', 15000000, 2)");
    db().exec("INSERT INTO b_paytype (name) VALUES ('CASH'), ('八達通'), ('VISA')");
    db().exec("UPDATE system SET fmt_ar = 'INV0000'");
    counter_ = std::make_unique<fc::Counter>(Station{db(), DataFolder::at(root()), clock(), nullptr});
    fc::loadShop(*counter_);
    counter_->station.lockWait = std::chrono::milliseconds(200);
    counter_->station.user = "ADMIN";
    counter_->station.lang = "C";
    counter_->userName = "ADMIN";
    counter_->editInvoicePrice = true;
    counter_->runDialog = [this](QDialog& d) {
        // Shown without exec(), so no event loop waits for input; the events are processed first
        // because findButton() accepts visible buttons only.
        d.show();
        QApplication::processEvents();
        if (handlers_.empty()) {
            ADD_FAILURE() << "nothing to do on " << d.objectName().toStdString();
            d.done(0);
            return 0;
        }
        // Taken off the queue before it runs, so a dialog opened from inside this step gets the
        // next one.
        auto h = std::move(handlers_.front());
        handlers_.pop_front();
        h(&d);
        if (d.isVisible()) {
            ADD_FAILURE() << d.objectName().toStdString() << " was left open";
            d.done(0);
        }
        return d.result();
    };
}

// Returns the first match; a hidden or disabled button counts as missing and gives null.
QPushButton* findButton(QWidget* root, const QString& key) {
    for (QPushButton* b : root->findChildren<QPushButton*>())
        if ((b->text() == key || b->objectName() == key) && b->isVisible() && b->isEnabled())
            return b;
    return nullptr;
}

void touch(QWidget* root, const QString& key) {
    QPushButton* b = findButton(root, key);
    if (!b) {
        ADD_FAILURE() << "no button " << key.toStdString() << " on " << root->objectName().toStdString();
        return;
    }
    QTest::mouseClick(b, Qt::LeftButton);
}

Till::~Till() {
    if (!handlers_.empty())
        ADD_FAILURE() << handlers_.size() << " queued step(s) never met their dialog";
}

std::function<void(QDialog*)> box(QString* text, const QString& answer) {
    return [text, answer](QDialog* d) {
        auto* b = qobject_cast<fc::MsgBox*>(d);
        if (!b) {
            ADD_FAILURE() << "expected a message box, got " << d->objectName().toStdString();
            d->done(0);
            return;
        }
        // Read before the touch, which may close the box; a null `text` skips it.
        if (text)
            *text = b->text();
        touch(b, answer);
    };
}

OtherStationLock::OtherStationLock(const QString& dataDir, const QString& table, qint64 recno) {
    int ready[2], release[2];
    if (pipe(ready) != 0 || pipe(release) != 0)
        return;
    pid_ = fork();
    if (pid_ == 0) {
        ::close(ready[0]);
        ::close(release[1]);
        RecordLocks locks(dataDir, table);
        char ok = locks.lock(recno, std::chrono::milliseconds(0)) ? '1' : '0';
        (void)!::write(ready[1], &ok, 1);
        char c;
        (void)!::read(release[0], &c, 1); // until the test lets go
        // Leaves without running destructors or exit handlers, which here would be copies of the
        // test process's own.
        _exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    release_ = release[1];
    // Stays '0' if the child ends without answering: the read then meets end of file, because the
    // parent has closed its own write end.
    char ok = '0';
    (void)!::read(ready[0], &ok, 1);
    ::close(ready[0]);
    held_ = ok == '1';
}

// Closing the pipe ends the child's blocking read; only then can waitpid return, after which the
// child is gone.
OtherStationLock::~OtherStationLock() {
    if (release_ >= 0)
        ::close(release_);
    if (pid_ > 0)
        waitpid(pid_, nullptr, 0);
}

} // namespace orl::test
