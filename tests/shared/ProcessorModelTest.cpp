// The processor model's name as published: cut to its length without splitting a character,
// cleaned before it is cut, and matched with case and spacing folded.
#include "shared/ProcessorModel.h"

#include <gtest/gtest.h>

namespace kw {
namespace {

const QString Smile = QString::fromUcs4(U"\U0001F600"); // two UTF-16 units

struct CutCase {
    const char* name;
    QString raw;
    QString published;
};
// Names the case in a failure, where GoogleTest would otherwise print the raw bytes of the struct.
void PrintTo(const CutCase& c, std::ostream* os)
{
    *os << c.name;
}

class ProcessorModelCut : public ::testing::TestWithParam<CutCase> {};

TEST_P(ProcessorModelCut, KeepsWholeCharacters)
{
    EXPECT_EQ(ProcessorModel::Clean(GetParam().raw), GetParam().published);
}

// Lengths count UTF-16 units, and the ellipsis takes one of them. In PairAcrossTheLength the text
// is one unit too long; MaxLength - 1 units remain beside the ellipsis, which would keep half of
// the pair, so the whole pair goes and the result is one unit short of the limit.
// AtTheLastWholeWord has 60 + 1 + 10 + 1 + 40 = 112 units: the cut falls among the Cs, goes back
// to the space before them and drops that too.
INSTANTIATE_TEST_SUITE_P(
    Names, ProcessorModelCut,
    ::testing::Values(
        CutCase{"ExactlyTheLength", QString(ProcessorModel::MaxLength, 'A'), QString(ProcessorModel::MaxLength, 'A')},
        CutCase{"OnePast", QString(ProcessorModel::MaxLength + 1, 'A'),
                QString(ProcessorModel::MaxLength - 1, 'A') + "…"},
        CutCase{"PairEndsAtTheLength", QString(ProcessorModel::MaxLength - 2, 'A') + Smile,
                QString(ProcessorModel::MaxLength - 2, 'A') + Smile},
        CutCase{"PairAcrossTheLength", QString(ProcessorModel::MaxLength - 2, 'A') + Smile + "B",
                QString(ProcessorModel::MaxLength - 2, 'A') + "…"},
        CutCase{"AtTheLastWholeWord", QString(60, 'A') + " Bbbbbbbbbb" + " " + QString(40, 'C'),
                QString(60, 'A') + " Bbbbbbbbbb…"},
        CutCase{"WordEndsJustBeforeTheEllipsis", QString(99, 'A') + " Ccc", QString(99, 'A') + "…"},
        CutCase{"InvisibleCharactersDoNotEatTheName", QString(300, QChar(0x200B)) + "Ryzen 7", "Ryzen 7"}),
    [](const auto& info) { return std::string(info.param.name); });

// A leading space, a double space and capitals do not make another model, but a single further
// letter does: 7700 and 7700X stay apart.
TEST(ProcessorModel, OneModelWhateverTheCaseAndSpacing)
{
    EXPECT_EQ(ProcessorModel::Key("Intel(R) Core(TM)  i5-8250U"), ProcessorModel::Key(" intel(r) core(tm) i5-8250u"));
    EXPECT_NE(ProcessorModel::Key("AMD Ryzen 7 7700"), ProcessorModel::Key("AMD Ryzen 7 7700X"));
}

} // namespace
} // namespace kw
