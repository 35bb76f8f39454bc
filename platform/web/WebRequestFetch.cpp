// WebRequest in the browser: the page's fetch, started on the main thread and answered there
// between frames, so no frame ever waits for the network. The guarantees are the desktop's:
// http and https only, one time limit for the whole request (the answer's body too), answers
// larger than the limit refused while they arrive, a status other than 2xx is an error, and a
// dropped request is aborted. The browser checks certificates against its own authorities
// (`caFile` has no meaning here), follows redirects (http and https only), and asks the server
// for CORS: a list's server must allow the page's origin. A browser that says it is offline
// (navigator.onLine) is as unreachable as the driver's `net off`.
#include <emscripten.h>
#include <emscripten/threading.h>

#include <condition_variable>
#include <cstdio>
#include <functional>
#include <mutex>
#include <unordered_map>

#include "engine/core/Log.h"
#include "platform/WebRequest.h"

namespace platform {

namespace {
std::atomic<bool> gReachable{true};

// How the page's side ended a request (lt_web_fetch_done's `kind`).
enum Ended { kAnswered = 0, kTooLarge = 1, kTimedOut = 2, kNoAnswer = 3 };

struct Pending {
    const void* owner;  // the request's state, so that dropping the request finds it
    std::string url;
    WebRequestOptions options;
    std::function<void(WebResult)> finish;
};
std::mutex gMutex;
std::unordered_map<int, Pending> gPending;
int gNextId = 0;

// clang-format off
EM_JS(int, lt_web_online, (), {
    return typeof navigator === "undefined" || navigator.onLine !== false ? 1 : 0;
});
// The fetch and its reading, on the main thread; the end goes to lt_web_fetch_done once, unless
// the request was dropped first (lt_web_fetch_abort).
EM_JS(void, lt_web_fetch_start, (int id, const char* urlText, double timeoutMs, double maxBytes), {
    const jobs = Module.ltFetches || (Module.ltFetches = new Map());
    const controller = new AbortController();
    const job = { controller: controller, kind: 0, timer: 0 };
    jobs.set(id, job);
    let status = 0;
    const give = function(kind, bytes, message) {
        clearTimeout(job.timer);
        if (jobs.get(id) !== job) return;
        jobs.delete(id);
        const size = bytes ? bytes.length : 0;
        const body = _malloc(size + 1);
        if (size) HEAPU8.set(bytes, body);
        const n = lengthBytesUTF8(message) + 1;
        const text = _malloc(n);
        stringToUTF8(message, text, n);
        _lt_web_fetch_done(id, status, kind, body, size, text);
        _free(body);
        _free(text);
    };
    const stop = function(kind) {
        if (job.kind) return;
        job.kind = kind;
        controller.abort();
    };
    job.timer = setTimeout(function() { stop(2); }, Math.min(timeoutMs, 2147483647));
    fetch(UTF8ToString(urlText), { signal: controller.signal, credentials: "omit", cache: "no-store",
                                   redirect: "follow" })
        .then(function(response) {
            status = response.status;
            if (!response.ok) {
                give(0, null, "");
                controller.abort();
                return;
            }
            if (Number(response.headers.get("Content-Length") || 0) > maxBytes) {
                stop(1);
                give(1, null, "");
                return;
            }
            const reader = response.body.getReader();
            const parts = [];
            let got = 0;
            const pump = function() {
                return reader.read().then(function(r) {
                    if (r.done) {
                        const all = new Uint8Array(got);
                        let at = 0;
                        for (const p of parts) { all.set(p, at); at += p.length; }
                        give(0, all, "");
                        return;
                    }
                    got += r.value.length;
                    if (got > maxBytes) {
                        stop(1);
                        give(1, null, "");
                        return;
                    }
                    parts.push(r.value);
                    return pump();
                });
            };
            return pump();
        })
        .catch(function(e) { give(job.kind || 3, null, (e && e.message) || String(e)); });
});
EM_JS(void, lt_web_fetch_abort, (int id), {
    const jobs = Module.ltFetches;
    const job = jobs && jobs.get(id);
    if (!job) return;
    jobs.delete(id);
    clearTimeout(job.timer);
    job.controller.abort();
});
// clang-format on

void StartOnMainThread(int id) {
    std::string url;
    WebRequestOptions options;
    {
        std::lock_guard lock(gMutex);
        const auto it = gPending.find(id);
        if (it == gPending.end()) return;  // dropped before it started
        url = it->second.url;
        options = it->second.options;
    }
    lt_web_fetch_start(id, url.c_str(), options.timeoutSeconds * 1000, double(options.maxBytes));
}

// Ends at once (no reachability, not a web address), or hands the request to the page.
void Begin(const void* owner, std::string url, const WebRequestOptions& options,
           std::function<void(WebResult)> finish) {
    WebResult r;
    if (!NetworkReachable()) {
        r.error = "network unreachable";
    } else if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
        r.error = "unsupported protocol (http and https only)";
    }
    if (!r.error.empty()) {
        engine::Log::Warning("web request " + url + " not made: " + r.error);
        finish(std::move(r));
        return;
    }
    int id;
    {
        std::lock_guard lock(gMutex);
        id = ++gNextId;
        gPending.emplace(id, Pending{owner, std::move(url), options, std::move(finish)});
    }
    // The page's fetch answers on the thread that started it: the main one, between frames (a
    // call from the main thread runs at once).
    emscripten_async_run_in_main_runtime_thread(EM_FUNC_SIG_VI, StartOnMainThread, id);
}

// Forgets the owner's request and aborts its fetch; its end, should it still come, finds nothing.
void Drop(const void* owner) {
    int id = 0;
    {
        std::lock_guard lock(gMutex);
        for (auto it = gPending.begin(); it != gPending.end(); ++it)
            if (it->second.owner == owner) {
                id = it->first;
                gPending.erase(it);
                break;
            }
    }
    if (id == 0) return;
    emscripten_async_run_in_main_runtime_thread(EM_FUNC_SIG_VI, lt_web_fetch_abort, id);
}
}  // namespace

}  // namespace platform

// The page's side ends a request (on the main thread). `kind`: Ended; `error`: the browser's words
// for a request that had no answer.
extern "C" EMSCRIPTEN_KEEPALIVE void lt_web_fetch_done(int id, int status, int kind, const char* body,
                                                       int size, const char* error) {
    using namespace platform;
    Pending job;
    {
        std::lock_guard lock(gMutex);
        const auto it = gPending.find(id);
        if (it == gPending.end()) return;
        job = std::move(it->second);
        gPending.erase(it);
    }
    WebResult r;
    r.status = status;
    if (kind == kTooLarge) {
        r.error = "the answer is larger than " + std::to_string(job.options.maxBytes) + " bytes";
    } else if (kind == kTimedOut) {
        char limit[32];
        std::snprintf(limit, sizeof limit, "%g", job.options.timeoutSeconds);
        r.error = std::string("timed out after ") + limit + " s";
    } else if (kind == kNoAnswer) {
        // The browser gives one word for a server that is down, a name that does not resolve and
        // an answer without the CORS headers that allow this page.
        r.status = 0;
        r.error = std::string("no answer (") + (error && *error ? error : "the request failed") +
                  "): the server is down or unreachable, or it does not allow this page (CORS)";
    } else if (status < 200 || status > 299) {
        r.error = "HTTP status " + std::to_string(status);
    } else {
        r.ok = true;
        r.body.assign(body, size_t(size));
    }
    if (!r.ok) engine::Log::Warning("web request " + job.url + " failed: " + r.error);
    job.finish(std::move(r));
}

namespace platform {

void SetNetworkReachable(bool reachable) {
    gReachable = reachable;
}
bool NetworkReachable() {
    return gReachable && lt_web_online();
}

WebResult WebRequest::Get(const std::string& url, const WebRequestOptions& options,
                          const std::atomic<bool>* abort) {
    // The page's fetch answers on the main thread, which must never wait for it.
    if (emscripten_is_main_runtime_thread()) {
        WebResult r;
        r.error = "a blocking web request cannot run on the browser's main thread";
        return r;
    }
    struct Wait {
        std::mutex m;
        std::condition_variable cv;
        bool done = false;
        WebResult result;
    };
    auto wait = std::make_shared<Wait>();
    Begin(wait.get(), url, options, [wait](WebResult r) {
        std::lock_guard lock(wait->m);
        wait->result = std::move(r);
        wait->done = true;
        wait->cv.notify_all();
    });
    std::unique_lock lock(wait->m);
    while (!wait->done) {
        wait->cv.wait_for(lock, std::chrono::milliseconds(20));
        if (!wait->done && abort && abort->load()) {
            lock.unlock();
            Drop(wait.get());
            WebResult r;
            r.error = "aborted";
            return r;
        }
    }
    return wait->result;
}

WebRequest::WebRequest(std::string url, WebRequestOptions options) : state_(std::make_shared<State>()) {
    Begin(state_.get(), std::move(url), options, [state = state_](WebResult r) {
        state->result = std::move(r);
        state->done.store(true, std::memory_order_release);
    });
}

WebRequest::~WebRequest() {
    state_->abort = true;
    Drop(state_.get());
}

}  // namespace platform
