/*
 * Draws the about picture and the skins into the folder named by the single argument, returning 2
 * for a wrong argument count and 1 when the skin table cannot be opened for writing.
 */
#include "art.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: art DATA\n");
        return 2;
    }
    const QDir data(QString::fromLocal8Bit(argv[1]));
    // QImage::save creates no folders, so both must exist before anything is drawn.
    data.mkpath(QStringLiteral("images"));
    data.mkpath(QStringLiteral("skins"));
    orl::art::aboutPicture()
        .convertToFormat(QImage::Format_Indexed8)
        .save(data.filePath(QStringLiteral("images/kav_about.bmp")));
    const QStringList rows = orl::art::drawSkins(data.filePath(QStringLiteral("skins")));
    QFile tsv(data.filePath(QStringLiteral("skins/skins.tsv")));
    if (!tsv.open(QIODevice::WriteOnly))
        return 1;
    tsv.write(rows.join('\n').toUtf8() + '\n');
    return 0;
}
