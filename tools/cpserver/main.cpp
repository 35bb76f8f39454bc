// The local cross-promotion server for demos: listens on 127.0.0.1 until stopped.
//   cpserver [--port N] [--videos DIR] [--mode normal|slow|huge|malformed|empty|own|error]
//            [--format ts|webm]     (webm: the list names the WebM videos, for the web build)
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "tools/cpserver/CrossPromoServer.h"

namespace {
// The handler only sets this flag and the main loop polls it, because stopping a server or
// printing is not something a signal handler may do.
volatile std::sig_atomic_t gStop = 0;
void OnSignal(int) {
    gStop = 1;
}
}  // namespace

int main(int argc, char** argv) {
    int port = 8642;
    cpserver::CrossPromoServer::Config config;
    config.videoDir = LT_CP_VIDEO_DIR;
    auto mode = cpserver::CrossPromoServer::ListMode::Normal;
    // Arguments are taken in pairs, an option and its value, so i moves by two and v always
    // exists.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string k = argv[i], v = argv[i + 1];
        if (k == "--port") {
            port = std::atoi(v.c_str());
        } else if (k == "--videos") {
            config.videoDir = v;
        } else if (k == "--format" && (v == "ts" || v == "webm")) {
            // Any other format value fails this condition and falls through to the usage message,
            // exit code 2.
            config.videoExtension = "." + v;
        } else if (k == "--mode") {
            using M = cpserver::CrossPromoServer::ListMode;
            // An unknown mode word is not an error, unlike an unknown format: it gives Normal.
            mode = v == "slow"        ? M::Slow
                   : v == "huge"      ? M::Huge
                   : v == "malformed" ? M::Malformed
                   : v == "empty"     ? M::Empty
                   : v == "own"       ? M::OnlyOwn
                   : v == "error"     ? M::Error500
                                      : M::Normal;
        } else {
            std::fprintf(stderr,
                         "usage: cpserver [--port N] [--videos DIR] [--mode MODE] [--format ts|webm]\n");
            return 2;
        }
    }
    cpserver::CrossPromoServer server(config);
    // Set before Start, so the mode is in place by the time the server listens.
    server.SetListMode(mode);
    if (!server.Start(port)) {
        std::fprintf(stderr, "cpserver: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::printf("cpserver: %s%s\n", server.base().c_str(), cpserver::CrossPromoServer::ENDPOINT);
    // Piped stdout is block-buffered, so without the flush a script waiting for this line would
    // not see it while the loop runs.
    std::fflush(stdout);
    while (!gStop)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    server.Stop();
    return 0;
}
