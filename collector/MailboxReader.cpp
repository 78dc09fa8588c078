#include "collector/MailboxReader.h"

#include "collector/Mailbox.h"

namespace kw {
namespace {

constexpr qsizetype Handful = 32;

// Thrown through Mailbox::ForEach when the import no longer wants its messages.
struct Stopped {};

qint64 Weight(const MailboxReader::Item& item)
{
    return item.submission ? item.submission->raw.size() + item.submission->attachment.size() : 0;
}

} // namespace

MailboxReader::MailboxReader(const QString& path, std::function<QDateTime()> now, qsizetype ahead, qint64 aheadBytes)
    : ahead_(std::max<qsizetype>(ahead, 1)), aheadBytes_(aheadBytes),
      thread_([this, path, now = std::move(now)] { Read(path, now); })
{}

MailboxReader::~MailboxReader()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all(); // wakes a reader that waits for room
    thread_.join();
}

void MailboxReader::Read(const QString& path, const std::function<QDateTime()>& now)
{
    std::exception_ptr failure;
    try {
        Mailbox::ForEach(
            path,
            [&](const RawMessage& raw) {
                Put(Item{Submission::FromMessage(raw, now()), {}, {}, raw.size});
            },
            [&](const QString& skipped, const QString& reason) {
                Put(Item{std::nullopt, skipped, reason});
            });
    } catch (const Stopped&) {
    } catch (...) {
        failure = std::current_exception();
    }
    const std::lock_guard lock(mutex_);
    failure_ = failure;
    finished_ = true;
    changed_.notify_all();
}

void MailboxReader::Put(Item item)
{
    const qint64 weight = Weight(item);
    std::unique_lock lock(mutex_);
    const auto room = [&] {
        return items_.empty() || (qsizetype(items_.size()) < ahead_ && bytes_ + weight <= aheadBytes_);
    };
    // One item is always let in, however large: a single big message must not wait forever.
    if (!stopping_ && !room()) {
        if (importWaits_) // a few large messages fill the room before a handful is there
            changed_.notify_all();
        readerWaits_ = true;
        changed_.wait(lock, [&] { return stopping_ || room(); });
        readerWaits_ = false;
    }
    if (stopping_)
        throw Stopped{};
    bytes_ += weight;
    items_.push_back(std::move(item));
    // Handed over in handfuls: a wake-up per message would cost more than reading it.
    if (importWaits_ && qsizetype(items_.size()) >= std::min(Handful, ahead_))
        changed_.notify_all();
}

std::optional<MailboxReader::Item> MailboxReader::Next()
{
    std::unique_lock lock(mutex_);
    if (items_.empty() && !finished_) {
        importWaits_ = true;
        changed_.wait(lock, [&] { return !items_.empty() || finished_; });
        importWaits_ = false;
    }
    if (items_.empty()) {
        if (failure_)
            std::rethrow_exception(std::exchange(failure_, nullptr));
        return std::nullopt;
    }
    Item item = std::move(items_.front());
    items_.pop_front();
    bytes_ -= Weight(item);
    // The reader goes on once a handful of places are free, not at each one.
    if (readerWaits_ && (items_.empty() || qsizetype(items_.size()) <= ahead_ - std::min(Handful, ahead_)))
        changed_.notify_all();
    return item;
}

} // namespace kw
