#pragma once
// Bound controls, declared by a screen and built by the template: a caption, the column they show,
// and what they accept. Outside adding and editing every one is read-only or disabled.

#include "store/table.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>
#include <vector>

class QWidget;
class QLabel;
class QGridLayout;

namespace orl::ui {

enum class Kind { Text, Password, Number, Whole, Date, Check, Memo, Choice, Options };

struct Field {
    QString caption;
    QString column;
    Kind kind = Kind::Text;
    QString name;       // objectName; defaults to the column
    int maxLength = 0;  // characters; 0: no bound of its own
    int places = 2;     // decimals shown for a number
    int columns = 1;    // grid cells the editor spans
    bool fixed = false; // never editable
    bool tabStop = true;
    QStringList choices; // Choice: the list; Options: the option texts
    QVariantList values; // Options: the stored value of each option
    QString hint;        // a tooltip for the editor

    Field& max(int n) {
        maxLength = n;
        return *this;
    }
    Field& span(int n) {
        columns = n;
        return *this;
    }
    Field& named(QString n) {
        name = std::move(n);
        return *this;
    }
    Field& readOnly() {
        fixed = true;
        return *this;
    }
    Field& skipTab() {
        tabStop = false;
        return *this;
    }
    Field& tip(QString t) {
        hint = std::move(t);
        return *this;
    }
};

Field text(QString caption, QString column);
Field password(QString caption, QString column);
Field number(QString caption, QString column, int places = 2);
Field whole(QString caption, QString column);
Field date(QString caption, QString column);
Field check(QString caption, QString column);
Field memo(QString caption, QString column);
Field choice(QString caption, QString column, QStringList items);
Field options(QString caption, QString column, QStringList texts, QVariantList values);

// Rows of fields; each field takes a caption cell and its editor's cells.
using Grid = std::vector<std::vector<Field>>;

class BoundField : public QObject {
    Q_OBJECT
public:
    BoundField(Field f, QWidget* parent);
    const Field& field() const { return f_; }
    QWidget* editor() const { return editor_; }
    QLabel* label() const { return label_; }

    void load(const Table& t);
    // The typed value into the table's pending changes; false with a message key when it cannot hold it.
    bool store(Table& t, QString& errorKey) const;
    // The typed value as it would be stored.
    QVariant typed() const;
    void setEditable(bool on);
    bool isEmpty() const;

signals:
    // The user changed the value (not a load).
    void edited();

private:
    Field f_;
    QWidget* editor_ = nullptr;
    QLabel* label_ = nullptr;
    bool loading_ = false;
};

// The fields of a grid, laid out with right-aligned captions in columns that line up.
class FieldGrid {
public:
    // Builds the editors into a new widget; `out` receives the bound fields in order.
    static QWidget* build(const Grid& g, std::vector<BoundField*>& out, QWidget* parent);
};

// Gives every first-column caption under `root` the width of the widest, so that blocks built apart line up.
void alignCaptions(QWidget* root);

// Text of a stored value for display: numbers with fixed decimals and grouping, dates yyyy.mm.dd.
QString display(const QVariant& stored, Kind kind, int places = 2);

} // namespace orl::ui
