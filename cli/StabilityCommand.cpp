/*
 * Runs a stability test for the command line, or reports a journal without testing. Run has three
 * ways in: reading a journal back, continuing one, and starting a fresh test. The last two fill
 * one StabilityOptions and then share the code that opens the journal, hooks callbacks into a copy
 * of the runner's services and starts the runner. Refusals are thrown, so the order of the checks
 * decides which message the user sees. The callbacks share the journal, the status flag and a time
 * offset, and the three ways end in Report.
 */
#include "cli/StabilityCommand.h"

#include "cli/DurationText.h"
#include "cli/ExitCode.h"
#include "stability/StabilityJournal.h"
#include "cli/Reporters.h"
#include "cli/StabilityTextReporter.h"
#include "cli/UnitChoice.h"
#include "stability/JournalFile.h"
#include "platform/linux/ProcessorTopology.h"
#include "stability/StabilityError.h"
#include "stability/TestOutcome.h"

#include <algorithm>
#include <map>
#include <memory>

namespace kw {
namespace {

// The summary or the JSON, and the diagram; returns the exit code.
int Report(const StabilityResult& result, const StabilityTestOptions& options, const ReportContext& context,
           const StabilityWorkload& workload, TextOutput& out, TextOutput& err)
{
    Reporters::Stability().Choose(options.format, workload)->Write(result, context, out);
    // The outcome is taken after the result has been written, so the summary is already out before
    // ExitCodeFor can say anything on the error output.
    return ExitCodeFor(TestOutcome::Of(result, options.diagram), err);
}

// What a journal read back says beyond the summary, on the error output; `resuming` when
// its test goes on now, so that its end is no longer the journal's end.
void JournalNotes(const JournalReading& reading, const QString& path, bool resuming, TextOutput& err)
{
    if (reading.tornLine)
        err << StabilityCommand::tr("Hinweis: Die letzte Zeile von „%1“ ist abgerissen und bleibt unbeachtet.\n")
                   .arg(path);
    // The three cases exclude each other, and a cut comes first: such a journal gets neither crash
    // message. The two messages below call back() on the crashes, so they need a reading without
    // an end to hold at least one.
    if (reading.cutReason)
        err << StabilityCommand::tr("Hinweis: Das Protokoll wurde nach %1 abgeschnitten (%2); wie der Test danach "
                                    "weiterlief, steht nicht darin.\n")
                   .arg(DurationText::Clock(reading.lastMs), *reading.cutReason);
    else if (!reading.ended && resuming)
        err << StabilityCommand::tr("Hinweis: Der Test in „%1“ brach ab (%2) und geht jetzt weiter.\n")
                   .arg(path, StabilityTextReporter::CrashText(reading.result.crashes.back()));
    else if (!reading.ended)
        err << StabilityCommand::tr("Das Protokoll endet mitten im Test: %1.\n")
                   .arg(StabilityTextReporter::CrashText(reading.result.crashes.back()));
}

// A journal is continued only by the same program on the same machine, and only while
// its test has time left.
void CheckResumable(const JournalReading& reading, const QString& path, const QString& machineId,
                    const BuildInfo& build, const QString& version, const std::vector<int>& allowed)
{
    // Throws on every call, so a failed check ends the function and the first reason found is the
    // one reported.
    const auto refuse = [&](const QString& why) {
        throw StabilityError(StabilityCommand::tr("„%1“ lässt sich nicht fortsetzen: %2.").arg(path, why));
    };
    if (reading.ended)
        refuse(StabilityCommand::tr("der Test darin ist zu Ende gelaufen"));
    if (reading.cutReason)
        refuse(StabilityCommand::tr("das Protokoll wurde abgeschnitten (%1), der Test lief ohne es weiter")
                   .arg(*reading.cutReason));
    if (reading.version != version)
        refuse(StabilityCommand::tr("es stammt von Kringelwert %1, dies ist %2").arg(reading.version, version));
    if (reading.build.type != build.type || reading.build.compiler != build.compiler)
        refuse(StabilityCommand::tr("es stammt von einem anderen Build (%1, dies ist %2)")
                   .arg(reading.build.Line(), build.Line()));
    if (reading.machineId != machineId)
        refuse(StabilityCommand::tr("es stammt von einem anderen Rechner"));
    // The allowed list may be larger than the journal's. A test on CPUs 0 and 2 goes on where 0 to
    // 3 are allowed, but is refused for CPU 2 where only 0 and 1 are.
    for (const int p : reading.result.options.processors)
        if (std::find(allowed.begin(), allowed.end(), p) == allowed.end())
            refuse(StabilityCommand::tr("CPU %1 steht diesem Prozess nicht zur Verfügung").arg(p));
    // This keeps the remaining time above zero when Run subtracts lastMs from the duration. With a
    // duration of 60000 ms, a journal that reached 59999 passes and one at 60000 is refused.
    if (reading.lastMs >= reading.result.options.durationMs)
        refuse(StabilityCommand::tr("die Zeit des Tests war schon um"));
}

// A journal goes on only with the units it was made with, each computing the same picture
// here, and each still on this processor.
void CheckUnits(const JournalReading& reading, const QString& path, const StabilityWorkload& workload,
                const std::vector<ArithmeticUnit>& available, const std::optional<std::vector<ArithmeticUnit>>& asked)
{
    const auto refuse = [&](const QString& why) {
        throw StabilityError(StabilityCommand::tr("„%1“ lässt sich nicht fortsetzen: %2.").arg(path, why));
    };
    const std::vector<ArithmeticUnit>& units = reading.result.options.units;
    // Without a unit on the command line `asked` is empty and the journal's units stand. Otherwise
    // the two vectors must be equal, in their order as well as their content.
    if (asked && *asked != units)
        refuse(StabilityCommand::tr("es prüft mit %1, nicht mit %2")
                   .arg(ArithmeticUnits::Keys(units), ArithmeticUnits::Keys(*asked)));
    // Both checks are made unit by unit, so the message can name the unit that fails. A differing
    // picture is reported ahead of a unit this processor lacks.
    for (const ArithmeticUnit unit : units) {
        if (reading.workload.UnitFingerprint(unit) != workload.UnitFingerprint(unit))
            refuse(unit == ArithmeticUnit::X87
                       ? StabilityCommand::tr("es prüft ein anderes Bild")
                       : StabilityCommand::tr("es prüft mit %1 ein anderes Bild").arg(ArithmeticUnits::Key(unit)));
        if (std::find(available.begin(), available.end(), unit) == available.end())
            refuse(StabilityCommand::tr("es prüft mit %1, und das hat dieser Prozessor nicht")
                       .arg(ArithmeticUnits::Key(unit)));
    }
}

} // namespace

int StabilityCommand::Run(const StabilityTestOptions& options, const CommandServices& common,
                          const StabilityTestServices& services, const ReportContext& context, TextOutput& out,
                          TextOutput& err)
{
    const MachineState& machine = context.machine;
    const BuildInfo& build = context.build;
    const QString& version = context.version;
    // A format the test cannot write is refused before hours of testing.
    Reporters::Stability().Require(options.format);
    // Lists given by the caller replace what the machine reports, here for the processors and
    // below for the units.
    const std::vector<int> allowed = services.processors.empty() ? ProcessorTopology::Allowed() : services.processors;
    const std::vector<ArithmeticUnit> available =
        services.units.empty() ? ArithmeticUnits::OfThisMachine(common.systemRoot) : services.units;

    // Reading back runs no test and returns here. The report gets the machine, build, version and
    // workload stored in the journal, not those of this process, because the figures belong to
    // them.
    if (!options.evaluate.isEmpty()) {
        const JournalReading reading = StabilityJournal::Read(options.evaluate);
        TestOutcome::ProbeDiagram(options.diagram);
        JournalNotes(reading, options.evaluate, false, err);
        return Report(reading.result, options, {reading.machine, reading.build, reading.version}, reading.workload, out,
                      err);
    }

    StabilityOptions run;
    std::optional<JournalReading> earlier;
    const QString machineId = StabilityJournal::MachineId(common.systemRoot, machine);
    // A continued test writes on into the journal it was read from, so this path is never empty
    // when `earlier` is set.
    const QString journalPath = options.resume.isEmpty() ? options.journal : options.resume;
    if (!options.resume.isEmpty()) {
        earlier = StabilityJournal::Read(options.resume);
        // The refusals come before anything is taken over from the journal: first its state and
        // origin, then its units, then order and siblings.
        CheckResumable(*earlier, options.resume, machineId, build, version, allowed);
        CheckUnits(*earlier, options.resume, services.runner.workload, available,
                   options.unit.isEmpty() ? std::nullopt : std::optional(UnitChoice::Of(options.unit, available)));
        const ProcessorOrder& before = earlier->result.options.order;
        // Kind and seed must both match. For a journal with the random seed 7, zufall:7 is
        // accepted, while a bare zufall draws a new seed and is refused unless that happens to be
        // 7 too.
        if (options.order && (options.order->kind != before.kind || options.order->seed != before.seed))
            throw StabilityError(StabilityCommand::tr("„%1“ lässt sich nicht fortsetzen: es geht in einer anderen "
                                                      "Reihenfolge über die Prozessoren.")
                                     .arg(options.resume));
        // Only one direction is refused. Leaving the option out for a journal made with siblings
        // is fine, since the order taken over from the journal keeps them.
        if (options.siblings && !before.siblings)
            throw StabilityError(StabilityCommand::tr("„%1“ lässt sich nicht fortsetzen: es prüft jeden Kern mit "
                                                      "einem Thread, nicht mit allen SMT-Geschwistern.")
                                     .arg(options.resume));
        JournalNotes(*earlier, options.resume, true, err);
        run = earlier->result.options;
        // Each processor's own clock goes on from its time before the crash.
        for (const ProcessorResult& p : earlier->result.processors)
            run.testedBeforeMs[p.where.processor] = p.testedMs;
        // Only the rest is still to run: a test of 3600000 ms that reached 600000 gets a duration
        // of 3000000 and a start of 600000. The duration has to be read as this run's share from
        // here on.
        run.durationMs -= earlier->lastMs;
        run.startMs = earlier->lastMs; // changing load goes on in its schedule
        // One by one, the processor after the one that was running comes first.
        if (run.mode == StabilityMode::OneByOne && !earlier->running.empty())
            run.processors = ProcessorOrder::ResumedAfter(run.processors, earlier->running);
    } else {
        run.mode = options.oneByOne ? StabilityMode::OneByOne : StabilityMode::AllAtOnce;
        // The duration is set when the options are read for a fresh test. Evaluating has returned
        // by now and resuming took the other branch, so the value is present for options read that
        // way.
        run.durationMs = *options.durationMs;
        run.sliceMs = options.sliceMs;
        run.keepGoing = options.keepGoing;
        run.processors = allowed;
        run.units = UnitChoice::Of(options.unit, available);
        // Order and siblings matter only one by one. All at once, the processors stay as the
        // allowed list has them.
        if (run.mode == StabilityMode::OneByOne) {
            run.order = options.order.value_or(ProcessorOrder());
            run.order.siblings = options.siblings;
            // Arrange works on places in the topology, not bare numbers, so each allowed processor
            // is looked up first. The list it returns replaces the allowed one as the sequence of
            // the test.
            std::vector<LogicalProcessor> places;
            for (const int p : allowed)
                places.push_back(ProcessorTopology::Read(common.systemRoot, p));
            run.processors = run.order.Arrange(places);
            // A seed drawn at random is known nowhere else to the user, so it is printed with the
            // resulting sequence. QString::arg fills both places marked %1 with the seed, and the
            // second call fills %2.
            if (run.order.kind == OrderKind::Random)
                err << StabilityCommand::tr("Reihenfolge zufällig mit dem Startwert %1 (--reihenfolge=zufall:%1 "
                                            "wiederholt sie): %2\n")
                           .arg(run.order.seed)
                           .arg(StabilityTextReporter::ProcessorList(run.processors));
        }
        if (options.loadChange)
            run.loadChange = LoadSchedule::Standard();
    }
    // A diagram that cannot be written is found out now, not after hours of testing.
    TestOutcome::ProbeDiagram(options.diagram);

    // The same places are kept twice: `topology` finds one by processor number for the wrong
    // picture message, and `where` runs parallel to run.processors, as Slices and the journal's
    // start entry take it.
    std::map<int, LogicalProcessor> topology;
    std::vector<LogicalProcessor> where;
    for (const int p : run.processors)
        where.push_back(topology[p] = ProcessorTopology::Read(common.systemRoot, p));
    // The siblings of each slice, from the topology here (a resumed test is on the same machine).
    if (run.mode == StabilityMode::OneByOne)
        run.slices = run.order.Slices(run.processors, where);

    bool statusShown = false;
    // The carriage return and the escape sequence wipe the terminal's current line. The flag
    // limits this to a status line that is really there, so that output without one gets no escape
    // codes.
    const auto clearStatus = [&] {
        if (statusShown) {
            err << "\r\x1b[K";
            statusShown = false;
        }
    };

    // Opened before the test starts: a journal that cannot be written is refused now.
    std::unique_ptr<JournalFile> journal;
    if (!journalPath.isEmpty()) {
        // Resuming goes first, so a continued journal is never replaced or treated as new. The
        // byte count passed below comes from the earlier reading and is 0 for a fresh test.
        const JournalFile::Opening opening = earlier ? JournalFile::Opening::Continue
            : options.replaceJournal                 ? JournalFile::Opening::Replace
                                                     : JournalFile::Opening::New;
        // Failures to open become UsageError, like a bad option. Handlers are tried in order, and
        // the one for an existing file stands first to add the hint about replacing it.
        try {
            journal = std::make_unique<JournalFile>(
                journalPath,
                [&](const QString& warning) {
                    // From a worker: the status line is the calling thread's, so it is left alone.
                    err << '\n' << warning << '\n';
                },
                opening, earlier ? earlier->wholeBytes : 0);
        } catch (const JournalExistsError& e) {
            throw UsageError(StabilityCommand::tr("%1: ein anderer Name, oder --protokoll-ersetzen, um sie zu "
                                                  "ersetzen.")
                                 .arg(e.Message()));
        } catch (const StabilityError& e) {
            throw UsageError(e.Message());
        }
    }
    // The callbacks get times that count from the start of this run, while journal and messages
    // count from the start of the test. With an offset of 600000, a slice begun at 5000 is written
    // as 605000; a fresh test adds 0.
    const std::int64_t offset = earlier ? earlier->lastMs : 0;

    // The callbacks go into a copy, as the caller's services are const. They capture locals of
    // this function by reference, so they must not be called after it returns.
    StabilityServices stability = services.runner;
    stability.systemRoot = common.systemRoot;
    stability.now = common.now;
    if (services.statusLine) {
        stability.status = [&](const StabilityStatus& status) {
            StabilityStatus shown = status;
            shown.elapsedMs += offset;
            services.statusLine(StabilityTextReporter::StatusLine(shown));
            statusShown = true;
        };
    }
    // The status line is wiped before the message, which would otherwise be written onto the end
    // of it.
    stability.wrongPicture = [&](const PictureError& error) {
        clearStatus();
        PictureError shown = error;
        shown.atMs += offset;
        err << StabilityTextReporter::WrongPictureLine(shown, topology[error.processor]) << '\n';
    };
    // The callbacks below dereference the journal without a check, so they are set only when there
    // is one.
    if (journal) {
        // Before the first picture, on this thread: a head that does not fit ends the command.
        stability.started = [&](const std::optional<HardwareErrorCounts>& hardware) {
            try {
                // A continued journal gets two entries, the crash that ended the earlier part and
                // the resumption at the offset. A new one gets a single start entry with the
                // settings, the machine and the workload.
                if (earlier)
                    journal->Head({StabilityJournal::Crash(earlier->result.crashes.back()),
                                   StabilityJournal::Resume(offset, hardware)});
                else
                    journal->Head({StabilityJournal::Start(run, where, machine, build, version,
                                                           services.runner.workload, machineId, hardware)});
            } catch (const StabilityError& e) {
                throw UsageError(e.Message());
            }
        };
        stability.sliceStarted = [&](const std::vector<int>& processors, std::int64_t atMs) {
            journal->Append(StabilityJournal::Slice(processors, offset + atMs));
        };
        // PictureDone refers to its error by pointer, so copying it alone would leave the error's
        // time unshifted. The error is copied too and the pointer turned to that copy, which lives
        // until Append has returned.
        stability.pictureDone = [&](const PictureDone& done) {
            PictureDone shifted = done;
            shifted.atMs += offset;
            std::optional<PictureError> error;
            if (done.error) {
                error = *done.error;
                error->atMs += offset;
                shifted.error = &*error;
            }
            journal->Append(StabilityJournal::Picture(shifted));
        };
        stability.energyShared = [&](std::int64_t atMs, const std::map<ArithmeticUnit, EnergyShare>& shares) {
            journal->Append(StabilityJournal::Energy(offset + atMs, shares));
        };
        stability.throttled = [&](const ThrottleRise& rise) {
            ThrottleRise shifted = rise;
            shifted.ms += offset;
            journal->Append(StabilityJournal::Throttle(shifted));
        };
        stability.sampled = [&](const SensorSample& sample, const std::optional<HardwareErrorCounts>& hardware) {
            SensorSample shifted = sample;
            shifted.ms += offset;
            journal->Append(StabilityJournal::Sample(shifted, hardware));
        };
    }

    // Called only once the checks are through and the journal is open, so Ctrl-C keeps its former
    // effect until just before the run.
    if (services.catchInterrupts)
        services.catchInterrupts();
    if (common.progress)
        common.progress(StabilityCommand::tr("Dauertest: Referenzbild berechnen und prüfen …"));
    StabilityResult result = StabilityRunner(stability).Run(run);
    clearStatus();
    // A verdict above an interruption hides it; with no picture, only a test cut short was stopped.
    const bool interrupted = result.verdict == StabilityVerdict::Interrupted
        || (result.verdict == StabilityVerdict::NoPicture && result.elapsedMs < run.durationMs);
    if (journal)
        journal->Append(StabilityJournal::End(offset + result.elapsedMs, result.verdict, interrupted));

    // A resumed test is summed up from its whole journal, the part before the crash included.
    if (earlier) {
        // The whole journal can be summed up only if it was not cut. The end entry is already
        // appended, and the writer is destroyed before the file is read again.
        if (journal && !journal->Cut()) {
            journal.reset();
            const JournalReading whole = StabilityJournal::Read(journalPath);
            return Report(whole.result, options, context, services.runner.workload, out, err);
        }
        err << StabilityCommand::tr("Hinweis: Ohne vollständiges Protokoll zeigt die Zusammenfassung nur den "
                                    "fortgesetzten Teil.\n");
    }
    // Reached by a fresh test, and by a resumed one whose journal was cut; its result then covers
    // this run alone.
    return Report(result, options, context, services.runner.workload, out, err);
}

} // namespace kw
