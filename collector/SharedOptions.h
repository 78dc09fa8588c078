// The options more than one subcommand reads, declared once so that every command that
// reads one declares it alike: the help shows it once, with one text.
#pragma once

#include <QCommandLineOption>
#include <QString>

#include <chrono>
#include <optional>

class QCommandLineParser;

namespace kw {

class SharedOptions {
public:
    // --json: rangliste and statistik.
    static QCommandLineOption Json();
    // --frist SEKUNDEN: einliefern and http, each with its own default.
    static QCommandLineOption Deadline();
    // Sets `deadline` to the one --frist gives (left as it is without the option); the
    // answer to a value that is no positive number of seconds, or nothing.
    static std::optional<QString> ReadDeadline(const QCommandLineParser& parser, std::chrono::milliseconds& deadline);
};

} // namespace kw
