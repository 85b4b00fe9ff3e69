#pragma once
// The base of every back-office screen (`appform`): a screen mode, rights switches narrowed by the
// menu entry's rights character, the edit-window test, caption translation on every activation,
// function keys that press enabled buttons, F12 to close, and the one guard that turns store errors
// into messages while the user's entries stay where they are.

#include "ui/screens.h"

#include <QDate>
#include <QDialog>
#include <functional>
#include <map>

class QAbstractButton;
class QLabel;
class QVBoxLayout;
class QToolButton;

namespace orl::ui {

// The actions a screen offers (`isadd`, `ismod`, `isdel`, `isprint`, `isvisible`, `isapprove`).
struct Offers {
    bool add = false, edit = false, del = false, print = false, visible = false, approve = false;
};
// Narrows the declared switches by a rights character: 2 add, 4 edit, 8 delete, 16 print, 32 visible, 64 approve.
Offers narrow(Offers declared, std::optional<int> rights);

enum Mode { Adding = 1, Editing = 2, Browsing = 3, Deleting = 4 };

struct FormSetup {
    QString name;    // the screen's own name, upper case, as caption keys and the log name it
    QString caption; // Traditional Chinese title
    bool modal = true;
};

class AppForm : public QDialog {
    Q_OBJECT
public:
    AppForm(const FormContext& ctx, FormSetup decl);

    const QString& formName() const { return decl_.name; }
    bool isModalForm() const { return decl_.modal; }
    Station& station() const { return ctx_.station; }
    const FormContext& context() const { return ctx_; }
    // The context for a screen opened from this one: same rights character.
    FormContext childContext(QVariant argument = {}) {
        return {ctx_.station, ctx_.screens, ctx_.rights, this, std::move(argument)};
    }
    // What the screen was opened with (FormContext::argument).
    const QVariant& argument() const { return ctx_.argument; }
    // What a dialog hands back to its opener; set while it is open, read once it has closed.
    const QVariant& result() const { return result_; }
    void setResult(QVariant r) { result_ = std::move(r); }

    int opcode() const { return opcode_; }
    void setOpcode(int m) { opcode_ = m; }
    bool editing() const { return opcode_ == Adding || opcode_ == Editing; }

    // Declares the switches the screen offers; they are narrowed by the rights character at once.
    void offer(Offers declared) { offers_ = narrow(declared, ctx_.rights); }
    const Offers& offers() const { return offers_; }

    // The record's date lies in the edit window (an invalid date: the screen has no dated records).
    bool inEditWindow(const QDate& d) const;

    // Re-evaluates every enabling rule and reloads what the screen shows.
    virtual void refreshForm();

    // Runs `f`; a Refusal or a store error shows its message and returns false, with nothing else changed.
    bool guard(const std::function<void()>& f, const QString& failureKey = QStringLiteral("errmsg.save_failed"));
    // `f` as the slot of a signal: the same work inside the guard.
    std::function<void()> guarded(std::function<void()> f) {
        return [this, f = std::move(f)] { guard(f); };
    }
    // The title of a plain box in which this screen's failures are told, instead of the error box.
    void setFailureTitle(QString t) { failureTitle_ = std::move(t); }

    // A function key that presses `button` when it is enabled, after moving the focus onto it so that
    // the field being typed into hands over its value. `when` narrows it further (a page showing).
    void bindKey(int key, QAbstractButton* button, const std::function<bool()>& when = {});

    // Where the screen puts its controls, under the caption band.
    QWidget* body() const { return body_; }
    QVBoxLayout* bodyLayout() const { return bodyLayout_; }
    QAbstractButton* closeButton() const;
    // The close button on a row of its own at the bottom right, beside what `left` holds.
    void addBottomRow(QWidget* left);

    // Opens a screen of the program's table as a child of this one.
    void openScreen(const QString& name);
    // Opens a picker or another dialog of the program's table with `argument` and returns its result.
    QVariant pick(const QString& name, QVariant argument = {});

    // Messages by key, owned by this screen.
    void errMsg(const QString& key, const QString& suffix = {});
    void msg(const QString& key);
    bool yn(const QString& key);

    // The close button pressed (also F12 and Esc): closes unless the screen cancels first and stays.
    void pressClose();

signals:
    void refreshed();

protected:
    // The control that has the focus when the screen opens.
    virtual QWidget* initialFocus() const { return nullptr; }
    // Runs each time the screen becomes the active window, before the refresh and in the same guard.
    virtual void activated() {}
    // Whether the close button may close now; the record templates cancel an edit first.
    virtual bool readyToClose() { return true; }
    // Caption keys of lang_file for "E" and "S" users, applied to the members they name.
    virtual void translateCaptions();
    bool event(QEvent* e) override;
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    // Enter moves to the next field, as in every back-office screen; it never presses a button by itself.
    void keyPressEvent(QKeyEvent* e) override;
    // A bound key whose button is enabled belongs to the form even where a text box would take it (Home, End).
    bool eventFilter(QObject* watched, QEvent* e) override;
    void reject() override;

private:
    void placeOnScreen();
    void keepLayoutWhole();

    FormContext ctx_;
    FormSetup decl_;
    Offers offers_;
    int opcode_ = Browsing;
    QVariant result_;
    QString failureTitle_;
    QLabel* captionBand_;
    QWidget* body_;
    QVBoxLayout* bodyLayout_;
    QToolButton* close_;
    bool placed_ = false;
    bool activationFailed_ = false; // the last activation's refresh failed: its message's closing is no new one
    struct BoundKey {
        QAbstractButton* button;
        std::function<bool()> when;
    };
    std::map<int, BoundKey> keys_;
};

// Sets a caption-like property by the names a caption key uses ("Caption", "ToolTipText").
bool applyCaption(QObject* target, const QString& property, const QString& text);
// Puts one caption key's text into the member its path names below `root` ("lbl_txtcode.Caption",
// "Apppageframe1.Page2.Caption", "Appgrid1.Column2.Caption"). Returns false for a key of the form's own
// title ("Caption"), which the form shows in its own way.
bool applyCaptionKey(QWidget* root, const QString& path, const QString& text);

// Fields, lists and buttons named after a caption of their screen ("由日期:", "個別公司 30天內") follow it when
// the captions are translated: made before the keys are applied, `follow()` renames them after.
class NameFollower {
public:
    explicit NameFollower(QWidget* root);
    void follow();

private:
    QWidget* root_;
    std::vector<std::pair<QWidget*, QString>> captions_; // labels and group boxes, as they were
};

} // namespace orl::ui
