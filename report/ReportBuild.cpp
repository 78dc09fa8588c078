/*
 * Converts the build details to the documents' form and back; once Info() has filled the gaps,
 * unknown and false can no longer be told apart.
 */
#include "report/ReportBuild.h"

namespace kw {

ReportBuild ReportBuild::Of(const BuildInfo& build)
{
    return ReportBuild{build.type, build.compiler, build.optimized, build.sanitized};
}

BuildInfo ReportBuild::Info() const
{
    BuildInfo build;
    build.type = type.value_or(QString());
    build.compiler = compiler.value_or(QString());
    build.optimized = optimized.value_or(false);
    build.sanitized = sanitized.value_or(false);
    return build;
}

} // namespace kw
