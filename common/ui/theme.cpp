/*
 * Gives the application its font, palette and style sheet, and builds icons from SVG drawings in
 * the compiled-in resources. applyTheme() sets all three on the QApplication, with the style sheet
 * refining the palette for the widget types it names. icon() hands each drawing to a LineIcon,
 * which keeps a normal and a disabled version of the SVG text and renders the one that fits the
 * button's state. Both entry points register the resources first, so neither relies on the other
 * having run.
 */
#include "ui/theme.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QIconEngine>
#include <QPainter>
#include <QPalette>
#include <QSvgRenderer>

// Stays outside the namespace because Q_INIT_RESOURCE declares a global function and does not work
// inside one.
static void initUiResources() {
    Q_INIT_RESOURCE(ui);
}

namespace orl::ui {

namespace {

// A line drawing of the icon set, drawn in the ink when usable and in the disabled text's grey when not:
// the style's own greying fades thin strokes until they read at about 3:1 on a disabled button.
class LineIcon : public QIconEngine {
public:
    // The disabled drawing is made once, by swapping the ink colour in the SVG text. The match is
    // exact and case-sensitive: a stroke written as #2B3440, or in another colour, looks the same
    // in both states.
    explicit LineIcon(const QByteArray& svg)
        : normal_(svg)
        , disabled_(QByteArray(svg).replace(QByteArrayLiteral("#2b3440"), QByteArrayLiteral("#505963"))) {}
    // Rendered from the vector text at each paint, so lines stay sharp at any size. Active and
    // selected icons use the normal drawing; on or off makes no difference.
    void paint(QPainter* p, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        QSvgRenderer drawing(mode == QIcon::Disabled ? disabled_ : normal_);
        drawing.render(p, rect);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pm(size);
        // A new pixmap's contents are undefined, so it is cleared before the drawing goes on top.
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        paint(&p, QRect(QPoint(0, 0), size), mode, state);
        return pm;
    }
    // QIcon calls this when a shared icon has to be copied, and it owns the result.
    QIconEngine* clone() const override { return new LineIcon(*this); }

private:
    QByteArray normal_, disabled_;
};

} // namespace

// The name is the file name without its ending: down reads :/icons/down.svg. A name without a
// drawing gives a null icon, not an error.
QIcon icon(const QString& name) {
    initUiResources();
    QFile f(QStringLiteral(":/icons/%1.svg").arg(name));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // The QIcon takes ownership of the engine.
    return QIcon(new LineIcon(f.readAll()));
}

void applyTheme(QApplication& app, const QString& lang) {
    // Needed before the style sheet is set, since that loads its combo box arrow from these
    // resources.
    initUiResources();
    // Only a capital S selects the SC face; any other value gets HK.
    QFont f(lang == QLatin1String("S") ? QStringLiteral("Noto Sans CJK SC") : QStringLiteral("Noto Sans CJK HK"));
    // 10.5 points are 14 pixels at 96 per inch.
    f.setPointSizeF(10.5);
    f.setStyleHint(QFont::SansSerif);
    app.setFont(f);

    // Starts from the current palette, so roles not set below keep their colours.
    QPalette p = app.palette();
    p.setColor(QPalette::Window, Theme::Page);
    p.setColor(QPalette::WindowText, Theme::Ink);
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::AlternateBase, QColor(0xf6, 0xf8, 0xfb));
    p.setColor(QPalette::Text, Theme::Ink);
    p.setColor(QPalette::Button, Qt::white);
    p.setColor(QPalette::ButtonText, Theme::Ink);
    p.setColor(QPalette::Highlight, Theme::Highlight);
    p.setColor(QPalette::HighlightedText, Theme::Ink);
    p.setColor(QPalette::ToolTipBase, QColor(0xff, 0xfd, 0xe8));
    p.setColor(QPalette::ToolTipText, Theme::Ink);
    // Must follow the calls above: setColor without a group also writes the disabled group and
    // would overwrite these greys. The style sheet repeats the same grey as #5f6873.
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x5f, 0x68, 0x73));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x5f, 0x68, 0x73));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x5f, 0x68, 0x73));
    app.setPalette(p);

    // The rules find widgets by type, by object name (formBody, formCaption, barButton) and by the
    // property primary, so renaming one of those in a form loses its look. A focused line edit or
    // combo box has a 2px border in place of 1px and gives up 1px of padding, so its text stays
    // put: 1 + 6 = 2 + 5. Primary buttons need their own disabled rule, because the plain primary
    // rule comes after the general disabled one and would win over it.
    app.setStyleSheet(QStringLiteral(R"(
QDialog, QMainWindow { background: #eef1f5; }
QWidget#formBody { background: #ffffff; border: 1px solid #c4cbd4; border-top: none;
  border-bottom-left-radius: 6px; border-bottom-right-radius: 6px; }
QLabel#formCaption { background: #222e40; color: #ffffff; font-weight: 600; padding: 8px 14px;
  border-top-left-radius: 6px; border-top-right-radius: 6px; }
QPlainTextEdit, QTextEdit { background: #ffffff; border: 1px solid #c4cbd4; border-radius: 3px; padding: 2px 4px; }
QLineEdit, QComboBox, QDateEdit {
  background: #ffffff; border: 1px solid #c4cbd4; border-radius: 3px; padding: 3px 6px; min-height: 22px;
  selection-background-color: #bcd3f2; selection-color: #1e2630; }
QLineEdit:read-only, QPlainTextEdit[readOnly="true"], QTextEdit[readOnly="true"] { background: #f1f3f6; color: #2e3742; }
QLineEdit:disabled, QComboBox:disabled, QPlainTextEdit:disabled { background: #eceff3; color: #5f6873; border-color: #d6dbe1; }
QLineEdit:focus, QPlainTextEdit:focus, QTextEdit:focus, QComboBox:focus { border: 2px solid #1f5fbf; padding: 2px 5px; }
QComboBox::drop-down { border: none; width: 22px; }
QComboBox::down-arrow { image: url(:/icons/down.svg); width: 12px; height: 12px; }
QPushButton, QToolButton { background: #ffffff; border: 1px solid #c4cbd4; border-radius: 4px; padding: 5px 12px; min-height: 24px; }
QPushButton:hover, QToolButton:hover { border-color: #1f5fbf; }
QPushButton:focus, QToolButton:focus { border: 2px solid #1f5fbf; }
QPushButton:disabled, QToolButton:disabled { background: #eceff3; color: #5f6873; border-color: #d6dbe1; }
QPushButton[primary="true"], QToolButton[primary="true"] { background: #1f5fbf; color: #ffffff; border-color: #1f5fbf; }
QPushButton[primary="true"]:disabled, QToolButton[primary="true"]:disabled { background: #c9d6ea; color: #2b4a78; border-color: #c9d6ea; }
QToolButton#barButton { min-width: 34px; min-height: 34px; padding: 2px; }
QTableView { background: #ffffff; border: 1px solid #c4cbd4; gridline-color: #e6e9ee;
  selection-background-color: #dce8f8; selection-color: #1e2630; }
QTableView:disabled { color: #5f6873; background: #fafbfc; }
QTableView:focus { border: 2px solid #1f5fbf; }
QHeaderView::section { background: #f6f8fb; color: #4a5561; border: none; border-bottom: 1px solid #c4cbd4;
  padding: 5px 8px; font-weight: 500; }
QTabWidget::pane { border: none; border-top: 1px solid #d6dbe1; }
QTabBar::tab { background: transparent; color: #5a6572; padding: 6px 18px; border: none; border-bottom: 3px solid transparent; }
QTabBar::tab:selected { color: #1f5fbf; border-bottom: 3px solid #1f5fbf; font-weight: 600; }
QTabBar::tab:focus { text-decoration: underline; }
QCheckBox:disabled, QRadioButton:disabled { color: #5f6873; }
QCheckBox:focus, QRadioButton:focus { color: #1f5fbf; }
QMenuBar { background: #ffffff; border-bottom: 1px solid #d6dbe1; }
QMenuBar::item { padding: 5px 12px; }
QMenuBar::item:selected { background: #dce8f8; }
QMenu { background: #ffffff; border: 1px solid #c4cbd4; }
QMenu::item { padding: 5px 26px 5px 18px; }
QMenu::item:selected { background: #dce8f8; color: #1e2630; }
QMenu::item:disabled { color: #6b7480; }
QMenu::separator { height: 1px; background: #e1e5ea; margin: 4px 8px; }
QProgressBar { background: #ffffff; border: 1px solid #c4cbd4; border-radius: 3px; min-height: 16px; }
QProgressBar::chunk { background: #1f5fbf; border-radius: 2px; }
QGroupBox { border: 1px solid #d6dbe1; border-radius: 4px; margin-top: 12px; padding-top: 6px; }
QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 4px; color: #4a5561; }
)"));
}

} // namespace orl::ui
