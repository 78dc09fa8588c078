// The command line without a window: the options every mode shares, and the one mode the
// arguments choose with its own options (the timed runs, the stability test, the core map,
// or a command on the history), read with QCommandLineParser.
#pragma once

#include <QCoreApplication>
#include "cli/CommonOptions.h"
#include "cli/CoreMapOptions.h"
#include "cli/HistoryOptions.h"
#include "cli/SendOptions.h"
#include "cli/StabilityTestOptions.h"
#include "cli/TimedRunOptions.h"
#include "cli/UsageError.h"

#include <QString>
#include <QStringList>

#include <variant>

namespace kw {

struct CommandLine {
    Q_DECLARE_TR_FUNCTIONS(CommandLine)

public:
    using Mode = std::variant<TimedRunOptions, StabilityTestOptions, CoreMapOptions, HistoryShowOptions,
                              HistoryRemovalOptions, ComparisonOptions, EntrySendOptions>;

    CommonOptions common;
    Mode mode;

    // --senden's options where the mode sends (the timed runs, a history entry); null otherwise.
    const SendOptions* Send() const;

    // Reads the arguments (the program name first): the mode is chosen by the option that
    // names it, then reads its own. `onlineProcessors` is what "--threads all" stands for.
    // A bad option or value throws UsageError.
    static CommandLine Parse(const QStringList& arguments, int onlineProcessors);

    static QString UsageLine();
    static QString HelpText();
};

} // namespace kw
