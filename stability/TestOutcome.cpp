/*
 * Writes the diagram of a finished run and pairs any failure message with the verdict. Both Of
 * overloads go through one template, so a diagram that fails with an Exception never costs the
 * caller the verdict.
 */
#include "stability/TestOutcome.h"

#include "platform/Exceptions.h"
#include "stability/CoreMapDiagram.h"
#include "stability/DiagramPanel.h"
#include "stability/StabilityDiagram.h"

namespace kw {
namespace {

template <class Diagram, class Result>
std::optional<QString> Written(const Result& result, const QString& path)
{
    if (path.isEmpty())
        return std::nullopt;
    // Only the program's own Exception becomes a message; other exception types pass through to
    // the caller.
    try {
        Diagram::Write(result, path);
    } catch (const Exception& e) {
        return e.Message();
    }
    return std::nullopt;
}

} // namespace

void TestOutcome::ProbeDiagram(const QString& path)
{
    if (!path.isEmpty())
        DiagramPanel::Probe(path);
}

TestOutcome TestOutcome::Of(const StabilityResult& result, const QString& diagram)
{
    return TestOutcome{result.verdict, Written<StabilityDiagram>(result, diagram)};
}

TestOutcome TestOutcome::Of(const CoreMapResult& result, const QString& diagram)
{
    // A wrong picture is tested first, so an interrupted map that already found one still counts
    // as WrongPicture.
    const StabilityVerdict verdict = !result.AllExact() ? StabilityVerdict::WrongPicture
        : result.interrupted                            ? StabilityVerdict::Interrupted
                                                        : StabilityVerdict::Passed;
    return TestOutcome{verdict, Written<CoreMapDiagram>(result, diagram)};
}

} // namespace kw
