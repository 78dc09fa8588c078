// The subcommand table is the one list of the collector's commands: the help shows each
// row with its arguments, the manual page describes the same commands in the same order
// and every option, and a call with the wrong number of arguments is refused by the row's
// own bounds.
#include "CollectorTestSupport.h"

#include "collector/Subcommand.h"

#include <QFile>
#include <QRegularExpression>

#include <sysexits.h>

namespace kw {
namespace {

TEST(SubcommandTable, HelpListsEveryCommandWithItsArguments)
{
    const auto help = test::RunCollector({QStringLiteral("--hilfe")});
    ASSERT_EQ(help.code, EX_OK) << help.Describe().toStdString();
    const QString text = QString::fromUtf8(help.out);
    for (const Subcommand& command : Subcommand::All()) {
        const QString usage = (QLatin1String(command.name) + QLatin1Char(' ') + QLatin1String(command.argumentNames))
                                  .trimmed()
                                  .leftJustified(21);
        EXPECT_TRUE(text.contains(QStringLiteral("\n  ") + usage + QLatin1Char(' '))) << command.name;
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
    // ".TP" then ".B name", ".BI name \" ARGS\"" or ".BR name \" [\fIARGS\fP]\"".
    static const QRegularExpression entry(QStringLiteral("\n\\.TP\n\\.B[IR]? (\\S+)(?: \"\\s*([^\"]*)\")?\n"));
    QStringList manual;
    for (const auto& match : entry.globalMatch(text.mid(from, to - from))) {
        QString arguments = match.captured(2);
        arguments.remove(QStringLiteral("\\fI")).remove(QStringLiteral("\\fP"));
        manual << (match.captured(1) + QLatin1Char(' ') + arguments).trimmed();
    }
    QStringList table;
    for (const Subcommand& command : Subcommand::All())
        table << (QLatin1String(command.name) + QLatin1Char(' ') + QLatin1String(command.argumentNames)).trimmed();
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
    static const QRegularExpression optionName(QStringLiteral("\n  (?:-\\w, )*--([\\w-]+)"));
    QStringList names;
    for (const auto& match : optionName.globalMatch(helpText.mid(options)))
        names << match.captured(1);
    ASSERT_GE(names.size(), 15) << helpText.toStdString();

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
        static const QRegularExpression entry(QStringLiteral("\n\\.TP\n\\.B[IR]? [^\n]*"));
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
    for (const Subcommand& command : Subcommand::All()) {
        QStringList tooMany{QLatin1String(command.name)};
        for (int i = 0; i <= command.maxArguments; ++i)
            tooMany << QStringLiteral("1");
        const auto many = test::RunCollector(db.Arguments() + tooMany);
        const int usage = QLatin1String(command.name) == QLatin1String("einliefern") ? EX_TEMPFAIL : EX_USAGE;
        EXPECT_EQ(many.code, usage) << command.name << "\n" << many.Describe().toStdString();
        EXPECT_TRUE(many.err.contains(command.name)) << many.Describe().toStdString();
        if (command.minArguments > 0) {
            QStringList tooFew{QLatin1String(command.name)};
            for (int i = 1; i < command.minArguments; ++i)
                tooFew << QStringLiteral("1");
            EXPECT_EQ(test::RunCollector(db.Arguments() + tooFew).code, usage) << command.name;
        }
    }
    const auto unknown = test::RunCollector(db.Arguments() + QStringList{QStringLiteral("aufräumen")});
    EXPECT_EQ(unknown.code, EX_USAGE);
    EXPECT_TRUE(unknown.err.contains("Unbekannter Befehl")) << unknown.Describe().toStdString();
}

} // namespace
} // namespace kw
