// Shared by the collector tests: result mails made by the program's own
// composer, the collector run in-process or as its real executable, and the
// two databases it runs against.
#pragma once

#include "ResultMail.h"

#include "collector/DatabaseConnection.h"
#include "collector/RankingRules.h"
#include "collector/Submission.h"

#include <QByteArray>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>

namespace kw::test {

struct CommandResult {
    int code = -1;
    QByteArray out;
    QByteArray err;
    QString Describe() const;
};

enum class Backend { SQLite, PostgreSQL };
std::string BackendName(Backend backend);

// A fresh database of the backend for one test; Arguments() selects it on the command line.
class TestDatabase {
public:
    // Empty on success, else why the backend cannot be tested here.
    QString Prepare(Backend backend);
    const QStringList& Arguments() const { return arguments_; }
    QString SqliteFile() const { return temp_.filePath(QStringLiteral("db/ergebnisse.sqlite")); }
    // A connection of the test's own to the same database, under `name`.
    bool Connect(const QString& name) const;
    // The same database for the collector's classes in this process.
    DatabaseSettings Settings() const;

private:
    QTemporaryDir temp_;
    QStringList arguments_;
    Backend backend_ = Backend::SQLite;
};

// A rule of the operator's own, as a constraint or a trigger would be: the statements that
// make the trigger "rule" refuse every message from `address` (or, with `sleep`, on
// PostgreSQL hold it that many seconds).
QStringList RuleStatements(Backend backend, const char* address, int sleep = 0);

// An accepted result as a message would make it, for the store in the test's process.
Submission AcceptedResult(const QString& key, const QDateTime& receivedAt, const QString& address, int score,
                          int clockMHz);

// The submission numbers of `entries`, in order: what tells two rankings apart.
QList<qint64> Ids(const QList<RankingEntry>& entries);

// The collector in this process, as main() runs it.
CommandResult RunCollector(const QStringList& arguments, const QByteArray& input = QByteArray(),
                           std::chrono::milliseconds busyTimeout = std::chrono::seconds(30), bool outIsTerminal = false,
                           const QProcessEnvironment& environment = {});

// Creates the (empty) database that `databaseArguments` select, as the first import does:
// reading commands never create one.
CommandResult CreateDatabase(const QStringList& databaseArguments);

// The real executable; `input` goes to its standard input.
QString CollectorProgram();

} // namespace kw::test
