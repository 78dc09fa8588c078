// Reads the collector's published ranking (rangliste --json) into ReferenceData. The
// file comes from a stranger's server: it is bounded, every figure is checked, and
// anything malformed is refused whole with one German sentence.
#pragma once

#include "platform/Exceptions.h"
#include "references/ReferenceData.h"

#include <QByteArray>
#include <QCoreApplication>

namespace kw {

// A references file that cannot be used; the message says why, in German.
class EReferences : public Exception {
public:
    using Exception::Exception;
};

class ReferenceFile {
    Q_DECLARE_TR_FUNCTIONS(ReferenceFile)

public:
    // The format the collector writes (its ranking's format number).
    static constexpr int Format = 2;
    // The largest file taken: a collector's ranking with every entry stays far below.
    static constexpr qint64 MaxBytes = 16 * 1024 * 1024;
    // The most models taken.
    static constexpr int MaxModels = 100000;
    // A score beyond this is no measurement (the collector's plausibility bound is lower).
    static constexpr std::int32_t MaxScore = 100'000'000;

    // Throws EReferences for anything but a complete, sound file.
    static ReferenceData Parse(const QByteArray& bytes);
};

} // namespace kw
