#include "cli/CoreMapCommand.h"

#include "bench/PictureFingerprint.h"
#include "bench/TimedDrawing.h"
#include "cli/ExitCode.h"
#include "cli/Reporters.h"
#include "cli/UnitChoice.h"
#include "platform/linux/CpuAffinity.h"
#include "stability/TestOutcome.h"
#include "stability/UnitCounts.h"

namespace kw {

int CoreMapCommand::Run(const CoreMapOptions& options, const CommandServices& common,
                        const StabilityTestServices& services, const Workload& workload, const ReportContext& context,
                        TextOutput& out, TextOutput& err)
{
    // Chosen before the map is measured: a format it cannot write is refused at once.
    const std::unique_ptr<Reporter<CoreMapResult>> reporter = Reporters::CoreMap().Choose(options.format);
    // A diagram that cannot be written is found out now, not after the whole map.
    TestOutcome::ProbeDiagram(options.diagram);
    const std::vector<int> processors =
        services.processors.empty() ? ProcessorTopology::Allowed() : services.processors;

    const std::vector<ArithmeticUnit> available =
        services.units.empty() ? ArithmeticUnits::OfThisMachine(common.systemRoot) : services.units;
    const std::vector<ArithmeticUnit> units = UnitChoice::Of(options.unit, available);
    if (units.size() != 1)
        throw UsageError(CoreMapCommand::tr("Die Kernkarte misst eine Recheneinheit, nicht alle: --einheit=%1")
                             .arg(ArithmeticUnits::Keys(available).replace(QStringLiteral(", "), QStringLiteral("|"))));
    CoreMap::Services map;
    map.systemRoot = common.systemRoot;
    map.interrupted = services.runner.interrupted;
    map.unit = units.front();
    // Another unit draws the stability test's picture of that unit, checked by its counts.
    const StabilityWorkload& unitWorkload = services.runner.workload;
    const SampleGrid grid =
        map.unit == ArithmeticUnit::X87 ? SampleGrid() : SampleGrid::Of(unitWorkload.width, unitWorkload.height);
    map.time = [&](int processor) {
        if (map.unit != ArithmeticUnit::X87) {
            const CpuAffinity pin(processor);
            return CoreMap::DrawWithUnit(map.unit, unitWorkload, grid, common.now);
        }
        // The same span as a timed run, on this thread held on the processor.
        const CpuAffinity pin(processor);
        const std::unique_ptr<BitmapSurface> surface = workload.makeSurface();
        const TimedSpan span = TimeDrawing(*surface, common.now);
        return CoreMapDrawing{span.ElapsedMs(),
                              PictureFingerprint::Of(surface->Picture().Image()) == workload.expectedFingerprint,
                              span.processor};
    };
    if (common.progress)
        map.measuring = [&](int processor) {
            common.progress(CoreMapCommand::tr("Kernkarte: CPU %1 …").arg(processor));
        };
    if (services.catchInterrupts)
        services.catchInterrupts();
    const CoreMapResult result = CoreMap::Measure(processors, map);

    reporter->Write(result, context, out);
    return ExitCodeFor(TestOutcome::Of(result, options.diagram), err);
}

} // namespace kw
