// The options of the command without a window, read with QCommandLineParser.
#pragma once

#include <QCoreApplication>
#include "cli/CoreMapOptions.h"
#include "cli/OutputFormat.h"
#include "cli/StabilityTestOptions.h"
#include "platform/Exceptions.h"
#include "stability/ProcessorOrder.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace kw {

struct CommandLine {
    Q_DECLARE_TR_FUNCTIONS(CommandLine)

public:
    int runs = 3;    // timed one-thread drawings
    int threads = 0; // drawings at once for the all-core score; 0: none
    bool json = false;
    bool save = false;
    bool help = false;
    bool version = false;

    // The stability test instead of the timed runs.
    std::optional<std::int64_t> stabilityMs;
    bool oneByOne = false;                 // one processor after another
    std::int64_t sliceMs = DefaultSliceMs; // one by one: the time on each processor
    bool keepGoing = false;                // count wrong pictures instead of stopping at the first
    QString diagram;                       // .svg or .png; empty: none
    QString journal;                       // --protokoll: every event as a line of JSON; empty: none
    bool replaceJournal = false;           // --protokoll-ersetzen: a file that holds something is replaced
    QString evaluate;                      // --auswerten: a journal read back instead of a test
    QString resume;                        // --fortsetzen: a journal's test continued
    bool loadChange = false;               // --lastwechsel: phases of load and idle

    // --kernkarte: the benchmark's drawing timed on every allowed processor in turn.
    bool coreMap = false;

    // --einheit: the arithmetic unit's key, or AllUnits; empty: the x87. Whether this
    // processor has it is the command's to check.
    QString unit;
    static inline const QString AllUnits = QStringLiteral("alle");
    // --reihenfolge: the order one by one; a random one without a seed gets a fresh seed.
    std::optional<ProcessorOrder> order;
    // --geschwister: one by one, a slice loads every SMT thread of its physical core.
    bool siblings = false;

    // The stability test or one of its journals.
    bool StabilityTest() const { return stabilityMs || !evaluate.isEmpty() || !resume.isEmpty(); }

    // --senden: mail the best valid run and the JSON report to the collector.
    bool send = false;
    QString nick;        // checked: not blank, no control character
    QString sender;      // the address as SenderAddress::Parse gives it back
    QString mailProgram; // --mailprogramm; empty: KRINGELWERT_SENDMAIL, else the system's sendmail
    // --senden --eintrag=N|beste: send that history entry instead of measuring.
    QString sendEntry;
    // --sammler: the collector's https:// address to send to instead of mailing; empty: the
    // one of KRINGELWERT_SAMMLER or the build, if any.
    QString collector;
    bool byMail = false; // --per-mail (or --mailprogramm): mail even where an address is set
    // --ca-zertifikat: a PEM file of authorities trusted beside the system's for every
    // exchange of this command (a collector of one's own, a test's server).
    QString authorityFile;

    // The history of one's own runs.
    bool noHistory = false;   // --ohne-verlauf: this measurement is not added
    bool showHistory = false; // --verlauf: print it (table, --json or --csv; --diagramm)
    bool csv = false;         // with --verlauf, the stability test or the core map
    QString removeHistory;    // --verlauf-loeschen: a selection or "alle"
    bool yes = false;         // --ja: remove without asking
    // --vergleich A B: two reports, entries or sets of entries.
    QString compareA;
    QString compareB;

    // -j or --csv: the format the command's reporter is chosen by.
    OutputFormat Format() const { return json ? OutputFormat::Json : csv ? OutputFormat::Csv : OutputFormat::Text; }

    // What the stability test and the core map are handed of these.
    StabilityTestOptions StabilityTestPart() const;
    CoreMapOptions CoreMapPart() const;

    // Whether this command measures (the others work on the history alone).
    bool Measures() const
    {
        return !showHistory && removeHistory.isEmpty() && compareA.isEmpty() && sendEntry.isEmpty();
    }

    // --vergleichswerte: where the collector's figures come from (a path or an http(s)
    // address); none: not asked for. Without --runs, --threads, --save or --senden
    // nothing is measured and result.bh's best is placed alone.
    std::optional<QString> references;
    bool measure = true;

    // The longest nickname taken: a name, not a text.
    static constexpr int MaxNickLength = 64;

    static constexpr std::int64_t DefaultSliceMs = 60000;

    static constexpr int MaxThreads = 1024;

    // Reads the arguments (the program name first). `onlineProcessors` is what
    // "--threads all" stands for. A bad option or value throws UsageError.
    static CommandLine Parse(const QStringList& arguments, int onlineProcessors);

    static QString UsageLine();
    static QString HelpText();
};

// A bad option or value; the message names the option.
class UsageError : public Exception {
public:
    using Exception::Exception;
};

} // namespace kw
