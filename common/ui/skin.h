#pragma once

#include <QElapsedTimer>
// Screens drawn in a user's skin: eight bitmaps around the window and the skin's row of `skin`, which
// gives the title's font, colours and place, the title-bar buttons' areas, the form's colour and the
// window's shape at its corners. A skin is fixed when the screen is made; an empty code means the
// ordinary frame.

#include <QColor>
#include <QImage>
#include <QObject>
#include <QRect>
#include <QString>
#include <array>
#include <vector>

class QDialog;
class QLabel;
class QWidget;

namespace orl {
struct Station;
}

namespace orl::ui {

struct SkinConfig {
    QString font;
    int fontSize = 0;
    QColor fore, border, form;
    int captionLeft = 0, captionTop = 0;
    bool bold = false, italic = false, outline = false, shadow = false, upper = false;
    QRect close, max, mini; // measured from the top-left corner of bitmap 3
    // The visible runs of corners 1, 3, 6 and 8: one rectangle a row.
    std::vector<QRect> corner1, corner3, corner6, corner8;
};

// Reads a configuration text: keywords in any letter case, a separator, then a value of fixed width.
SkinConfig parseSkin(const QString& desc);
// The colour of a configuration number: red + 256 × green + 65536 × blue.
QColor skinColour(qint64 n);

class SkinFrame : public QObject {
    Q_OBJECT
public:
    // Attaches the station's skin to a new screen; nothing when the skin is empty.
    static SkinFrame* attach(QDialog* form, Station& st);
    // The ordinary frame again, for the few screens that take no skin.
    static void detach(QDialog* form);
    ~SkinFrame() override;

    const QString& code() const { return code_; }
    bool drawn() const { return drawn_; }
    const SkinConfig& config() const { return config_; }
    // The title-bar buttons: no area until the screen is first active; pressing them does nothing.
    QWidget* closeArea() const { return buttons_[0]; }
    QWidget* maxArea() const { return buttons_[1]; }
    QWidget* miniArea() const { return buttons_[2]; }
    QWidget* titleBar() const { return pieces_[1]; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    SkinFrame(QDialog* form, Station& st, QString code);
    // Reads the row and the bitmaps again and lays them around the screen; false when the row is missing.
    bool lay();
    void place();
    void activate();
    void setFrame(bool ordinary);

    QDialog* form_;
    Station& st_;
    QString code_;
    SkinConfig config_;
    std::array<QImage, 8> bitmaps_;
    std::array<QWidget*, 8> pieces_{};
    std::array<QWidget*, 3> buttons_{};
    bool drawn_ = false;
    QElapsedTimer boxClosed_; // when "No Skin Found" was last answered
    bool missing_ = false;
    QPoint dragFrom_;
};

} // namespace orl::ui
