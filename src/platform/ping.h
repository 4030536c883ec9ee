#pragma once
// A reachability ping of the game server: a TCP connection attempt to an IPv4 address and port, started without
// blocking and moved on by polling from the game's one thread. An ICMP echo needs rights a game does not have;
// a server that accepts the connection has answered. Its time runs on the frame clock, like the transfers'.
#include <string>

namespace platform {

class ping {
public:
    // Starts the attempt at `now` (frame-clock seconds). An address that is not an IPv4 literal, or a port
    // outside 1..65535, ends it at once unanswered.
    ping(const std::string& ipv4, int port, double timeout_seconds, double now);
    ~ping();
    ping(const ping&) = delete;
    static bool is_ipv4(const std::string& text);
    ping& operator=(const ping&) = delete;

    // Moves the attempt on without blocking; ends it unanswered once its time-out has passed.
    void poll(double now);
    // Blocks until the attempt can move on or ms passed (tests pump frames with it; the game never calls it).
    void wait(int ms) const;

    bool done() const { return done_; }
    bool answered() const { return answered_; }
    // Seconds from the start to the answer (0 until answered).
    double time() const { return time_; }
    const std::string& address() const { return address_; }

private:
    void end(bool answered, double now);
    std::string address_;
    int socket_ = -1;
    double started_ = 0.0;
    double timeout_ = 0.0;
    double time_ = 0.0;
    bool done_ = false;
    bool answered_ = false;
};

}  // namespace platform
