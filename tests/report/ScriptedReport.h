// A scripted measurement, `kringelwert --runs 2 --threads 4 --json` on a quiet desktop machine,
// and the report the writer makes of it. fixtures/bericht.json is that report, checked in: the
// report tests prove it is what the writer produces, and the collector's tests check it as a
// mailed report, so that the writer and the collector's reader cannot drift apart unseen.
#pragma once

#include "bench/PictureFingerprint.h"
#include "score/Scoring.h"
#include "report/ReportWriter.h"
#include "report/SessionResult.h"

#include <QByteArray>
#include <algorithm>
#include <QFile>
#include <QString>

namespace kw::test {

// The record (result.bh) the report goes with.
inline constexpr std::int32_t ScriptedClockMHz = 4700;

inline SessionResult ScriptedSession()
{
    SessionResult r;
    r.machine.processorModel = QStringLiteral("AMD Ryzen 5 7600 6-Core Processor");
    r.machine.onlineProcessors = 12;
    r.machine.governor = QStringLiteral("performance");
    r.machine.loadAverage = 0.25;
    r.machine.onBattery = false;
    r.machine.virtualMachine = false;
    r.clockBeforeMHz = ScriptedClockMHz - 12;
    r.clockAfterMHz = ScriptedClockMHz;
    const QByteArray exact = PictureFingerprint::Benchmark();
    for (const std::int64_t elapsedMs : {1630, 1604}) {
        RunRecord run;
        run.index = int(r.runs.size()) + 1;
        run.elapsedMs = elapsedMs;
        run.score = Scoring::Score(elapsedMs);
        run.valid = true;
        run.fingerprint = exact;
        run.processor = 3;
        r.runs.push_back(run);
    }
    AllCoreRecord allCore;
    allCore.threads = 4;
    allCore.wallMs = 6900;
    allCore.msPerPicture = allCore.wallMs / allCore.threads;
    allCore.score = Scoring::Score(allCore.msPerPicture);
    r.allCore = allCore;
    r.save.requested = false;
    return r;
}

inline BuildInfo ScriptedBuild()
{
    BuildInfo build;
    build.type = QStringLiteral("Release");
    build.compiler = QStringLiteral("GNU 12.2.0");
    build.optimized = true;
    return build;
}

inline QByteArray ScriptedReport()
{
    return ReportWriter::Json(ScriptedSession(), QStringLiteral("1.0.0"), PictureFingerprint::Benchmark(),
                              ScriptedBuild());
}

// The best run's score: what result.bh holds beside the report.
inline std::int32_t ScriptedBestScore()
{
    std::int32_t best = 0;
    for (const RunRecord& run : ScriptedSession().runs)
        best = std::max(best, run.score);
    return best;
}

inline QByteArray CheckedInReport()
{
    QFile file(QStringLiteral(KW_REPORT_FIXTURES "/bericht.json"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace kw::test
