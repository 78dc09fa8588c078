// A measurement without a window: the machine's state, the clock before, the timed
// runs, the drawings at once, the clock after, and on request the best rule on
// result.bh. Every drawing's picture is checked against the exact one after its span.
#pragma once

#include <QCoreApplication>
#include "bench/ClockProbe.h"
#include "bench/Scoring.h"
#include "cli/CommandLine.h"
#include "cli/MachineState.h"
#include "history/RunStatistics.h"
#include "cli/Workload.h"
#include "mail/MailTransport.h"
#include "platform/WorkingDirectory.h"
#include "stability/StabilityWorkload.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace kw {

// What a session needs of the machine, passed in so that tests can stand in for it.
struct HeadlessServices {
    ClockProbe measureClock;
    TimeSource now;
    const WorkingDirectory& workingDirectory;
    QString systemRoot; // where /proc and /sys are found
    Workload workload;
    std::function<void(const QString&)> progress; // empty: no progress shown

    // The stability test's: Ctrl-C caught and polled, the status line (empty: not on a terminal),
    // the processors to use (empty: all this process may use), what it computes.
    std::function<void()> catchInterrupts{}; // from now on, Ctrl-C only sets `interrupted`
    std::function<bool()> interrupted{};
    std::function<void(const QString&)> statusLine{};
    std::vector<int> processors{};
    StabilityWorkload stabilityWorkload = StabilityWorkload::Benchmark();
    PictureComputation stabilityCompute = RendererComputation();
    std::int64_t sampleIntervalMs = 5000;

    // --senden: what hands the mail over (the system's sendmail in the program).
    MailTransport* mail = nullptr;

    // The folder of the history (verlauf.jsonl); empty: no history is kept or read.
    QString historyFolder{};
    // Asks a yes/no question on the terminal; empty when there is none to ask on.
    std::function<bool(const QString&)> confirm{};
    // The time an entry is stamped with (UTC).
    std::function<QDateTime()> wallClock{};
    // --vergleichswerte: where the last good copy of the references is kept; empty: none.
    QString dataFolder{};
};

struct RunRecord {
    int index = 0; // from 1
    std::int64_t elapsedMs = 0;
    std::int32_t score = 0;
    bool valid = false; // the picture is the exact one
    QByteArray fingerprint;
    std::optional<int> processor; // where the drawing ran, to match a core of the map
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

class HeadlessSession {
    Q_DECLARE_TR_FUNCTIONS(HeadlessSession)

public:
    explicit HeadlessSession(HeadlessServices services) : services_(std::move(services)) {}

    // Measures on a machine in the given state (read before, so that its warnings can
    // come first). Errors of the drawing are thrown; a failed save is recorded.
    SessionResult Run(const CommandLine& options, const MachineState& machine);

private:
    void Progress(const QString& text) const;
    void ApplyBestRule(SessionResult& result) const;

    HeadlessServices services_;
};

} // namespace kw
