#include "cli/ExitCode.h"

#include "platform/TextOutput.h"
#include "stability/TestOutcome.h"

#include <utility>

namespace kw {

ExitCode ExitCodeFor(const RunOutcome& outcome)
{
    // The first rule that applies decides. A wrong picture outweighs everything: no figure of
    // that run counts. A hardware error the kernel counted, then a crash, outweigh an
    // interrupt, since an interrupt (5) promises that the test was clean so far; so does a
    // processor that finished no picture, since nothing was checked there. A failed send
    // outweighs a failed save and a history that was not written, since a script reading 4
    // or 9 takes the mail for sent. Figures that could not be placed count least: the
    // measurement itself is whole.
    const std::pair<bool, ExitCode> rules[] = {
        {outcome.wrongPicture, ExitWrongPicture}, {outcome.hardwareError, ExitHardwareError},
        {outcome.crashed, ExitCrashed},           {outcome.sendFailed, ExitSendFailed},
        {outcome.saveFailed, ExitSaveFailed},     {outcome.historyFailed, ExitHistoryFailed},
        {outcome.noPicture, ExitNoPicture},       {outcome.interrupted, ExitInterrupted},
        {outcome.noReferences, ExitNoReferences}, {outcome.otherFailure, ExitRuntimeError},
    };
    for (const auto& [applies, code] : rules)
        if (applies)
            return code;
    return ExitSuccess;
}

ExitCode ExitCodeFor(const TestOutcome& outcome, TextOutput& err)
{
    RunOutcome run;
    run.wrongPicture = outcome.verdict == StabilityVerdict::WrongPicture;
    run.interrupted = outcome.verdict == StabilityVerdict::Interrupted;
    run.hardwareError = outcome.verdict == StabilityVerdict::HardwareError;
    run.crashed = outcome.verdict == StabilityVerdict::Crashed;
    run.noPicture = outcome.verdict == StabilityVerdict::NoPicture;
    if (outcome.diagramError) {
        err << "kringelwert: " << *outcome.diagramError << '\n';
        run.otherFailure = true;
    }
    return ExitCodeFor(run);
}

} // namespace kw
