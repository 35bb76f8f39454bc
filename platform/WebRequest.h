#pragma once
// A web GET over libcurl on a worker thread, polled from the main thread. Only http and https,
// TLS certificates and host names verified, a time limit for the whole request and a limit on
// the answer's size; a status other than 2xx is an error. Dropping the request aborts it.
//
// In the browser it is the page's fetch instead (platform/web/WebRequestFetch.cpp), with the same
// guarantees and no worker thread; its server must allow the page's origin (CORS).
//
// The device's reachability is a switch (SetNetworkReachable): while it is off every request
// fails at once with "network unreachable", as on a phone without a connection.
#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace platform {

struct WebRequestOptions {
    double timeoutSeconds = 10;
    size_t maxBytes = 256 * 1024;
    // A certificate authority file to trust instead of the system's (tests); empty: the system's.
    std::string caFile;
};

struct WebResult {
    bool ok = false;
    long status = 0;    // HTTP status, 0 when no answer came
    std::string body;   // the answer (empty on an error)
    std::string error;  // what went wrong, for the log
};

class WebRequest {
  public:
    WebRequest(std::string url, WebRequestOptions options = {});
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    bool done() const { return state_->done.load(std::memory_order_acquire); }
    // Valid once done().
    const WebResult& result() const { return state_->result; }

    // The blocking request itself (the worker runs it; tools and tests may call it directly).
    static WebResult Get(const std::string& url, const WebRequestOptions& options,
                         const std::atomic<bool>* abort = nullptr);

  private:
    struct State {
        std::atomic<bool> done{false};
        std::atomic<bool> abort{false};
        WebResult result;
    };
    std::shared_ptr<State> state_;
    std::thread worker_;
};

void SetNetworkReachable(bool reachable);
bool NetworkReachable();

}  // namespace platform
