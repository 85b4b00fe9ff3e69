#pragma once
// The pictures the system ships, drawn in code: the about box and the skins. `art DATA` writes them
// into the project's data folder; they are committed, so a build needs no drawing.

#include <QImage>
#include <QString>

namespace orl::art {

QImage aboutPicture();
// Writes the eight bitmaps and the preview of every skin into `dir`; returns the configuration rows
// as "code<TAB>desc" lines.
QStringList drawSkins(const QString& dir);

} // namespace orl::art
