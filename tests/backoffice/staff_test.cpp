/*
 * Drives the staff screen with keys and clicks while a scripted fingerprint reader stands in for
 * the device. A test queues captures, matcher answers and enrolment results in the fixture's
 * script, acts on the form, then checks message boxes, the log of reader calls, the template file
 * or the database. The form gets its reader from a factory, and the scripted readers share one
 * script by reference, so queues and log carry on from one reader to the next.
 */
#include "devices/fingerprint.h"
#include "forms/master/staff.h"
#include "support/office.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <deque>
#include <gtest/gtest.h>

using namespace orl;
using namespace orl::test;

namespace {

// A reader that answers from a script and writes the template file as the matcher would.
struct Script {
    // Taken from the front, one per capture. An empty queue gives an empty capture, which the form
    // treats as a failed one.
    std::deque<QString> captures;
    std::deque<QString> answers; // the matcher's answers to identification
    std::deque<int> results;
    QStringList calls;
};

class ScriptedReader : public devices::FingerprintReader {
public:
    explicit ScriptedReader(Script& s)
        : s_(s) {}
    QString enrolCapture() override {
        s_.calls << "capture";
        QString c = s_.captures.empty() ? QString() : s_.captures.front();
        if (!s_.captures.empty())
            s_.captures.pop_front();
        return c;
    }
    QString identifyCapture() override { return enrolCapture(); }
    int enrol(const QString& folder, const QString& code, const QString& name, const QString& capture) override {
        // Only the folder's last part is logged, which keeps the expected text independent of
        // where the test data lives.
        s_.calls << QStringLiteral("enrol %1 %2 %3").arg(QDir(folder).dirName(), code, name);
        int r = s_.results.empty() ? 0 : s_.results.front();
        if (!s_.results.empty())
            s_.results.pop_front();
        // Success writes the capture itself to code_name.tml, as in S01_陳大文.tml, so the contents
        // tell which capture is in force. A refusal leaves the folder untouched.
        if (r == 0) {
            QFile f(QDir(folder).filePath(code + "_" + name + ".tml"));
            if (!f.open(QIODevice::WriteOnly))
                return 15;
            f.write(capture.toUtf8());
        }
        return r;
    }
    QString identify(const QString& folder, const QString& capture) override {
        s_.calls << QStringLiteral("identify %1 %2").arg(QDir(folder).dirName(), capture);
        QString a = s_.answers.empty() ? QString() : s_.answers.front();
        if (!s_.answers.empty())
            s_.answers.pop_front();
        return a;
    }

private:
    Script& s_;
};

// A file that cannot be opened reads as (none), which keeps a missing template apart from an empty
// one.
QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
}

struct Staff : ::testing::Test {
    Office o;
    Boxes boxes;
    Script script;
    office::StaffForm* f = nullptr;
    QString dir;
    void SetUp() override {
        o.signOn();
        o.shop.station().lockWait = std::chrono::milliseconds(0);
        // Stored before the screen opens, so that F3 edits S01 without a search first.
        o.shop.db().exec("INSERT INTO sales (code, name, pos) VALUES ('S01', '陳大文', '店長')");
        dir = o.shop.station().folder.dataDir;
        f = o.open<office::StaffForm>("sales");
        f->setReader([this] { return std::make_unique<ScriptedReader>(script); });
    }
    // The form goes while the office, the boxes and the script its reader factory points to are
    // still alive.
    void TearDown() override { delete f; }
    void enrol() {
        auto* b = f->findChild<QPushButton*>("cmdfinger");
        // A failed assertion here leaves only this helper, without the click; the calling test
        // goes on.
        ASSERT_TRUE(b->isEnabled());
        b->click();
    }
};

} // namespace

TEST_F(Staff, SavesWithACheckedCodeInsideItsTransaction) {
    press(f, Qt::Key_F2);
    EXPECT_EQ(f->focusWidget()->objectName(), "txtcode");
    press(f, Qt::Key_F6);
    EXPECT_EQ(boxes.last(), "營業員編號不能空白");
    typeInto(f, "txtcode", "S02");
    typeInto(f, "txtname", "李小梅");
    // Another station stores the same code after this one began: the save still refuses it.
    o.shop.otherStation()->exec("INSERT INTO sales (code, name) VALUES ('S02', '別人')");
    press(f, Qt::Key_F6);
    EXPECT_EQ(boxes.last(), "營業員編號已存在");
    EXPECT_EQ(f->opcode(), ui::Adding);
    EXPECT_EQ(f->focusWidget()->objectName(), "txtcode");
    typeInto(f, "txtcode", "S03");
    press(f, Qt::Key_F6);
    EXPECT_EQ(f->opcode(), ui::Browsing); // no next Add
    // S03 alone also shows that the refused S02 left no row under this name.
    EXPECT_EQ(o.shop.db().scalar("SELECT group_concat(code) FROM sales WHERE name = '李小梅'").toString(), "S03");
    EXPECT_EQ(o.shop.db().scalar("SELECT action FROM logfile WHERE prog_name = 'SALES'").toString(), "S03-new");

    // Queued before the key, since the question is answered while F4 is still being handled.
    boxes.then(QMessageBox::Yes);
    press(f, Qt::Key_F4);
    EXPECT_EQ(o.shop.db().scalar("SELECT count(*) FROM sales WHERE code = 'S03'").toLongLong(), 0);
    EXPECT_EQ(o.shop.db().scalar("SELECT action FROM logfile ORDER BY recno DESC LIMIT 1").toString(), "S03-delete");
}

TEST_F(Staff, EnrolmentReplacesTheTemplateOnlyOnceANewCaptureCameBack) {
    const QString tml = QDir(dir).filePath("S01_陳大文.tml");
    EXPECT_FALSE(f->findChild<QPushButton*>("cmdfinger")->isEnabled()); // only while adding or editing
    press(f, Qt::Key_F3);
    script.captures = {"first"};
    enrol();
    EXPECT_EQ(boxes.last(), "Enroll Successfully!");
    EXPECT_EQ(contents(tml), "first");
    EXPECT_EQ(script.calls.join("|"), "capture|enrol DATA1 S01 陳大文");

    // A capture that fails, and an enrolment the matcher refuses, leave the working template in place.
    script.calls.clear();
    // The queue is empty now, so the capture comes back empty and the matcher is not called: this
    // attempt adds just one capture to the log checked below.
    enrol();
    EXPECT_EQ(boxes.last(), "Capture Finger Failed");
    script.captures = {"second"};
    script.results = {16};
    enrol();
    EXPECT_EQ(boxes.last(), "File Name is Changed!?");
    EXPECT_EQ(contents(tml), "first");
    EXPECT_EQ(script.calls.join("|"), "capture|capture|enrol DATA1 S01 陳大文");

    // The refusal 16 has been used up, so the scripted result falls back to 0.
    script.captures = {"third"};
    enrol();
    EXPECT_EQ(contents(tml), "third");
    EXPECT_FALSE(QFile::exists(tml + ".old"));
    EXPECT_EQ(o.shop.db().scalar("SELECT count(*) FROM sales").toLongLong(), 1); // nothing stored in the table
}

TEST_F(Staff, NoNameOrANameReachingOutsideTheFolderBuildsNoFile) {
    // This is the very file that code ../S01 with name x would build from the data folder.
    QFile outside(QDir(dir).filePath("../S01_x.tml"));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.close();
    press(f, Qt::Key_F2);
    typeInto(f, "txtcode", "S09");
    enrol(); // no name yet: nothing happens
    EXPECT_TRUE(boxes.texts().isEmpty());
    for (const char* code : {"../S01", "a/b", "a\\b", ".."}) {
        typeInto(f, "txtcode", code);
        typeInto(f, "txtname", "x");
        enrol();
        EXPECT_EQ(boxes.last(), "員工編號及名稱不可以包含 / \\ 或 ..") << code;
    }
    typeInto(f, "txtcode", "S09");
    typeInto(f, "txtname", "../x");
    enrol();
    // Four refused codes and one refused name; the attempt without a name showed no box. The
    // refusals come before the reader is asked, so its log stays empty.
    EXPECT_EQ(boxes.texts().size(), 5);
    EXPECT_TRUE(script.calls.isEmpty());
    EXPECT_TRUE(outside.exists());
}

TEST_F(Staff, WithoutAReaderTheCaptureFails) {
    f->setReader([] { return std::make_unique<devices::NoFingerprintReader>(); });
    press(f, Qt::Key_F3);
    enrol();
    EXPECT_EQ(boxes.last(), "Capture Finger Failed");
    devices::NoFingerprintReader none;
    EXPECT_EQ(none.enrol(dir, "S01", "x", "data"), 202);
}

TEST_F(Staff, IdentificationGivesTheMatchedNameOrTheReadersMessage) {
    // The empty capture ends the first call before any identification, so the three answers go to
    // c2, c3 and c4. A number stands before the question mark: 0 is a match followed by the name,
    // 13 is looked up as an error code, and junk, with no question mark, counts as bad data.
    script.captures = {"", "c2", "c3", "c4"};
    script.answers = {"0?陳大文", "junk", "13?"};
    EXPECT_EQ(f->checkFinger(), std::nullopt);
    EXPECT_EQ(boxes.last(), "Capture Finger Failed");
    EXPECT_EQ(f->checkFinger(), std::optional<QString>("陳大文"));
    EXPECT_EQ(f->checkFinger(), std::nullopt);
    EXPECT_EQ(boxes.last(), "Return Data Error?");
    EXPECT_EQ(f->checkFinger(), std::nullopt);
    EXPECT_EQ(boxes.last(), devices::fingerprintErrorText(13));
    EXPECT_EQ(script.calls.join("|"),
              "capture|capture|identify DATA1 c2|capture|identify DATA1 c3|capture|identify DATA1 c4");

    // Without a reader the capture fails.
    f->setReader([] { return std::make_unique<devices::NoFingerprintReader>(); });
    EXPECT_EQ(f->checkFinger(), std::nullopt);
    EXPECT_EQ(boxes.last(), "Capture Finger Failed");
}

TEST(FingerprintTexts, EveryResultCodeHasItsText) {
    // The unknown codes sit in the gaps and past the ends: 1 between 0 and 4, 205 just after 204,
    // -1 below them all.
    const std::pair<int, const char*> cases[] = {
        {0, "No errors"},
        {4, "Repetition use some object (service)"},
        {5, "Sample is not correspond purpose"},
        {16, "File Name is Changed!?"},
        {17, "Template(s) not found"},
        {202, "Device not connected"},
        {204, "Empty frame was returned"},
        {1, "Unknown error"},
        {10, "Unknown error"},
        {200, "Unknown error"},
        {205, "Unknown error"},
        {-1, "Unknown error"},
    };
    for (const auto& [code, text] : cases)
        EXPECT_EQ(devices::fingerprintErrorText(code).toStdString(), text) << code;
}
