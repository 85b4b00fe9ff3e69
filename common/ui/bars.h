#pragma once
// The maintenance bar (Add, Edit, Delete, Cancel, Save, Print) and the move bar (First, Previous,
// Next, Last): picture buttons with tooltips in the user's language. The template decides what they do.

#include <QWidget>

class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace orl::ui {

class MaintenanceBar : public QWidget {
    Q_OBJECT
public:
    MaintenanceBar(const QString& lang, QWidget* parent);
    QToolButton* addButton() const { return add_; }
    QToolButton* editButton() const { return edit_; }
    QToolButton* deleteButton() const { return del_; }
    QToolButton* cancelButton() const { return cancel_; }
    QToolButton* saveButton() const { return save_; }
    QToolButton* printButton() const { return print_; }

private:
    QToolButton *add_, *edit_, *del_, *cancel_, *save_, *print_;
};

class MoveBar : public QWidget {
    Q_OBJECT
public:
    MoveBar(const QString& lang, QWidget* parent);
    QToolButton* firstButton() const { return first_; }
    QToolButton* previousButton() const { return previous_; }
    QToolButton* nextButton() const { return next_; }
    QToolButton* lastButton() const { return last_; }
    void setAll(bool enabled);

private:
    QToolButton *first_, *previous_, *next_, *last_;
};

// The search row of the screens that search on a button rather than as one types: "搜尋:", its box
// (`txtsearch`), "F 搜尋" (`cmdsearch`, Alt+F) and "R 重設" (`cmdreset`, Alt+R) in the user's language. The
// screen places the row and says what the buttons do.
struct ButtonSearch {
    QHBoxLayout* row;
    QLineEdit* text;
    QPushButton* find;
    QPushButton* reset;
};
ButtonSearch buttonSearch(const QString& lang, QWidget* parent);

// "上移" and "下移" with their arrows, at the right of a row of their own.
struct UpDown {
    QHBoxLayout* row;
    QPushButton* up;
    QPushButton* down;
};
UpDown upDownButtons(const QString& upName, const QString& downName, QWidget* parent);

} // namespace orl::ui
