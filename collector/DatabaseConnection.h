// One connection of the collector to its database through Qt SQL: an SQLite file by
// default, or a PostgreSQL server. Sets the options that bound every wait (busy timeout,
// PostgreSQL's keepalives and statement timeout), falls back to reading an unchanging
// file where SQLite cannot make its shared-memory file, and turns every failure into a
// DatabaseError with the database's own words.
#pragma once

#include "collector/DatabaseError.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include <chrono>

namespace kw {

struct DatabaseSettings {
    enum class Kind { SQLite, PostgreSQL };
    Kind kind = Kind::SQLite;
    QString sqliteFile; // created with its folder on first use, unless reading only
    QString postgresql; // "host=... port=... dbname=... user=..." (no password: use ~/.pgpass)
    std::chrono::milliseconds busyTimeout = std::chrono::seconds(30);
    // Reading commands never create nor change a database, and work on a read-only one.
    bool readOnly = false;
    // Commands that change entries work only on an existing database of the collector: they
    // may bring its schema up to date, but never make one nor touch another program's file.
    bool existingOnly = false;
    // How many rejected messages keep their whole text; older ones keep only their
    // row (sender, reason, size), so that junk mail cannot fill the disk.
    int keptRejectedMessages = 1000;
};

class DatabaseConnection {
    Q_DECLARE_TR_FUNCTIONS(DatabaseConnection)

public:
    // Opens the database; throws DatabaseError.
    explicit DatabaseConnection(const DatabaseSettings& settings);
    ~DatabaseConnection();
    DatabaseConnection(const DatabaseConnection&) = delete;
    DatabaseConnection& operator=(const DatabaseConnection&) = delete;

    bool IsSqlite() const { return kind_ == DatabaseSettings::Kind::SQLite; }
    QSqlDatabase Handle() const;
    void Exec(const QString& sql);
    // A query prepared on this connection; `what` names the failure.
    QSqlQuery Prepared(const QString& sql, const QString& what);
    void Run(QSqlQuery& query, const QString& what);
    [[noreturn]] void Fail(const QString& what, const QSqlError& error) const;

    // BEGIN IMMEDIATE on SQLite takes the write lock at once (waiting up to the busy
    // timeout), so that a reading transaction never has to be upgraded mid-way. Rolled
    // back unless committed.
    class Transaction {
    public:
        explicit Transaction(DatabaseConnection& db);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        void Commit();

    private:
        DatabaseConnection& db_;
        bool done_ = false;
    };

    // Inside a transaction: what follows can be undone alone, keeping what came before.
    class Savepoint {
    public:
        explicit Savepoint(DatabaseConnection& db);
        ~Savepoint();
        Savepoint(const Savepoint&) = delete;
        Savepoint& operator=(const Savepoint&) = delete;
        void Release();

    private:
        DatabaseConnection& db_;
        bool done_ = false;
    };

private:
    void Open(const DatabaseSettings& settings);

    QString connection_;
    DatabaseSettings::Kind kind_;
};

} // namespace kw
