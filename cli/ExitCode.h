// The command's exit codes, as listed in its help and the README, and the one rule that
// picks the code when more than one thing went wrong.
#pragma once

namespace kw {

enum ExitCode : int {
    ExitSuccess = 0,
    ExitRuntimeError = 1, // anything else that went wrong
    ExitUsage = 2,        // a bad option or value
    ExitWrongPicture = 3, // a drawing computed a picture other than the exact one
    ExitSaveFailed = 4,   // result.bh could not be read or written
    ExitInterrupted = 5,  // the stability test was stopped before its time was up
    ExitSendFailed = 6,   // --senden: the mail program did not take the mail
};

// What a measurement or stability test came to, once it has run.
struct RunOutcome {
    bool wrongPicture = false;
    bool sendFailed = false;
    bool saveFailed = false;
    bool interrupted = false;
    bool otherFailure = false; // e.g. the diagram could not be written
};

// The exit code of an outcome: the most important thing that went wrong.
ExitCode ExitCodeFor(const RunOutcome& outcome);

} // namespace kw
