// The result of a measurement without a window, as its report holds it: the machine's state,
// the clock rate before and after, each timed run, the drawings at once, and what became of the
// best rule on result.bh. The command line fills it, the window rebuilds it from a history
// entry, and the report is written from it.
#pragma once

#include "report/MachineState.h"
#include "report/RunStatistics.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace kw {

// What one timed drawing measured: the run object every document writes the same way
// (ReportWriter::RunJson), the history's entries as they are, the report's with its number
// and fingerprint. A figure of a run is added here, and in the writer and the reader.
struct MeasuredRun {
    std::int64_t elapsedMs = 0;
    std::int32_t score = 0;
    bool valid = false;                          // the picture is the exact one
    std::optional<int> processor = std::nullopt; // where the drawing ran, to match a core of the map
};

struct RunRecord : MeasuredRun {
    int index = 0; // from 1
    QByteArray fingerprint;
};

struct AllCoreRecord {
    int threads = 0;
    std::int64_t wallMs = 0;
    std::int64_t msPerPicture = 0; // the wall time divided by the number of pictures
    std::int32_t score = 0;        // the score of msPerPicture
    int wrongPictures = 0;

    bool Valid() const { return wrongPictures == 0; }
};

struct SaveRecord {
    bool requested = false;
    std::optional<std::int32_t> candidate; // the best valid run's score
    std::int32_t storedBefore = 0;         // 0: no stored result
    bool saved = false;
    QString error; // the error box's text when reading or writing failed
};

struct SessionResult {
    MachineState machine;
    std::int32_t clockBeforeMHz = 0;
    std::int32_t clockAfterMHz = 0;
    std::vector<RunRecord> runs;
    std::optional<AllCoreRecord> allCore;
    SaveRecord save;

    // Over the valid runs only.
    std::optional<RunStatistics> Statistics() const;
    // The median score per GHz of the mean of the two clock readings.
    std::optional<double> ScorePerGHz() const;
    // Pictures per second of the drawings at once over those of one thread alone: the
    // median time of a valid run over the all-core time per picture. (A ratio of the
    // scores would come out larger than the speed-up, as the score is not proportional
    // to the rate.)
    std::optional<double> PicturesPerSecondRatio() const;
    bool AllPicturesExact() const;
};

} // namespace kw
