// One subcommand of kringelwert-sammler: it declares its own options, reads them into its
// own small struct, says what it does to the database and which arguments it takes, and
// hands the work to the collector's domain code. The commands are listed in
// SubcommandTable; CollectorCommand parses the command line and runs the one called.
#pragma once

#include "collector/CollectorCommand.h"
#include "collector/DatabaseConnection.h"
#include "platform/TextOutput.h"

#include <QCommandLineOption>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QCommandLineParser;

namespace kw {

// What every command is handed: the name it was called by, its arguments (already counted
// against its bounds) and the database the common options chose.
struct Invocation {
    QString command;
    QStringList arguments;
    DatabaseSettings database;
};

class Subcommand {
public:
    enum class Access {
        Creates, // writes, and makes the database with its schema on first use
        Changes, // writes, but only to an existing database of the collector
        Reads,   // opens the database read-only, never makes nor changes one
    };
    // The arguments after the command's name. All in the context "CollectorCommand",
    // translated where used: the arguments as the help shows them, and the answer to a wrong
    // number of them (%1: the name the command was called by).
    struct Arguments {
        int min = 0;
        int max = 0;
        const char* names = "";
        const char* wrongCount = QT_TRANSLATE_NOOP("CollectorCommand", "%1 nimmt keine weiteren Argumente.");
    };

    Subcommand() = default;
    Subcommand(const Subcommand&) = delete;
    Subcommand& operator=(const Subcommand&) = delete;
    virtual ~Subcommand();

    virtual Access DatabaseAccess() const = 0;
    virtual Arguments Positional() const { return {}; }
    // A command a mail system's pipe runs: a wrong call and any trouble with the database
    // answer EX_TEMPFAIL, so that the mail stays queued, and an answer that did not arrive
    // is no failure (the message is stored).
    virtual bool KeepsMailQueued() const { return false; }
    // The options this command reads, declared on the one parser beside the common ones. An
    // option two commands read is declared by both alike (see SharedOptions).
    virtual QList<QCommandLineOption> Options() const { return {}; }
    // Reads this command's options from the parsed command line into its own struct; the
    // answer to a wrong value (the option named in the reader's language), or nothing.
    virtual std::optional<QString> ReadOptions(const QCommandLineParser& parser, const CollectorContext& context);
    // Does the work; throws DatabaseError or MailboxError, which CollectorCommand answers.
    virtual int Run(const Invocation& call, const CollectorContext& context, TextOutput& out, TextOutput& err) = 0;

protected:
    // A result's or message's number as a command's argument: a whole number from 1, in
    // decimal digits alone. Anything else is told on `err` as a malformed call, and nothing
    // is returned.
    static std::optional<qint64> EntryNumber(const QString& text, TextOutput& err);
};

} // namespace kw
