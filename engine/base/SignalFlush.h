#pragma once

namespace engine {

/// Gives the file writers' last writes a chance when the process is killed by a signal it can
/// catch.
///
/// `install` takes the crash signals (segmentation fault, bus error, illegal instruction,
/// arithmetic error, abort) and the polite requests to stop (SIGTERM, SIGHUP) wherever nobody
/// handles them yet. On one of them the handler waits a moment for the writes queued or under
/// way (`AsyncFileWriter::waitForWritesFromSignal`), then puts the signal's default back and
/// raises it again, so the process ends as it would have (core dump and exit status alike).
/// A write cut off even so leaves the previous file: the writes are atomic. SIGKILL cannot be
/// caught; SIGINT is left to the window, which turns it into a normal quit.
class SignalFlush {
public:
    /// How long the handler waits for the writes, at most.
    static constexpr int WAIT_MILLISECONDS = 2000;

    SignalFlush() = delete;

    /// Safe to call more than once; signals someone else handles already are left alone.
    static void install();
};

}  // namespace engine
