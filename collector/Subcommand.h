// The collector's subcommands as one table: each with its name, what it does to the
// database, the arguments it takes, its help line and the function that runs it. The
// help text, the argument checks, how the database is opened and the dispatch all come
// from this table, and a test holds the manual page's command list against it.
#pragma once

#include "collector/CollectorCommand.h"
#include "collector/DatabaseConnection.h"
#include "collector/RankingReport.h"
#include "platform/TextOutput.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>
#include <vector>

namespace kw {

// One call of the program, as the options gave it.
struct Invocation {
    QString command;
    std::chrono::milliseconds deadline = std::chrono::seconds(CollectorCommand::DefaultDeadlineSeconds);
    bool raw = false;
    QStringList arguments;
    DatabaseSettings database;
    bool csv = false;
    bool json = false;
    QString html;
    QString csvFile;  // --html: the same ranking as CSV beside the page
    QString jsonFile; // ... and as JSON
    bool excluded = false;
    bool reasons = false; // the table says why an entry is "ungeprüft"
    RankingOptions ranking;
    int importBatch = 500; // messages per transaction of an import
    QString pagesBase;     // http: the published pages' address, for the entry's link; empty: no link
    int perClient = 60;    // http: requests per client address in an hour; 0: no limit
    int perSender = 20;    // http: new results per sender address in an hour; 0: no limit
};

struct Subcommand {
    enum class Access {
        Creates, // writes, and makes the database with its schema on first use
        Changes, // writes, but only to an existing database of the collector
        Reads,   // opens the database read-only, never makes nor changes one
    };
    using Function = int (*)(const Invocation& call, const CollectorContext& context, TextOutput& out, TextOutput& err);

    const char* name;    // the German name, as it always was ("einliefern")
    const char* english; // its English alias ("deliver"); the same where the two agree ("http")
    Access access;
    int minArguments;
    int maxArguments;
    // All in the context "CollectorCommand", translated where used: the arguments as the
    // help shows them, the help line (more lines joined by \n), and the answer to a wrong
    // number of arguments (%1: the command's name).
    const char* argumentNames;
    const char* help;
    const char* wrongArguments;
    Function run;

    static const std::vector<Subcommand>& All();
    // The row with this name, German or English.
    static const Subcommand* Find(const QString& name);
    // A name and its alias in the other language, the reader's language first ("einliefern,
    // deliver" in German, "deliver, einliefern" in English); one name where the two agree.
    static QString BothNames(const QString& german, const QString& english);
    // The help's list of commands, one entry per row of the table.
    static QString HelpList();
};

// A result's or message's number as a command's argument: a whole number from 1, in decimal
// digits alone. Anything else is told on `err` as a malformed call, and nothing is returned.
std::optional<qint64> EntryNumber(const QString& text, TextOutput& err);

int Deliver(const Invocation& call, const CollectorContext& context, TextOutput& out, TextOutput& err);
int Import(const Invocation& call, const CollectorContext& context, TextOutput& out, TextOutput& err);
int Ranking(const Invocation& call, const CollectorContext& context, TextOutput& out, TextOutput& err);
int Rejected(const Invocation& call, const CollectorContext& context, TextOutput& out, TextOutput& err);
int Statistics(const Invocation& call, const CollectorContext& context, TextOutput& out, TextOutput& err);
int Http(const Invocation& call, const CollectorContext& context, TextOutput& out, TextOutput& err);
int Hide(const Invocation& call, const CollectorContext& context, TextOutput& out, TextOutput& err);
int Show(const Invocation& call, const CollectorContext& context, TextOutput& out, TextOutput& err);

} // namespace kw
