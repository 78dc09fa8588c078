// What goes wrong with the history file, in one German sentence.
#pragma once

#include "platform/Exceptions.h"

namespace kw {

class HistoryError : public Exception {
public:
    using Exception::Exception;
};

// A history written by a newer program: read by nobody here, and left as it is.
class HistoryNewerFormatError : public HistoryError {
public:
    using HistoryError::HistoryError;
};

} // namespace kw
