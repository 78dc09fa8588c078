// The program's icon: the set as the benchmark draws it (even escape counts
// painted), in gold on a navy tile. The PNG sizes and the scalable SVG shipped
// in packaging/icons are made from here by kw_make_icons, so that they always
// show the program's own picture.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

namespace kw {

class AppIcon {
public:
    // The sizes a desktop menu, the task bar and a software centre ask for.
    static const QList<int> PngSizes;
    // The names of the files in packaging/icons.
    static QString PngFileName(int size);
    static QString SvgFileName();

    // The icon as a square picture of the given size, with see-through corners.
    static QImage Png(int size);
    // The same design as an SVG document: the painted samples of a 256-pixel
    // drawing merged into outlines, so that it scales without blurring.
    static QByteArray Svg();
};

} // namespace kw
