// A time limit for a whole delivery. A database server or a network that stops
// answering in the middle of a statement would otherwise keep the mail system's
// pipe waiting until the mail system gives up and bounces the message. When the
// limit passes, `expired` runs on a thread of its own; the program's one answers
// EX_TEMPFAIL and ends the process, which leaves the open transaction to roll back.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace kw {

class DeliveryDeadline {
public:
    DeliveryDeadline(std::chrono::milliseconds limit, std::function<void()> expired);
    ~DeliveryDeadline(); // the delivery ended in time
    DeliveryDeadline(const DeliveryDeadline&) = delete;
    DeliveryDeadline& operator=(const DeliveryDeadline&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    std::thread watcher_;
};

} // namespace kw
