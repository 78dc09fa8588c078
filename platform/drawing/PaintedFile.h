// A picture painted once and written whole as SVG (Qt's SVG generator) or PNG (QPainter
// on a QImage), chosen by the file's ending: the charts and diagrams the command line
// writes all go through here, so a full disk leaves the last good file, never a cut one.
#pragma once

#include <QSize>
#include <QString>

#include <functional>

class QPainter;

namespace kw {

class PaintedFile {
public:
    // ".svg" or ".png", upper or lower case.
    static bool KnownFormat(const QString& path);

    // Paints `paint` on `size` and replaces `path` with it; false when the ending is not a
    // known format, the painting failed or the file could not be written completely (the
    // old file then stays). `title` is the SVG's title, as plain text.
    static bool Write(const QString& path, QSize size, const QString& title,
                      const std::function<void(QPainter&)>& paint);

    // Why `path` could not be written as Write writes it (a new file beside it, renamed
    // over it), found out before the work whose picture it is; empty when it can. Leaves
    // nothing behind.
    static QString Probe(const QString& path);
};

} // namespace kw
