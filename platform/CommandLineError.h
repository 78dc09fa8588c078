// The German text of a command-line parse error. Qt's QCommandLineParser reports
// its errors in English; the programs' messages are German and name the option.
#pragma once

#include <QString>

class QCommandLineParser;

namespace kw {

// For a parser whose parse() has just failed.
QString CommandLineError(const QCommandLineParser& parser);

} // namespace kw
