// The German explanation shown for a Simple MAPI result code.
#pragma once

#include <QString>
#include <cstdint>

namespace kw {

// Empty for success and for codes the user gets no explanation for.
QString MapiResultText(std::uint32_t code);

} // namespace kw
