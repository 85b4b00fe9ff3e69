#pragma once
// The maintenance bar (Add, Edit, Delete, Cancel, Save, Print) and the move bar (First, Previous,
// Next, Last): picture buttons with tooltips in the user's language. The template decides what they do.

#include <QWidget>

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

} // namespace orl::ui
