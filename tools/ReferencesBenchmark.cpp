// How long the program takes to read a collector's references file and place a result in
// it: a file of N models (default 10000) with a distribution, made here, read and placed
// several times; the median is printed. With a path, the file is also written there, so
// that an independent reader can be timed on the same bytes (docs/history-and-comparison.md).
#include "references/ReferenceFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const int models = arguments.size() > 1 ? arguments[1].toInt() : 10000;
    if (models < 1) {
        std::fprintf(stderr, "usage: kw_bench_references [MODELS] [FILE]\n");
        return 2;
    }
    QJsonArray list;
    for (int i = 0; i < models; ++i)
        list.append(QJsonObject{{"processor_model", QStringLiteral("Example Processor Model %1 with 8 Cores").arg(i)},
                                {"median_score", 20000 + i},
                                {"best_score", 30000 + i},
                                {"results", 1 + i % 50}});
    QJsonObject percentiles;
    for (const int p : {10, 25, 50, 75, 90, 99})
        percentiles.insert(QString::number(p), 10000 + p * 300);
    const QByteArray bytes = QJsonDocument(QJsonObject{{"format", 2},
                                                       {"generated_at", "2026-12-15T10:00:00Z"},
                                                       {"entries", QJsonArray{}},
                                                       {"models", list},
                                                       {"distribution",
                                                        QJsonObject{{"count", models * 5},
                                                                    {"min_score", 1000},
                                                                    {"max_score", 60000},
                                                                    {"percentiles", percentiles}}}})
                                 .toJson();
    if (arguments.size() > 2) {
        QFile file(arguments[2]);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(arguments[2]));
            return 1;
        }
    }

    std::vector<double> ms;
    for (int round = 0; round < 7; ++round) {
        QElapsedTimer timer;
        timer.start();
        const kw::ReferenceData data = kw::ReferenceFile::Parse(bytes);
        const auto found = data.ForModel(QStringLiteral("Example Processor Model %1 with 8 Cores").arg(models - 1));
        const auto percentile = data.PercentileOf(25000);
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (!found || !percentile)
            return 1;
    }
    std::sort(ms.begin(), ms.end());
    std::printf("models %d, file %.2f MB: read and placed in %.1f ms (median of 7; min %.1f, max %.1f)\n", models,
                double(bytes.size()) / 1e6, ms[ms.size() / 2], ms.front(), ms.back());
    return 0;
}
