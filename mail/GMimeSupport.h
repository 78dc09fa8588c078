// GMime for the mail code and the collector: its headers, whose GLib part names
// struct members "signals" (a keyword under Qt), its one-time initialisation and an
// owning pointer for its objects.
#pragma once

#pragma push_macro("signals")
#undef signals
#include <gmime/gmime.h>
#pragma pop_macro("signals")

#include <memory>

namespace kw {

struct GObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
template <typename T>
using GPtr = std::unique_ptr<T, GObjectUnref>;

// Initialises GMime once per process; safe to call before every use.
void InitGMime();

} // namespace kw
