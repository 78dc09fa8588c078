#include "platform/TextOutput.h"

#include "platform/CheckedOutput.h"

namespace kw {

TextOutput& TextOutput::operator<<(const QByteArray& bytes)
{
    // Once a write failed, the output is left alone: a pipe whose reader is gone stays gone,
    // and a later write must not pretend the text arrived whole.
    if (device_ && !failed_ && !bytes.isEmpty() && !CheckedOutput::Write(*device_, bytes))
        failed_ = true;
    return *this;
}

} // namespace kw
