/*
 * Builds the shared options anew on each call, which works because the parser looks an option up
 * by name, and turns the deadline's seconds into milliseconds.
 */
#include "collector/SharedOptions.h"

#include "collector/CollectorCommand.h"

#include <QCommandLineParser>
#include <QStringList>

namespace kw {

QCommandLineOption SharedOptions::Json()
{
    return QCommandLineOption(QStringLiteral("json"), CollectorCommand::tr("Rangliste oder Statistik als JSON."));
}

QCommandLineOption SharedOptions::Deadline()
{
    return QCommandLineOption(
        QStringList{QStringLiteral("frist"), QStringLiteral("deadline")},
        CollectorCommand::tr("einliefern: höchstens so viele Sekunden, sonst Exit 75 (Vorgabe %1).")
            .arg(CollectorCommand::DefaultDeadlineSeconds),
        CollectorCommand::tr("SEKUNDEN"));
}

std::optional<QString> SharedOptions::ReadDeadline(const QCommandLineParser& parser,
                                                   std::chrono::milliseconds& deadline)
{
    if (!parser.isSet(Deadline()))
        return std::nullopt;
    bool ok = false;
    const int seconds = parser.value(Deadline()).toInt(&ok);
    // toInt fails on words and on numbers beyond int; 0 and negative numbers parse but are refused
    // here, before `deadline` is touched.
    if (!ok || seconds <= 0)
        return CollectorCommand::tr("--frist braucht eine positive Zahl von Sekunden.");
    // Converted on assignment: 60 seconds are stored as 60000 milliseconds.
    deadline = std::chrono::seconds(seconds);
    return std::nullopt;
}

} // namespace kw
