// The pictures on the free view's buttons, drawn at their design sizes.
#pragma once

#include <QPixmap>

namespace kw {

struct FreeViewGlyphs {
    static QPixmap Start(int size = 16);      // a white arrow pointing right on a green square
    static QPixmap SaveBitmap(int size = 16); // a stack of floppy disks on magenta
    static QPixmap Close(int size = 24);      // a white power symbol on a red square
};

} // namespace kw
