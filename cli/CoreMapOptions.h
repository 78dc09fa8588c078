// The options the core map takes from the command line, and nothing else; declared and
// read here, the mode chosen by --kernkarte.
#pragma once

#include "cli/OutputFormat.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>

namespace kw {

struct CoreMapOptions {
    OutputFormat format = OutputFormat::Text;
    QString unit;    // --einheit: a unit's key or UnitChoice::All; empty: the x87
    QString diagram; // empty: none

    static QList<QCommandLineOption> Declared();
    // A bad option or value throws UsageError.
    static CoreMapOptions Read(const QCommandLineParser& parser, OutputFormat format);
};

} // namespace kw
