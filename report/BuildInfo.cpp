/*
 * Gathers at compile time how the program was built and words it for reports. ThisProgram fills
 * the fields from build macros; WarningText uses Line to name the build when Comparable says no.
 */
#include "report/BuildInfo.h"

#include "platform/Version.h"

namespace kw {

QString BuildInfo::Line() const
{
    QString line = QStringLiteral("%1, %2").arg(type.isEmpty() ? BuildInfo::tr("ohne Build-Typ") : type, compiler);
    if (sanitized)
        line += BuildInfo::tr(", mit Sanitizern");
    return line;
}

QString BuildInfo::WarningText() const
{
    if (Comparable())
        return QString();
    return BuildInfo::tr("Warnung: Dieses Programm ist kein optimierter Release-Build (%1); seine Zeiten und "
                         "Raten sind mit keinem anderen Ergebnis vergleichbar.")
        .arg(Line());
}

BuildInfo BuildInfo::ThisProgram()
{
    BuildInfo info;
    info.type = QStringLiteral(KW_BUILD_TYPE);
    info.compiler = QStringLiteral(KW_COMPILER);
#if defined(__OPTIMIZE__)
    // Taken from the compiler's own macro, not from the name of the build type.
    info.optimized = true;
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    // GCC defines these macros, while Clang answers through __has_feature.
    info.sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(undefined_behavior_sanitizer)
    info.sanitized = true;
#endif
#endif
    return info;
}

} // namespace kw
