// The options of the stability test and of a journal read back or continued, and nothing
// else: the command sees only these. Declared and read here; the command line chooses
// this mode for --dauertest, --auswerten or --fortsetzen.
#pragma once

#include "cli/OutputFormat.h"
#include "stability/ProcessorOrder.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace kw {

struct StabilityTestOptions {
    static constexpr std::int64_t DefaultSliceMs = 60000;

    OutputFormat format = OutputFormat::Text;
    std::optional<std::int64_t> durationMs; // --dauertest; none with --auswerten or --fortsetzen
    bool oneByOne = false;
    std::int64_t sliceMs = DefaultSliceMs; // one by one: the time on each processor
    bool keepGoing = false;                // count wrong pictures instead of stopping at the first
    bool loadChange = false;               // --lastwechsel: phases of load and idle
    QString unit;                          // --einheit: a unit's key or UnitChoice::All; empty: the x87
    // --reihenfolge: the order one by one; a random one without a seed gets a fresh seed.
    std::optional<ProcessorOrder> order;
    bool siblings = false;       // --geschwister: a slice loads every SMT thread of its physical core
    QString diagram;             // .svg or .png; empty: none
    QString journal;             // --protokoll: every event as a line of JSON; empty: none
    bool replaceJournal = false; // --protokoll-ersetzen: a file that holds something is replaced
    QString evaluate;            // --auswerten: a journal read back instead of a test
    QString resume;              // --fortsetzen: a journal's test continued

    static QList<QCommandLineOption> Declared();
    // A bad option or value throws UsageError.
    static StabilityTestOptions Read(const QCommandLineParser& parser, OutputFormat format);

private:
    static StabilityTestOptions ReadJournal(const QCommandLineParser& parser, OutputFormat format);
    static StabilityTestOptions ReadTest(const QCommandLineParser& parser, OutputFormat format);
    void ReadUnitAndOrder(const QCommandLineParser& parser);
};

} // namespace kw
