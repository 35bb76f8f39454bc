#pragma once
// A small cross-promotion server for tests and demos (cpp-httplib), bound to 127.0.0.1 only.
// It answers the endpoint "/crosspromotion/serve_ads_video.php" with a list of promoted games
// (or, on request, a slow, a 10 MB, a malformed, an empty or an own-package-only answer, or an
// error status) and serves the videos of a folder under "/videos/NAME.ts" and "/videos/NAME.webm"
// (or stalls them). Every answer allows any origin (CORS), so the web build's page may read it.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace cpserver {

class CrossPromoServer {
  public:
    enum class ListMode { Normal, Slow, Huge, Malformed, Empty, OnlyOwn, Error500, Custom };
    struct Config {
        std::string videoDir;                          // where the videos are
        std::string ownPackage = "com.longtoss.game";  // the game's own package id
        // Both set: the server speaks https with this certificate (tests of the TLS checks).
        std::string certFile, keyFile;
        // The videos the list names: MPEG-TS for the game's decoder, ".webm" for browsers.
        std::string videoExtension = ".ts";
    };
    static constexpr const char* ENDPOINT = "/crosspromotion/serve_ads_video.php";

    explicit CrossPromoServer(Config config);
    ~CrossPromoServer();
    // Listens on 127.0.0.1:port (0: a free port); false when it cannot.
    bool Start(int port = 0);
    void Stop();
    int port() const { return port_; }
    std::string base() const {
        return (tls_ ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(port_);
    }

    void SetListMode(ListMode mode, double slowSeconds = 3);
    void SetList(std::string answer);  // a custom answer (ListMode::Custom)
    // The normal list: three games of the publisher with their videos on this server.
    std::string DefaultList() const;
    // Videos send their first few kilobytes and then nothing more.
    void SetStallVideos(bool stall) { stallVideos_ = stall; }

    // "GET /path?query" of every request, oldest first.
    std::vector<std::string> Requests() const;
    int ListRequests() const;

  private:
    Config config_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    std::atomic<bool> stallVideos_{false};
    int port_ = 0;
    bool tls_ = false;
    mutable std::mutex mutex_;
    ListMode mode_ = ListMode::Normal;
    double slowSeconds_ = 3;
    std::string custom_;
    std::vector<std::string> requests_;
};

}  // namespace cpserver
