// Text-to-number conversion with the platform's error on bad input.
#pragma once

#include <QString>
#include <cstdint>

namespace kw {

// Signed decimal text ("-" optional, digits only, no blanks) to a 32-bit integer.
// Anything else, an empty text or a value out of range raises EConvertError.
std::int32_t StrToInt(const QString& text);

} // namespace kw
