// A measurement without a window: the machine's state, the clock before, the timed
// runs, the drawings at once, the clock after, and on request the best rule on
// result.bh. Every drawing's picture is checked against the exact one after its span.
#pragma once

#include <QCoreApplication>
#include "bench/ClockProbe.h"
#include "cli/TimedRunOptions.h"
#include "cli/CommandServices.h"
#include "cli/Workload.h"
#include "report/SessionResult.h"

namespace kw {

// What the timed runs need beyond the shared services: the clock probe and the drawing.
struct TimedRunServices {
    ClockProbe measureClock{};
    Workload workload = Workload::Benchmark();
};

class HeadlessSession {
    Q_DECLARE_TR_FUNCTIONS(HeadlessSession)

public:
    HeadlessSession(const CommandServices& common, TimedRunServices services)
        : common_(common), services_(std::move(services))
    {}

    // Measures on a machine in the given state (read before, so that its warnings can
    // come first). Errors of the drawing are thrown; a failed save is recorded.
    SessionResult Run(const TimedRunOptions& options, const MachineState& machine);

private:
    void Progress(const QString& text) const;
    void ApplyBestRule(SessionResult& result) const;

    const CommandServices& common_;
    TimedRunServices services_;
};

} // namespace kw
