/*
 * Turns SIGTERM and SIGHUP into a call on the event loop: the handler writes one byte into one end
 * of a nonblocking socket pair, and a notifier on the other end drains it and calls the callback.
 */
#include "platform/ui/SessionSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int g_pipe[2] = {-1, -1};

// Only what is safe inside a signal handler: one byte into the pipe.
void noteSignal(int)
{
    const char byte = 1;
    const int saved = errno;
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[0], &byte, 1);
    errno = saved;
}

} // namespace

void watchSessionSignals(std::function<void()> ended)
{
    static QSocketNotifier* notifier = nullptr;
    // Only the first successful call sets anything up; later calls return at once, as does a
    // failed socketpair.
    if (notifier || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_pipe) != 0)
        return;
    for (int end : g_pipe)
        ::fcntl(end, F_SETFL, O_NONBLOCK);
    notifier = new QSocketNotifier(g_pipe[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [ended = std::move(ended)] {
        char bytes[16];
        // Reads until a read returns fewer than 16 bytes, so a burst of pending signals leads to
        // one call.
        while (::read(g_pipe[1], bytes, sizeof bytes) == sizeof bytes) {
        }
        ended();
    });
    struct sigaction action = {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGHUP})
        ::sigaction(signal, &action, nullptr);
}
