// The stability test's journal: the lines written while the test runs (the start with
// the machine, the build and the options, each slice, each checked picture, each wrong
// one with its details, the sensor samples, a crash found on resuming, the end), built
// from the same pieces as the JSON document; and the journal read back, complete or cut
// off by a crash, into the same result the summary is made from.
#pragma once

#include <QCoreApplication>
#include "report/BuildInfo.h"
#include "report/MachineState.h"
#include "stability/StabilityRun.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace kw {

struct JournalReading {
    StabilityResult result; // with its verdict; a journal without an end counts as a crash
    MachineState machine;
    BuildInfo build;
    QString version;
    QString machineId;
    StabilityWorkload workload; // what was computed
    std::vector<LogicalProcessor> processors;
    bool ended = false;
    std::optional<QString> cutReason; // a write failed and the test went on without its journal
    std::int64_t lastMs = 0;          // of the journal's last line
    std::vector<int> running;         // the processors computing at the last line
    qint64 wholeBytes = 0;            // through the last whole line
    bool tornLine = false;            // a last line cut in the middle
};

struct StabilityJournal {
    Q_DECLARE_TR_FUNCTIONS(StabilityJournal)

public:
    static QByteArray Start(const StabilityOptions& options, const std::vector<LogicalProcessor>& processors,
                            const MachineState& machine, const BuildInfo& build, const QString& version,
                            const StabilityWorkload& workload, const QString& machineId,
                            const std::optional<HardwareErrorCounts>& hardware);
    static QByteArray Slice(const std::vector<int>& processors, std::int64_t atMs);
    static QByteArray Picture(const PictureDone& done);
    static QByteArray Sample(const SensorSample& sample, const std::optional<HardwareErrorCounts>& hardware);
    static QByteArray Throttle(const ThrottleRise& rise);
    static QByteArray Energy(std::int64_t atMs, const std::map<ArithmeticUnit, EnergyShare>& shares);
    static QByteArray Crash(const StabilityCrash& crash);
    static QByteArray Resume(std::int64_t atMs, const std::optional<HardwareErrorCounts>& hardware);
    static QByteArray End(std::int64_t elapsedMs, StabilityVerdict verdict, bool interrupted);

    // A short, stable name of this machine that gives nothing of it away: a hash of its
    // machine id (below the root folder) and its processor model.
    static QString MachineId(const QString& root, const MachineState& machine);

    // Reads a journal. Throws StabilityError with a German message when it cannot be
    // read or is not the journal of a stability test.
    static JournalReading Read(const QString& path);

    // The longest line read; a longer one is not a journal's.
    static constexpr qsizetype MaxLineBytes = 4 << 20;
};

} // namespace kw
