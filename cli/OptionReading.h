// What every mode's options are read with: the values the modes share (a duration, a
// diagram's name), and the refusal of an option that the chosen mode does not take, each in
// the words that say where the option belongs.
#pragma once

#include <QCoreApplication>
#include "cli/OutputFormat.h"
#include "cli/UsageError.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace kw {

struct OptionReading {
    // The command line's texts keep one context, whichever mode reads them.
    Q_DECLARE_TR_FUNCTIONS(CommandLine)

public:
    // A value from the command line in quotation marks, for a message.
    static QString Quoted(const QString& text);
    // A whole number of at least 1 in plain decimal, or nothing.
    static std::optional<int> PositiveNumber(const QString& text);
    // The option's last value as a duration (1 second to 7 days); UsageError otherwise.
    static std::int64_t Duration(const QCommandLineParser& parser, const QString& option);
    // --einheit's value: a unit's key or UnitChoice::All (whether this processor has it is the
    // command's to check); UsageError otherwise.
    static QString Unit(const QCommandLineParser& parser);
    // --diagramm's value: a name ending in .svg or .png; UsageError otherwise.
    static QString Diagram(const QCommandLineParser& parser);

    // The options declared by several modes are the same option: one declaration each.
    static QCommandLineOption DiagramOption();
    static QCommandLineOption UnitOption();

    // Refuses every option of `declared` that is set and is not one of `own` (what the chosen
    // mode and every mode declare), in the words of where that option belongs. `mode` is the
    // option that chose the mode (empty: the timed runs), for an option no such words cover.
    static void RefuseOthers(const QCommandLineParser& parser, const QStringList& own, const QStringList& declared,
                             const QString& mode);
    // Refuses a format the mode has no reporter for: `writes` is what its reporter table says.
    static void RequireFormat(OutputFormat format, bool writes);
};

} // namespace kw
