/*
 * Fetches a web address with libcurl, either blocking through Get or on a worker thread owned by a
 * WebRequest object. Curl's callbacks collect the answer in a size-limited buffer and watch an
 * abort flag. Failures come back as text in the result, and the body is handed over only for a
 * complete answer with a 2xx status. The worker shares its state with the object, whose destructor
 * raises the flag and then joins the thread.
 */
#include "platform/WebRequest.h"

#include <curl/curl.h>

#include "platform/SharedLibrary.h"

namespace platform {

namespace {
std::atomic<bool> gReachable{true};

// libcurl, and the TLS, Kerberos, LDAP and SSH libraries behind it (about 5 MB), is opened with
// the first request rather than linked: a game without a cross-promotion server makes none.
struct Curl {
    CURLcode (*globalInit)(long);
    CURL* (*init)();
    CURLcode (*setopt)(CURL*, CURLoption, ...);
    CURLcode (*perform)(CURL*);
    CURLcode (*getinfo)(CURL*, CURLINFO, ...);
    void (*cleanup)(CURL*);
    const char* (*strerror)(CURLcode);
};

// Null when the library is not installed. Requests run on worker threads: the first one in
// opens it, the others wait for that.
const Curl* LoadCurl() {
    static const Curl* loaded = []() -> const Curl* {
        SharedLibrary lib("libcurl.so.4");
        static Curl c;
        lib.Find(c.globalInit, "curl_global_init");
        lib.Find(c.init, "curl_easy_init");
        lib.Find(c.setopt, "curl_easy_setopt");
        lib.Find(c.perform, "curl_easy_perform");
        lib.Find(c.getinfo, "curl_easy_getinfo");
        lib.Find(c.cleanup, "curl_easy_cleanup");
        lib.Find(c.strerror, "curl_easy_strerror");
        // Global initialisation sits inside the static initialiser, so it runs once and before any
        // handle exists, even when several workers arrive together. A failure leaves the result
        // null for the rest of the run.
        if (!lib.Complete() || c.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) return nullptr;
        return &c;
    }();
    return loaded;
}

struct Sink {
    std::string* body;
    size_t maxBytes;
    bool tooLarge = false;
    // May be null when Get is called without an abort flag; Progress checks for that.
    const std::atomic<bool>* abort;
};

// Takes a chunk whole or not at all: with a limit of 1000 and 900 bytes held, a chunk of 200 is
// refused and the body stays at 900.
size_t Write(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const size_t n = size * count;
    if (sink->body->size() + n > sink->maxBytes) {
        sink->tooLarge = true;
        return 0;  // curl ends the transfer with a write error
    }
    sink->body->append(data, n);
    return n;
}

// Curl calls this during the transfer, also while no data arrives; a nonzero return ends it with
// an error code.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* sink = static_cast<Sink*>(user);
    return sink->abort && sink->abort->load() ? 1 : 0;
}
}  // namespace

void SetNetworkReachable(bool reachable) {
    gReachable = reachable;
}
bool NetworkReachable() {
    return gReachable;
}

WebResult WebRequest::Get(const std::string& url, const WebRequestOptions& options,
                          const std::atomic<bool>* abort) {
    WebResult r;
    if (!NetworkReachable()) {
        r.error = "network unreachable";
        return r;
    }
    const Curl* lib = LoadCurl();
    if (!lib) {
        r.error = "no web library (libcurl) here";
        return r;
    }
    CURL* curl = lib->init();
    if (!curl) {
        r.error = "cannot start a web request";
        return r;
    }
    std::string body;
    Sink sink{&body, options.maxBytes, false, abort};
    // Curl takes whole milliseconds: 2.5 seconds becomes 2500. The same limit covers connecting
    // and the transfer as a whole.
    const long timeoutMs = static_cast<long>(options.timeoutSeconds * 1000);
    lib->setopt(curl, CURLOPT_URL, url.c_str());
    lib->setopt(curl, CURLOPT_HTTPGET, 1L);
    lib->setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    lib->setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    lib->setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    lib->setopt(curl, CURLOPT_MAXREDIRS, 3L);
    lib->setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    lib->setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options.caFile.empty()) lib->setopt(curl, CURLOPT_CAINFO, options.caFile.c_str());
    lib->setopt(curl, CURLOPT_NOSIGNAL, 1L);  // worker threads: no SIGALRM for timeouts
    lib->setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    lib->setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    // Lets curl refuse early when the server announces a length over the limit; Write still counts
    // the bytes for answers that announce none.
    lib->setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBytes));
    lib->setopt(curl, CURLOPT_WRITEFUNCTION, Write);
    lib->setopt(curl, CURLOPT_WRITEDATA, &sink);
    lib->setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    lib->setopt(curl, CURLOPT_XFERINFODATA, &sink);
    lib->setopt(curl, CURLOPT_NOPROGRESS, 0L);
    lib->setopt(curl, CURLOPT_USERAGENT, "LongToss");
    const CURLcode code = lib->perform(curl);
    // Must be read before cleanup, which frees the handle.
    lib->getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
    lib->cleanup(curl);
    // Tested first, because a refused chunk also makes `code` a write error, whose general message
    // would hide the real reason.
    if (sink.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        r.error = "the answer is larger than " + std::to_string(options.maxBytes) + " bytes";
    } else if (code != CURLE_OK) {
        r.error = lib->strerror(code);
    } else if (r.status < 200 || r.status > 299) {
        r.error = "HTTP status " + std::to_string(r.status);
    } else {
        r.ok = true;
        r.body = std::move(body);
    }
    return r;
}

WebRequest::WebRequest(std::string url, WebRequestOptions options) : state_(std::make_shared<State>()) {
    worker_ = std::thread([state = state_, url = std::move(url), options] {
        // The result is complete before `done` is stored with release order, so a thread that sees
        // `done` through an acquire load can read it without a lock.
        state->result = Get(url, options, &state->abort);
        state->done.store(true, std::memory_order_release);
    });
}

WebRequest::~WebRequest() {
    // Raised before the join, so a running transfer ends at its next progress call instead of
    // holding the destructor until the timeout.
    state_->abort = true;
    if (worker_.joinable()) worker_.join();
}

}  // namespace platform
