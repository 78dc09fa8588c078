// The options the stability test and a journal read back take from the command line, and
// nothing else: the command sees only these (cli/CommandLine fills them in).
#pragma once

#include "cli/OutputFormat.h"
#include "stability/ProcessorOrder.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace kw {

struct StabilityTestOptions {
    OutputFormat format = OutputFormat::Text;
    std::optional<std::int64_t> durationMs; // --dauertest; none with --auswerten or --fortsetzen
    bool oneByOne = false;
    std::int64_t sliceMs = 0; // one by one: the time on each processor
    bool keepGoing = false;
    bool loadChange = false;
    QString unit;                        // --einheit; empty: the x87
    std::optional<ProcessorOrder> order; // --reihenfolge
    bool siblings = false;               // --geschwister
    QString diagram;                     // empty: none
    QString journal;                     // --protokoll; empty: none
    bool replaceJournal = false;
    QString evaluate; // --auswerten: a journal read back instead of a test
    QString resume;   // --fortsetzen: a journal's test continued
};

} // namespace kw
