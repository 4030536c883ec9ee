#pragma once
// The local game server every online test talks to: the endpoints of "/vyr/" over HTTPS on 127.0.0.1, with a
// certificate authority made for the run that the client is given. It keeps accounts in memory (e-mail → password
// digest) with their balances, the balances of installs that are signed out, the account number, a configurable
// "v1", store receipts and web orders (credited when they carry the test marker, once each) and a log of every
// request. Faults: a canned answer per endpoint (an empty body, "html", "22…", an HTTP status), replies held until
// the test releases them (the time-outs run on the game's frame clock, so nobody sleeps), and servers that fail
// the TLS handshake or show a certificate of another name or another authority.
#include <httplib.h>

#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace test_server {

// What an endpoint answers instead of its own reply.
struct canned {
    std::string body;
    int status = 200;
    bool held = false;  // answer only after release()
};

// One request as the server read it: endpoint, the form fields in order, the query "v".
struct seen_request {
    std::string endpoint;
    std::vector<std::pair<std::string, std::string>> form;
    std::string query;
    // The value of key ("<absent>" when the form lacks it).
    std::string field(const std::string& key) const;
    std::vector<std::string> names() const;
};

// A certificate and its key as PEM files.
struct certificate {
    std::filesystem::path cert;
    std::filesystem::path key;
};

// The certificates of the run, made once in a scratch folder: the authority the client trusts and one it does
// not, a server certificate for 127.0.0.1 from each, and one from the trusted authority for another name.
struct certificates {
    std::filesystem::path folder;
    certificate authority, stranger_authority, server, stranger_server, other_name;
};
const certificates& certs();
// The file the client is given as its trusted authorities.
std::string trusted_authority_file();

enum class mode {
    https,            // the game server
    plain_http,       // a plain-HTTP server: the client must send it nothing
    tls_failure,      // plain HTTP where the client expects TLS: the handshake fails
    other_authority,  // a certificate from an authority the client does not trust
    other_name,       // a trusted authority's certificate for another host name
};

struct balances {
    int fish = 0;
    int drug0 = 0;
    int drug1 = 0;
    int bonus = 0;
};

struct account {
    std::string digest;
    balances held;
    int idnum = 0;
};

class local_server {
public:
    // Marks a store receipt payload or a web order reference as a test purchase of the product after it:
    // "vyr-test-receipt:com.quorvale.vyr.p60", optionally with "#" and a token of the purchase after it.
    static constexpr const char* receipt_marker = "vyr-test-receipt:";
    static constexpr const char* order_marker = "vyr-test-order:";
    static constexpr int pill_price = 3;

    explicit local_server(mode m = mode::https);
    ~local_server();
    local_server(const local_server&) = delete;
    local_server& operator=(const local_server&) = delete;

    int port() const { return port_; }
    std::string host() const;  // "127.0.0.1:port", as the server setting holds it
    std::string base() const;  // "https://127.0.0.1:port/vyr/" ("http://" for the plain-HTTP server)

    // ---- the game's records ----
    void add_account(const std::string& email, const std::string& digest, balances held = {});
    std::optional<account> find_account(const std::string& email) const;
    // The balances of a signed-out install (by its "uuid").
    void set_install(const std::string& uuid, balances held);
    balances install(const std::string& uuid) const;
    // The web-checkout gate sent with the balances; absent when not set.
    void set_v1(std::optional<int> v1);

    // ---- faults ----
    void answer(const std::string& endpoint, canned reply);
    void clear_answer(const std::string& endpoint);
    void release();

    // ---- the log ----
    std::vector<seen_request> requests() const;
    std::vector<seen_request> requests_to(const std::string& endpoint) const;
    size_t hits() const;

private:
    struct reply {
        std::string body;
        int status = 200;
    };
    void handle(const httplib::Request& req, httplib::Response& res);
    reply respond(const seen_request& r);                // with the mutex held
    balances* holder(const seen_request& r, bool& rejected);  // the account or install the request names
    std::string balance_text(const balances& b, const account* a) const;
    bool credit(balances& b, const std::string& marked, const char* marker);

    std::unique_ptr<httplib::Server> server_;
    mode mode_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable released_cv_;
    bool released_ = false;
    std::map<std::string, canned> canned_;
    std::vector<seen_request> seen_;
    size_t hits_ = 0;
    std::map<std::string, account> accounts_;
    std::map<std::string, balances> installs_;
    std::vector<std::string> redeemed_;
    std::optional<int> v1_;
    int next_idnum_ = 1001;
};

}  // namespace test_server
