// An error that ends the stability test before it can give a verdict.
#pragma once

#include "platform/Exceptions.h"

namespace kw {

class StabilityError : public Exception {
public:
    using Exception::Exception;
};

} // namespace kw
