// The command's exit codes, as listed in its help and the README, and the one rule that
// picks the code when more than one thing went wrong.
#pragma once

namespace kw {

class TextOutput;
struct TestOutcome;

enum ExitCode : int {
    ExitSuccess = 0,
    ExitRuntimeError = 1,  // anything else that went wrong
    ExitUsage = 2,         // a bad option or value
    ExitWrongPicture = 3,  // a drawing computed a picture other than the exact one
    ExitSaveFailed = 4,    // result.bh could not be read or written
    ExitInterrupted = 5,   // the stability test was stopped before its time was up
    ExitSendFailed = 6,    // --senden: no usable mail program, or it did not take the mail
    ExitHardwareError = 7, // the kernel counted a hardware error during the stability test
    ExitCrashed = 8,       // the stability test's journal tells of a crash (or ends without one)
    ExitHistoryFailed = 9, // the history (or a report to compare) could not be read or written
    ExitNoReferences = 10, // --vergleichswerte: neither the source nor a last good copy gave figures
    ExitNoPicture = 11,    // the stability test finished no picture on some processor: no verdict
};

// The window's own code, apart from the command line's numbers: it was asked for, but there is
// no display to open it on (sysexits' EX_UNAVAILABLE).
constexpr int ExitNoDisplay = 69;
// What a measurement or stability test came to, once it has run.
struct RunOutcome {
    bool wrongPicture = false;
    bool sendFailed = false;
    bool saveFailed = false;
    bool interrupted = false;
    bool otherFailure = false;  // e.g. the diagram could not be written
    bool hardwareError = false; // the kernel counted a hardware error during the stability test
    bool crashed = false;       // the stability test's journal tells of a crash
    bool noPicture = false;     // the stability test finished no picture on some processor
    bool historyFailed = false; // the measurement could not be added to the history
    bool noReferences = false;  // --vergleichswerte found no figures
};

// The exit code of an outcome: the most important thing that went wrong.
ExitCode ExitCodeFor(const RunOutcome& outcome);

// The exit code of a stability test or a core map, by the same rule; a diagram that could
// not be written is said on `err` and counts as another failure.
ExitCode ExitCodeFor(const TestOutcome& outcome, TextOutput& err);

} // namespace kw
