// Which builds get the warning that their figures compare with nothing.
#include "report/BuildInfo.h"

#include <gtest/gtest.h>

namespace kw {
namespace {

// Builds three BuildInfo values by hand, varying the optimised and sanitizer flags, and checks
// that Comparable() and the warning text agree. The second test asks the same of the build it runs
// in.
TEST(BuildInfo, OnlyAnOptimisedBuildWithoutSanitizersIsComparable)
{
    const BuildInfo release{"Release", "GNU 12.2.0", true, false};
    EXPECT_TRUE(release.Comparable());
    EXPECT_EQ(release.Line(), "Release, GNU 12.2.0");
    EXPECT_TRUE(release.WarningText().isEmpty());

    const BuildInfo debug{"Debug", "GNU 12.2.0", false, false};
    EXPECT_FALSE(debug.Comparable());
    EXPECT_TRUE(debug.WarningText().startsWith("Warnung: Dieses Programm ist kein optimierter Release-Build "
                                               "(Debug, GNU 12.2.0)"))
        << debug.WarningText().toStdString();

    // Optimised and still not comparable: the last flag alone brings the warning, and its
    // description gains "mit Sanitizern".
    const BuildInfo sanitized{"Release", "GNU 12.2.0", true, true};
    EXPECT_FALSE(sanitized.Comparable());
    EXPECT_TRUE(sanitized.WarningText().contains("Release, GNU 12.2.0, mit Sanitizern"));
}

TEST(BuildInfo, ThisProgramNamesItsCompiler)
{
    const BuildInfo info = BuildInfo::ThisProgram();
    EXPECT_FALSE(info.compiler.trimmed().isEmpty());
    // Holds for whichever build type the tests are compiled in, so no particular result is
    // expected.
    EXPECT_EQ(info.WarningText().isEmpty(), info.Comparable());
}

} // namespace
} // namespace kw
