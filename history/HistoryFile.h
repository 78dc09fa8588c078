// The history file: JSON Lines under $XDG_DATA_HOME/kringelwert/, a header line first,
// then one entry per line. Entries are appended as whole lines with O_APPEND under a lock
// on a file beside it, and synced: two writers at once lose nothing, and a crash or a
// full disk loses at most the entry being written. Only removal rewrites the file, through
// a temporary file renamed over it.
#pragma once

#include "history/HistoryEntry.h"

#include <QCoreApplication>
#include <QProcessEnvironment>
#include <QString>

#include <vector>

namespace kw {

struct HistoryContents {
    std::vector<HistoryEntry> entries; // in the file's order; entry N is entries[N - 1]
    int unreadableLines = 0;
    // One German sentence when something was skipped or set aside; empty otherwise.
    QString notice;
};

class HistoryFile {
    Q_DECLARE_TR_FUNCTIONS(HistoryFile)

public:
    static constexpr int Format = 1;
    static constexpr const char* FileName = "verlauf.jsonl";
    static constexpr const char* LockName = "verlauf.lock";
    static constexpr const char* HeaderKey = "kringelwert_history";

    explicit HistoryFile(QString folder) : folder_(std::move(folder)) {}

    // $XDG_DATA_HOME/kringelwert, or ~/.local/share/kringelwert; empty without either.
    static QString DefaultFolder(const QProcessEnvironment& environment);

    QString Folder() const { return folder_; }
    QString Path() const;

    // The entries. A missing or empty file is an empty history. A file that is no history
    // of this program is renamed aside (told in `notice`) and an empty history returned;
    // a newer format throws HistoryNewerFormatError; an unreadable file throws HistoryError.
    HistoryContents Load() const;

    // Appends one entry; throws HistoryError (and leaves the file as it was) when that fails.
    void Append(const HistoryEntry& entry) const;

    // Keeps the collector's answer with the entry of this time (the last one of it, if two
    // share it), rewriting the file as Remove does; every other line stays as it is.
    // Returns false when no entry has that time. Throws HistoryError; the old file stays then.
    bool SetSent(const QDateTime& time, const QJsonObject& answer) const;

    // Removes the entries of these numbers (from 1; unknown ones are ignored) or, with
    // `all`, every entry. Returns how many went. Throws HistoryError; the old file stays then.
    int Remove(const std::vector<int>& numbers, bool all = false) const;

private:
    QString folder_;
};

} // namespace kw
