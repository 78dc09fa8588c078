// What sends a finished MapiMessage: the system's mail program in the shipped
// program, a recording fake in window tests.
#pragma once

#include "mail/MapiMessage.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace kw {

// Why the mail program did not take a message, in its own words: the result code
// alone cannot tell a missing mail system from an unconfigured one.
struct MailFailure {
    enum class Kind {
        NoProgram,     // no mail program installed, none named
        Missing,       // the program named does not exist
        NotExecutable, // the program named is no executable file
        NotStarted,    // it is there but could not be run
        TimedOut,      // it did not finish in time and was ended
        Crashed,       // it ended by a signal
        Exited,        // it ended with a failure status
    };
    Kind kind = Kind::Exited;
    QString program;    // the program run or named, empty for NoProgram
    int exitStatus = 0; // for Exited
    QString said;       // its last lines, cleaned of control characters and bounded; may be empty
};

class MailTransport {
public:
    virtual ~MailTransport() = default;
    // Returns a Simple MAPI result code (SUCCESS_SUCCESS, MAPI_USER_ABORT, ...).
    virtual std::uint32_t MAPISendMail(std::uintptr_t session, std::uintptr_t uiParam, const MapiMessage& message,
                                       std::uint32_t flags, std::uint32_t reserved) = 0;
    // What the mail program said about the last send that it failed; none after a
    // success, a failure found before the program ran, or when nothing is known.
    virtual std::optional<MailFailure> LastFailure() const { return std::nullopt; }
    // Whether a send could start at all (a mail program is there and executable), asked
    // before anything worth sending is measured. None when it looks usable.
    virtual std::optional<MailFailure> CheckReady() const { return std::nullopt; }
};

} // namespace kw
