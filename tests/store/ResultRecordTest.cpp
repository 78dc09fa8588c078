// Decoding a record from bytes, as the collector does with a mailed attachment:
// the same outcome and the same error text as loading the file in the window.
#include "store/ResultFile.h"
#include "store/ResultRecord.h"

#include "platform/Exceptions.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kw {
namespace {

// Without a result, error separates two outcomes: nullptr means decoding quietly reports no
// result, a text means it throws with exactly this message.
struct Bytes {
    const char* name;
    QByteArray content;
    std::optional<std::pair<int, int>> result; // clock, score; none: no result or an error
    const char* error;                         // nullptr: no error
    friend void PrintTo(const Bytes& b, std::ostream* os) { *os << b.name; }
};

QByteArray S(const char* plain)
{
    return ResultRecord::Scramble(plain);
}

// In LoneLineFeedKept the clock 1485 is read first; the raw LF then unscrambles to 'P' and stands
// where the score's width should be, hence the message. In CutShort the width 4 finds only "148",
// which is accepted as the clock, and the error comes from the missing width of the score.
const Bytes Cases[] = {
    {"Record", S("4148545891") + "\r\n", std::pair{1485, 5891}, nullptr},
    {"NoLineEnd", S("38006123456"), std::pair{800, 123456}, nullptr},
    {"CutAtFileEnd", S("4148545891") + '\x1A' + S("junk"), std::pair{1485, 5891}, nullptr},
    {"LoneLineFeedKept", S("41485") + '\n' + S("45891"), std::nullopt, "'P' ist kein gültiger Integerwert"},
    {"Empty", QByteArray(), std::nullopt, nullptr},
    {"EmptyFirstLine", "\r\n" + S("4148545891"), std::nullopt, nullptr},
    {"NotADigit", S("x") + "\r\n", std::nullopt, "'x' ist kein gültiger Integerwert"},
    {"WidthZero", S("0") + "\r\n", std::nullopt, "'' ist kein gültiger Integerwert"},
    {"CutShort", S("4148") + "\r\n", std::nullopt, "'' ist kein gültiger Integerwert"},
};

class ResultRecordBytes : public ::testing::TestWithParam<Bytes> {};

// Runs the same bytes through both ways, from memory and from a file, and holds them against one
// expectation, so the two cannot drift apart.
TEST_P(ResultRecordBytes, DecodeAgreesWithLoadingTheFile)
{
    const Bytes& c = GetParam();
    QTemporaryDir temp;
    DetachedWorkingDirectory dir(temp.path());
    ResultFile file(dir);
    QFile out(file.Path());
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(c.content);
    // Closing flushes the buffered bytes to disk before the store reads the file.
    out.close();

    const auto decode = [&] { return ResultRecord::FromBytes(c.content); };
    if (c.error) {
        try {
            decode();
            FAIL() << "no error";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message().toStdString(), std::string(c.error));
        }
        // For the file only the type of the error is checked; its texts are covered by the tests
        // of the result file.
        EXPECT_THROW(file.LoadBestResult(), EConvertError);
        return;
    }
    const auto fromBytes = decode();
    const auto fromFile = file.LoadBestResult();
    // Both are compared with the expectation before anything is dereferenced; ASSERT ends the test
    // on a mismatch.
    ASSERT_EQ(fromBytes.has_value(), c.result.has_value());
    ASSERT_EQ(fromFile.has_value(), c.result.has_value());
    // The unscrambled first line has to agree as well, even where it is empty and there is no
    // result.
    EXPECT_EQ(ResultRecord::FirstLine(c.content), file.ReadResultLine());
    if (c.result) {
        EXPECT_EQ(fromBytes->clockMHz, c.result->first);
        EXPECT_EQ(fromBytes->score, c.result->second);
        EXPECT_EQ(fromFile->clockMHz, c.result->first);
        EXPECT_EQ(fromFile->score, c.result->second);
    }
}

INSTANTIATE_TEST_SUITE_P(Records, ResultRecordBytes, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kw
