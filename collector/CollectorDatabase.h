// The collector's database through Qt SQL: an SQLite file by default, or a
// PostgreSQL server. Creates and versions its schema, records submissions once
// per message key and answers the ranking, the rejected list and the counts.
#pragma once

#include "collector/Submission.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <chrono>
#include <stdexcept>

namespace kw {

// Any failure of the database: unreachable, locked, refused, or a schema of a
// later program version. A mail system should try the delivery again later.
class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const QString& message);
    QString Message() const { return QString::fromUtf8(what()); }
};

struct DatabaseSettings {
    enum class Kind { SQLite, PostgreSQL };
    Kind kind = Kind::SQLite;
    QString sqliteFile;   // created with its folder on first use
    QString postgresql;   // "host=... port=... dbname=... user=..." (no password: use ~/.pgpass)
    std::chrono::milliseconds busyTimeout = std::chrono::seconds(30);
};

struct RankingEntry {
    QString nickname;
    QString address;
    std::int32_t score = 0;
    std::int32_t clockMHz = 0;
    QDateTime date; // the mail's date, or the time of receipt without one
};

struct RejectedEntry {
    qint64 id = 0;
    QDateTime receivedAt;
    QString nickname;
    QString address;
    QString reason;
    qint64 rawSize = 0;
};

struct CollectorStatistics {
    qint64 accepted = 0;
    qint64 rejected = 0;
    qint64 senders = 0;
};

class CollectorDatabase {
public:
    static constexpr int SchemaVersion = 1;

    // Opens the database and brings its schema up to date; throws DatabaseError.
    explicit CollectorDatabase(const DatabaseSettings& settings);
    ~CollectorDatabase();
    CollectorDatabase(const CollectorDatabase&) = delete;
    CollectorDatabase& operator=(const CollectorDatabase&) = delete;

    // False when a submission with the same key is already recorded.
    bool Store(const Submission& submission);

    // The best accepted result per sender address (case-insensitive), highest first.
    QList<RankingEntry> Ranking();
    QList<RejectedEntry> Rejected();
    // The whole recorded message of a rejected submission; empty when there is none.
    QByteArray RejectedMessage(qint64 id);
    CollectorStatistics Statistics();

private:
    class Transaction;
    void Exec(const QString& sql);
    void CreateSchema();

    QString connection_;
    DatabaseSettings::Kind kind_;
};

} // namespace kw
