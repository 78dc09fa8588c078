#include "cli/StabilityCommand.h"

#include "cli/ExitCode.h"
#include "cli/StabilityReports.h"
#include "stability/ProcessorTopology.h"
#include "stability/StabilityDiagram.h"
#include "stability/StabilityError.h"

#include <QFile>

#include <map>

namespace kw {

int StabilityCommand::Run(const CommandLine& options, const HeadlessServices& services, const MachineState& machine,
                          const BuildInfo& build, const QString& version, QTextStream& out, QTextStream& err)
{
    StabilityOptions run;
    run.mode = options.oneByOne ? StabilityMode::OneByOne : StabilityMode::AllAtOnce;
    run.durationMs = *options.stabilityMs;
    run.sliceMs = options.sliceMs;
    run.keepGoing = options.keepGoing;
    run.processors = services.processors.empty() ? ProcessorTopology::Allowed() : services.processors;

    // A diagram that cannot be written is found out now, not after hours of testing.
    if (!options.diagram.isEmpty()) {
        QFile probe(options.diagram);
        if (!probe.open(QIODevice::WriteOnly | QIODevice::Append))
            throw StabilityError(QStringLiteral("Das Diagramm „%1“ kann nicht geschrieben werden: %2")
                                     .arg(options.diagram, probe.errorString()));
    }

    std::map<int, LogicalProcessor> topology;
    for (const int p : run.processors)
        topology[p] = ProcessorTopology::Read(services.systemRoot, p);

    bool statusShown = false;
    const auto clearStatus = [&] {
        if (statusShown) {
            err << "\r\x1b[K";
            err.flush();
            statusShown = false;
        }
    };

    StabilityServices stability;
    stability.systemRoot = services.systemRoot;
    stability.now = services.now;
    stability.workload = services.stabilityWorkload;
    stability.compute = services.stabilityCompute;
    stability.interrupted = services.interrupted;
    stability.sampleIntervalMs = services.sampleIntervalMs;
    if (services.statusLine) {
        stability.status = [&](const StabilityStatus& status) {
            services.statusLine(StabilityReports::StatusLine(status));
            statusShown = true;
        };
    }
    stability.wrongPicture = [&](const PictureError& error) {
        clearStatus();
        err << StabilityReports::WrongPictureLine(error, topology[error.processor]) << '\n';
        err.flush();
    };

    if (services.catchInterrupts)
        services.catchInterrupts();
    if (services.progress)
        services.progress(QStringLiteral("Dauertest: Referenzbild berechnen und prüfen …"));
    const StabilityResult result = StabilityRunner(stability).Run(run);
    clearStatus();

    if (options.json)
        out << QString::fromUtf8(StabilityReports::Json(result, machine, build, version, services.stabilityWorkload));
    else
        out << StabilityReports::Text(result, machine, build, version);
    out.flush();

    RunOutcome outcome;
    outcome.wrongPicture = result.verdict == StabilityVerdict::WrongPicture;
    outcome.interrupted = result.verdict == StabilityVerdict::Interrupted;
    if (!options.diagram.isEmpty()) {
        try {
            StabilityDiagram::Write(result, options.diagram);
        } catch (const Exception& e) {
            err << "kringelwert: " << e.Message() << '\n';
            outcome.otherFailure = true;
        }
    }
    err.flush();
    return ExitCodeFor(outcome);
}

} // namespace kw
