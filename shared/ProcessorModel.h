// A processor model's name as the collector publishes it and as the program matches
// its own model against the published ones.
#pragma once

#include <QString>

namespace kw {

class ProcessorModel {
public:
    // A model is a short name: the cleaned text is cut to this many characters. Only so
    // much of a report's text is looked at in the first place.
    static constexpr qsizetype MaxLength = 100;
    static constexpr qsizetype MaxInput = 4096;

    // The name as published: cleaned as every shown text is, then cut to MaxLength without
    // splitting a character (cutting first would let invisible characters eat the name); a
    // longer name ends in "…" after its last whole word that fits.
    // Empty when nothing visible is left.
    static QString Clean(const QString& raw);

    // What two published names must share to be the same model: the cleaned name with
    // case folded and runs of spaces joined ("Intel(R) Core(TM)  i5" and
    // "intel(r) core(tm) i5" are one model).
    static QString Key(const QString& raw);
    // The same for a name Clean has already given.
    static QString KeyOfCleaned(const QString& cleaned);
};

} // namespace kw
