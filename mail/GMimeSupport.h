// GMime for the mail code: its headers, whose GLib part names struct members
// "signals" (a keyword under Qt), and its one-time initialisation.
#pragma once

#pragma push_macro("signals")
#undef signals
#include <gmime/gmime.h>
#pragma pop_macro("signals")

namespace kw {

// Initialises GMime once per process; safe to call before every use.
void InitGMime();

} // namespace kw
