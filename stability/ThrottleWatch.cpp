/*
 * Turns successive counter readings into rises by comparing each with the one before: 5, 8, 2, 4
 * reports 3, nothing, then 2.
 */
#include "stability/ThrottleWatch.h"

namespace kw {

std::vector<ThrottleRise> ThrottleWatch::Add(std::int64_t ms, const std::map<int, std::int64_t>& counts)
{
    std::vector<ThrottleRise> rises;
    std::map<int, std::int64_t> next;
    for (const auto& [processor, count] : counts) {
        if (const auto last = last_.find(processor); last != last_.end() && count > last->second)
            rises.push_back(ThrottleRise{ms, processor, count - last->second});
        next[processor] = count;
    }
    // Replacing the whole map forgets processors absent from this sample.
    last_ = std::move(next);
    return rises;
}

} // namespace kw
