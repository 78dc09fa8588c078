/*
 * Takes one measurement from start to end: a clock probe, the timed runs one after another, on
 * request several drawings at once, then a second clock probe. Run fills a single SessionResult as
 * it goes. ApplyBestRule comes last because it reads the finished runs and the second clock value
 * from that result. Surfaces and the expected fingerprint both come from the workload in the
 * services.
 */
#include "cli/HeadlessSession.h"

#include "bench/PictureFingerprint.h"
#include "bench/TimedDrawing.h"
#include "platform/Exceptions.h"
#include "store/ResultFile.h"

#include <algorithm>
#include <memory>

namespace kw {

void HeadlessSession::Progress(const QString& text) const
{
    if (common_.progress)
        common_.progress(text);
}

SessionResult HeadlessSession::Run(const TimedRunOptions& options, const MachineState& machine)
{
    SessionResult result;
    result.machine = machine;

    Progress(tr("Taktmessung vor den Läufen …"));
    result.clockBeforeMHz = ClockMHzFrom(services_.measureClock());

    for (int i = 1; i <= options.runs; ++i) {
        Progress(tr("Lauf %1 von %2 (danach noch %3) …").arg(i).arg(options.runs).arg(options.runs - i));
        // Every run gets its own surface, made before the span starts, so no run draws over an
        // earlier picture.
        const std::unique_ptr<BitmapSurface> surface = services_.workload.makeSurface();
        const TimedSpan span = TimeDrawing(*surface, common_.now);
        RunRecord run;
        run.index = i;
        run.elapsedMs = span.ElapsedMs();
        run.processor = span.processor;
        run.score = Scoring::Score(run.elapsedMs);
        run.fingerprint = PictureFingerprint::Of(surface->Picture().Image());
        // A run with a wrong picture stays in the list, marked invalid; it loses only its part in
        // the best rule.
        run.valid = run.fingerprint == services_.workload.expectedFingerprint;
        result.runs.push_back(run);
    }

    if (options.threads > 0) {
        Progress(tr("Alle Kerne: %n Zeichnungen gleichzeitig …", nullptr, options.threads));
        std::vector<std::unique_ptr<BitmapSurface>> surfaces;
        // These pointers only borrow; the surfaces vector keeps ownership and must outlive both
        // the drawing and the fingerprint check below.
        std::vector<RenderSurface*> pointers;
        for (int i = 0; i < options.threads; ++i) {
            surfaces.push_back(services_.workload.makeSurface());
            pointers.push_back(surfaces.back().get());
        }
        const TimedSpan span = TimeDrawingsAtOnce(pointers, common_.now);
        AllCoreRecord allCore;
        allCore.threads = options.threads;
        allCore.wallMs = span.ElapsedMs();
        // The wall time is shared out over the pictures: 8 drawings finished together in 400 ms
        // count as 50 ms each, and the score is taken from that.
        allCore.msPerPicture = allCore.wallMs / options.threads;
        allCore.score = Scoring::Score(allCore.msPerPicture);
        for (const auto& surface : surfaces)
            if (PictureFingerprint::Of(surface->Picture().Image()) != services_.workload.expectedFingerprint)
                ++allCore.wrongPictures;
        result.allCore = allCore;
    }

    Progress(tr("Taktmessung nach den Läufen …"));
    result.clockAfterMHz = ClockMHzFrom(services_.measureClock());

    result.save.requested = options.save;
    if (options.save)
        ApplyBestRule(result);
    return result;
}

// The window's best rule: a score strictly greater than the stored best replaces it,
// stored with the clock rate measured after the run. Only valid runs take part.
void HeadlessSession::ApplyBestRule(SessionResult& result) const
{
    SaveRecord& save = result.save;
    for (const RunRecord& run : result.runs)
        if (run.valid && (!save.candidate || run.score > *save.candidate))
            save.candidate = run.score;
    // Without a valid run the file is neither read nor written.
    if (!save.candidate)
        return;

    const ResultFile file(common_.workingDirectory);
    try {
        // A record that cannot be read is left alone rather than overwritten.
        const std::optional<StoredResult> stored = file.LoadBestResult();
        // No stored result counts as 0, so a first score is saved only if it is above 0.
        save.storedBefore = stored ? stored->score : 0;
        if (*save.candidate > save.storedBefore) {
            file.SaveBestResult(result.clockAfterMHz, *save.candidate);
            // Reached only when the save did not throw, so saved and error are not both set here.
            save.saved = true;
        }
    } catch (const Exception& e) {
        save.error = e.Message();
    }
}

} // namespace kw
