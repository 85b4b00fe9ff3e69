// The theme's icons on the bars' buttons.

#include "ui/theme.h"

#include <QApplication>
#include <QImage>
#include <QMap>
#include <QToolButton>
#include <cmath>
#include <gtest/gtest.h>

using namespace orl;

namespace {

double luminance(QRgb c) {
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

// The contrast of a button's darkest pixel against its most common one (its background).
double iconContrast(QToolButton& b) {
    const QImage img = b.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QMap<QRgb, int> counts;
    QRgb darkest = qRgb(255, 255, 255);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y);
            ++counts[c];
            if (luminance(c) < luminance(darkest))
                darkest = c;
        }
    QRgb background = counts.firstKey();
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > counts[background])
            background = it.key();
    return (luminance(background) + 0.05) / (luminance(darkest) + 0.05);
}

} // namespace

// A bar button that cannot be used still shows what it is: its icon reads at 4.5:1 on the disabled button.
TEST(Theme, DisabledIconsReadAtFourAndAHalfToOne) {
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    ASSERT_TRUE(app);
    const QString style = app->styleSheet();
    const QPalette palette = QApplication::palette();
    const QFont font = QApplication::font();
    ui::applyTheme(*app, QStringLiteral("C"));
    for (const char* name : {"add", "cancel", "close", "delete", "down", "edit", "first", "folder", "last", "next",
                             "previous", "print", "save", "search"}) {
        QToolButton b;
        b.setIcon(ui::icon(QString::fromLatin1(name)));
        b.setIconSize(QSize(20, 20));
        b.setMinimumSize(40, 36);
        b.show();
        const double usable = iconContrast(b);
        b.setEnabled(false);
        const double disabled = iconContrast(b);
        EXPECT_GE(disabled, 4.5) << name;
        EXPECT_GT(usable, disabled) << name; // still told apart from a button that can be used
    }
    app->setStyleSheet(style);
    QApplication::setPalette(palette);
    QApplication::setFont(font);
}
