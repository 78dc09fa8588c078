// Commands that change or read entries on a database that is not (yet) the collector's:
// an empty one is a missing one, as while the first delivery creates it (66), another
// program's file is not ours (65, and a delivery waits with 75), and none of them gains a
// table or another journal.
#include "CollectorTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>

#include <sysexits.h>

namespace kw {
namespace {

using test::Backend;
using test::RunCollector;

// EmptyFile is a file of zero bytes, ForeignFile an SQLite database with a table of another
// program, and EmptyServerDatabase a PostgreSQL database as Prepare leaves it.
enum class Start { EmptyFile, ForeignFile, EmptyServerDatabase };

// One start state, one command and the exit code it must give. The text in "what" also becomes the
// test's name, so it has to be unique and made of letters and digits.
struct ExistingCase {
    const char* what;
    Start start;
    const char* command;
    int code;
};
void PrintTo(const ExistingCase& c, std::ostream* os)
{
    *os << c.what;
}

// The tables and the journal mode, as the test's own connection sees them.
QString Shape(const test::TestDatabase& db, Backend backend)
{
    const QString name = QStringLiteral("shape");
    // The inner scope ends the query and its connection handle before removeDatabase, which Qt
    // requires to be called with no query or handle still open.
    QString shape;
    {
        if (!db.Connect(name))
            return QStringLiteral("(no connection)");
        QSqlQuery query(QSqlDatabase::database(name));
        // Sorting by name makes two calls comparable as plain strings. For the foreign file the
        // text starts with "kunden journal=".
        query.exec(backend == Backend::SQLite
                       ? QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")
                       : QStringLiteral("SELECT tablename FROM pg_tables WHERE schemaname = 'public' ORDER BY 1"));
        while (query.next())
            shape += query.value(0).toString() + QLatin1Char(' ');
        if (backend == Backend::SQLite && query.exec(QStringLiteral("PRAGMA journal_mode")) && query.next())
            shape += QStringLiteral("journal=") + query.value(0).toString();
    }
    QSqlDatabase::removeDatabase(name);
    return shape;
}

class ExistingDatabase : public ::testing::TestWithParam<ExistingCase> {};

TEST_P(ExistingDatabase, IsNeitherCreatedNorChanged)
{
    const ExistingCase& c = GetParam();
    const Backend backend = c.start == Start::EmptyServerDatabase ? Backend::PostgreSQL : Backend::SQLite;
    test::TestDatabase db;
    if (const QString why = db.Prepare(backend); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    if (backend == Backend::SQLite) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(db.SqliteFile()).path()));
        QFile file(db.SqliteFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        if (c.start == Start::ForeignFile) {
            {
                ASSERT_TRUE(db.Connect(QStringLiteral("foreign")));
                QSqlQuery query(QSqlDatabase::database(QStringLiteral("foreign")));
                ASSERT_TRUE(query.exec(QStringLiteral("CREATE TABLE kunden (name TEXT)")));
            }
            QSqlDatabase::removeDatabase(QStringLiteral("foreign"));
        }
    }
    const QString before = Shape(db, backend);

    const QString command = QString::fromLatin1(c.command);
    QStringList arguments = db.Arguments() + QStringList{command};
    QByteArray input;
    if (command == QLatin1String("einliefern")) {
        input = test::ResultMail().Compose();
    } else if (command == QLatin1String("importieren")) {
        const QString mbox = QFileInfo(db.SqliteFile()).path() + QStringLiteral("/leer.mbox");
        QFile empty(mbox);
        ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
        arguments << mbox;
    } else if (command != QLatin1String("rangliste")) {
        arguments << QStringLiteral("1");
    }
    const auto result = RunCollector(arguments, input, std::chrono::seconds(5));
    EXPECT_EQ(result.code, c.code) << result.Describe().toStdString();
    EXPECT_EQ(Shape(db, backend), before);
}

INSTANTIATE_TEST_SUITE_P(
    Collector, ExistingDatabase,
    ::testing::Values(ExistingCase{"HideOnEmptyFile", Start::EmptyFile, "ausblenden", EX_NOINPUT},
                      ExistingCase{"ShowOnEmptyFile", Start::EmptyFile, "einblenden", EX_NOINPUT},
                      ExistingCase{"RankingOnEmptyFile", Start::EmptyFile, "rangliste", EX_NOINPUT},
                      ExistingCase{"HideOnForeignFile", Start::ForeignFile, "ausblenden", EX_DATAERR},
                      ExistingCase{"ShowOnForeignFile", Start::ForeignFile, "einblenden", EX_DATAERR},
                      ExistingCase{"RankingOnForeignFile", Start::ForeignFile, "rangliste", EX_DATAERR},
                      // The creating commands make no tables in another program's file either: an
                      // import is refused, a delivery waits in the queue as for any database trouble.
                      ExistingCase{"ImportOnForeignFile", Start::ForeignFile, "importieren", EX_DATAERR},
                      ExistingCase{"DeliveryOnForeignFile", Start::ForeignFile, "einliefern", EX_TEMPFAIL},
                      ExistingCase{"HideOnEmptyServerDatabase", Start::EmptyServerDatabase, "ausblenden", EX_NOINPUT},
                      ExistingCase{"ShowOnEmptyServerDatabase", Start::EmptyServerDatabase, "einblenden", EX_NOINPUT}),
    [](const auto& info) { return std::string(info.param.what); });

} // namespace
} // namespace kw
