#include "cli/ExitCode.h"

#include <utility>

namespace kw {

ExitCode ExitCodeFor(const RunOutcome& outcome)
{
    // The first rule that applies decides. A wrong picture outweighs everything: no figure of
    // that run counts. A failed send outweighs a failed save, since a script reading 4 takes
    // the mail for sent. An interrupt (5) promises that every picture so far was exact.
    const std::pair<bool, ExitCode> rules[] = {
        {outcome.wrongPicture, ExitWrongPicture}, {outcome.sendFailed, ExitSendFailed},
        {outcome.saveFailed, ExitSaveFailed},     {outcome.interrupted, ExitInterrupted},
        {outcome.otherFailure, ExitRuntimeError},
    };
    for (const auto& [applies, code] : rules)
        if (applies)
            return code;
    return ExitSuccess;
}

} // namespace kw
