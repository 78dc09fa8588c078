// The subcommand table is the one list of the collector's commands: the help shows each
// row with its arguments, the manual page describes the same commands in the same order
// and every option, and a call with the wrong number of arguments is refused by the row's
// own bounds.
#include "CollectorTestSupport.h"

#include "collector/SubcommandTable.h"
#include "language/Translations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <map>

#include <sysexits.h>

namespace kw {
namespace {

// What a command needs after its name to run: `mailbox` to import, the first result's number.
QStringList ArgumentsToRun(const QString& command, const QString& mailbox)
{
    if (command == QLatin1String("importieren"))
        return {mailbox};
    if (command == QLatin1String("ausblenden") || command == QLatin1String("einblenden"))
        return {QStringLiteral("1")};
    return {};
}

// The German help names each command German first, the English help English first; a name
// too long for the column puts the help line below it.
TEST(SubcommandTable, HelpListsEveryCommandWithItsArgumentsInTheReadersLanguageFirst)
{
    // Run in the language in force, whose names of the arguments the entries show.
    const auto check = [](const char* helpOption, bool englishFirst) {
        const auto help = test::RunCollector({QString::fromLatin1(helpOption)});
        ASSERT_EQ(help.code, EX_OK) << help.Describe().toStdString();
        const QString text = QString::fromUtf8(help.out);
        for (const SubcommandTable::Row& command : SubcommandTable::All()) {
            const QString german = QLatin1String(command.name);
            const QString alias = QLatin1String(command.english);
            const QString names = german == alias ? german
                : englishFirst                    ? alias + QStringLiteral(", ") + german
                                                  : german + QStringLiteral(", ") + alias;
            const QString usage =
                (names + QLatin1Char(' ') + CollectorCommand::tr(command.make()->Positional().names)).trimmed();
            const QString entry = QStringLiteral("\n  ")
                + (usage.size() > 21 ? usage + QStringLiteral("\n") + QString(24, QLatin1Char(' '))
                                     : usage.leftJustified(21) + QLatin1Char(' '));
            EXPECT_TRUE(text.contains(entry))
                << command.name << (englishFirst ? " in English\n" : "\n") << text.toStdString();
        }
        EXPECT_TRUE(text.contains(englishFirst ? QStringLiteral("\n  --database, --datenbank FILE ")
                                               : QStringLiteral("\n  --datenbank, --database DATEI ")))
            << text.toStdString();
    };
    check("--hilfe", false);
    QStringList warnings;
    const Translations english(Language::English, Translations::Sources::Installed(),
                               [&](const QString& line) { warnings << line; });
    ASSERT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
    check("--help", true);
}

// Every name of a command or an option is one command's or option's alone: an English name taken
// twice, or one that is another's German name, would make a script's call mean something else.
TEST(SubcommandTable, NoNameIsTakenTwice)
{
    QStringList names;
    for (const SubcommandTable::Row& command : SubcommandTable::All()) {
        names << QLatin1String(command.name);
        if (QLatin1String(command.english) != QLatin1String(command.name))
            names << QLatin1String(command.english);
    }
    for (const QString& name : names)
        EXPECT_EQ(names.count(name), 1) << name.toStdString();

    const auto help = test::RunCollector({QStringLiteral("--hilfe")});
    ASSERT_EQ(help.code, EX_OK) << help.Describe().toStdString();
    const QString text = QString::fromUtf8(help.out);
    static const QRegularExpression optionName(QStringLiteral("(?:\n  |, )--([\\w-]+)"));
    QStringList options;
    for (const auto& match : optionName.globalMatch(text.mid(text.indexOf(QStringLiteral("\nOptionen:\n")))))
        options << match.captured(1);
    ASSERT_GE(options.size(), 30) << text.toStdString();
    for (const QString& name : options)
        EXPECT_EQ(options.count(name), 1) << name.toStdString();
}

// Each command's English name runs the very command its German name does: the same answer on
// the same database (einblenden and ausblenden, one function's two rows, answer differently).
TEST(SubcommandTable, EnglishNamesRunTheSameCommands)
{
    QTemporaryDir maildir;
    ASSERT_TRUE(maildir.isValid());
    ASSERT_TRUE(QDir(maildir.path()).mkpath(QStringLiteral("cur"))
                && QDir(maildir.path()).mkpath(QStringLiteral("new")));
    const QByteArray mail = test::ResultMail().Compose();
    const auto run = [&](const SubcommandTable::Row& command, const char* name) {
        test::TestDatabase db;
        EXPECT_TRUE(db.Prepare(test::Backend::SQLite).isEmpty());
        const auto delivered = test::RunCollector(db.Arguments() + QStringList{QStringLiteral("einliefern")}, mail);
        EXPECT_EQ(delivered.code, EX_OK) << delivered.Describe().toStdString();
        return test::RunCollector(db.Arguments() + QStringList{QLatin1String(name)}
                                      + ArgumentsToRun(QLatin1String(command.name), maildir.path()),
                                  mail);
    };
    for (const SubcommandTable::Row& command : SubcommandTable::All()) {
        const auto german = run(command, command.name);
        const auto english = run(command, command.english);
        EXPECT_EQ(english.code, german.code) << command.english << "\n" << english.Describe().toStdString();
        EXPECT_EQ(english.out, german.out) << command.english;
        EXPECT_EQ(english.err, german.err) << command.english;
        EXPECT_FALSE(german.out.isEmpty() && german.err.isEmpty()) << command.name << " answered nothing";
    }
}

// An option two commands read (--json, --frist) is one option: both declare it with the same
// names, text and value, so that the help's one line tells the truth for both.
TEST(SubcommandTable, AnOptionTwoCommandsReadIsDeclaredAlikeByBoth)
{
    std::map<QString, QCommandLineOption> declared; // by each of its names
    int shared = 0;
    for (const SubcommandTable::Row& command : SubcommandTable::All())
        for (const QCommandLineOption& option : command.make()->Options())
            for (const QString& name : option.names()) {
                const auto [known, first] = declared.try_emplace(name, option);
                if (first)
                    continue;
                ++shared;
                EXPECT_EQ(option.names().join(' ').toStdString(), known->second.names().join(' ').toStdString())
                    << "--" << name.toStdString() << " in " << command.name;
                EXPECT_EQ(option.description().toStdString(), known->second.description().toStdString())
                    << "--" << name.toStdString();
                EXPECT_EQ(option.valueName().toStdString(), known->second.valueName().toStdString())
                    << "--" << name.toStdString();
            }
    EXPECT_GT(shared, 0) << "no option is read by two commands: nothing was compared";
}

// A wrong value is a wrong call whichever command is called, also when the option is another
// command's (it may stand before the command's name, and a script's typo must not pass); a
// delivery still waits (75). At the edge the value is taken.
TEST(SubcommandTable, AnOptionsWrongValueIsAWrongCallUnderEveryCommand)
{
    test::TestDatabase db;
    ASSERT_TRUE(db.Prepare(test::Backend::SQLite).isEmpty());
    ASSERT_EQ(test::CreateDatabase(db.Arguments()).code, EX_OK);
    struct Case {
        QStringList wrong;
        QStringList taken; // the same option at the edge of what it takes
        const char* told;
    };
    const Case cases[] = {
        {{"--frist", "0"}, {"--frist", "1"}, "--frist"},
        {{"--je-adresse", "-1"}, {"--je-adresse", "0"}, "--je-adresse"},
        {{"--je-absender", "-1"}, {"--je-absender", "0"}, "--je-absender"},
        {{"--seiten-adresse", "ftp://example.org/"}, {"--seiten-adresse", "https://example.org/"}, "--seiten-adresse"},
        {{"--top", "0"}, {"--top", "1"}, "--top"},
        {{"--je-seite", "0"}, {"--je-seite", "1"}, "--je-seite"},
        {{"--sprache", "fr"}, {"--sprache", "en"}, "--sprache"},
        {{"--csv", "--json"}, {"--json"}, "--csv"},
    };
    for (const Case& c : cases)
        for (const char* command : {"statistik", "rangliste", "einliefern"}) {
            const bool delivery = QLatin1String(command) == QLatin1String("einliefern");
            const QByteArray mail = test::ResultMail().Compose();
            const auto wrong = test::RunCollector(db.Arguments() + c.wrong + QStringList{QLatin1String(command)}, mail);
            EXPECT_EQ(wrong.code, delivery ? EX_TEMPFAIL : EX_USAGE)
                << c.wrong.join(' ').toStdString() << " " << command << "\n"
                << wrong.Describe().toStdString();
            EXPECT_TRUE(wrong.err.contains(c.told)) << wrong.Describe().toStdString();
            const auto taken = test::RunCollector(db.Arguments() + c.taken + QStringList{QLatin1String(command)}, mail);
            EXPECT_EQ(taken.code, EX_OK) << c.taken.join(' ').toStdString() << " " << command << "\n"
                                         << taken.Describe().toStdString();
        }
}

// The help names each command once in its sentence on the database, and those it says make
// one are those that do: each command run once where there is none yet.
TEST(SubcommandTable, TheHelpSaysWhichCommandsMakeADatabaseAndTheyAreTheOnesThatDo)
{
    const auto help = test::RunCollector({QStringLiteral("--hilfe")});
    ASSERT_EQ(help.code, EX_OK) << help.Describe().toStdString();
    const QString text = QString::fromUtf8(help.out).simplified();
    const auto names = [&](const QString& before, const QString& after) {
        const qsizetype from = text.indexOf(before);
        const qsizetype to = text.indexOf(after, from);
        EXPECT_TRUE(from >= 0 && to > from) << before.toStdString() << "\n" << text.toStdString();
        const QString list = text.mid(from + before.size(), to - from - before.size());
        return list.split(QRegularExpression(QStringLiteral(", | und ")));
    };
    const QStringList creates = names(QStringLiteral("Nur "), QStringLiteral(" legen eine Datenbank an,"));
    const QStringList changes = names(QStringLiteral("legen eine Datenbank an, "), QStringLiteral(" ändern nur"));
    const QStringList reads = names(QStringLiteral("bestehende; "), QStringLiteral(" lesen nur"));
    // A reading command refused for want of a database names the same commands.
    const QString missing = QStringLiteral("(nur %1 legen eine an)")
                                .arg(creates.mid(0, creates.size() - 1).join(QStringLiteral(", "))
                                     + QStringLiteral(" und ") + creates.last());

    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    QFile empty(temp.filePath(QStringLiteral("leer.mbox")));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    const QByteArray mail = test::ResultMail().Compose();
    QProcessEnvironment web;
    web.insert(QStringLiteral("GATEWAY_INTERFACE"), QStringLiteral("CGI/1.1"));
    web.insert(QStringLiteral("REQUEST_METHOD"), QStringLiteral("POST"));
    web.insert(QStringLiteral("CONTENT_TYPE"), QStringLiteral("message/rfc822"));
    web.insert(QStringLiteral("CONTENT_LENGTH"), QString::number(mail.size()));
    for (const SubcommandTable::Row& command : SubcommandTable::All()) {
        const QString name = QLatin1String(command.name);
        EXPECT_EQ(creates.count(name) + changes.count(name) + reads.count(name), 1) << command.name;
        const QString database = temp.filePath(name + QStringLiteral(".sqlite"));
        const auto run = test::RunCollector(
            QStringList{QStringLiteral("--datenbank"), database, name} + ArgumentsToRun(name, empty.fileName()), mail,
            std::chrono::seconds(30), false, name == QLatin1String("http") ? web : QProcessEnvironment());
        EXPECT_EQ(QFileInfo::exists(database), creates.contains(name)) << command.name << "\n"
                                                                       << run.Describe().toStdString();
        if (reads.contains(name)) {
            EXPECT_TRUE(QString::fromUtf8(run.err).contains(missing)) << missing.toStdString() << "\n"
                                                                      << run.Describe().toStdString();
        }
    }
}

TEST(SubcommandTable, TheManualPageDescribesTheSameCommandsInTheSameOrder)
{
    QFile page(QStringLiteral(KW_COLLECTOR_MANPAGE));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString text = QString::fromUtf8(page.readAll());
    const qsizetype from = text.indexOf(QStringLiteral("\n.SH BEFEHLE\n"));
    const qsizetype to = text.indexOf(QStringLiteral("\n.SH "), from + 1);
    ASSERT_GT(from, 0);
    // ".TP" then ".B name", ".BI name \" ARGS\"" or ".BR name \" [\fIARGS\fP]\""; the English
    // name after it the same way under ".TQ".
    static const QRegularExpression entry(QStringLiteral("\n\\.T[PQ]\n\\.B[IR]? (\\S+)(?: \"\\s*([^\"]*)\")?(?=\n)"));
    QStringList manual;
    for (const auto& match : entry.globalMatch(text.mid(from, to - from))) {
        QString arguments = match.captured(2);
        arguments.remove(QStringLiteral("\\fI")).remove(QStringLiteral("\\fP"));
        manual << (match.captured(1) + QLatin1Char(' ') + arguments).trimmed();
    }
    QStringList table;
    for (const SubcommandTable::Row& command : SubcommandTable::All()) {
        const QLatin1String arguments(command.make()->Positional().names);
        table << (QLatin1String(command.name) + QLatin1Char(' ') + arguments).trimmed();
        if (QLatin1String(command.english) != QLatin1String(command.name))
            table << (QLatin1String(command.english) + QLatin1Char(' ') + arguments).trimmed();
    }
    EXPECT_EQ(manual, table);
}

// Every option the help lists has its entry in the manual page's OPTIONEN, as the setup
// guide promises (the package's own timer uses --csv-datei and --json-datei).
TEST(SubcommandTable, TheManualPageDescribesEveryOption)
{
    const auto help = test::RunCollector({QStringLiteral("--hilfe")});
    ASSERT_EQ(help.code, EX_OK) << help.Describe().toStdString();
    const QString helpText = QString::fromUtf8(help.out);
    const qsizetype options = helpText.indexOf(QStringLiteral("\nOptionen:\n"));
    ASSERT_GT(options, 0);
    // Every long name of an option, its other language's alias included.
    static const QRegularExpression optionName(QStringLiteral("(?:\n  (?:-\\w, )*|, )--([\\w-]+)"));
    QStringList names;
    for (const auto& match : optionName.globalMatch(helpText.mid(options)))
        names << match.captured(1);
    ASSERT_GE(names.size(), 30) << helpText.toStdString();

    QFile page(QStringLiteral(KW_COLLECTOR_MANPAGE));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString text = QString::fromUtf8(page.readAll());
    const qsizetype from = text.indexOf(QStringLiteral("\n.SH OPTIONEN\n"));
    const qsizetype to = text.indexOf(QStringLiteral("\n.SH "), from + 1);
    ASSERT_GT(from, 0);
    const QString section = text.mid(from, to - from);
    for (const QString& name : names) {
        QString escaped = name;
        escaped.replace(QLatin1Char('-'), QStringLiteral("\\-"));
        static const QRegularExpression entry(QStringLiteral("\n\\.T[PQ]\n\\.B[IR]? [^\n]*"));
        bool found = false;
        for (const auto& match : entry.globalMatch(section))
            found = found || match.captured(0).contains(QStringLiteral("\\-\\-") + escaped);
        EXPECT_TRUE(found) << "--" << name.toStdString() << " has no entry";
    }
}

// Each row's bounds, at the edge and just past it; a delivery is never bounced (75).
TEST(SubcommandTable, ArgumentCountsOutsideARowsBoundsAreUsageErrors)
{
    test::TestDatabase db;
    ASSERT_TRUE(db.Prepare(test::Backend::SQLite).isEmpty());
    for (const SubcommandTable::Row& command : SubcommandTable::All()) {
        const Subcommand::Arguments bounds = command.make()->Positional();
        // By either name: the mail system's pipe may call a delivery by its English one.
        for (const char* name : {command.name, command.english}) {
            QStringList tooMany{QLatin1String(name)};
            for (int i = 0; i <= bounds.max; ++i)
                tooMany << QStringLiteral("1");
            const auto many = test::RunCollector(db.Arguments() + tooMany);
            const int usage = QLatin1String(command.name) == QLatin1String("einliefern") ? EX_TEMPFAIL : EX_USAGE;
            EXPECT_EQ(many.code, usage) << name << "\n" << many.Describe().toStdString();
            EXPECT_TRUE(many.err.contains(name)) << many.Describe().toStdString();
            if (bounds.min > 0) {
                QStringList tooFew{QLatin1String(name)};
                for (int i = 1; i < bounds.min; ++i)
                    tooFew << QStringLiteral("1");
                EXPECT_EQ(test::RunCollector(db.Arguments() + tooFew).code, usage) << name;
            }
        }
    }
    const auto unknown = test::RunCollector(db.Arguments() + QStringList{QStringLiteral("aufräumen")});
    EXPECT_EQ(unknown.code, EX_USAGE);
    EXPECT_TRUE(unknown.err.contains("Unbekannter Befehl")) << unknown.Describe().toStdString();
}

} // namespace
} // namespace kw
