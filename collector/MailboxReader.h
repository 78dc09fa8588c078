// The import's reading half: a mailbox read and its messages taken apart on a thread of
// their own, handed over in the mailbox's order, a bounded number ahead. The database's
// round trips and the reading then take turns no longer: while the import's thread waits
// for the server, the next messages are already being made into submissions.
#pragma once

#include "collector/Submission.h"

#include <QDateTime>
#include <QString>

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace kw {

class MailboxReader {
public:
    // One message made into a submission, or one file of the mailbox that was not read.
    struct Item {
        std::optional<Submission> submission;
        QString skippedPath;   // when there is no submission
        QString skippedReason; // German, as Mailbox gives it
        qint64 bytes = 0;      // the message's size, for the progress
    };

    // Starts reading `path` at once. At most `ahead` items, and while more than one, at most
    // `aheadBytes` of messages, wait to be taken. `now` stamps each message's receipt and is
    // called on the reading thread.
    MailboxReader(const QString& path, std::function<QDateTime()> now, qsizetype ahead, qint64 aheadBytes);
    // Stops the reading where it is, without waiting for the mailbox's end.
    ~MailboxReader();
    MailboxReader(const MailboxReader&) = delete;
    MailboxReader& operator=(const MailboxReader&) = delete;

    // The next item; empty after the last. Throws what the reading threw (MailboxError) once
    // every item before it has been taken.
    std::optional<Item> Next();

private:
    void Read(const QString& path, const std::function<QDateTime()>& now);
    void Put(Item item);

    const qsizetype ahead_;
    const qint64 aheadBytes_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Item> items_;
    qint64 bytes_ = 0;
    bool finished_ = false;
    bool stopping_ = false;
    bool readerWaits_ = false; // for room
    bool importWaits_ = false; // for an item
    std::exception_ptr failure_;
    std::thread thread_; // last: started when everything it uses is made
};

} // namespace kw
