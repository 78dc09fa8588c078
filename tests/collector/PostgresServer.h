// A throw-away PostgreSQL server for tests: initdb and pg_ctl into a temporary
// folder, reachable only through a Unix socket in that folder. As root the
// server runs as the "postgres" system user, since PostgreSQL refuses root.
#pragma once

#include <QString>
#include <QTemporaryDir>

namespace kw::test {

class PostgresServer {
public:
    PostgresServer() = default;
    ~PostgresServer();
    PostgresServer(const PostgresServer&) = delete;
    PostgresServer& operator=(const PostgresServer&) = delete;

    // Returns why no server could be started; empty on success.
    QString Start();
    void Stop();

    // A new, empty database; its connection text for the collector, or empty on failure.
    QString CreateDatabase(QString* error = nullptr);

    QString SocketFolder() const { return temp_.path(); }

private:
    QString Run(const QStringList& command, int timeoutMs) const;

    QTemporaryDir temp_{QStringLiteral("/tmp/kw-pg-XXXXXX")};
    QString bin_;
    bool asPostgres_ = false;
    bool running_ = false;
    int databases_ = 0;
};

// The one server of a test program, started on first use, stopped at exit.
PostgresServer* SharedPostgresServer(QString* unavailable);

} // namespace kw::test
