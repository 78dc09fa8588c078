// The pictures on the buttons, drawn at their design sizes, and the program's icon.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace kw {

struct Glyphs {
    static QPixmap Start(int size = 16);                      // a green play arrow
    static QPixmap Info(int size = 34);                       // a blue "i" in a circle
    static QPixmap Send(int width = 31, int height = 34);     // a letter with an arrow
    static QPixmap FreeView(int width = 37, int height = 36); // a small striped set
    static QPixmap Close(int size = 34);                      // a red power symbol
    static QPixmap Cancel(int size = 34);                     // a red cross
    static QPixmap SendNow(int width = 30, int height = 34);  // a letter going out
    // The program's icon in every size the package installs (packaging/icons, built in
    // as resources), so that windows, message boxes and the task bar show the menu's icon.
    static QIcon WindowIcon();
};

} // namespace kw
