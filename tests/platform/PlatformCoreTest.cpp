// Text-to-integer conversion, the German texts of the file errors, and priorities
// set back to the normal values.
#include "platform/Convert.h"
#include "platform/Exceptions.h"
#include "platform/Priority.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>

namespace kw {
namespace {

TEST(StrToInt, ConvertsSignedDecimalText)
{
    EXPECT_EQ(StrToInt("0"), 0);
    EXPECT_EQ(StrToInt("1485"), 1485);
    EXPECT_EQ(StrToInt("-1959"), -1959);
    EXPECT_EQ(StrToInt("007"), 7);
    EXPECT_EQ(StrToInt("2147483647"), 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so the plain literal with a
    // minus sign would have a wider type.
    EXPECT_EQ(StrToInt("-2147483648"), -2147483647 - 1);
}

class StrToIntRejects : public ::testing::TestWithParam<const char*> {};

TEST_P(StrToIntRejects, WithTheConversionMessage)
{
    // Decoded as UTF-8 because the last text in the list is not ASCII.
    const QString text = QString::fromUtf8(GetParam());
    try {
        StrToInt(text);
        // FAIL records the failure and returns without throwing, so the catch below does not
        // swallow it.
        FAIL() << "accepted";
    } catch (const EConvertError& e) {
        // The text is quoted unchanged, blanks included: " 1" gives "' 1' ist kein gültiger
        // Integerwert".
        EXPECT_EQ(e.Message(), QStringLiteral("'%1' ist kein gültiger Integerwert").arg(text));
    }
}

// Two values lie one past either end of the int range, and the twenty nines exceed 64 bits as
// well. The last text is a full-width digit one, which Unicode counts as a digit but the
// conversion must refuse.
INSTANTIATE_TEST_SUITE_P(Texts, StrToIntRejects,
                         ::testing::Values("", "-", " 1", "1 ", "+1", "1x", "x", "2147483648", "-2147483649",
                                           "99999999999999999999", "１"));

TEST(EInOutError, UsesTheGermanTexts)
{
    EXPECT_EQ(EInOutError(ENOENT).Message(), QStringLiteral("Datei nicht gefunden"));
    EXPECT_EQ(EInOutError(EACCES).Message(), QStringLiteral("Dateizugriff verweigert"));
    EXPECT_EQ(EInOutError(EISDIR).Message(), QStringLiteral("Dateizugriff verweigert"));
    // EIO stands for the codes without a text of their own, whose message carries the number.
    EXPECT_EQ(EInOutError(EIO).Message(), QStringLiteral("E/A-Fehler %1").arg(EIO));
    EXPECT_EQ(EInOutError(ENOSPC).ErrorCode(), ENOSPC);
    EXPECT_EQ(EFCreateError("/x/y.bmp").Message(), QStringLiteral("Datei /x/y.bmp kann nicht erstellt werden"));
    EXPECT_EQ(EZeroDivide().Message(), QStringLiteral("Gleitkommadivision durch Null"));
}

TEST(Priority, NormalValuesAfterwardsWhateverWasGranted)
{
    // Whether raising succeeds depends on the user's rights, so only the state after the reset is
    // checked.
    RaiseToHighestPriority();
    SetNormalPriority();
    int policy = -1;
    sched_param param{};
    ASSERT_EQ(pthread_getschedparam(pthread_self(), &policy, &param), 0);
    EXPECT_EQ(policy, SCHED_OTHER);
    // getpriority may return -1 as a valid nice value, so only errno, cleared beforehand, tells an
    // error apart.
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, 0);
    if (errno == 0 && nice > 0)
        GTEST_SKIP() << "started with nice " << nice << ", which an unprivileged user cannot lower";
    EXPECT_EQ(nice, 0);
}

} // namespace
} // namespace kw
