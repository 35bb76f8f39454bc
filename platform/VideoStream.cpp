#include "platform/VideoStream.h"

#include "platform/WebRequest.h"

#include <algorithm>
#include <chrono>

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
}  // namespace

int InterruptCallback(void* user) {
    auto* v = static_cast<VideoStream*>(user);
    if (v->abort_.load()) return 1;
    if (NowMs() - v->lastActivityMs_.load() <= static_cast<int64_t>(v->options_.stallSeconds * 1000))
        return 0;
    v->stalled_ = true;
    return 1;
}

VideoStream::VideoStream(std::string url, Options options) : url_(std::move(url)), options_(options) {
    // The libraries' own chatter stays out of the terminal; a failure is told through error().
    static std::once_flag quiet;
    std::call_once(quiet, [] { av_log_set_level(AV_LOG_FATAL); });
    lastActivityMs_ = NowMs();
    worker_ = std::thread([this] { Run(); });
}

VideoStream::~VideoStream() {
    abort_ = true;
    if (worker_.joinable()) worker_.join();
}

std::string VideoStream::error() const {
    std::lock_guard lock(slotMutex_);
    return error_;
}

bool VideoStream::TakeFrame(VideoFrame& into) {
    std::unique_lock lock(slotMutex_, std::try_to_lock);
    if (!lock.owns_lock() || !fresh_) return false;
    std::swap(into, slot_);
    fresh_ = false;
    return true;
}

void VideoStream::Fail(const std::string& why) {
    {
        std::lock_guard lock(slotMutex_);
        error_ = why;
    }
    status_ = Status::Failed;
}

void VideoStream::Run() {
    const bool web = url_.rfind("http://", 0) == 0 || url_.rfind("https://", 0) == 0;
    if (!web && !options_.allowFiles) return Fail("not a web address");
    if (web && !NetworkReachable()) return Fail("network unreachable");
    while (!abort_) {
        bool anyFrame = false;
        if (!PlayOnce(anyFrame)) return;  // failed (the reason is set) or aborted
        if (!anyFrame) return Fail("the video has no frame that decodes");
        if (!options_.loop) return;
    }
}

// One pass through the video; false when it failed or was aborted.
bool VideoStream::PlayOnce(bool& anyFrame) {
    lastActivityMs_ = NowMs();
    AVFormatContext* raw = avformat_alloc_context();
    if (!raw) return Fail("out of memory"), false;
    raw->interrupt_callback.callback = InterruptCallback;
    raw->interrupt_callback.opaque = this;
    AVDictionary* opts = nullptr;
    av_dict_set(&opts, "protocol_whitelist",
                options_.allowFiles ? "file,http,https,tls,tcp" : "http,https,tls,tcp", 0);
    av_dict_set_int(&opts, "rw_timeout", static_cast<int64_t>(options_.stallSeconds * 1e6), 0);
    const int opened = avformat_open_input(&raw, url_.c_str(), nullptr, &opts);
    av_dict_free(&opts);
    if (opened < 0) {
        if (!abort_) Fail(stalled_ ? "the stream stalled" : "cannot open the video: " + AvError(opened));
        return false;
    }
    std::unique_ptr<AVFormatContext, FormatCloser> format(raw);
    if (avformat_find_stream_info(format.get(), nullptr) < 0)
        return abort_ ? false : (Fail("no stream information"), false);
    const AVCodec* codec = nullptr;
    const int stream = av_find_best_stream(format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (stream < 0 || !codec) return Fail("no video stream that decodes"), false;
    std::unique_ptr<AVCodecContext, CodecFreer> ctx(avcodec_alloc_context3(codec));
    if (!ctx || avcodec_parameters_to_context(ctx.get(), format->streams[stream]->codecpar) < 0 ||
        avcodec_open2(ctx.get(), codec, nullptr) < 0)
        return Fail("cannot start the video decoder"), false;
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
        const double k = std::min({1.0, double(options_.maxWidth) / w, double(options_.maxHeight) / h});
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
        while (!abort_ && std::chrono::steady_clock::now() < due) {
            const std::chrono::steady_clock::duration left = due - std::chrono::steady_clock::now();
            std::this_thread::sleep_for(
                std::min<std::chrono::steady_clock::duration>(std::chrono::milliseconds(10), left));
            lastActivityMs_ = NowMs();  // waiting on our own clock is not a stall
        }
        {
            std::lock_guard lock(slotMutex_);
            std::swap(slot_, out);
            fresh_ = true;
        }
        anyFrame = true;
        ++framesDecoded_;
        status_ = Status::Playing;
        return !abort_;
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

    while (!abort_) {
        const int r = av_read_frame(format.get(), packet.get());
        if (r == AVERROR_EOF) break;
        if (r < 0) {
            if (abort_) return false;
            return Fail(stalled_ ? "the stream stalled" : "the stream broke off: " + AvError(r)), false;
        }
        lastActivityMs_ = NowMs();
        if (packet->stream_index == stream) avcodec_send_packet(ctx.get(), packet.get());
        av_packet_unref(packet.get());
        if (!drain()) return false;
    }
    if (abort_) return false;
    avcodec_send_packet(ctx.get(), nullptr);
    return drain() && !abort_;
}

}  // namespace platform
