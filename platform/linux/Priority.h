// Scheduling priorities for short measurements. Failures are ignored: an
// unprivileged user is the normal case and simply keeps the normal priority.
#pragma once

namespace kw {

// The calling thread to SCHED_FIFO at its highest priority, the process to nice -20.
void RaiseToHighestPriority();
// The fixed normal values: SCHED_OTHER and nice 0.
void SetNormalPriority();

} // namespace kw
