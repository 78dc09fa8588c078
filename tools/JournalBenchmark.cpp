// The journal's cost: the stability test's picture rate on one processor with and
// without --protokoll, the two interleaved in one run so that other load on the machine
// meets both alike. The picture is the benchmark's at a lower iteration limit, so that a
// picture takes milliseconds and the journal's line and fdatasync weigh far more than
// they do beside the real picture of several seconds: a worst case.
//
//   build/tools/kw_bench_journal [ROUNDS] [SECONDS] [LIMIT]   (defaults 3, 10, 1000)
//
// The journal is written in the working directory, the file system it measures.
#include "bench/Logarithmus.h"
#include "bench/PictureFingerprint.h"
#include "cli/HeadlessCommand.h"
#include "stability/StabilityJournal.h"
#include "platform/drawing/BitmapSurface.h"
#include "platform/WorkingDirectory.h"
#include "platform/linux/ProcessorTopology.h"
#include "stability/JournalFile.h"

#include <QCoreApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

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

    kw::DetachedWorkingDirectory workingDirectory(QDir::currentPath());
    QElapsedTimer timer;
    timer.start();
    kw::HeadlessServices services{
        kw::CommandServices{workingDirectory, QStringLiteral("/"), [&timer] { return std::int64_t(timer.elapsed()); }}};
    services.stability.runner.workload = workload;
    services.stability.processors = {kw::ProcessorTopology::Allowed().front()};
    const QString journal = QDir::current().filePath(QStringLiteral("kw-bench-journal.jsonl"));

    std::printf("| round | journal | pictures | pictures/min |\n|---|---|---|---|\n");
    double total[2] = {0, 0};
    for (int round = 1; round <= rounds; ++round)
        for (const bool withJournal : {false, true}) {
            QFile::remove(journal);
            QStringList command{"kringelwert", QStringLiteral("--dauertest=%1s").arg(seconds), "--json"};
            if (withJournal)
                command << "--protokoll=" + journal;
            QBuffer out;
            QBuffer err;
            out.open(QIODevice::WriteOnly);
            err.open(QIODevice::WriteOnly);
            kw::TextOutput o(&out);
            kw::TextOutput e(&err);
            if (kw::HeadlessCommand::Run(command, services, 1, o, e) != 0) {
                std::fprintf(stderr, "%s", err.data().constData());
                return 1;
            }
            const QJsonObject doc = QJsonDocument::fromJson(out.data()).object();
            const double pictures = doc["pictures"].toDouble();
            const double rate = pictures * 60000.0 / doc["elapsed_ms"].toDouble();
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
