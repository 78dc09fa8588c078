/*
 * Runs a stability test: worker threads pinned to processors compute pictures over and over and
 * compare each with reference counts, while the calling thread polls, reads sensors and hands
 * reports to the callbacks in services_. Depending on the options there is one worker per
 * processor, one worker that wanders over them, or a thread that starts a group of workers for
 * each slice. Workers and the calling thread meet in Shared, whose mutex guards the tallies and
 * whose stop flag ends everything. After the workers are joined, the tallies, samples and hardware
 * counts become a StabilityResult. Its verdict is derived last, because it depends on the rest.
 */
#include "stability/StabilityRun.h"

#include "platform/linux/CpuAffinity.h"
#include "platform/linux/SensorReader.h"
#include "stability/StabilityError.h"

#include <QDateTime>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace kw {
namespace {

// One entry per position in options.processors, not per processor number. The tally covers the
// whole run, while the span fields are cleared at each sample.
struct ProcessorState {
    ProcessorTally tally;
    std::int64_t spanPictures = 0; // since the last sample
    std::int64_t spanBusyMs = 0;
};

// What workers and the calling thread share. Hold the mutex for the plain fields while workers
// run; the two atomics are read without it, so that stopping never waits for a lock. After the
// join the fields are read without locking.
struct Shared {
    std::mutex mutex;
    std::atomic<bool> stop{false};
    std::atomic<int> currentProcessor{-1};
    std::vector<ProcessorState> states;
    std::vector<char> running; // per state: computing now
    UnitEnergy energy;
    std::vector<PictureError> unreported;
    // The first exception of a worker, kept until the calling thread can throw it again. Later
    // ones are dropped, since they are often just consequences of the first.
    std::exception_ptr failure;
};

} // namespace

// These texts go into the JSON document as the verdict, so changing one changes what programs
// reading it must expect. There is no default case, which lets a compiler warn when a new verdict
// lacks its text.
QString VerdictKey(StabilityVerdict verdict)
{
    switch (verdict) {
    case StabilityVerdict::Passed:
        return QStringLiteral("passed");
    case StabilityVerdict::WrongPicture:
        return QStringLiteral("wrong_picture");
    case StabilityVerdict::Interrupted:
        return QStringLiteral("interrupted");
    case StabilityVerdict::HardwareError:
        return QStringLiteral("hardware_error");
    case StabilityVerdict::Crashed:
        return QStringLiteral("crashed");
    case StabilityVerdict::NoPicture:
        return QStringLiteral("no_picture");
    }
    return QString();
}

std::int64_t StabilityResult::Pictures() const
{
    std::int64_t total = 0;
    for (const ProcessorResult& p : processors)
        total += p.pictures;
    return total;
}

std::int64_t StabilityResult::Errors() const
{
    std::int64_t total = 0;
    for (const ProcessorResult& p : processors)
        total += p.errors;
    return total;
}

// The order of the tests is the ranking: a wrong picture outweighs a hardware error, that a crash,
// and that a processor without a picture. Interruption counts last, so a test stopped by the user
// with one wrong picture is still WrongPicture, and one stopped before some processor finished a
// picture is NoPicture.
StabilityVerdict StabilityResult::VerdictOf(bool interrupted) const
{
    if (Errors() > 0)
        return StabilityVerdict::WrongPicture;
    if (!hardwareRises.empty())
        return StabilityVerdict::HardwareError;
    if (!crashes.empty())
        return StabilityVerdict::Crashed;
    if (std::any_of(processors.begin(), processors.end(), [](const ProcessorResult& p) { return p.pictures == 0; }))
        return StabilityVerdict::NoPicture;
    return interrupted ? StabilityVerdict::Interrupted : StabilityVerdict::Passed;
}

// Skips samples without a temperature, so one failed reading at the start does not leave the
// warming unknown.
std::optional<double> StabilityResult::FirstHottest() const
{
    for (const SensorSample& s : series.Samples())
        if (const auto hottest = s.Hottest())
            return hottest;
    return std::nullopt;
}

std::optional<double> StabilityResult::LastHottest() const
{
    const auto& samples = series.Samples();
    for (auto it = samples.rbegin(); it != samples.rend(); ++it)
        if (const auto hottest = it->Hottest())
            return hottest;
    return std::nullopt;
}

// With one chip its peak holds for all processors. With several, the package number is taken as
// the position in the map, which is sorted by chip name: of two chips, package 1 gets the second.
// A missing package or one beyond the chips gives nothing instead of a guess.
std::optional<double> StabilityResult::HottestFor(const LogicalProcessor& p) const
{
    const auto& chips = hottestPerChip;
    if (chips.empty())
        return std::nullopt;
    if (chips.size() == 1)
        return chips.begin()->second;
    if (p.package && *p.package >= 0 && std::size_t(*p.package) < chips.size())
        return std::next(chips.begin(), *p.package)->second;
    return std::nullopt;
}

// Needs both signs together, a falling rate and a rising temperature, and is false when one of the
// four values is missing. The drop is a fraction of the start rate: if it were 0.1, a start of 50
// pictures a minute would have to end below 45.
bool StabilityResult::RateFellWhileWarming(const ProcessorResult& p) const
{
    const auto first = FirstHottest();
    const auto last = LastHottest();
    return p.startRate && p.endRate && first && last
        && *p.endRate < *p.startRate * (1.0 - ProcessorResult::ThrottleRateDrop)
        && *last - *first >= ProcessorResult::ThrottleWarming;
}

// Blocks until the time is up, an error ends the test or the caller interrupts. Options that
// cannot work are refused before any thread starts or callback is called.
StabilityResult StabilityRunner::Run(const StabilityOptions& options)
{
    if (options.processors.empty())
        throw StabilityError(StabilityRunner::tr("Kein Prozessor für den Dauertest."));
    const TimeSource& now = services_.now;
    // Two clocks with separate tasks: `now` measures all durations, and the wall clock only stamps
    // wrong pictures. A caller may supply its own, otherwise the system's is used.
    const auto wallClock =
        services_.wallClock ? services_.wallClock : [] { return QDateTime::currentMSecsSinceEpoch(); };
    if (options.units.empty())
        throw StabilityError(StabilityRunner::tr("Keine Recheneinheit für den Dauertest."));
    // The sizes cut options.processors into consecutive groups. An empty group would leave no
    // first processor to show as the current one, and a sum that differs would index past the list
    // or leave processors out: sizes 2 and 2 need exactly four processors.
    if (!options.slices.empty()) {
        std::size_t total = 0;
        for (const std::size_t size : options.slices) {
            if (size == 0)
                throw StabilityError(StabilityRunner::tr("Ein Abschnitt des Dauertests ohne Prozessor."));
            total += size;
        }
        if (total != options.processors.size())
            throw StabilityError(StabilityRunner::tr("Die Abschnitte des Dauertests passen nicht zu seinen "
                                                     "Prozessoren."));
        if (options.loadChange)
            throw StabilityError(StabilityRunner::tr("Der Lastwechsel bewegt einen Thread, nicht die Geschwister "
                                                     "eines Kerns."));
    }
    // Fetched once per distinct unit and before the start time is taken, so this work does not
    // count as test time. The workers only look entries up with at(), which never inserts, so they
    // need no lock for it.
    std::map<ArithmeticUnit, std::vector<std::int32_t>> references;
    for (const ArithmeticUnit unit : options.units)
        if (!references.count(unit))
            references[unit] = services_.workload.ReferenceCounts(unit);
    const int samplesPerRow = services_.workload.SamplesPerRow();

    Shared shared;
    shared.states.resize(options.processors.size());
    shared.running.assign(options.processors.size(), options.mode == StabilityMode::AllAtOnce ? 1 : 0);
    // Carries over the computing time a processor already had before this run, so that the time
    // given with an error counts from its real beginning.
    for (std::size_t i = 0; i < options.processors.size(); ++i)
        if (const auto before = options.testedBeforeMs.find(options.processors[i]);
            before != options.testedBeforeMs.end())
            shared.states[i].tally.SetTestedBefore(before->second);
    SensorReader sensors(services_.systemRoot, options.processors);
    const std::int64_t start = now();

    // Changing load: the phase at this moment, and the wait through an idle one (also at
    // the end of a row, so a picture pauses and goes on when the load comes back).
    const auto phaseNow = [&] { return options.loadChange->At(options.startMs + now() - start); };
    const auto waitForLoad = [&]() -> bool {
        bool waited = false;
        for (LoadPhaseAt at = phaseNow(); at.kind == LoadKind::Idle && !shared.stop.load(); at = phaseNow()) {
            const std::int64_t left = at.endMs - (options.startMs + now() - start);
            // Sleeps in pieces of 1 to 50 ms: with 200 ms left it sleeps 50 and looks again, so a
            // stop is noticed soon, and with 0 or less left it still sleeps 1 ms instead of
            // spinning.
            std::this_thread::sleep_for(std::chrono::milliseconds(std::clamp<std::int64_t>(left, 1, 50)));
            waited = true;
        }
        return waited;
    };

    // One worker: moves through `indices`, a slice on each; several: one index each. A
    // worker of a slice of siblings counts its pictures on from `counter` and leaves after
    // its picture once the slice that began at `sliceBegan` is over.
    const auto work = [&](int worker, std::vector<std::size_t> indices, std::int64_t* counter,
                          std::optional<std::int64_t> sliceBegan) {
        // An exception that left a thread's function would end the whole program, so everything
        // the worker does lies inside this try.
        try {
            std::size_t at = 0;
            std::optional<CpuAffinity> pin;
            // Moves the worker to its current index: pins the thread, publishes the processor and
            // announces the slice. The flags of all its indices are rewritten under the lock, so a
            // sensor reading never sees two of them running at once.
            const auto enter = [&] {
                if (indices.size() > 1) {
                    const std::lock_guard lock(shared.mutex);
                    for (const std::size_t i : indices)
                        shared.running[i] = i == indices[at];
                }
                pin.reset();
                pin.emplace(options.processors[indices[at]]);
                shared.currentProcessor = options.processors[indices[at]];
                if (indices.size() > 1 && services_.sliceStarted)
                    services_.sliceStarted({options.processors[indices[at]]}, now() - start);
            };
            const auto next = [&] {
                at = (at + 1) % indices.size();
                enter();
            };
            bool woke = false;
            // waitForLoad must stand on the left: with the operands swapped, `woke` being true
            // would skip the call, and the worker would compute through the next idle phase. The
            // result stays true once any row of the picture has waited.
            const std::function<void()> rowDone = [&] { woke = waitForLoad() || woke; };
            std::optional<int> lastLoadPhase;
            std::optional<std::int64_t> lastLoadCycle;
            if (options.loadChange) {
                woke = waitForLoad();
                const LoadPhaseAt first = phaseNow();
                lastLoadPhase = first.index;
                lastLoadCycle = first.cycle;
            }
            // For a slice of siblings the flags, the current processor and the announcement have
            // been handled by the thread that started it, so only the pinning is left to do here.
            if (!sliceBegan)
                enter();
            else
                pin.emplace(options.processors[indices[at]]);
            std::int64_t sliceStart = sliceBegan.value_or(now());
            std::int64_t picture = counter ? *counter : 1;
            for (; !shared.stop.load(); ++picture) {
                const std::size_t index = indices[at];
                const int processor = options.processors[index];
                // Picture numbers start at 1, so the units take turns from the first: with three
                // units, pictures 1, 2, 3, 4 use positions 0, 1, 2, 0. A unit listed twice gets
                // twice the share.
                const ArithmeticUnit unit = options.units[std::size_t(picture - 1) % options.units.size()];
                const std::int64_t t0 = now();
                PictureJob job{worker, processor, picture, unit, &shared.stop};
                if (options.loadChange)
                    job.rowDone = &rowDone;
                const auto counts = services_.compute(services_.workload, job);
                // No counts means the picture was not finished, for instance because of the stop
                // flag in the job. It enters neither the tally nor the reports.
                if (!counts)
                    break;
                const std::int64_t t1 = now();
                // Read when the picture is finished and before any wait for the load, so a picture
                // that spans two phases is filed under the one it ended in.
                std::optional<int> phase;
                if (options.loadChange)
                    phase = phaseNow().index;
                const PictureCheck check = PictureCheck::Compare(references.at(unit), *counts, samplesPerRow);
                std::optional<PictureError> error;
                {
                    // Tally, energy, span counters and the list of errors change under one lock,
                    // so a sample or status taken in between never sees a picture counted in one
                    // place and not in another.
                    const std::lock_guard lock(shared.mutex);
                    ProcessorState& state = shared.states[index];
                    // The error is built before AddPicture, when the tally does not yet know this
                    // picture; that is why its own time is added by hand. With 9000 ms tested and
                    // a picture of 500 ms, the error stands at 9500 ms.
                    if (!check.Exact())
                        error = PictureError{t1 - start,
                                             wallClock(),
                                             processor,
                                             picture,
                                             check,
                                             unit,
                                             state.tally.TestedMs() + (t1 - t0),
                                             phase,
                                             woke};
                    state.tally.AddPicture(t1 - t0, error ? &*error : nullptr, unit);
                    shared.energy.AddPicture(unit, t1 - t0);
                    ++state.spanPictures;
                    state.spanBusyMs += t1 - t0;
                    if (error) {
                        shared.unreported.push_back(*error);
                        // Without keepGoing the first wrong picture stops all workers. This worker
                        // still goes on to report the picture below before its loop ends.
                        if (!options.keepGoing)
                            shared.stop = true;
                    }
                }
                // On disk before the next picture starts, so that a crash cannot take it along.
                if (services_.pictureDone)
                    services_.pictureDone(PictureDone{processor, picture, t1 - start, t1 - t0, unit,
                                                      error ? &*error : nullptr, phase, woke});
                // Reset here so that only a wait from now on marks the next picture as the one
                // computed after waking.
                woke = false;
                if (options.loadChange) {
                    woke = waitForLoad();
                    // One by one: a new load phase, or every picture of a wandering one, on
                    // the next processor.
                    const LoadPhaseAt here = phaseNow();
                    // The index alone is not enough: a long picture may end in the same phase one
                    // cycle later, say index 1 of cycle 0 and then index 1 of cycle 1, and that is
                    // a new phase too.
                    const bool newPhase = here.index != *lastLoadPhase || here.cycle != *lastLoadCycle;
                    lastLoadPhase = here.index;
                    lastLoadCycle = here.cycle;
                    if (indices.size() > 1 && (newPhase || here.kind == LoadKind::Wander))
                        next();
                } else if (indices.size() > 1 && t1 - sliceStart >= options.sliceMs) {
                    next();
                    sliceStart = now();
                } else if (sliceBegan && t1 - sliceStart >= options.sliceMs) {
                    // Leaving by break skips the loop's own increment, so it is done here;
                    // otherwise the next slice would repeat this number and with it the same unit.
                    ++picture;
                    break;
                }
            }
            if (counter)
                *counter = picture;
        } catch (...) {
            // Setting stop after keeping the exception makes the other workers and the polling
            // loop end, and the calling thread then throws it to its own caller.
            const std::lock_guard lock(shared.mutex);
            if (!shared.failure)
                shared.failure = std::current_exception();
            shared.stop = true;
        }
    };

    SensorSeries series;
    std::map<QString, double> hottestPerChip;
    std::optional<SensorReading> lastReading;
    ThrottleWatch throttleWatch;
    std::vector<ThrottleRise> throttleRises;
    std::vector<ThrottleRise> unjournaledRises;
    // Called only by the calling thread, so the peaks, the rises and the last reading need no
    // lock. The sensors are read before the lock is taken, which keeps slow file access from
    // holding up workers.
    const auto takeReading = [&](std::int64_t ms) {
        SensorReading reading = sensors.Read(ms);
        std::optional<double> hottest;
        for (const auto& [chip, celsius] : reading.temperatures) {
            // A chip seen for the first time is compared with its own value, not with the 0 that
            // the map would create, so a temperature below zero is kept as it is.
            hottestPerChip[chip] = std::max(hottestPerChip.count(chip) ? hottestPerChip[chip] : celsius, celsius);
            hottest = std::max(hottest.value_or(celsius), celsius);
        }
        for (const ThrottleRise& rise : throttleWatch.Add(ms, reading.throttleCount)) {
            throttleRises.push_back(rise);
            unjournaledRises.push_back(rise);
        }
        const std::lock_guard lock(shared.mutex);
        for (std::size_t i = 0; i < options.processors.size(); ++i) {
            ProcessorState& state = shared.states[i];
            const int p = options.processors[i];
            const auto clock = reading.clockMHz.find(p);
            // The temperature and clock of this moment are credited only to processors marked as
            // computing. The clock and throttle count below are taken for each processor that has
            // them, computing or not.
            if (shared.running[i])
                state.tally.AddWhileRunning(
                    hottest, clock == reading.clockMHz.end() ? std::nullopt : std::optional<double>(clock->second));
            if (clock != reading.clockMHz.end())
                state.tally.AddClock(clock->second);
            if (const auto count = reading.throttleCount.find(p); count != reading.throttleCount.end())
                state.tally.AddThrottleCount(count->second);
        }
        lastReading = reading;
        return reading;
    };
    std::int64_t lastSample = 0;
    std::optional<HardwareErrorCounts> hardwareBefore = HardwareErrorCounts::Read(services_.systemRoot);
    if (!hardwareBefore->Readable())
        hardwareBefore.reset();
    // Starts as the counts before the test and is replaced by each readable later one, so a failed
    // reading at the end leaves the last known counts instead of none.
    std::optional<HardwareErrorCounts> hardwareAfter = hardwareBefore;
    // Closes the span since the previous sample. Callbacks come in a fixed order, the sample
    // first, then energy, then throttle rises, and outside the lock.
    const auto sample = [&](std::int64_t ms) {
        SensorSample s(takeReading(ms));
        std::map<ArithmeticUnit, EnergyShare> shares;
        s.ms = ms;
        s.spanMs = ms - lastSample;
        {
            const std::lock_guard lock(shared.mutex);
            for (std::size_t i = 0; i < options.processors.size(); ++i) {
                ProcessorState& state = shared.states[i];
                // The rate is taken over computing time, not over the span: 3 pictures in 45000 ms
                // of computing give 4 a minute, even if the processor then waited for its next
                // slice. Without a finished picture there is no entry, which is not the same as a
                // rate of 0.
                if (state.spanPictures > 0 && state.spanBusyMs > 0)
                    s.picturesPerMinute[options.processors[i]] =
                        60000.0 * double(state.spanPictures) / double(state.spanBusyMs);
                // Cleared under the same lock as the reading above, so no picture finished in
                // between is lost or counted twice.
                state.spanPictures = 0;
                state.spanBusyMs = 0;
            }
            shares = shared.energy.AddSpan(s.packageWatts, s.spanMs);
        }
        std::optional<HardwareErrorCounts> hardware = HardwareErrorCounts::Read(services_.systemRoot);
        if (!hardware->Readable())
            hardware.reset();
        if (services_.sampled)
            services_.sampled(s, hardware);
        if (services_.energyShared && !shares.empty())
            services_.energyShared(ms, shares);
        if (services_.throttled)
            for (const ThrottleRise& rise : unjournaledRises)
                services_.throttled(rise);
        // Cleared whether or not a callback took them; the result has its own full list in
        // throttleRises.
        unjournaledRises.clear();
        if (hardware)
            hardwareAfter = std::move(hardware);
        series.Append(std::move(s));
        lastSample = ms;
    };
    // Swaps the list out under the lock and calls out after releasing it, so a slow callback does
    // not hold up the workers. Each error is handed over once.
    const auto report = [&] {
        std::vector<PictureError> errors;
        {
            const std::lock_guard lock(shared.mutex);
            errors.swap(shared.unreported);
        }
        if (services_.wrongPicture)
            for (const PictureError& e : errors)
                services_.wrongPicture(e);
    };
    // remainingMs is held at 0, since the last pictures may run past the planned time. The current
    // processor is left out while it is still -1, before the first worker has taken its place.
    const auto status = [&](std::int64_t ms) {
        StabilityStatus st;
        st.elapsedMs = ms;
        st.remainingMs = std::max<std::int64_t>(options.durationMs - ms, 0);
        {
            const std::lock_guard lock(shared.mutex);
            for (const ProcessorState& state : shared.states) {
                st.pictures += state.tally.Pictures();
                st.errors += state.tally.Errors();
            }
        }
        if (lastReading) {
            st.hottest = SensorSample(*lastReading).Hottest();
            for (const auto& [p, mhz] : lastReading->clockMHz)
                st.lowestClockMHz = std::min(st.lowestClockMHz.value_or(mhz), mhz);
        }
        if (options.mode == StabilityMode::OneByOne && shared.currentProcessor >= 0)
            st.currentProcessor = shared.currentProcessor.load();
        if (options.loadChange)
            st.phase = phaseNow().kind;
        services_.status(st);
    };

    // One by one with SMT siblings: a thread on each processor of the slice, started
    // together; the next slice starts when each of them has finished its picture past the
    // slice's time, so that two slices never overlap.
    const auto bySlices = [&] {
        try {
            std::vector<std::vector<std::size_t>> slices;
            std::size_t widest = 0;
            // The index runs on across the groups: sizes 2 and 1 give {0, 1} and {2}. The check at
            // the start of Run keeps it inside the list of processors.
            for (std::size_t i = 0; const std::size_t size : options.slices) {
                slices.emplace_back();
                for (std::size_t k = 0; k < size; ++k)
                    slices.back().push_back(i++);
                widest = std::max(widest, size);
            }
            // Each place in a slice counts its own pictures, so that the units go on in turn.
            std::vector<std::int64_t> counters(widest, 1);
            for (std::size_t s = 0; !shared.stop.load(); s = (s + 1) % slices.size()) {
                std::vector<int> processors;
                {
                    const std::lock_guard lock(shared.mutex);
                    // All flags are cleared before those of this slice are set, in one lock, so a
                    // reading never credits the previous slice.
                    std::fill(shared.running.begin(), shared.running.end(), 0);
                    for (const std::size_t i : slices[s]) {
                        shared.running[i] = 1;
                        processors.push_back(options.processors[i]);
                    }
                }
                shared.currentProcessor = processors.front();
                if (slices.size() > 1 && services_.sliceStarted)
                    services_.sliceStarted(processors, now() - start);
                const std::int64_t began = now();
                // Declared inside the loop on purpose: its destructor joins the threads at the end
                // of each round, which keeps slices apart and lets the next one read the counters
                // without a lock.
                std::vector<std::jthread> threads;
                for (std::size_t k = 0; k < slices[s].size(); ++k)
                    threads.emplace_back(work, int(k), std::vector<std::size_t>{slices[s][k]}, &counters[k],
                                         std::optional<std::int64_t>(began));
            }
        } catch (...) {
            const std::lock_guard lock(shared.mutex);
            if (!shared.failure)
                shared.failure = std::current_exception();
            shared.stop = true;
        }
    };

    takeReading(0); // the baseline of the energy and throttle counters
    // Called while no worker exists yet, so it comes before any report of a slice, a picture or a
    // sample.
    if (services_.started)
        services_.started(hardwareBefore);
    bool interrupted = false;
    std::int64_t elapsed = 0;
    {
        std::vector<std::jthread> threads;
        if (options.mode == StabilityMode::OneByOne && !options.slices.empty()) {
            threads.emplace_back(bySlices);
        } else if (options.mode == StabilityMode::OneByOne) {
            std::vector<std::size_t> all(options.processors.size());
            for (std::size_t i = 0; i < all.size(); ++i)
                all[i] = i;
            threads.emplace_back(work, 0, all, nullptr, std::nullopt);
        } else {
            for (std::size_t i = 0; i < options.processors.size(); ++i)
                threads.emplace_back(work, int(i), std::vector<std::size_t>{i}, nullptr, std::nullopt);
        }

        // One interval before zero, so the first round of the loop already shows a status instead
        // of waiting for a whole interval.
        std::int64_t lastStatus = -services_.statusIntervalMs;
        for (;;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(services_.pollMs));
            elapsed = now() - start;
            report();
            // Tested before the interruption: if the time runs out in the same round in which the
            // user interrupts, the test counts as having run to its end.
            if (shared.stop.load() || elapsed >= options.durationMs)
                break;
            if (services_.interrupted && services_.interrupted()) {
                interrupted = true;
                break;
            }
            if (elapsed - lastSample >= services_.sampleIntervalMs)
                sample(elapsed);
            if (services_.status && elapsed - lastStatus >= services_.statusIntervalMs) {
                status(elapsed);
                lastStatus = elapsed;
            }
        }
        // Stop must be set before the joins, since the workers loop until they see it and the join
        // would otherwise wait forever.
        shared.stop = true;
        for (std::jthread& thread : threads)
            thread.join();
    }
    // Measured again, because finishing the workers took time, and reported again, because they
    // may have added errors after the last round.
    elapsed = now() - start;
    report();
    // Thrown only now that all threads have ended and the wrong pictures found so far have been
    // reported.
    if (shared.failure)
        std::rethrow_exception(shared.failure);
    // Takes in the pictures since the last regular sample. Without time since then there is no
    // span to measure and none is added.
    if (elapsed > lastSample)
        sample(elapsed);

    StabilityResult result;
    result.options = options;
    result.elapsedMs = elapsed;
    result.series = std::move(series);
    result.hottestPerChip = std::move(hottestPerChip);
    result.throttleRises = std::move(throttleRises);
    result.energy = shared.energy;
    result.hardwareBefore = std::move(hardwareBefore);
    result.hardwareAfter = std::move(hardwareAfter);
    // A rise needs both ends; if the counts could not be read before the test, errors during it
    // cannot be told from older ones and none are listed.
    if (result.hardwareBefore && result.hardwareAfter)
        result.hardwareRises = result.hardwareAfter->RisesSince(*result.hardwareBefore);
    for (std::size_t i = 0; i < options.processors.size(); ++i)
        result.processors.push_back(
            shared.states[i].tally.Result(ProcessorTopology::Read(services_.systemRoot, options.processors[i])));
    // Must come last: VerdictOf looks at the processors and hardware rises filled in above.
    result.verdict = result.VerdictOf(interrupted);
    return result;
}

} // namespace kw
