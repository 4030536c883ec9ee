/*
 * Runs form POSTs on one curl multi handle without blocking: post() sets a transfer up and queues
 * it, and poll() moves the queue on and ends what finished or ran out of time. A transfer ends
 * through finish(), which marks it done and releases its curl handle, so a caller watches done and
 * then reads ok, body or error. active_ shares ownership of the transfers in flight, because curl
 * holds raw pointers into them.
 */
#include "online/http.h"

#include <curl/curl.h>

#include <algorithm>

#include "platform/error.h"

namespace online {
namespace {

// curl may call this many times per reply, so the limit is checked against the sum: with 1,048,000
// bytes held, a chunk of 600 is refused, while a body of exactly 1,048,576 bytes still passes.
size_t write_body(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<std::string*>(user);
    // Answering less than was given ends the transfer as failed.
    if (body->size() + size * count > max_reply_bytes) return 0;
    body->append(data, size * count);
    return size * count;
}

bool is_https(const std::string& url) { return url.rfind("https://", 0) == 0; }

struct curl_global {
    curl_global() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

}  // namespace

http_client::http_client() {
    // A function-local static, so curl's global set-up runs once and before the first multi handle
    // is made.
    static curl_global once;
    multi_ = curl_multi_init();
    if (!multi_) throw game_error("cannot start the network client");
}

http_client::~http_client() {
    // Easy handles have to leave the multi handle before either is cleaned up.
    for (auto& t : active_) {
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(t->easy));
        curl_easy_cleanup(static_cast<CURL*>(t->easy));
    }
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

// Fields keep their order and duplicates: {"a","1 2"},{"b","&"} gives "a=1%202&b=%26". No fields
// give an empty string.
std::string encode_form(const form_fields& fields) {
    std::string out;
    for (const auto& [key, value] : fields) {
        if (!out.empty()) out += '&';
        char* k = curl_easy_escape(nullptr, key.data(), static_cast<int>(key.size()));
        char* v = curl_easy_escape(nullptr, value.data(), static_cast<int>(value.size()));
        // One of the two may have succeeded; curl_free accepts null, so both are released before
        // the throw.
        if (!k || !v) {
            curl_free(k);
            curl_free(v);
            throw game_error("cannot encode the form field " + key);
        }
        out += k;
        out += '=';
        out += v;
        curl_free(k);
        curl_free(v);
    }
    return out;
}

std::shared_ptr<transfer> http_client::post(const std::string& url, const form_fields& fields,
                                            double timeout_seconds, double now) {
    auto t = std::make_shared<transfer>();
    t->started = now;
    t->timeout = timeout_seconds;
    if (!is_https(url)) {
        // The game speaks HTTPS only: a plain address is refused before anything leaves the machine.
        finish(*t, false, "refused: not an https address", CURLE_UNSUPPORTED_PROTOCOL);
        return t;
    }
    CURL* easy = curl_easy_init();
    if (!easy) {
        finish(*t, false, "cannot start a request", CURLE_FAILED_INIT);
        return t;
    }
    t->errbuf.assign(CURL_ERROR_SIZE, '\0');
    const std::string form = encode_form(fields);
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!ca_file_.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, ca_file_.c_str());
    // curl copies the form here, so the local string may go when post() returns. The escaped text
    // holds no NUL that could cut it short.
    curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, form.c_str());
    // Replies with a status of 400 or more then end as failures instead of delivering an error
    // page as the body.
    curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, write_body);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t->body);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errbuf.data());
    // Lets poll() find the transfer from curl's handle. Like the body and error buffer above, it
    // is a raw pointer, so the transfer must outlive the handle.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, t.get());
    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        finish(*t, false, "cannot start a request", CURLE_FAILED_INIT);
        return t;
    }
    t->easy = easy;
    active_.push_back(t);
    int running = 0;
    // Starts the work now rather than at the next poll. Even if it ends here, done is set only
    // once poll() reads curl's message.
    curl_multi_perform(static_cast<CURLM*>(multi_), &running);
    return t;
}

void http_client::finish(transfer& t, bool ok, std::string error, int code) {
    t.done = true;
    t.ok = ok;
    t.error = std::move(error);
    t.code = code;
    // A failed transfer never shows a partial body.
    if (!ok) t.body.clear();
    if (t.easy) {
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(t.easy));
        curl_easy_cleanup(static_cast<CURL*>(t.easy));
        t.easy = nullptr;
    }
}

void http_client::poll(double now) {
    if (active_.empty()) return;
    int running = 0;
    curl_multi_perform(static_cast<CURLM*>(multi_), &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(static_cast<CURLM*>(multi_), &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        transfer* t = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
        if (!t) continue;
        // Copied out because finish() removes the handle from the multi handle, after which msg is
        // no longer valid; the status below is read before finish() for the same reason.
        const CURLcode code = msg->data.result;
        if (code == CURLE_OK) {
            finish(*t, true, "");
        } else {
            std::string text = curl_easy_strerror(code);
            if (!t->errbuf.empty() && t->errbuf[0] != '\0') text += ": " + std::string(t->errbuf.c_str());
            // curl's own wording begins with a capital "Timeout"; the prefix makes a search for
            // "timeout" succeed.
            if (code == CURLE_OPERATION_TIMEDOUT) text = "timeout: " + text;
            long status = 0;
            if (code == CURLE_HTTP_RETURNED_ERROR) curl_easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &status);
            finish(*t, false, text, status > 0 ? static_cast<int>(status) : static_cast<int>(code));
        }
    }
    // Runs after curl's messages, so a reply completed in this frame beats its deadline. Started
    // at 10.0 with 6 seconds allowed, a transfer ends at the first poll from 16.0 on.
    for (auto& t : active_)
        if (!t->done && now - t->started >= t->timeout)
            finish(*t, false, "timeout after " + std::to_string(static_cast<int>(t->timeout)) + " s",
                   CURLE_OPERATION_TIMEDOUT);
    std::erase_if(active_, [](const std::shared_ptr<transfer>& t) { return t->done; });
}

void http_client::abort(transfer& t) {
    if (t.done) return;
    finish(t, false, "aborted", CURLE_ABORTED_BY_CALLBACK);
    // This may drop the last reference to t, so t must not be touched afterwards.
    std::erase_if(active_, [](const std::shared_ptr<transfer>& a) { return a->done; });
}

void http_client::wait(int ms) {
    int ready = 0;
    curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, ms, &ready);
}

http_client& http() {
    static http_client client;
    return client;
}

}  // namespace online
