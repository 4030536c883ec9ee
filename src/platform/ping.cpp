/*
 * Starts a TCP connection without blocking and learns its outcome from repeated poll() calls that
 * bring the current time. Each outcome passes through end(), which records the result and closes
 * the socket; after that poll() and wait() return at once.
 */
#include "platform/ping.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

ping::ping(const std::string& ipv4, int port, double timeout_seconds, double now)
    : address_(ipv4 + ":" + std::to_string(port)), started_(now), timeout_(timeout_seconds) {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    // The range is checked before the cast below, which would wrap 65537 to port 1.
    if (port < 1 || port > 65535 || inet_pton(AF_INET, ipv4.c_str(), &to.sin_addr) != 1) {
        end(false, now);
        return;
    }
    to.sin_port = htons(static_cast<uint16_t>(port));
    socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (socket_ < 0) {
        end(false, now);
        return;
    }
    // A connect still in progress calls neither end(), leaving done_ false for poll() to settle.
    if (::connect(socket_, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0)
        end(true, now);
    else if (errno != EINPROGRESS)
        end(false, now);
}

bool ping::is_ipv4(const std::string& text) {
    in_addr a{};
    return inet_pton(AF_INET, text.c_str(), &a) == 1;
}

ping::~ping() {
    if (socket_ >= 0) ::close(socket_);
}

void ping::end(bool answered, double now) {
    done_ = true;
    answered_ = answered;
    time_ = answered ? now - started_ : 0.0;
    // Resetting to -1 keeps the destructor from closing a descriptor number that may have been
    // reused.
    if (socket_ >= 0) ::close(socket_);
    socket_ = -1;
}

void ping::poll(double now) {
    if (done_) return;
    pollfd p{socket_, POLLOUT, 0};
    // Looked at before the time-out, so with start 10 and time-out 3, a connection found ready at
    // 14 still counts as answered, with time 4.
    if (::poll(&p, 1, 0) > 0) {
        // Writable: the connection is made or has failed; the socket's error tells which.
        int error = 0;
        socklen_t size = sizeof error;
        const bool read = ::getsockopt(socket_, SOL_SOCKET, SO_ERROR, &error, &size) == 0;
        end(read && error == 0, now);
        return;
    }
    if (now - started_ >= timeout_) end(false, now);
}

void ping::wait(int ms) const {
    // Changes no state: poll() must follow to record the outcome.
    if (done_) return;
    pollfd p{socket_, POLLOUT, 0};
    ::poll(&p, 1, ms);
}

}  // namespace platform
