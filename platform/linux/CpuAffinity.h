// Keeps a thread on one processor for a timed span. A thread the scheduler moves between
// processors in the middle of a measurement loses its caches and predictors and waits
// for the move; pinned, it only ever waits for its own processor.
#pragma once

#include <sched.h>

namespace kw {

// A scoped guard: the constructor pins the calling thread to the processor it is running
// on, the destructor gives it back the processors it was allowed before. Failures are
// ignored (the thread then runs as it did): pinning only steadies a measurement, it
// never changes its result. Create and destroy it on the same thread.
class CpuAffinity {
public:
    CpuAffinity();
    // Pins the calling thread to the given processor instead.
    explicit CpuAffinity(int processor);
    ~CpuAffinity();
    CpuAffinity(const CpuAffinity&) = delete;
    CpuAffinity& operator=(const CpuAffinity&) = delete;

    // The processor the thread is held on, or -1 when pinning did not take effect.
    int Processor() const { return processor_; }

private:
    void Pin(int processor);

    cpu_set_t previous_;
    int processor_ = -1;
};

} // namespace kw
