// What a stability test or a core map came to, with its diagram written: the verdict, and
// why the diagram could not be written where it could not. The result stands without its
// picture, so that is a message for the command to show, not an exception. Both commands
// take their diagram and their verdict from here; what they write is their own.
#pragma once

#include "stability/CoreMap.h"
#include "stability/StabilityRun.h"

#include <QString>

#include <optional>

namespace kw {

struct TestOutcome {
    StabilityVerdict verdict = StabilityVerdict::Passed;
    std::optional<QString> diagramError; // naming the file

    // A diagram at `path` that cannot be written is found out before the long work:
    // throws StabilityError naming the file and the reason. An empty path asks for none.
    static void ProbeDiagram(const QString& path);

    // The result's verdict, with its diagram written to `diagram` (empty: none).
    static TestOutcome Of(const StabilityResult& result, const QString& diagram);
    // A core map has no verdict of its own: a wrong drawing fails it, else an interruption.
    static TestOutcome Of(const CoreMapResult& result, const QString& diagram);
};

} // namespace kw
