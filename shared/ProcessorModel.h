// A processor model's name as the collector publishes it and as the program matches
// its own model against the published ones.
#pragma once

#include <QString>

namespace kw {

class ProcessorModel {
public:
    // A model is a short name; a longer text is cut before it is cleaned.
    static constexpr qsizetype MaxLength = 100;

    // The name as published: cut to MaxLength, then cleaned as every shown text is.
    // Empty for a blank name.
    static QString Clean(const QString& raw);

    // What two published names must share to be the same model: the cleaned name with
    // case folded and runs of spaces joined ("Intel(R) Core(TM)  i5" and
    // "intel(r) core(tm) i5" are one model).
    static QString Key(const QString& raw);
    // The same for a name Clean has already given.
    static QString KeyOfCleaned(const QString& cleaned);
};

} // namespace kw
