// Where one's own results stand among the collector's figures, in German, for the
// command line and the window alike: against the median and best of the same processor
// model and against all ranked results, with how many senders each figure rests on and
// the file's date. Names from the file are plain text here; a window shows them as such.
#pragma once

#include "references/ReferenceLoader.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

#include <cstdint>

namespace kw {

class ReferenceText {
    Q_DECLARE_TR_FUNCTIONS(ReferenceText)

public:
    struct Result {
        QString label; // e.g. "Bestwert (result.bh)"
        std::int32_t score = 0;
    };

    // Lines without a trailing line break; empty without data (the outcome's error and
    // note are the caller's to show). `model` is the machine's processor model as it
    // reports it (empty: unknown).
    static QString Describe(const ReferenceOutcome& outcome, const QString& model, const QList<Result>& results);

    // The file's date and where it came from, one line.
    static QString Origin(const ReferenceOutcome& outcome);
};

} // namespace kw
