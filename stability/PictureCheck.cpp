/*
 * Walks two lists of escape counts in step, counting the differences and keeping the place and
 * values of the first.
 */
#include "stability/PictureCheck.h"

#include <algorithm>

namespace kw {

PictureCheck PictureCheck::Compare(const std::vector<std::int32_t>& expected, const std::vector<std::int32_t>& computed,
                                   int samplesPerRow)
{
    PictureCheck check;
    const std::size_t shared = std::min(expected.size(), computed.size());
    for (std::size_t i = 0; i < shared; ++i) {
        if (expected[i] == computed[i])
            continue;
        // Index 250 in rows of 100 is row 2, column 50.
        if (!check.first)
            check.first = WrongSample{int(i / std::size_t(samplesPerRow)), int(i % std::size_t(samplesPerRow)),
                                      expected[i], computed[i]};
        ++check.wrongSamples;
    }
    // A difference in length alone leaves `first` empty although the check is not exact.
    check.wrongSamples += std::int64_t(std::max(expected.size(), computed.size()) - shared);
    return check;
}

} // namespace kw
