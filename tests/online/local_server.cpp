/*
 * Plays the game's online service on the loopback interface: form posts are recorded, then
 * answered from a canned reply set for the endpoint or else from accounts and installs held in
 * memory. The accept loop and the handlers run on threads other than the test's, so the state they
 * share is read and changed under one mutex. A canned reply can be held back until release(),
 * which the destructor calls before it stops the server. For the TLS modes, a set of certificates
 * is made on first use in a temporary folder and removed at exit.
 */
#include "local_server.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace test_server {
namespace {

// Plain owning pointers without a destructor: each value made has to be passed to release() once,
// after the last certificate it signs.
struct issued {
    X509* x = nullptr;
    EVP_PKEY* key = nullptr;
};

// The value uses OpenSSL's configuration syntax, where a leading "critical," sets the critical
// flag. X509_add_ext stores a copy, so the extension made here is freed here.
void add_extension(X509* x, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, x, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext) throw std::runtime_error("cannot make a certificate extension");
    X509_add_ext(x, ext, -1);
    X509_EXTENSION_free(ext);
}

// A certificate for cn, signed by the issuer (itself when issuer is null: an authority).
issued make(const char* cn, const char* san, const issued* issuer, long serial) {
    issued out{X509_new(), EVP_EC_gen("P-256")};
    if (!out.x || !out.key) throw std::runtime_error("cannot make a test certificate");
    // The field counts from zero: 2 means X.509 version 3, the version that allows extensions.
    X509_set_version(out.x, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(out.x), serial);
    // Valid from an hour ago, so that a small difference between clocks does not make it too new,
    // and for one day from now.
    X509_gmtime_adj(X509_getm_notBefore(out.x), -3600);
    X509_gmtime_adj(X509_getm_notAfter(out.x), 3600L * 24);
    X509_set_pubkey(out.x, out.key);
    X509_NAME_add_entry_by_txt(X509_get_subject_name(out.x), "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(cn), -1, -1, 0);
    // For an authority the signer is the certificate itself, so its subject has to be filled in
    // before it is copied as the issuer's name.
    X509* signer = issuer ? issuer->x : out.x;
    X509_set_issuer_name(out.x, X509_get_subject_name(signer));
    if (issuer) {
        add_extension(out.x, signer, NID_basic_constraints, "critical,CA:FALSE");
        add_extension(out.x, signer, NID_subject_alt_name, san);
    } else {
        add_extension(out.x, signer, NID_basic_constraints, "critical,CA:TRUE");
        add_extension(out.x, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    }
    // Signing comes last because the signature covers the fields and extensions set above; a later
    // change would invalidate it.
    X509_sign(out.x, issuer ? issuer->key : out.key, EVP_sha256());
    return out;
}

certificate write(const issued& c, const std::filesystem::path& folder, const std::string& name) {
    certificate out{folder / (name + ".crt"), folder / (name + ".key")};
    std::FILE* cf = std::fopen(out.cert.c_str(), "wb");
    std::FILE* kf = std::fopen(out.key.c_str(), "wb");
    if (!cf || !kf) throw std::runtime_error("cannot write a test certificate");
    PEM_write_X509(cf, c.x);
    // Without a cipher the key is written unencrypted, so the TLS server can load it without a
    // pass phrase.
    PEM_write_PrivateKey(kf, c.key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(cf);
    std::fclose(kf);
    return out;
}

void release(issued& c) {
    X509_free(c.x);
    EVP_PKEY_free(c.key);
}

struct certificate_folder {
    certificates made;
    certificate_folder() {
        // The process id in the name keeps test programs that run side by side out of each other's
        // folder.
        made.folder = std::filesystem::temp_directory_path() / ("vyr_online_" + std::to_string(::getpid()));
        std::filesystem::create_directories(made.folder);
        issued ca = make("vyr test authority", nullptr, nullptr, 1);
        issued stranger = make("another authority", nullptr, nullptr, 2);
        // Each of the three server certificates fails at most one check of a client that trusts
        // the first authority. The first has the right address and signer, the second the right
        // address but the other signer, the third the right signer but another host name.
        issued server = make("127.0.0.1", "IP:127.0.0.1", &ca, 3);
        issued stranger_server = make("127.0.0.1", "IP:127.0.0.1", &stranger, 4);
        issued other_name = make("vyr.invalid", "DNS:vyr.invalid", &ca, 5);
        made.authority = write(ca, made.folder, "authority");
        made.stranger_authority = write(stranger, made.folder, "stranger_authority");
        made.server = write(server, made.folder, "server");
        made.stranger_server = write(stranger_server, made.folder, "stranger_server");
        made.other_name = write(other_name, made.folder, "other_name");
        for (issued* c : {&ca, &stranger, &server, &stranger_server, &other_name}) release(*c);
    }
    ~certificate_folder() {
        // The overload with an error code reports a failed removal instead of throwing out of a
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(made.folder, ignored);
    }
};

std::string json_of(const std::vector<std::pair<std::string, int>>& values) {
    std::string out = "{";
    // The text starts as "{", so a size above 1 means that a pair is already there and a comma is
    // due. Keys are written as given, without escaping.
    for (const auto& [k, v] : values) out += (out.size() > 1 ? "," : "") + ("\"" + k + "\":" + std::to_string(v));
    return out + "}";
}

// The fish a pack credits.
int pack_fish(const std::string& product) {
    static const std::map<std::string, int> packs = {
        {"com.quorvale.vyr.p10", 10},   {"com.quorvale.vyr.p60", 60},   {"com.quorvale.vyr.p140", 140},
        {"com.quorvale.vyr.p300", 300}, {"com.quorvale.vyr.p800", 800}, {"com.quorvale.vyr.p2000", 2000},
        {"com.quorvale.vyr.bonus", 10}};
    // Zero stands for an unknown product, and credit() refuses on it.
    const auto it = packs.find(product);
    return it == packs.end() ? 0 : it->second;
}

}  // namespace

const certificates& certs() {
    // Made once, on the first call; a plain HTTP server does not ask for it and so costs no key
    // generation.
    static certificate_folder folder;
    return folder.made;
}

std::string trusted_authority_file() { return certs().authority.cert.string(); }

// The first of repeated keys wins. The marker tells a key that was not sent from one sent empty.
std::string seen_request::field(const std::string& key) const {
    for (const auto& [k, v] : form)
        if (k == key) return v;
    return "<absent>";
}

std::vector<std::string> seen_request::names() const {
    std::vector<std::string> out;
    for (const auto& [k, v] : form) out.push_back(k);
    return out;
}

local_server::local_server(mode m) : mode_(m) {
    const certificate* tls = m == mode::https             ? &certs().server
                             : m == mode::other_authority ? &certs().stranger_server
                             : m == mode::other_name      ? &certs().other_name
                                                          : nullptr;
    if (tls)
        server_ = std::make_unique<httplib::SSLServer>(tls->cert.c_str(), tls->key.c_str());
    else
        server_ = std::make_unique<httplib::Server>();
    if (!server_->is_valid()) throw std::runtime_error("the test server cannot start");
    // One request a connection: a kept-alive connection would hold the server's stop for its whole time-out.
    server_->set_keep_alive_max_count(1);
    server_->Post(R"(/vyr/(.*))", [this](const httplib::Request& req, httplib::Response& res) { handle(req, res); });
    // The system picks a free port, and binding before the thread starts means host() has its
    // number as soon as the constructor returns.
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // The socket listens from the bind on; connections queue until the accept loop runs.
    while (!server_->is_running()) std::this_thread::yield();
}

local_server::~local_server() {
    // The order matters: a handler waiting on a held reply must be woken first, or stopping and
    // joining would wait for it without end.
    release();
    server_->stop();
    thread_.join();
}

std::string local_server::host() const { return "127.0.0.1:" + std::to_string(port_); }

std::string local_server::base() const {
    return std::string(mode_ == mode::plain_http ? "http" : "https") + "://" + host() + "/vyr/";
}

void local_server::add_account(const std::string& email, const std::string& digest, balances held) {
    std::lock_guard lock(mutex_);
    accounts_[email] = account{digest, held, next_idnum_++};
}

std::optional<account> local_server::find_account(const std::string& email) const {
    std::lock_guard lock(mutex_);
    const auto it = accounts_.find(email);
    if (it == accounts_.end()) return std::nullopt;
    return it->second;
}

void local_server::set_install(const std::string& uuid, balances held) {
    std::lock_guard lock(mutex_);
    installs_[uuid] = held;
}

// Unlike holder(), looking up an unknown install here reports zeros without creating an entry.
balances local_server::install(const std::string& uuid) const {
    std::lock_guard lock(mutex_);
    const auto it = installs_.find(uuid);
    return it == installs_.end() ? balances{} : it->second;
}

void local_server::set_v1(std::optional<int> v1) {
    std::lock_guard lock(mutex_);
    v1_ = v1;
}

void local_server::answer(const std::string& endpoint, canned reply) {
    std::lock_guard lock(mutex_);
    canned_[endpoint] = std::move(reply);
}

void local_server::clear_answer(const std::string& endpoint) {
    std::lock_guard lock(mutex_);
    canned_.erase(endpoint);
}

// The flag stays set, so replies marked as held are answered at once from then on. It changes
// under the mutex so that a handler between its check and its sleep cannot miss the notification.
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

std::vector<seen_request> local_server::requests_to(const std::string& endpoint) const {
    // Works on the copy from requests(), which takes the lock itself; taking it here as well would
    // deadlock on the mutex.
    std::vector<seen_request> out = requests();
    std::erase_if(out, [&](const seen_request& r) { return r.endpoint != endpoint; });
    return out;
}

size_t local_server::hits() const {
    std::lock_guard lock(mutex_);
    return hits_;
}

void local_server::handle(const httplib::Request& req, httplib::Response& res) {
    // A unique_lock because waiting for a held reply has to give the mutex up, letting other
    // requests be served meanwhile.
    std::unique_lock lock(mutex_);
    ++hits_;
    seen_request seen{req.matches[1], {}, ""};
    // The form in its order, decoded.
    const std::string& body = req.body;
    // A pair without '=' gets an empty value: "a=1&b" gives (a, 1) and (b, ""). The last step puts
    // start one past the body's size, which ends the loop, and an empty body gives no pairs.
    for (size_t start = 0; !body.empty() && start <= body.size();) {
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
    reply out;
    if (const auto it = canned_.find(seen.endpoint); it != canned_.end()) {
        // Copied because the wait below unlocks the mutex, and answer() or clear_answer() could
        // then replace or erase the entry.
        const canned c = it->second;
        if (c.held) released_cv_.wait(lock, [this] { return released_; });
        out = {c.body, c.status};
    } else {
        out = respond(seen);
    }
    res.status = out.status;
    res.set_content(out.body, "text/plain");
}

// Finds whose balances a request is about: the install's when no username is given, created with
// zeros on first sight, else the account's if the digest fits. The pointer leads into a map, so it
// is used only while handle() holds the mutex.
balances* local_server::holder(const seen_request& r, bool& rejected) {
    rejected = false;
    const std::string email = r.field("username");
    if (email.empty() || email == "<absent>") return &installs_[r.field("uuid")];
    const auto it = accounts_.find(email);
    if (it == accounts_.end() || it->second.digest != r.field("pw")) {
        rejected = true;
        return nullptr;
    }
    return &it->second.held;
}

std::string local_server::balance_text(const balances& b, const account* a) const {
    std::vector<std::pair<std::string, int>> values = {
        {"fish", b.fish}, {"drug0", b.drug0}, {"drug1", b.drug1}, {"bonus", b.bonus}};
    if (v1_) values.emplace_back("v1", *v1_);
    if (a) values.emplace_back("idnum", a->idnum);
    return json_of(values);
}

bool local_server::credit(balances& b, const std::string& marked, const char* marker) {
    const std::string m(marker);
    if (marked.rfind(m, 0) != 0) return false;
    // Compares the whole text with its token, so the same receipt sent twice is credited once. It
    // is recorded only after its product proves known.
    if (std::find(redeemed_.begin(), redeemed_.end(), marked) != redeemed_.end()) return false;
    // A purchase's own token may follow the product after '#', so two receipts of one pack differ.
    const std::string product = marked.substr(m.size(), marked.find('#', m.size()) - m.size());
    const int fish = pack_fish(product);
    if (fish == 0) return false;
    redeemed_.push_back(marked);
    b.fish += fish;
    if (product == "com.quorvale.vyr.bonus") b.bonus = 1;
    return true;
}

local_server::reply local_server::respond(const seen_request& r) {
    const std::string& e = r.endpoint;
    const std::string email = r.field("username");
    const std::string data = r.field("data");
    if (e == "geterr.php") return {"1"};
    // Sign-up, sign-in and password reset come before holder(), which would reject an account that
    // is new or unknown. Mind the codes: "13" means success for the sign-up and the reset but
    // refusal for the sign-in, whose success is the balance text.
    if (e == "signup.php") {
        if (email.empty() || r.field("pw").size() != 32 || accounts_.count(email)) return {"14"};
        accounts_[email] = account{r.field("pw"), {}, next_idnum_++};
        return {"13"};
    }
    if (e == "signin.php") {
        const auto it = accounts_.find(email);
        if (it == accounts_.end() || it->second.digest != r.field("pw")) return {"13"};
        return {balance_text(it->second.held, &it->second)};
    }
    if (e == "changepw.php") return {accounts_.count(data) ? "13" : "14"};

    bool rejected = false;
    balances* b = holder(r, rejected);
    if (rejected) return {"221"};
    const account* a = email.empty() ? nullptr : &accounts_.at(email);
    if (e == "deleteaccount.php") {
        // Erasing the account leaves b and a dangling, so the reply is a fixed text that reads
        // neither.
        if (a) accounts_.erase(email);
        return {"1"};
    }
    if (e == "getv1.php") return {balance_text(*b, a)};
    if (e == "usefish.php") {
        // c0 says whether a fish was spent and c1 how many are left: 3 fish give 1 and 2, none
        // give 0 and 0.
        const bool spent = b->fish > 0;
        if (spent) --b->fish;
        return {json_of({{"c0", spent ? 1 : 0}, {"c1", b->fish}})};
    }
    if (e == "buydrug.php") {
        // An unknown pill or too few fish changes nothing and is not reported as an error; the
        // caller sees it from the unchanged balances.
        if ((data == "0" || data == "1") && b->fish >= pill_price) {
            b->fish -= pill_price;
            ++(data == "0" ? b->drug0 : b->drug1);
        }
        return {json_of({{"fish", b->fish}, {"drug0", b->drug0}, {"drug1", b->drug1}, {"bonus", b->bonus}})};
    }
    if (e == "useitemv.php") {
        if (data != "0" && data != "1") return {json_of({{"c0", 0}, {"c1", 0}})};
        int& n = data == "0" ? b->drug0 : b->drug1;
        const bool used = n > 0;
        if (used) --n;
        return {json_of({{"c0", used ? 1 : 0}, {"c1", n}})};
    }
    if (e == "mycheck_google.php" || e == "mycheck_ios.php" || e == "alint3/checkorder.php") {
        // The result is not passed on: a refused or repeated receipt is answered with the balances
        // as they stand, just like a credited one.
        credit(*b, data, e == "alint3/checkorder.php" ? order_marker : receipt_marker);
        return {json_of({{"fish", b->fish}, {"drug0", b->drug0}, {"drug1", b->drug1}, {"bonus", b->bonus}})};
    }
    return {"<html>404</html>", 404};
}

}  // namespace test_server
