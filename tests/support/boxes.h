#pragma once
// Answers the message boxes a screen shows while a test drives it, and keeps what they said.

#include <QMessageBox>
#include <QStringList>
#include <QTimer>
#include <deque>

namespace orl::test {

class Boxes {
public:
    Boxes();
    ~Boxes();
    // The button to press on the next box; boxes beyond the queue are answered with their escape button.
    Boxes& then(QMessageBox::StandardButton b) {
        answers_.push_back(b);
        return *this;
    }
    const QStringList& texts() const { return texts_; }
    const QStringList& titles() const { return titles_; }
    const QStringList& details() const { return details_; } // each box's informative text

    QString last() const { return texts_.isEmpty() ? QString() : texts_.last(); }
    void clear() { texts_.clear(), titles_.clear(), details_.clear(); }

private:
    void poll();
    QTimer timer_;
    std::deque<QMessageBox::StandardButton> answers_;
    QStringList texts_, titles_, details_;
};

// Answers the export menu of a print screen: "Esc" closes it, any other step chooses the entry of that text.
class MenuAnswers {
public:
    explicit MenuAnswers(QStringList steps);
    QStringList seen; // the entries of each menu shown
    QString title;
    bool titleDrawn = false; // a visible label shows the title, with something painted in it

private:
    void poll();
    QStringList steps_;
    QTimer timer_;
};

} // namespace orl::test
