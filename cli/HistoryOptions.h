// The options of the commands that work on the history alone and measure nothing, one
// small struct per command: --verlauf, --verlauf-loeschen, --vergleich and --senden
// --eintrag. Each is declared and read here; the command line chooses one of them when
// its option is given.
#pragma once

#include "cli/OutputFormat.h"
#include "cli/SendOptions.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>

namespace kw {

// --verlauf: the history as a table, JSON or CSV, and its chart.
struct HistoryShowOptions {
    OutputFormat format = OutputFormat::Text;
    QString diagram; // empty: none

    static QList<QCommandLineOption> Declared();
    static HistoryShowOptions Read(const QCommandLineParser& parser, OutputFormat format);
};

// --verlauf-loeschen: a selection or "alle".
struct HistoryRemovalOptions {
    QString selection;
    bool yes = false; // --ja: remove without asking

    static QList<QCommandLineOption> Declared();
    static HistoryRemovalOptions Read(const QCommandLineParser& parser, OutputFormat format);
};

// --vergleich A B: two reports, entries or sets of entries.
struct ComparisonOptions {
    OutputFormat format = OutputFormat::Text;
    QString a;
    QString b;

    static QList<QCommandLineOption> Declared();
    static ComparisonOptions Read(const QCommandLineParser& parser, OutputFormat format);
};

// --senden --eintrag=N|beste: that history entry sent instead of measuring; --senden's own
// options are SendOptions'.
struct EntrySendOptions {
    OutputFormat format = OutputFormat::Text; // JSON: the collector's answer as a document
    QString entry;
    SendOptions send;

    static QList<QCommandLineOption> Declared();
    static EntrySendOptions Read(const QCommandLineParser& parser, OutputFormat format);
};

} // namespace kw
