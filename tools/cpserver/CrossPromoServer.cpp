/*
 * Serves a promotion list and its videos from a local HTTP or HTTPS server whose answers a test
 * can switch while it runs. The constructor installs the handlers, Start binds the port and
 * listens on a thread of its own, and Stop ends both. Handlers run on other threads than the test,
 * so the mode, the custom answer and the request log are shared under mutex_, while the stop and
 * stall flags are atomic. Answers that wait poll the stop flag, so that Stop need not sit out
 * their full delay.
 */
#include "tools/cpserver/CrossPromoServer.h"

#include <httplib.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <sstream>

#include <nlohmann/json.hpp>

namespace cpserver {

namespace {
struct Game {
    const char* package;
    const char* title;
    const char* video;  // the file's name but for its extension (Config::videoExtension)
};
// A video of the folder, in either format.
constexpr const char* kVideoPath = R"(/videos/([a-z0-9-]+\.(ts|webm)))";
constexpr Game kGames[] = {
    {"com.kolt.applerun", "Apple Run", "apple-run"},
    {"com.kolt.bluesky", "Blue Sky", "blue-sky"},
    {"com.kolt.cactusjump", "Cactus Jump", "cactus-jump"},
};
}  // namespace

CrossPromoServer::CrossPromoServer(Config config) : config_(std::move(config)) {
    // One file without the other means plain HTTP.
    tls_ = !config_.certFile.empty() && !config_.keyFile.empty();
    if (tls_)
        server_ = std::make_unique<httplib::SSLServer>(config_.certFile.c_str(), config_.keyFile.c_str());
    else
        server_ = std::make_unique<httplib::Server>();
    server_->set_default_headers({{"Access-Control-Allow-Origin", "*"}});
    // The query is rebuilt from the parsed parameters, as in "GET /a?x=1&y=2", so its order and
    // escaping may differ from what the client sent.
    server_->set_logger([this](const httplib::Request& req, const httplib::Response&) {
        std::string query;
        for (const auto& [k, v] : req.params)
            query += (query.empty() ? "?" : "&") + k + "=" + v;
        std::lock_guard lock(mutex_);
        requests_.push_back(req.method + " " + req.path + query);
    });
    server_->Get(ENDPOINT, [this](const httplib::Request&, httplib::Response& res) {
        ListMode mode;
        double slow;
        std::string custom;
        {
            // Held only for the copy: a slow answer that kept the lock would block the setters and
            // the log for its whole wait.
            std::lock_guard lock(mutex_);
            mode = mode_;
            slow = slowSeconds_;
            custom = custom_;
        }
        switch (mode) {
            case ListMode::Normal:
                return res.set_content(DefaultList(), "application/json");
            case ListMode::Slow: {
                // Waits in steps of 20 ms so that a stop cuts the delay short; the list is sent in
                // either case.
                const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(slow);
                while (!stopping_ && std::chrono::steady_clock::now() < end)
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                return res.set_content(DefaultList(), "application/json");
            }
            case ListMode::Huge: {
                // Ten megabytes that start like a list and never close it.
                const size_t total = 10u * 1024 * 1024;
                // The full length is announced up front and the body made piece by piece, at most
                // 64 KiB a call, so at least 160 calls. Returning false breaks the transfer off
                // when the server stops.
                res.set_content_provider(total, "application/json",
                                         [this](size_t offset, size_t length, httplib::DataSink& sink) {
                                             if (stopping_) return false;
                                             std::string chunk(std::min<size_t>(length, 64 * 1024), ' ');
                                             if (offset == 0) chunk[0] = '[';
                                             sink.write(chunk.data(), chunk.size());
                                             return true;
                                         });
                return;
            }
            // The status is still a success; only the JSON breaks off, after a key with no value.
            case ListMode::Malformed:
                return res.set_content("[{\"Package\": \"com.kolt.applerun\", \"Title\": ",
                                       "application/json");
            case ListMode::Empty:
                return res.set_content("[]", "application/json");
            // A complete entry like those of the normal list, differing in that it names the
            // game's own package.
            case ListMode::OnlyOwn: {
                nlohmann::ordered_json a = nlohmann::ordered_json::array();
                a.push_back({{"Platform", 1},
                             {"Package", config_.ownPackage},
                             {"Title", "Long Toss"},
                             {"Description", "This game"},
                             {"URL", "https://play.google.com/store/apps/details?id=" + config_.ownPackage},
                             {"VideoURL", base() + "/videos/apple-run" + config_.videoExtension}});
                return res.set_content(a.dump(), "application/json");
            }
            case ListMode::Error500:
                res.status = 500;
                return res.set_content("server error", "text/plain");
            case ListMode::Custom:
                return res.set_content(custom, "application/json");
        }
    });
    // The pattern allows no slash and a single dot, so a name refers to a file directly in
    // videoDir. Group 1 is the file name, group 2 its extension.
    server_->Get(kVideoPath, [this](const httplib::Request& req, httplib::Response& res) {
        const char* type = req.matches[2].str() == "webm" ? "video/webm" : "video/mp2t";
        std::ifstream in(config_.videoDir + "/" + req.matches[1].str(), std::ios::binary);
        if (!in) {
            res.status = 404;
            return;
        }
        // Shared because the stalled provider below runs after this handler has returned and still
        // needs the bytes.
        auto data = std::make_shared<std::string>((std::istreambuf_iterator<char>(in)),
                                                  std::istreambuf_iterator<char>());
        if (!stallVideos_) return res.set_content(*data, type);
        // The first few kilobytes, then silence until the server stops.
        res.set_chunked_content_provider(type, [this, data](size_t offset, httplib::DataSink& sink) {
            // Once bytes have gone out the offset is no longer 0, so the next call holds the
            // connection open until the stop.
            if (offset == 0) {
                sink.write(data->data(), std::min<size_t>(data->size(), 8 * 1024));
                return true;
            }
            while (!stopping_)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            return false;
        });
    });
}

// The handlers use this object and a joinable thread must not be destroyed, so the server stops
// before the members go.
CrossPromoServer::~CrossPromoServer() {
    Stop();
}

bool CrossPromoServer::Start(int port) {
    if (port == 0)
        port_ = server_->bind_to_any_port("127.0.0.1");
    else
        port_ = server_->bind_to_port("127.0.0.1", port) ? port : -1;
    // Binding happens before the thread starts, so port() and base() are valid as soon as Start
    // returns true.
    if (port_ <= 0) return false;
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    return true;
}

void CrossPromoServer::Stop() {
    // The flag comes first: it releases handlers that are waiting, which the join would otherwise
    // wait for. A second call finds no thread to join. The flag is never cleared, so an object
    // serves one run.
    stopping_ = true;
    if (server_) server_->stop();
    if (thread_.joinable()) thread_.join();
}

void CrossPromoServer::SetListMode(ListMode mode, double slowSeconds) {
    std::lock_guard lock(mutex_);
    mode_ = mode;
    slowSeconds_ = slowSeconds;
}

void CrossPromoServer::SetList(std::string answer) {
    // Mode and text change under one lock, so no request sees the custom mode with the previous
    // text.
    std::lock_guard lock(mutex_);
    mode_ = ListMode::Custom;
    custom_ = std::move(answer);
}

// The video URLs contain the bound port, so the list is useful only after Start.
std::string CrossPromoServer::DefaultList() const {
    nlohmann::ordered_json a = nlohmann::ordered_json::array();
    for (const Game& g : kGames)
        a.push_back({{"Platform", 1},
                     {"Package", g.package},
                     {"Title", g.title},
                     {"Description", std::string("Another game by the makers of Long Toss: ") + g.title},
                     {"URL", std::string("https://play.google.com/store/apps/details?id=") + g.package},
                     {"VideoURL", base() + "/videos/" + g.video + config_.videoExtension}});
    return a.dump();
}

std::vector<std::string> CrossPromoServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

int CrossPromoServer::ListRequests() const {
    std::lock_guard lock(mutex_);
    int n = 0;
    // Matches the start of the entry, so requests with a query count too.
    for (const auto& r : requests_)
        n += r.rfind(std::string("GET ") + ENDPOINT, 0) == 0;
    return n;
}

}  // namespace cpserver
