// Each unit's kernel against its scalar reference, bit for bit, on small pictures: where
// the processor lacks the unit, the reference alone is checked against the fingerprint it
// must give, so the suite passes on every x86-64. The benchmark picture's fingerprints
// come from the references, and the kernels' first picture is proved against them.
#include "stability/UnitCounts.h"

#include "stability/StabilityWorkload.h"

#include <gtest/gtest.h>

#include <future>

namespace kw {
namespace {

bool HasUnit(ArithmeticUnit unit)
{
    const std::vector<ArithmeticUnit> units = ArithmeticUnits::OfThisMachine(QStringLiteral("/"));
    return std::find(units.begin(), units.end(), unit) != units.end();
}

struct Picture {
    int width;
    int height;
    std::int32_t limit;
};

class Kernels : public ::testing::TestWithParam<std::tuple<ArithmeticUnit, Picture>> {};

TEST_P(Kernels, GiveTheReferencesCountsBitForBit)
{
    const auto [unit, size] = GetParam();
    const SampleGrid grid = SampleGrid::Of(size.width, size.height);
    const std::vector<std::int32_t> reference = UnitCounts::Reference(unit, grid, size.limit);
    ASSERT_EQ(reference.size(), std::size_t(size.width + 1) * std::size_t(size.height + 1));
    if (!HasUnit(unit))
        GTEST_SKIP() << "this processor lacks " << ArithmeticUnits::Key(unit).toStdString();
    const auto counts = UnitCounts::Compute(unit, grid, size.limit);
    ASSERT_TRUE(counts);
    EXPECT_EQ(*counts, reference);
}

INSTANTIATE_TEST_SUITE_P(
    Units, Kernels,
    ::testing::Combine(::testing::Values(ArithmeticUnit::Sse2, ArithmeticUnit::Avx2, ArithmeticUnit::Avx512),
                       // fewer samples than lanes in flight, a row shorter than a vector, the test
                       // picture; a limit of 2, where lanes escape at the step the others reach it
                       ::testing::Values(Picture{2, 1, 50}, Picture{3, 40, 1000}, Picture{24, 20, 3000},
                                         Picture{1, 1, 0}, Picture{24, 20, 2})),
    [](const auto& info) {
        const Picture p = std::get<1>(info.param);
        return ArithmeticUnits::Key(std::get<0>(info.param)).toStdString() + "_" + std::to_string(p.width) + "x"
            + std::to_string(p.height) + "_" + std::to_string(p.limit);
    });

// The benchmark's picture: the fingerprints the program holds a unit's first picture
// against, derived here from the scalar references (the sse2 and the fused one in two
// threads, a few seconds), and every kernel this processor has against them, bit for bit.
// Only a few of its 41,369 samples tell a fused step from a rounded one, so a kernel
// that fused where it must not, or did not where it must, is caught here and not on the
// small pictures above.
TEST(UnitFingerprints, OfTheBenchmarkPictureComeFromTheReferencesAndTheKernelsGiveThem)
{
    const StabilityWorkload benchmark = StabilityWorkload::Benchmark();
    const SampleGrid grid = SampleGrid::Of(benchmark.width, benchmark.height);
    auto fusedCounts = std::async(std::launch::async,
                                  [&] { return UnitCounts::Reference(ArithmeticUnit::Avx2, grid, benchmark.limit); });
    const std::vector<std::int32_t> sse2 = UnitCounts::Reference(ArithmeticUnit::Sse2, grid, benchmark.limit);
    const std::vector<std::int32_t> fused = fusedCounts.get();
    EXPECT_EQ(benchmark.UnitFingerprint(ArithmeticUnit::Sse2), UnitCounts::Fingerprint(sse2));
    EXPECT_EQ(benchmark.UnitFingerprint(ArithmeticUnit::Avx2), UnitCounts::Fingerprint(fused));
    EXPECT_EQ(benchmark.UnitFingerprint(ArithmeticUnit::Avx512), UnitCounts::Fingerprint(fused));
    EXPECT_NE(sse2, fused) << "the fused steps draw another picture";

    for (const ArithmeticUnit unit : {ArithmeticUnit::Sse2, ArithmeticUnit::Avx2, ArithmeticUnit::Avx512}) {
        if (!HasUnit(unit))
            continue;
        const auto counts = UnitCounts::Compute(unit, grid, benchmark.limit);
        ASSERT_TRUE(counts);
        EXPECT_TRUE(*counts == (unit == ArithmeticUnit::Sse2 ? sse2 : fused))
            << ArithmeticUnits::Key(unit).toStdString();
    }
}

} // namespace
} // namespace kw
