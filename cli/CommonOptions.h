// What every mode of the command line shares: help and version, the output format the
// mode's reporter is chosen by, and the authorities trusted for the exchanges of a mode
// that has any.
#pragma once

#include "cli/OutputFormat.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>

namespace kw {

struct CommonOptions {
    bool help = false;
    bool version = false;
    OutputFormat format = OutputFormat::Text; // -j or --csv
    // --ca-zertifikat: a PEM file of authorities trusted beside the system's for every
    // exchange of this command (a collector of one's own, a test's server).
    QString authorityFile;

    static QList<QCommandLineOption> Declared();
    // Help, version and format; -j with --csv throws UsageError. --ca-zertifikat is read
    // by ReadAuthority, once the mode says whether it exchanges anything.
    static CommonOptions Read(const QCommandLineParser& parser);
    void ReadAuthority(const QCommandLineParser& parser, bool modeExchanges);
};

} // namespace kw
