// The journal's cost: the stability test's picture rate on one processor with and
// without --protokoll, the two interleaved in one run so that other load on the machine
// meets both alike. The picture is the benchmark's at a lower iteration limit, so that a
// picture takes milliseconds and the journal's line and fdatasync weigh far more than
// they do beside the real picture of several seconds: a worst case.
//
//   build/tools/kw_bench_journal [ROUNDS] [SECONDS] [LIMIT]   (defaults 3, 10, 1000)
//
// The journal is written in the working directory, the file system it measures. The test
// runs on the stability library as the command runs it, the journal's lines written where
// the command writes them: its head before the first picture, a line per picture and per
// sample, and its end.
#include "bench/Logarithmus.h"
#include "bench/PictureFingerprint.h"
#include "platform/drawing/BitmapSurface.h"
#include "platform/linux/ProcessorTopology.h"
#include "report/BuildInfo.h"
#include "report/MachineState.h"
#include "stability/JournalFile.h"
#include "stability/StabilityJournal.h"
#include "stability/StabilityRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <memory>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int rounds = args.size() > 1 ? args[1].toInt() : 3;
    const int seconds = args.size() > 2 ? args[2].toInt() : 10;
    const int limit = args.size() > 3 ? args[3].toInt() : 1000;

    kw::StabilityWorkload workload;
    workload.limit = limit;
    kw::BitmapSurface surface(workload.width, workload.height);
    kw::Logarithmus(surface, workload.limit);
    workload.expectedFingerprint = kw::PictureFingerprint::Of(surface.Picture().Image());

    QElapsedTimer timer;
    timer.start();
    kw::StabilityServices services;
    services.now = [&timer] { return std::int64_t(timer.elapsed()); };
    services.workload = workload;
    kw::StabilityOptions run;
    run.durationMs = std::int64_t(seconds) * 1000;
    run.processors = {kw::ProcessorTopology::Allowed().front()};
    const std::vector<kw::LogicalProcessor> where{kw::ProcessorTopology::Read(QStringLiteral("/"), run.processors[0])};
    const kw::MachineState machine = kw::MachineState::Read(QStringLiteral("/"));
    const QString machineId = kw::StabilityJournal::MachineId(QStringLiteral("/"), machine);
    const QString journal = QDir::current().filePath(QStringLiteral("kw-bench-journal.jsonl"));

    std::printf("| round | journal | pictures | pictures/min |\n|---|---|---|---|\n");
    double total[2] = {0, 0};
    for (int round = 1; round <= rounds; ++round)
        for (const bool withJournal : {false, true}) {
            QFile::remove(journal);
            std::unique_ptr<kw::JournalFile> file;
            kw::StabilityServices test = services;
            if (withJournal) {
                file = std::make_unique<kw::JournalFile>(
                    journal, [](const QString& warning) { std::fprintf(stderr, "%s\n", qPrintable(warning)); });
                test.started = [&](const std::optional<kw::HardwareErrorCounts>& hardware) {
                    file->Head({kw::StabilityJournal::Start(run, where, machine, kw::BuildInfo::ThisProgram(),
                                                            QStringLiteral("bench"), workload, machineId, hardware)});
                };
                test.pictureDone = [&](const kw::PictureDone& done) {
                    file->Append(kw::StabilityJournal::Picture(done));
                };
                test.sampled = [&](const kw::SensorSample& sample,
                                   const std::optional<kw::HardwareErrorCounts>& hardware) {
                    file->Append(kw::StabilityJournal::Sample(sample, hardware));
                };
            }
            const kw::StabilityResult result = kw::StabilityRunner(test).Run(run);
            if (file)
                file->Append(kw::StabilityJournal::End(result.elapsedMs, result.verdict, false));
            if (result.verdict != kw::StabilityVerdict::Passed) {
                std::fprintf(stderr, "the test ended as %s\n", qPrintable(kw::VerdictKey(result.verdict)));
                return 1;
            }
            const double pictures = double(result.Pictures());
            const double rate = pictures * 60000.0 / double(result.elapsedMs);
            total[withJournal] += rate;
            std::printf("| %d | %s | %.0f | %.1f |\n", round, withJournal ? "yes" : "no", pictures, rate);
        }
    // The journal's own share, apart from the load on the machine: one picture line
    // appended and forced to disk, as the worker does after each picture.
    QFile::remove(journal);
    {
        kw::JournalFile file(journal, {});
        const QByteArray line = kw::StabilityJournal::Picture(kw::PictureDone{0, 1, 1000, 3500});
        constexpr int Lines = 200;
        std::vector<qint64> ns;
        for (int i = 0; i < Lines; ++i) {
            QElapsedTimer t;
            t.start();
            file.Append(line);
            ns.push_back(t.nsecsElapsed());
        }
        std::sort(ns.begin(), ns.end());
        std::printf("\none line appended and fdatasync'd, %d lines: median %.2f ms, 90th percentile %.2f ms\n", Lines,
                    double(ns[Lines / 2]) / 1e6, double(ns[Lines * 9 / 10]) / 1e6);
    }
    QFile::remove(journal);
    std::printf("\nmean pictures/min without %.1f, with %.1f: the journal costs %.2f %%\n", total[0] / rounds,
                total[1] / rounds, 100.0 * (1.0 - total[1] / total[0]));
    return 0;
}
