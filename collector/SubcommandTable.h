// The collector's subcommands as one table: each row its German name, its English one, the
// function that makes the command and its help line. The dispatch, the help's list of
// commands and its options all come from this table (each command brings its own options),
// and a test holds the manual page's command list against it.
#pragma once

#include "collector/Subcommand.h"

#include <QCommandLineOption>
#include <QList>
#include <QString>

#include <memory>
#include <vector>

namespace kw {

class SubcommandTable {
public:
    struct Row {
        const char* name;    // the German name, as it always was ("einliefern")
        const char* english; // its English alias ("deliver"); the same where the two agree ("http")
        std::unique_ptr<Subcommand> (*make)();
        // In the context "CollectorCommand", translated where used; more lines joined by \n.
        const char* help;
    };

    static const std::vector<Row>& All();
    // The row with this name, German or English.
    static const Row* Find(const QString& name);
    // A name and its alias in the other language, the reader's language first ("einliefern,
    // deliver" in German, "deliver, einliefern" in English); one name where the two agree.
    static QString BothNames(const QString& german, const QString& english);
    // The help's list of commands, one entry per row, with the arguments each command takes.
    static QString HelpList();
    // The names of the commands that do `access` to the database, in the order of the rows and
    // in the reader's language, as a list in a sentence ("rangliste, abgelehnt und statistik").
    static QString NamesThat(Subcommand::Access access);
    // Every command's options in the order of the rows, each option once: the one declared
    // first where two commands read the same option.
    static QList<QCommandLineOption> CommandOptions();
};

} // namespace kw
