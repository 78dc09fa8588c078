/*
 * Runs a callback on a watcher thread unless the object is destroyed within the limit; without a
 * callback no thread starts.
 */
#include "collector/DeliveryDeadline.h"

namespace kw {

DeliveryDeadline::DeliveryDeadline(std::chrono::milliseconds limit, std::function<void()> expired)
{
    if (!expired)
        return;
    watcher_ = std::thread([this, limit, expired = std::move(expired)] {
        std::unique_lock lock(mutex_);
        if (!done_.wait_for(lock, limit, [this] { return finished_; }))
            expired();
    });
}

DeliveryDeadline::~DeliveryDeadline()
{
    {
        // Under the mutex, so that the watcher cannot miss the change between its check and its
        // wait.
        const std::lock_guard lock(mutex_);
        finished_ = true;
    }
    done_.notify_all();
    if (watcher_.joinable())
        watcher_.join();
}

} // namespace kw
