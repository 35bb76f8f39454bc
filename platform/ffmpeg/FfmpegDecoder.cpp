// The video decoder module (liblt_videodecoder.so): one pass through a video with libavformat
// and libavcodec, scaled with libswscale and paced by the video's own clock. Loaded by
// platform/VideoDecoder.cpp the first time a video plays; nothing else of the game is linked in.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/VideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace platform {

namespace {
int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::string AvError(int code) {
    char buf[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, buf, sizeof buf);
    return buf;
}

// Owners that free the FFmpeg objects on every way out.
struct FormatCloser {
    void operator()(AVFormatContext* f) const { avformat_close_input(&f); }
};
struct CodecFreer {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameFreer {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketFreer {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct SwsFreer {
    void operator()(SwsContext* s) const { sws_freeContext(s); }
};

// A pass's watch over its stream: the libraries' blocking calls ask it whether to give up.
struct Watch {
    VideoPassHost& host;
    int64_t stallMs;
    std::atomic<int64_t> lastActivityMs{NowMs()};
    std::atomic<bool> stalled{false};  // the interrupt gave up on a silent stream
};

int Interrupt(void* user) {
    auto* w = static_cast<Watch*>(user);
    if (w->host.Aborted()) return 1;
    if (NowMs() - w->lastActivityMs.load() <= w->stallMs) return 0;
    w->stalled = true;
    return 1;
}

bool PlayPass(const char* url, const VideoStream::Options& options, VideoPassHost& host, bool& anyFrame) {
    // The libraries' own chatter stays out of the terminal; a failure is told through Fail.
    static std::once_flag quiet;
    std::call_once(quiet, [] { av_log_set_level(AV_LOG_FATAL); });
    auto fail = [&](const std::string& why) {
        host.Fail(why);
        return false;
    };
    Watch watch{host, static_cast<int64_t>(options.stallSeconds * 1000)};
    AVFormatContext* raw = avformat_alloc_context();
    if (!raw) return fail("out of memory");
    raw->interrupt_callback.callback = Interrupt;
    raw->interrupt_callback.opaque = &watch;
    AVDictionary* opts = nullptr;
    av_dict_set(&opts, "protocol_whitelist",
                options.allowFiles ? "file,http,https,tls,tcp" : "http,https,tls,tcp", 0);
    av_dict_set_int(&opts, "rw_timeout", static_cast<int64_t>(options.stallSeconds * 1e6), 0);
    // FFmpeg's TLS takes any certificate unless asked; without a file it trusts the system's.
    av_dict_set(&opts, "tls_verify", "1", 0);
    if (!options.caFile.empty()) av_dict_set(&opts, "ca_file", options.caFile.c_str(), 0);
    const int opened = avformat_open_input(&raw, url, nullptr, &opts);
    av_dict_free(&opts);
    if (opened < 0) {
        if (!host.Aborted())
            host.Fail(watch.stalled ? "the stream stalled" : "cannot open the video: " + AvError(opened));
        return false;
    }
    std::unique_ptr<AVFormatContext, FormatCloser> format(raw);
    if (avformat_find_stream_info(format.get(), nullptr) < 0)
        return host.Aborted() ? false : fail("no stream information");
    const AVCodec* codec = nullptr;
    const int stream = av_find_best_stream(format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (stream < 0 || !codec) return fail("no video stream that decodes");
    std::unique_ptr<AVCodecContext, CodecFreer> ctx(avcodec_alloc_context3(codec));
    if (!ctx || avcodec_parameters_to_context(ctx.get(), format->streams[stream]->codecpar) < 0 ||
        avcodec_open2(ctx.get(), codec, nullptr) < 0)
        return fail("cannot start the video decoder");
    const AVRational timeBase = format->streams[stream]->time_base;
    std::unique_ptr<AVFrame, FrameFreer> frame(av_frame_alloc());
    std::unique_ptr<AVPacket, PacketFreer> packet(av_packet_alloc());
    std::unique_ptr<SwsContext, SwsFreer> sws;
    int swsW = 0, swsH = 0, swsSrcW = 0, swsSrcH = 0, swsFmt = -1;
    const auto start = std::chrono::steady_clock::now();
    double firstPts = -1;

    auto present = [&]() -> bool {
        const int w = frame->width, h = frame->height;
        if (w <= 0 || h <= 0 || w > 8192 || h > 8192) return true;  // nothing to show of this one
        const double k = std::min({1.0, double(options.maxWidth) / w, double(options.maxHeight) / h});
        const int outW = std::max(2, int(w * k) & ~1), outH = std::max(2, int(h * k) & ~1);
        if (!sws || swsSrcW != w || swsSrcH != h || swsFmt != frame->format || swsW != outW || swsH != outH) {
            sws.reset(sws_getContext(w, h, AVPixelFormat(frame->format), outW, outH, AV_PIX_FMT_RGBA,
                                     SWS_BILINEAR, nullptr, nullptr, nullptr));
            swsSrcW = w, swsSrcH = h, swsFmt = frame->format, swsW = outW, swsH = outH;
            if (!sws) return true;
        }
        VideoFrame out;
        out.width = outW;
        out.height = outH;
        out.rgba.resize(size_t(outW) * outH * 4);
        // Written bottom row first: the destination starts at the last row and steps backwards.
        uint8_t* dst[4] = {out.rgba.data() + size_t(outH - 1) * outW * 4, nullptr, nullptr, nullptr};
        int dstStride[4] = {-outW * 4, 0, 0, 0};
        sws_scale(sws.get(), frame->data, frame->linesize, 0, h, dst, dstStride);
        const int64_t ts = frame->best_effort_timestamp;
        double pts = ts == AV_NOPTS_VALUE ? 0 : ts * av_q2d(timeBase);
        if (firstPts < 0) firstPts = pts;
        out.time = std::max(0.0, pts - firstPts);
        // Paced by the video's clock: wait (in short steps, so an abort is quick) until it is due.
        const auto due = start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                     std::chrono::duration<double>(out.time));
        while (!host.Aborted() && std::chrono::steady_clock::now() < due) {
            const std::chrono::steady_clock::duration left = due - std::chrono::steady_clock::now();
            std::this_thread::sleep_for(
                std::min<std::chrono::steady_clock::duration>(std::chrono::milliseconds(10), left));
            watch.lastActivityMs = NowMs();  // waiting on our own clock is not a stall
        }
        anyFrame = true;
        return host.Deliver(out);
    };
    auto drain = [&]() -> bool {
        while (true) {
            const int r = avcodec_receive_frame(ctx.get(), frame.get());
            if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
            if (r < 0) return true;  // a broken frame is skipped
            const bool go = present();
            av_frame_unref(frame.get());
            if (!go) return false;
        }
    };

    while (!host.Aborted()) {
        const int r = av_read_frame(format.get(), packet.get());
        if (r == AVERROR_EOF) break;
        if (r < 0) {
            if (host.Aborted()) return false;
            return fail(watch.stalled ? "the stream stalled" : "the stream broke off: " + AvError(r));
        }
        watch.lastActivityMs = NowMs();
        if (packet->stream_index == stream) avcodec_send_packet(ctx.get(), packet.get());
        av_packet_unref(packet.get());
        if (!drain()) return false;
    }
    if (host.Aborted()) return false;
    avcodec_send_packet(ctx.get(), nullptr);
    return drain() && !host.Aborted();
}
}  // namespace

}  // namespace platform

extern "C" __attribute__((visibility("default"))) bool lt_play_video_pass(
    const char* url, const platform::VideoStream::Options& options, platform::VideoPassHost& host,
    bool& anyFrame) {
    // Never let an exception cross into the program that loaded us.
    try {
        return platform::PlayPass(url, options, host, anyFrame);
    } catch (const std::exception& e) {
        host.Fail(std::string("the video decoder failed: ") + e.what());
        return false;
    }
}
