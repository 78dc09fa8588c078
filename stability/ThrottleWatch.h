// The kernel's thermal-throttle counters followed from sample to sample: each rise on a
// processor is an event of the test (a warning, not a failure). A counter that cannot be
// read is unknown and starts afresh where it comes back; one that fell (a reset) is
// taken as the new baseline.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace kw {

struct ThrottleRise {
    std::int64_t ms = 0; // of the sample that showed it, since the start of the test
    int processor = 0;
    std::int64_t by = 0;
};

class ThrottleWatch {
public:
    // The rises since the previous counts; the first counts of a processor are its baseline.
    std::vector<ThrottleRise> Add(std::int64_t ms, const std::map<int, std::int64_t>& counts);

private:
    std::map<int, std::int64_t> last_;
};

} // namespace kw
