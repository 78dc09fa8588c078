// Which failed writes end the process by a signal. The kernel ends a process whose file
// outgrows the size limit (ulimit -f, a unit's LimitFSIZE) by SIGXFSZ, and one that writes
// into a pipe without a reader by SIGPIPE: no message, a half-written file left behind.
// A program whose every write is checked asks for the failed write instead and reports it.
#pragma once

namespace kw {

struct WriteSignals {
    // A write past the file size limit fails with EFBIG.
    static void FailWritesPastTheSizeLimit();
    // A write into a pipe without a reader fails with EPIPE (a filter may rather keep the
    // signal, which ends it quietly as the pipe's reader is gone).
    static void FailWritesToClosedPipes();
};

} // namespace kw
