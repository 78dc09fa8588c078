// The machine as a whole on fixture trees: a field of /proc/cpuinfo found by its whole key,
// the kernel release trimmed and bounded, a blank one unknown; a list of processors as the
// kernel writes it. The rest is read through the report's machine state and tested there.
#include "platform/linux/MachineFiles.h"
#include "platform/linux/SystemFiles.h"

#include "SysfsFixture.h"

#include <gtest/gtest.h>

namespace kw {
namespace {

// No value means that the field was not found, which differs from a field found with nothing after
// its colon: that one yields an empty string.
struct FieldCase {
    const char* name;
    QString cpuinfo;
    QString key;
    std::optional<QString> value;
};
// Found by argument-dependent lookup, so it has to stay in the namespace of the struct it prints.
void PrintTo(const FieldCase& c, std::ostream* os)
{
    *os << c.name;
}

class CpuInfoFields : public ::testing::TestWithParam<FieldCase> {};

TEST_P(CpuInfoFields, TheFirstLineWithTheWholeKey)
{
    const FieldCase& c = GetParam();
    EXPECT_EQ(MachineFiles::CpuInfoField(c.cpuinfo, c.key), c.value);
}

// Blanks around key and value are dropped, but the two spaces inside "AMD  Ryzen 7" stay. The line
// is split at its first colon, so "X: Y" survives whole. Asking for "model" passes over "model
// name" and gives 97. An empty key finds nothing, even in a line that begins with its colon.
INSTANTIATE_TEST_SUITE_P(
    MachineFiles, CpuInfoFields,
    ::testing::Values(
        FieldCase{"TabBeforeTheColon", "processor\t: 0\nmodel name\t: AMD  Ryzen 7 \nflags\t: fpu\n", "model name",
                  QStringLiteral("AMD  Ryzen 7")},
        FieldCase{"FirstOfSeveralProcessors", "model name : A\n\nmodel name : B\n", "model name", QStringLiteral("A")},
        FieldCase{"AKeyThatOnlyStartsTheSameIsAnother", "model name : C\nmodel : 97\n", "model", QStringLiteral("97")},
        FieldCase{"ColonInTheValue", "model name : X: Y\n", "model name", QStringLiteral("X: Y")},
        FieldCase{"EmptyValue", "flags\t:\n", "flags", QString()},
        FieldCase{"NoColonNoField", "model name X\n", "model name", std::nullopt},
        FieldCase{"ColonFirstIsNoKey", ": model name\n", "", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

struct ListCase {
    const char* name;
    QString list;
    // No value stands for text that is no list; the expected numbers are in rising order.
    std::optional<std::vector<int>> processors;
};
void PrintTo(const ListCase& c, std::ostream* os)
{
    *os << c.name;
}

class CpuLists : public ::testing::TestWithParam<ListCase> {};

// Ranges and single numbers, each processor once and in order; anything else no list.
TEST_P(CpuLists, EachProcessorOnceInOrder)
{
    EXPECT_EQ(SystemFiles::CpuList(GetParam().list), GetParam().processors);
}

// Overlaps are merged: "0-2,1,2-3" names 1 and 2 twice and gives 0, 1, 2, 3. One bad part rejects
// the whole list: "0,x" does not give 0, and "65535-65536" does not give 65535, though that number
// is accepted alone. Blank text is no list either, rather than a list of no processors.
INSTANTIATE_TEST_SUITE_P(MachineFiles, CpuLists,
                         ::testing::Values(ListCase{"Range", "0-3", std::vector<int>{0, 1, 2, 3}},
                                           ListCase{"RangesAndSingles", "0,2-3,7", std::vector<int>{0, 2, 3, 7}},
                                           ListCase{"OutOfOrder", "5,1-2", std::vector<int>{1, 2, 5}},
                                           ListCase{"Overlapping", "0-2,1,2-3", std::vector<int>{0, 1, 2, 3}},
                                           ListCase{"LargestProcessor", "65535", std::vector<int>{65535}},
                                           ListCase{"PastTheLargest", "65535-65536", std::nullopt},
                                           ListCase{"Empty", " \n", std::nullopt},
                                           ListCase{"Backwards", "3-1", std::nullopt},
                                           ListCase{"ThreeBounds", "0-1-2", std::nullopt},
                                           ListCase{"NoNumber", "0,x", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

// The line end does not count towards the bound: 200 characters and a newline come back whole,
// while 201 are cut to the first 200 and not refused.
TEST(MachineFiles, KernelReleaseTrimmedAndBoundedAt200Characters)
{
    const struct {
        QByteArray file;
        std::optional<QString> release;
    } cases[] = {
        {"6.1.0-13-amd64\n", QStringLiteral("6.1.0-13-amd64")},
        {" \n", std::nullopt},
        {QByteArray(200, 'r') + "\n", QString(200, QLatin1Char('r'))},
        {QByteArray(201, 'r'), QString(200, QLatin1Char('r'))},
    };
    for (const auto& c : cases) {
        // A new tree for each case, so no release file is left over from the case before.
        SysfsFixture sys;
        sys.Write("proc/sys/kernel/osrelease", c.file);
        // The message shows only the first 20 bytes of the file, enough to tell the cases apart
        // without printing 200 letters.
        EXPECT_EQ(MachineFiles::KernelRelease(sys.Root()), c.release) << c.file.left(20).constData();
    }
}

} // namespace
} // namespace kw
