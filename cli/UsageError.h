// A bad option or value of the command line; the message names the option.
#pragma once

#include "platform/Exceptions.h"

namespace kw {

class UsageError : public Exception {
public:
    using Exception::Exception;
};

} // namespace kw
