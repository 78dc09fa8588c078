// The options of the timed runs, the program's measurement without a window: how many
// runs, the drawings at once, result.bh, the history, the collector's figures, sending.
#pragma once

#include "cli/OutputFormat.h"
#include "cli/SendOptions.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>

#include <optional>

namespace kw {

struct TimedRunOptions {
    OutputFormat format = OutputFormat::Text;
    int runs = 3;    // timed one-thread drawings
    int threads = 0; // drawings at once for the all-core score; 0: none
    bool save = false;
    bool noHistory = false; // --ohne-verlauf: this measurement is not added
    // --vergleichswerte: where the collector's figures come from (a path or an http(s)
    // address); none: not asked for. Without --runs, --threads, --save or --senden
    // nothing is measured and result.bh's best is placed alone.
    std::optional<QString> references;
    bool measure = true;
    // --senden: mail the best valid run and the JSON report to the collector.
    std::optional<SendOptions> send;

    static constexpr int MaxThreads = 1024;

    static QList<QCommandLineOption> Declared();
    // `onlineProcessors` is what "--threads all" stands for. A bad option or value throws
    // UsageError.
    static TimedRunOptions Read(const QCommandLineParser& parser, OutputFormat format, int onlineProcessors);
};

} // namespace kw
