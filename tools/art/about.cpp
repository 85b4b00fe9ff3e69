/*
 * Paints the about picture in memory from fixed coordinates and returns it; no image file is read.
 * Each layer covers the one before, so the order is sky, street, name plate, then text. Sizes and
 * lit windows come from arithmetic on a counter, not from random numbers, so the street has the
 * same layout on each run.
 */
#include "art.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace orl::art {

// The about box's picture: the product's name over a warm evening street, drawn here.
QImage aboutPicture() {
    QImage img(520, 300, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 300);
    sky.setColorAt(0, QColor(0x1f, 0x3a, 0x66));
    sky.setColorAt(0.6, QColor(0x2f, 0x5f, 0xa8));
    sky.setColorAt(1, QColor(0xe8, 0x8f, 0x4c));
    p.fillRect(img.rect(), sky);
    // Shop fronts.
    const QColor fronts[] = {QColor(0x17, 0x24, 0x3a), QColor(0x22, 0x31, 0x4d), QColor(0x1b, 0x2a, 0x44)};
    int x = 0, i = 0;
    while (x < 520) {
        // Widths stay within 60 to 109 and heights within 110 to 199. Front 1, for example, is 97
        // wide and 163 high; the 4 taken off the painted width leave a strip of sky between
        // neighbours.
        const int w = 60 + (i * 37) % 50, h = 110 + (i * 53) % 90;
        p.fillRect(QRect(x, 300 - h, w - 4, h), fronts[i % 3]);
        for (int wy = 300 - h + 14; wy < 280; wy += 22)
            for (int wx = x + 8; wx < x + w - 16; wx += 16)
                if ((wx + wy + i) % 3)
                    p.fillRect(QRect(wx, wy, 8, 10), QColor(0xff, 0xd2, 0x7a, 200));
        x += w;
        ++i;
    }
    // Name plate.
    QPainterPath plate;
    plate.addRoundedRect(QRectF(28, 34, 300, 108), 12, 12);
    p.fillPath(plate, QColor(255, 255, 255, 36));
    p.setPen(Qt::white);
    QFont f(QStringLiteral("Noto Sans"));
    f.setPixelSize(46);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(48, 40, 280, 56), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Orlenta"));
    QFont c(QStringLiteral("Noto Sans CJK HK"));
    c.setPixelSize(22);
    p.setFont(c);
    p.drawText(QRect(50, 96, 280, 34), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("零售及外賣櫃台系統"));
    QFont v(QStringLiteral("Noto Sans"));
    v.setPixelSize(13);
    p.setFont(v);
    p.drawText(QRect(30, 150, 300, 20), Qt::AlignLeft, QStringLiteral("Version 0.1"));
    return img;
}

} // namespace orl::art
