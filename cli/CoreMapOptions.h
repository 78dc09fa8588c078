// The options the core map takes from the command line, and nothing else.
#pragma once

#include "cli/OutputFormat.h"

#include <QString>

namespace kw {

struct CoreMapOptions {
    OutputFormat format = OutputFormat::Text;
    QString unit;    // --einheit; empty: the x87
    QString diagram; // empty: none
};

} // namespace kw
