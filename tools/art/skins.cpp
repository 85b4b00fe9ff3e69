/*
 * Turns a table of looks into skin files: for each look eight frame bitmaps, a PNG preview and one
 * text row that describes the caption, the buttons and the corner shapes. The bitmaps stay
 * rectangular; the rounding of the top corners exists only in the row, as lists of visible runs.
 * Sizes and button positions are computed once and used both for drawing and for the row, so the
 * two agree. An extra preview named "default" is saved without a row.
 */
#include "art.h"

#include <QDir>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace orl::art {

namespace {

// One skin's settings. The code is both the prefix of its file names and the key of its row, so it
// must be unique in the table and usable in a file name.
struct Look {
    const char* code;
    QColor top, bottom; // the title bar from top to bottom
    QColor edge;        // the frame around the window
    QColor text;        // the title
    QColor shadow;      // the title's outline or shadow
    QColor form;        // the form's background
    int radius;         // of the top corners
    bool roundButtons;
    const char* font;
    bool bold, italic, upper, outline;
};

// The entries are filled by position, so a new field in Look must be added at the same place in
// each entry here.
const Look looks[] = {
    {"alien", QColor(0x3d, 0x8f, 0x3a), QColor(0x14, 0x3f, 0x16), QColor(0x1d, 0x4f, 0x1f), QColor(0xd8, 0xff, 0xc8),
     QColor(0x06, 0x20, 0x08), QColor(0xee, 0xf4, 0xec), 10, true, "Noto Sans", true, false, true, false},
    {"br", QColor(0x9a, 0x6a, 0x42), QColor(0x5a, 0x37, 0x1c), QColor(0x4b, 0x2e, 0x17), QColor(0xff, 0xf1, 0xdc),
     QColor(0x2a, 0x17, 0x08), QColor(0xf6, 0xf0, 0xe8), 6, false, "Noto Serif", true, false, false, false},
    {"commander", QColor(0x3a, 0x4c, 0x68), QColor(0x1e, 0x28, 0x3a), QColor(0x22, 0x2e, 0x40),
     QColor(0xff, 0xff, 0xff), QColor(0x0b, 0x10, 0x1a), QColor(0xee, 0xf1, 0xf5), 8, false, "Noto Sans", true, false,
     false, false},
    {"dez", QColor(0xe9, 0xc9, 0x8e), QColor(0xc2, 0x92, 0x52), QColor(0xa8, 0x7a, 0x40), QColor(0x4a, 0x2c, 0x0c),
     QColor(0xfa, 0xe8, 0xc4), QColor(0xfb, 0xf6, 0xec), 12, true, "Noto Sans", true, false, false, true},
    {"dinamo", QColor(0xc8, 0x26, 0x26), QColor(0x3a, 0x08, 0x08), QColor(0x22, 0x22, 0x22), QColor(0xff, 0xff, 0xff),
     QColor(0x00, 0x00, 0x00), QColor(0xf2, 0xf0, 0xf0), 4, false, "Noto Sans", true, true, true, false},
    {"fakexp", QColor(0x3b, 0x7d, 0xe8), QColor(0x0a, 0x4a, 0xc4), QColor(0x0b, 0x4c, 0xc8), QColor(0xff, 0xff, 0xff),
     QColor(0x0a, 0x24, 0x6a), QColor(0xec, 0xe9, 0xd8), 9, false, "Noto Sans", true, false, false, false},
    {"float", QColor(0xe4, 0xec, 0xf6), QColor(0xb8, 0xc9, 0xdf), QColor(0x9d, 0xb1, 0xcc), QColor(0x22, 0x33, 0x4d),
     QColor(0xff, 0xff, 0xff), QColor(0xf5, 0xf8, 0xfc), 14, true, "Noto Sans", false, false, false, true},
    {"pistons", QColor(0x5a, 0x5e, 0x66), QColor(0x2a, 0x2c, 0x30), QColor(0x24, 0x26, 0x2a), QColor(0xff, 0xb0, 0x4a),
     QColor(0x10, 0x10, 0x10), QColor(0xee, 0xef, 0xf1), 5, true, "Noto Sans", true, false, true, false},
    {"red", QColor(0xe0, 0x4b, 0x4b), QColor(0x9e, 0x1b, 0x1b), QColor(0x8a, 0x16, 0x16), QColor(0xff, 0xff, 0xff),
     QColor(0x4a, 0x06, 0x06), QColor(0xfa, 0xf1, 0xf1), 8, false, "Noto Sans", true, false, false, false},
    {"serenxp", QColor(0xe8, 0xea, 0xee), QColor(0xa9, 0xb1, 0xbd), QColor(0x7d, 0x88, 0x96), QColor(0x1c, 0x4e, 0x5c),
     QColor(0xf4, 0xf6, 0xf8), QColor(0xf3, 0xf4, 0xf6), 9, false, "Noto Sans", true, false, false, true},
};

// Pixel sizes shared by the bitmaps and the rows: title height, frame thickness, and the widths of
// the left and right title pieces. This edge is a thickness, while the edge inside Look is a
// colour.
constexpr int titleH = 30, edge = 5, cornerW = 14, rightW = 84;

// The colour number of the configuration: red + 256 × green + 65536 × blue, sixteen digits.
QString colour(const QColor& c) {
    // Red is in the lowest byte, the reverse of the usual RRGGBB order: (0x0b, 0x10, 0x1a) gives
    // 11 + 4096 + 1703936 = 1708043, written 0000000001708043.
    return QString::number(qlonglong(c.red()) + 256LL * c.green() + 65536LL * c.blue()).rightJustified(16, '0');
}
// Pads to at least two digits and never cuts a longer number. Flags pass through it too: true
// becomes "01".
QString two(int v) {
    return QString::number(v).rightJustified(2, '0');
}

// The first visible x of each row of a top corner rounded by `r` (0 for a square row).
int inset(int y, int r) {
    if (y >= r)
        return 0;
    // Measures from the middle of the pixel row to the circle's centre. For r = 10 and y = 0, dy
    // is 9.5, the half chord is about 3.12, and 10 - 3.12 - 0.5 rounds up to 7, so seven pixels
    // are hidden. By row 9 the result is 0, which meets the straight part below without a step.
    const double dy = r - y - 0.5;
    return int(std::ceil(r - std::sqrt(std::max(0.0, double(r * r) - dy * dy)) - 0.5));
}

// Visible runs of a corner: one rectangle per row, x1, y1, x2, y2 of four digits and a comma each.
QString runs(int w, int h, int r, bool left, bool top) {
    QString s;
    for (int y = 0; y < h; ++y) {
        const int in = top ? inset(y, r) : 0;
        // Both ends are inclusive, and only the outer side is cut. With radius 10, row 0 of the 14
        // wide left corner gives "0007,0000,0013,0000,"; the 84 wide right one runs from 0 to 76.
        // The comma after the last number stays.
        const int x1 = left ? in : 0, x2 = left ? w - 1 : w - 1 - in;
        for (int v : {x1, y, x2, y})
            s += QString::number(v).rightJustified(4, '0') + ',';
    }
    return s;
}

// The colours change only from top to bottom, so strips of different widths match where they meet,
// and a strip one pixel wide holds the whole pattern of the bar.
QImage titleStrip(const Look& l, int w) {
    QImage img(w, titleH, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, titleH);
    g.setColorAt(0, l.top);
    g.setColorAt(0.5, l.top.darker(112));
    g.setColorAt(1, l.bottom);
    p.fillRect(img.rect(), g);
    p.setPen(l.top.lighter(135));
    p.drawLine(0, 0, w, 0);
    p.setPen(l.edge);
    p.drawLine(0, titleH - 1, w, titleH - 1);
    return img;
}

void save(const QImage& img, const QString& path) {
    img.convertToFormat(QImage::Format_RGB888).save(path, "BMP");
}

} // namespace

QStringList drawSkins(const QString& dirPath) {
    const QDir dir(dirPath);
    QStringList rows;
    for (const Look& l : looks) {
        const QString code = QString::fromLatin1(l.code);
        // 1: top-left corner, 2: the title bar, 3: top-right corner with the three buttons.
        QImage c1 = titleStrip(l, cornerW);
        {
            // The inner block ends the painter before the image is saved; the same is done for the
            // other images painted here.
            QPainter p(&c1);
            p.setPen(l.edge);
            p.drawLine(0, 0, 0, titleH);
        }
        save(c1, dir.filePath(code + "1.bmp"));
        save(titleStrip(l, 1), dir.filePath(code + "2.bmp"));
        QImage c3 = titleStrip(l, rightW);
        const int bw = 20, bh = 18, by = (titleH - bh) / 2;
        // Laid out from the right: close at 56, maximise at 32, minimise at 8, with 4 pixels
        // between buttons and 8 after the last. The same values go into the row below, so moving a
        // button here moves it in both places.
        const int closeLeft = rightW - 8 - bw, maxLeft = closeLeft - bw - 4, miniLeft = maxLeft - bw - 4;
        {
            QPainter p(&c3);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(l.edge);
            p.drawLine(rightW - 1, 0, rightW - 1, titleH);
            const int lefts[] = {miniLeft, maxLeft, closeLeft};
            for (int i = 0; i < 3; ++i) {
                // The half pixel offset puts a one pixel outline on whole pixels, and the size
                // less 1 keeps that outline inside the 20 by 18 button.
                const QRectF r(lefts[i] + 0.5, by + 0.5, bw - 1, bh - 1);
                QColor face = i == 2 ? QColor(0xc8, 0x3a, 0x2e) : l.top.lighter(120);
                p.setPen(l.edge.darker(130));
                p.setBrush(face);
                // Taking 1 off each side turns the 19 by 17 rectangle into 17 by 17, so the
                // ellipse is a true circle.
                if (l.roundButtons)
                    p.drawEllipse(r.adjusted(1, 0, -1, 0));
                else
                    p.drawRoundedRect(r, 3, 3);
                QPen mark(i == 2 ? QColor(Qt::white) : l.text, 1.6);
                p.setPen(mark);
                const QPointF c = r.center();
                if (i == 0)
                    p.drawLine(QPointF(c.x() - 4, c.y() + 3), QPointF(c.x() + 4, c.y() + 3));
                else if (i == 1)
                    p.drawRect(QRectF(c.x() - 4, c.y() - 3.5, 8, 7));
                else {
                    p.drawLine(QPointF(c.x() - 3.5, c.y() - 3.5), QPointF(c.x() + 3.5, c.y() + 3.5));
                    p.drawLine(QPointF(c.x() + 3.5, c.y() - 3.5), QPointF(c.x() - 3.5, c.y() + 3.5));
                }
            }
        }
        save(c3, dir.filePath(code + "3.bmp"));
        // 4 and 5: the sides; 6, 7, 8: the bottom.
        auto side = [&](int w, int h, bool vertical) {
            QImage img(w, h, QImage::Format_RGB32);
            QPainter p(&img);
            // The gradient runs across the thickness of the border: left to right for the sides,
            // top to bottom for the bottom pieces. That is why one pixel along the length is
            // enough for pieces 4, 5 and 7.
            QLinearGradient g(0, 0, vertical ? w : 0, vertical ? 0 : h);
            g.setColorAt(0, l.edge);
            g.setColorAt(0.5, l.bottom.lighter(125));
            g.setColorAt(1, l.edge);
            p.fillRect(img.rect(), g);
            return img;
        };
        save(side(edge, 1, true), dir.filePath(code + "4.bmp"));
        save(side(edge, 1, true), dir.filePath(code + "5.bmp"));
        save(side(cornerW, edge, false), dir.filePath(code + "6.bmp"));
        save(side(1, edge, false), dir.filePath(code + "7.bmp"));
        save(side(cornerW, edge, false), dir.filePath(code + "8.bmp"));

        // A preview: a small window in this skin.
        QImage pv(200, 130, QImage::Format_RGB32);
        pv.fill(QColor(0xcf, 0xd6, 0xdf));
        {
            QPainter p(&pv);
            p.setRenderHint(QPainter::Antialiasing);
            QPainterPath shape;
            // The clip rounds all four corners of the preview, whereas the run lists below round
            // only the top two.
            shape.addRoundedRect(QRectF(10, 10, 180, 110), l.radius * 0.6, l.radius * 0.6);
            p.setClipPath(shape);
            p.fillRect(QRect(10, 10, 180, 110), l.edge);
            p.drawImage(QRect(10, 10, 180, 24), titleStrip(l, 180));
            // Leaves 4 pixels of the edge colour visible at the left, right and bottom.
            p.fillRect(QRect(14, 34, 172, 82), l.form);
            p.setPen(l.text);
            QFont f(QString::fromLatin1(l.font));
            f.setPixelSize(12);
            f.setBold(l.bold);
            f.setItalic(l.italic);
            p.setFont(f);
            p.drawText(QRect(18, 10, 120, 24), Qt::AlignVCenter | Qt::AlignLeft, l.upper ? code.toUpper() : code);
            p.setBrush(QColor(0xc8, 0x3a, 0x2e));
            p.setPen(Qt::NoPen);
            p.drawEllipse(QRectF(168, 15, 14, 14));
            p.setBrush(QColor(0xc4, 0xcb, 0xd4));
            for (int i = 0; i < 4; ++i)
                p.drawRoundedRect(QRectF(24, 44 + i * 17, 60 + (i * 29) % 90, 9), 3, 3);
        }
        pv.save(dir.filePath(code + ".png"));

        // Only the title pieces use the radius; the bottom corners pass 0, so their runs span the
        // full width on each row.
        const QString i1 = runs(cornerW, titleH, l.radius, true, true);
        const QString i3 = runs(rightW, titleH, l.radius, false, true);
        const QString i6 = runs(cornerW, edge, 0, true, false);
        const QString i8 = runs(cornerW, edge, 0, false, false);
        QString desc = QStringLiteral("CaptionFont=%1;CaptionFontBold=%2;CaptionFontItalic=%3;FontSize=%4;")
                           .arg(QString::fromLatin1(l.font), two(l.bold), two(l.italic), two(11));
        desc += QStringLiteral("CaptionForecolor=%1;CaptionBorderColor=%2;CaptionLeft=%3;CaptionTop=%4;")
                    .arg(colour(l.text), colour(l.shadow), two(10), two(6));
        // Sombra is the inverse of the outline flag: a look with an outline writes 00, one without
        // writes 01. The shadow colour is written as CaptionBorderColor in both cases.
        desc += QStringLiteral("Bordes=%1;Sombra=%2;Upper=%3;").arg(two(1), two(l.outline ? 0 : 1), two(l.upper));
        // CloseLeft has three digits ("056"), while MaxLeft and MiniLeft have two ("32" and "08").
        desc += QStringLiteral("CloseTop=%1;CloseLeft=%2;CloseHeight=%3;CloseWidth=%4;")
                    .arg(two(by), QString::number(closeLeft).rightJustified(3, '0'), two(bh), two(bw));
        desc += QStringLiteral("MaxTop=%1;MaxLeft=%2;MaxHeight=%3;MaxWidth=%4;")
                    .arg(two(by), two(maxLeft), two(bh), two(bw));
        desc += QStringLiteral("MiniTop=%1;MiniLeft=%2;MiniHeight=%3;MiniWidth=%4;")
                    .arg(two(by), two(miniLeft), two(bh), two(bw));
        desc += QStringLiteral("FormColor=%1;").arg(colour(l.form));
        // Each list already ends in a comma, so its own name follows as a closing mark before the
        // semicolon: "i1=0007,...,i1;".
        desc += QStringLiteral("i1=%1i1;i3=%2i3;i6=%3i6;i8=%4i8;").arg(i1, i3, i6, i8);
        // The caller joins the rows with line breaks, so neither the code nor the description may
        // contain a tab or a line break.
        rows << code + '\t' + desc;
    }
    // "default": no skin; only its preview, an ordinary window.
    QImage pv(200, 130, QImage::Format_RGB32);
    pv.fill(QColor(0xcf, 0xd6, 0xdf));
    {
        QPainter p(&pv);
        p.fillRect(QRect(10, 10, 180, 110), QColor(0xc4, 0xcb, 0xd4));
        p.fillRect(QRect(11, 11, 178, 22), QColor(0x22, 0x2e, 0x40));
        p.fillRect(QRect(11, 33, 178, 86), QColor(0xff, 0xff, 0xff));
        p.setPen(Qt::white);
        QFont f(QStringLiteral("Noto Sans"));
        f.setPixelSize(12);
        p.setFont(f);
        p.drawText(QRect(18, 11, 120, 22), Qt::AlignVCenter, QStringLiteral("default"));
    }
    pv.save(dir.filePath(QStringLiteral("default.png")));
    return rows;
}

} // namespace orl::art
