#include "engine/base/SignalFlush.h"

#include <signal.h>

#include "engine/base/AsyncFileWriter.h"

namespace engine {

namespace {

constexpr int SIGNALS[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTERM, SIGHUP};

void onSignal(int signal) {
    AsyncFileWriter::waitForWritesFromSignal(SignalFlush::WAIT_MILLISECONDS);
    // Back to the default, and once more: the process ends the way the signal ends it. A
    // crash signal raised by the fault itself comes again when the handler returns.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
    raise(signal);
}

}  // namespace

void SignalFlush::install() {
    for (int signal : SIGNALS) {
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) != 0) {
            continue;
        }
        const bool defaultAction =
            !(current.sa_flags & SA_SIGINFO) && current.sa_handler == SIG_DFL;
        if (!defaultAction && current.sa_handler != onSignal) {
            continue;  // someone else's handler (a sanitizer, a debugger's helper): keep it
        }
        struct sigaction handler {};
        handler.sa_handler = onSignal;
        sigemptyset(&handler.sa_mask);
        // One signal at a time; a second crash while waiting ends the process at once.
        handler.sa_flags = SA_RESETHAND;
        sigaction(signal, &handler, nullptr);
    }
}

}  // namespace engine
