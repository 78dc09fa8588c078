#include "mail/GMimeSupport.h"

namespace kw {

void InitGMime()
{
    // A function-local static is initialised exactly once, also under threads.
    static const bool initialised = [] {
        g_mime_init();
        return true;
    }();
    (void)initialised;
}

} // namespace kw
