#include "local_server.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <stdexcept>

namespace test_server {

certificate make_certificate(const std::filesystem::path& folder, const std::string& name) {
    EVP_PKEY* key = EVP_RSA_gen(2048);
    X509* x = X509_new();
    if (!key || !x) throw std::runtime_error("cannot make a test certificate");
    ASN1_INTEGER_set(X509_get_serialNumber(x), 1);
    X509_gmtime_adj(X509_getm_notBefore(x), -3600);
    X509_gmtime_adj(X509_getm_notAfter(x), 3600L * 24);
    X509_set_pubkey(x, key);
    X509_NAME* subject = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                               -1, 0);
    X509_set_issuer_name(x, subject);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, x, x, nullptr, nullptr, 0);
    for (const auto& [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"},
                                     std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
        X509_add_ext(x, ext, -1);
        X509_EXTENSION_free(ext);
    }
    X509_sign(x, key, EVP_sha256());
    certificate out{folder / (name + ".crt"), folder / (name + ".key")};
    std::FILE* c = std::fopen(out.cert.c_str(), "wb");
    std::FILE* k = std::fopen(out.key.c_str(), "wb");
    if (!c || !k) throw std::runtime_error("cannot write a test certificate");
    PEM_write_X509(c, x);
    PEM_write_PrivateKey(k, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(c);
    std::fclose(k);
    X509_free(x);
    EVP_PKEY_free(key);
    return out;
}

local_server::local_server(const certificate* tls) : tls_(tls != nullptr) {
    if (tls)
        server_ = std::make_unique<httplib::SSLServer>(tls->cert.c_str(), tls->key.c_str());
    else
        server_ = std::make_unique<httplib::Server>();
    if (!server_->is_valid()) throw std::runtime_error("the test server cannot start");
    // One request a connection: a kept-alive connection would hold the server's stop for its whole time-out.
    server_->set_keep_alive_max_count(1);
    server_->Post(R"(/vyr/(.*))", [this](const httplib::Request& req, httplib::Response& res) { handle(req, res); });
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // The socket listens from the bind on; connections queue until the accept loop runs.
    while (!server_->is_running()) std::this_thread::yield();
}

local_server::~local_server() {
    release();
    server_->stop();
    thread_.join();
}

std::string local_server::base() const {
    return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + "/vyr/";
}

void local_server::answer(const std::string& endpoint, canned reply) {
    std::lock_guard lock(mutex_);
    replies_[endpoint] = std::move(reply);
}

void local_server::release() {
    {
        std::lock_guard lock(mutex_);
        released_ = true;
    }
    released_cv_.notify_all();
}

std::vector<seen_request> local_server::requests() const {
    std::lock_guard lock(mutex_);
    return seen_;
}

size_t local_server::hits() const {
    std::lock_guard lock(mutex_);
    return hits_;
}

void local_server::handle(const httplib::Request& req, httplib::Response& res) {
    std::unique_lock lock(mutex_);
    ++hits_;
    seen_request seen{req.matches[1], {}, ""};
    // The form in its order, decoded.
    std::string body = req.body;
    size_t start = 0;
    while (start <= body.size() && !body.empty()) {
        size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        const std::string pair = body.substr(start, end - start);
        const size_t eq = pair.find('=');
        seen.form.emplace_back(httplib::detail::decode_url(pair.substr(0, eq), true),
                               eq == std::string::npos ? "" : httplib::detail::decode_url(pair.substr(eq + 1), true));
        start = end + 1;
    }
    if (req.has_param("v")) seen.query = req.get_param_value("v");
    seen_.push_back(seen);
    const auto it = replies_.find(seen.endpoint);
    const canned reply = it == replies_.end() ? canned{"13"} : it->second;
    if (reply.held) released_cv_.wait(lock, [this] { return released_; });
    res.status = reply.status;
    res.set_content(reply.body, "text/plain");
}

}  // namespace test_server
