// What built this program: the build type and the compiler. Every result names them,
// because the figures of a build without optimisation or with sanitizers compare with
// nothing.
#pragma once

#include <QCoreApplication>
#include <QString>

namespace kw {

struct BuildInfo {
    Q_DECLARE_TR_FUNCTIONS(BuildInfo)

public:
    QString type;     // the CMake build type, "Release" for the packages
    QString compiler; // "GNU 12.2.0"
    bool optimized = false;
    bool sanitized = false;

    // An optimised build without sanitizers.
    bool Comparable() const { return optimized && !sanitized; }

    // "Release, GNU 12.2.0" and the like.
    QString Line() const;
    // The German warning for a build that is not comparable; empty for one that is.
    QString WarningText() const;

    static BuildInfo ThisProgram();
};

} // namespace kw
