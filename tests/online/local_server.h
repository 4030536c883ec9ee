#pragma once
// A local game server for the request kernel's tests: HTTPS on 127.0.0.1 with a certificate made for the run,
// answering the endpoints below "/vyr/" with canned replies and faults. Replies marked held wait until the test
// releases them (or the server stops), so time-outs are tested on the frame clock without sleeping.
#include <httplib.h>

#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test_server {

// What an endpoint answers.
struct canned {
    std::string body;
    int status = 200;
    bool held = false;  // answer only after release()
};

// One request as the server read it: endpoint and the form fields in order.
struct seen_request {
    std::string endpoint;
    std::vector<std::pair<std::string, std::string>> form;
    std::string query;
};

// A self-signed certificate for 127.0.0.1 and its key, written as PEM files into folder.
struct certificate {
    std::filesystem::path cert;
    std::filesystem::path key;
};
certificate make_certificate(const std::filesystem::path& folder, const std::string& name);

class local_server {
public:
    // tls false: a plain-HTTP server (to prove nothing is sent to it).
    local_server(const certificate* tls);
    ~local_server();

    int port() const { return port_; }
    std::string base() const;  // e.g. "https://127.0.0.1:41234/vyr/"
    void answer(const std::string& endpoint, canned reply);
    void release();
    std::vector<seen_request> requests() const;
    size_t hits() const;

private:
    void handle(const httplib::Request& req, httplib::Response& res);
    std::unique_ptr<httplib::Server> server_;
    bool tls_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable released_cv_;
    bool released_ = false;
    std::map<std::string, canned> replies_;
    std::vector<seen_request> seen_;
    size_t hits_ = 0;
};

}  // namespace test_server
