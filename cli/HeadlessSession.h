// A measurement without a window: the machine's state, the clock before, the timed
// runs, the drawings at once, the clock after, and on request the best rule on
// result.bh. Every drawing's picture is checked against the exact one after its span.
#pragma once

#include <QCoreApplication>
#include "bench/ClockProbe.h"
#include "bench/Scoring.h"
#include "cli/CommandLine.h"
#include "report/SessionResult.h"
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
