// The collector's database through Qt SQL: an SQLite file by default, or a
// PostgreSQL server. Creates and versions its schema, records submissions once
// per message key and answers the ranking, the rejected list and the counts.
#pragma once

#include <QCoreApplication>
#include "collector/Submission.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <chrono>
#include <optional>
#include <stdexcept>

class QSqlError;

namespace kw {

// Any failure of the database: unreachable, locked, refused, damaged, missing, or a
// schema of a later program version. The kind tells a passing trouble (try again
// later) from one that needs the operator.
class DatabaseError : public std::runtime_error {
public:
    enum class Kind {
        Temporary,  // locked, busy, unreachable, timed out
        Missing,    // a reading command found no database
        Damaged,    // no database of ours, or a corrupt one
        InOut,      // the file cannot be read or written (disk full, I/O error, a folder)
        Permission, // no right to read or write it, or refused by the server
        Config,     // a later schema, a missing driver
        Usage,      // a connection text that must not be used (a password in it)
    };
    explicit DatabaseError(const QString& message, Kind kind = Kind::Temporary);
    QString Message() const { return QString::fromUtf8(what()); }
    Kind ErrorKind() const { return kind_; }
    // The sysexits code for the failure of a command other than a delivery.
    int ExitCode() const;

private:
    Kind kind_;
};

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

struct RankingEntry {
    enum class Mark {
        Unchecked,   // "ungeprüft": a result file alone, or a report from a VM or with warnings
        Checked,     // "geprüft": a report that checks out (ReportCheck); never proof
        Implausible, // "unplausibel": faster than the loop can run at the clock rate sent
    };
    qint64 id = 0;    // the submission's number, as ausblenden and einblenden take it
    QString nickname; // as sent; Nickname::Clean makes it fit to show
    QString address;
    std::int32_t score = 0;
    std::int32_t clockMHz = 0;
    QDateTime receivedAt; // the time of receipt: the sender's Date header is only a claim
    Mark mark = Mark::Unchecked;
    bool hidden = false;                        // hidden by the operator
    QString processorModel{};                   // from the report; empty when unknown
    std::optional<std::int32_t> allCoreScore{}; // from the report
    QString checkNote{};                        // why a report did not earn the mark, for the operator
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
    qint64 implausible = 0; // accepted, but never ranked
    qint64 hidden = 0;
};

class CollectorDatabase {
    Q_DECLARE_TR_FUNCTIONS(CollectorDatabase)

public:
    // 2: submissions.hidden and the settings table with the key of the nickname tags.
    // 3: what the report told: checked, check_note, processor_model, all_core_score.
    static constexpr int SchemaVersion = 3;

    // Opens the database and brings its schema up to date; throws DatabaseError.
    explicit CollectorDatabase(const DatabaseSettings& settings);
    ~CollectorDatabase();
    CollectorDatabase(const CollectorDatabase&) = delete;
    CollectorDatabase& operator=(const CollectorDatabase&) = delete;

    // False when a submission with the same key is already recorded.
    bool Store(const Submission& submission);

    // The best accepted, plausible and not hidden result per sender address
    // (compared by SenderKey), highest first; ties by time of receipt.
    QList<RankingEntry> Ranking();
    // Accepted results the ranking leaves out: implausible or hidden, by number.
    QList<RankingEntry> Excluded();
    // Hides or shows the accepted submission `id`; false when there is none.
    bool SetHidden(qint64 id, bool hidden);
    // The secret key of the nickname tags, made once with the schema; never published.
    // Empty on a database of schema 1 opened for reading only.
    QByteArray TagKey();
    QList<RejectedEntry> Rejected();
    // The whole recorded message of a rejected submission; empty when there is none
    // or when it is no longer kept.
    QByteArray RejectedMessage(qint64 id);
    CollectorStatistics Statistics();

    // What tells senders apart: the address with Unicode case folding, the same for every
    // database and for addresses stored before it was used.
    static QString SenderKey(const QString& address);

private:
    class Transaction;
    void Exec(const QString& sql);
    void Open(const DatabaseSettings& settings);
    void CreateSchema();
    void CheckSchema();
    [[noreturn]] void Fail(const QString& what, const QSqlError& error) const;
    QList<RankingEntry> Accepted();

    QString connection_;
    DatabaseSettings::Kind kind_;
    int keptRejected_;
    int version_ = SchemaVersion;
};

} // namespace kw
