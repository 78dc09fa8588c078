// Durations on the command line and in the reports: "30s", "10m", "2h", "90" (seconds).
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace kw {

struct DurationText {
    // The longest duration accepted: a week.
    static constexpr std::int64_t MaxMs = 7LL * 24 * 3600 * 1000;

    // A whole number with an optional unit s, m or h; at least one second and at most
    // MaxMs. Nothing for anything else.
    static std::optional<std::int64_t> Parse(const QString& text);

    // "0:05", "12:30", "2:00:00": minutes and seconds, with hours when there are any.
    static QString Clock(std::int64_t ms);
};

} // namespace kw
