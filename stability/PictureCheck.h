// The comparison of one computed picture with the exact one, sample by sample: how many
// escape counts differ and which one differs first.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace kw {

struct WrongSample {
    int row = 0;    // from the top, from 0
    int column = 0; // from the left, from 0
    std::int32_t expected = 0;
    std::int32_t computed = 0;
};

struct PictureCheck {
    std::int64_t wrongSamples = 0;
    std::optional<WrongSample> first;

    bool Exact() const { return wrongSamples == 0; }

    // Both hold the counts row by row, rows `samplesPerRow` long. A computed picture of
    // another length is wrong in every sample the two do not share.
    static PictureCheck Compare(const std::vector<std::int32_t>& expected, const std::vector<std::int32_t>& computed,
                                int samplesPerRow);
};

} // namespace kw
