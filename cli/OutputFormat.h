// The output formats a command can write its result in: the table for people, JSON and
// CSV for programs.
#pragma once

#include <QString>

namespace kw {

enum class OutputFormat { Text, Json, Csv };

// "text", "json", "csv": the option that asks for it, without its dashes.
QString OutputFormatKey(OutputFormat format);

} // namespace kw
