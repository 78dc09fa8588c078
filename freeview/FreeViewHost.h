// What the free view needs of the window that opens it, handed in by that window, so that
// freeview/ never depends on app/.
#pragma once

#include "platform/WorkingDirectory.h"

#include <QString>
#include <functional>

namespace kw {

struct FreeViewHost {
    WorkingDirectory& workingDirectory;      // where pictures are saved; the save dialog moves it
    std::function<QString()> startFolder;    // where the working directory goes back after a save
    std::function<void()> releaseMainWindow; // enables and activates the opener when the view closes
};

} // namespace kw
