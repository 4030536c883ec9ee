#pragma once
// Form POSTs over HTTPS on libcurl's multi interface, polled from the game's one thread once per frame. Only
// https:// addresses are accepted (redirects too), with the server's certificate and host name verified. A
// transfer's time-out runs on the game's frame clock, so a slow server never blocks a frame.
#include <memory>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace online {

using form_fields = std::vector<std::pair<std::string, std::string>>;

// One request: done once it ended; then either ok with the reply body, or failed with an error text. The error
// text of a time-out contains "timeout"; others are curl's words ("SSL ...", "... returned error: 500").
// The most a reply body may hold: every reply of the game's server is a short text; a longer one is a fault of
// the transfer, not memory to spend.
inline constexpr size_t max_reply_bytes = size_t{1} << 20;

struct transfer {
    bool done = false;
    bool ok = false;
    std::string body;
    std::string error;
    // The failure as a number for the player: the HTTP status of an error reply, else the client's error code
    // (28 a time-out, 1 an address refused before sending, 2 a request that could not start).
    int code = 0;
    double started = 0.0;   // frame-clock seconds
    double timeout = 0.0;   // seconds
    void* easy = nullptr;   // the curl handle while in flight
    std::string errbuf;
};

class http_client {
public:
    http_client();
    ~http_client();
    http_client(const http_client&) = delete;
    http_client& operator=(const http_client&) = delete;

    // Starts a POST of fields form-encoded. now is the frame clock. A non-https address fails at once (nothing
    // is sent).
    std::shared_ptr<transfer> post(const std::string& url, const form_fields& fields, double timeout_seconds,
                                   double now);
    // Moves every transfer on without blocking; ends those past their time-out (frame clock `now`).
    void poll(double now);
    // Ends a transfer still in flight as failed (error "aborted", the client's code 42); one that has ended is
    // left as it is.
    void abort(transfer& t);
    // Blocks until a transfer has something to do or ms passed (tests pump frames with it; the game never calls it).
    void wait(int ms);
    size_t in_flight() const { return active_.size(); }

    // Certificates trusted instead of the system's (a test's own authority); empty: the system's.
    void set_ca_file(std::string path) { ca_file_ = std::move(path); }

private:
    void finish(transfer& t, bool ok, std::string error, int code = 0);
    void* multi_ = nullptr;
    std::string ca_file_;
    std::vector<std::shared_ptr<transfer>> active_;
};

// The client of the game (made on first use).
http_client& http();

// Form encoding: key=value pairs joined by '&', each escaped.
std::string encode_form(const form_fields& fields);

}  // namespace online
