// The program run from the command line: options in, report and exit code out,
// without a window and without a display.
#pragma once

#include <QCoreApplication>
#include "cli/CommandServices.h"
#include "cli/HeadlessSession.h"
#include "cli/HistoryCommand.h"
#include "cli/StabilityCommand.h"

#include <QStringList>
#include "platform/TextOutput.h"

namespace kw {

// The services of all the commands: the shared ones once, and each command's own.
struct HeadlessServices {
    CommandServices common;
    TimedRunServices runs{};
    StabilityTestServices stability{};
    HistoryServices history{};
};

struct HeadlessCommand {
    Q_DECLARE_TR_FUNCTIONS(HeadlessCommand)

public:
    // Runs the command for the arguments (the program name first); the report goes to
    // `out`, messages and warnings to `err`. Returns the exit code.
    static int Run(const QStringList& arguments, const HeadlessServices& services, int onlineProcessors,
                   TextOutput& out, TextOutput& err);

    // The program's entry for any arguments: a QCoreApplication on this machine's
    // clock, time source, working directory, /proc and /sys.
    static int Main(int argc, char** argv);

    static QString Version();

private:
    static int Dispatch(const QStringList& arguments, const HeadlessServices& services, int onlineProcessors,
                        TextOutput& out, TextOutput& err);
};

} // namespace kw
