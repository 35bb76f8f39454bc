// VideoStream in the browser: the page's own <video> element decodes (muted, looped, inline, so
// the browser lets it play without a tap), and each new frame it presents is drawn, scaled to fit
// and with its rows bottom first, into a small 2D canvas whose pixels become the stream's frame.
// Everything touching the element runs on the main thread between frames and never waits: the
// element loads and decodes on the browser's own threads. The video's server must allow the
// page's origin (CORS), as the pixels of a video from elsewhere may not be read otherwise, and
// the format must be one the browser plays (WebM with VP8 or VP9 everywhere).
#include <emscripten.h>
#include <emscripten/threading.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/VideoStream.h"
#include "platform/WebRequest.h"

namespace platform {

namespace {
int gNextVideo = 0;

// clang-format off
// Each frame the element presents goes (as a WebCodecs VideoFrame, which costs the main thread a
// tenth of a millisecond) to one worker of the page's, which draws it scaled to fit and rows
// bottom first into its own 2D canvas and sends the pixels back. Reading a video's pixels waits
// for the browser's GPU process, which is busy drawing the game: on the main thread that wait
// stalled frames by 50 to 150 ms here, in the worker it only delays the video's picture. A
// browser without VideoFrame or OffscreenCanvas reads on the main thread, at take time.
EM_JS(void, lt_web_video_open, (int id, const char* urlText, int loop, int maxW, int maxH), {
    const all = Module.ltVideos || (Module.ltVideos = new Map());
    const video = document.createElement("video");
    /* out: the newest frame's pixels, w x h; fresh: not taken yet */
    const v = { video: video, fresh: false, frames: 0, error: "", since: performance.now(), busy: false,
                out: null, w: 0, h: 0, time: 0, ctx: null,
                sync: typeof VideoFrame === "undefined" || typeof OffscreenCanvas === "undefined" || typeof Worker === "undefined" };
    video.muted = true;
    video.defaultMuted = true;
    video.playsInline = true;
    video.loop = !!loop;
    video.crossOrigin = "anonymous";
    video.preload = "auto";
    const words = ["", "the download was stopped", "the stream broke off (a network error)",
                   "the video does not decode", "the browser cannot open the video (its address, its format, or CORS)"];
    video.addEventListener("error", function() {
        const e = video.error;
        v.error = (e && words[e.code]) || "the video failed";
        if (e && e.message) v.error += ": " + e.message;
    });
    const fit = function(W, H) {
        const k = Math.min(1, maxW / W, maxH / H);
        return [Math.max(2, Math.floor(W * k) & ~1), Math.max(2, Math.floor(H * k) & ~1)];
    };
    const reader = function() {
        if (Module.ltVideoReader) return Module.ltVideoReader;
        const code = "let g = null;" +
            "onmessage = function(e) {" +
            "  const d = e.data;" +
            "  try {" +
            "    if (!g || g.canvas.width !== d.w || g.canvas.height !== d.h)" +
            "      g = new OffscreenCanvas(d.w, d.h).getContext('2d', { willReadFrequently: true, alpha: false });" +
            "    g.setTransform(1, 0, 0, -1, 0, d.h);" +
            "    g.drawImage(d.frame, 0, 0, d.w, d.h);" +
            "    const px = g.getImageData(0, 0, d.w, d.h).data;" +
            "    postMessage({ id: d.id, px: px, w: d.w, h: d.h, time: d.time }, [px.buffer]);" +
            "  } catch (err) {" +
            "    postMessage({ id: d.id, error: (err && err.message) || String(err) });" +
            "  } finally { d.frame.close(); }" +
            "};";
        const worker = new Worker(URL.createObjectURL(new Blob([code], { type: "text/javascript" })));
        worker.onmessage = function(e) {
            const d = e.data, to = Module.ltVideos.get(d.id);
            if (!to) return;
            to.busy = false;
            if (d.error) { to.error = "the video's pixels cannot be read: " + d.error; return; }
            to.out = d.px; to.w = d.w; to.h = d.h; to.time = d.time; to.frames++; to.fresh = true;
        };
        Module.ltVideoReader = worker;
        return worker;
    };
    const grab = function() {
        let f;
        try {
            f = new VideoFrame(video);
        } catch (e) {
            if (e && e.name === "SecurityError") v.error = "the video's pixels cannot be read (its server sends no CORS headers): " + e.message;
            return;
        }
        const size = fit(f.displayWidth, f.displayHeight);
        v.busy = true;
        reader().postMessage({ id: id, frame: f, w: size[0], h: size[1], time: f.timestamp / 1e6 }, [f]);
    };
    const presented = function() {
        if (all.get(id) !== v) return;
        v.since = performance.now();
        if (v.sync) v.fresh = true; else if (!v.busy) grab();
        video.requestVideoFrameCallback(presented);
    };
    if (video.requestVideoFrameCallback) {
        video.requestVideoFrameCallback(presented);
    } else {
        v.sync = true;
        video.addEventListener("timeupdate", function() { v.fresh = true; v.since = performance.now(); });
    }
    v.readSync = function() {
        if (video.videoWidth <= 0 || video.videoHeight <= 0) return false;
        const size = fit(video.videoWidth, video.videoHeight);
        v.w = size[0];
        v.h = size[1];
        if (!v.out || v.out.length !== v.w * v.h * 4) v.out = new Uint8ClampedArray(v.w * v.h * 4);
        if (!v.ctx) v.ctx = document.createElement("canvas").getContext("2d", { willReadFrequently: true, alpha: false });
        const c = v.ctx.canvas;
        if (c.width !== v.w || c.height !== v.h) { c.width = v.w; c.height = v.h; }
        try {
            v.ctx.setTransform(1, 0, 0, -1, 0, v.h);
            v.ctx.drawImage(video, 0, 0, v.w, v.h);
            v.out.set(v.ctx.getImageData(0, 0, v.w, v.h).data);
        } catch (e) {
            v.error = "the video's pixels cannot be read: " + ((e && e.message) || String(e));
            return false;
        }
        v.frames++;
        v.time = video.currentTime;
        return true;
    };
    /* A hidden tab shows nothing: the element stops decoding until the tab is back. */
    v.onVisibility = function() {
        if (document.hidden) video.pause(); else video.play().catch(function() {});
    };
    document.addEventListener("visibilitychange", v.onVisibility);
    all.set(id, v);
    video.src = UTF8ToString(urlText);
    const playing = video.play();
    if (playing) playing.catch(function(e) {
        if (e && e.name === "NotAllowedError" && !v.error) v.error = "the browser does not let the video play: " + e.message;
    });
});
// -1 failed (lt_web_video_error says why), 0 nothing new, 1 a new frame: out[0] x out[1] pixels,
// out[2] frames shown so far, out[3] the frame's time in the video.
EM_JS(int, lt_web_video_poll, (int id, double stallMs, double* out), {
    const v = Module.ltVideos && Module.ltVideos.get(id);
    if (!v) return -1;
    const now = performance.now();
    if (document.hidden) v.since = now;
    if (!v.error && now - v.since > stallMs) v.error = "the stream stalled";
    if (v.error) return -1;
    if (!v.fresh) return 0;
    if (v.sync && !v.readSync()) return v.error ? -1 : 0;
    HEAPF64[out >> 3] = v.w;
    HEAPF64[(out >> 3) + 1] = v.h;
    HEAPF64[(out >> 3) + 2] = v.frames;
    HEAPF64[(out >> 3) + 3] = v.time;
    return 1;
});
EM_JS(void, lt_web_video_read, (int id, unsigned char* into), {
    const v = Module.ltVideos && Module.ltVideos.get(id);
    if (!v || !v.out) return;
    HEAPU8.set(v.out, into);
    v.fresh = false;
});
EM_JS(char*, lt_web_video_error, (int id), {
    const v = Module.ltVideos && Module.ltVideos.get(id);
    const text = (v && v.error) || "the video is gone";
    const n = lengthBytesUTF8(text) + 1, p = _malloc(n);
    stringToUTF8(text, p, n);
    return p;
});
EM_JS(void, lt_web_video_close, (int id), {
    const all = Module.ltVideos;
    const v = all && all.get(id);
    if (!v) return;
    all.delete(id);
    document.removeEventListener("visibilitychange", v.onVisibility);
    v.video.pause();
    v.video.removeAttribute("src");
    v.video.load();
});
// clang-format on

struct OpenArgs {
    int id;
    std::string url;
    bool loop;
    int maxWidth, maxHeight;
};
void OpenOnMainThread(void* arg) {
    std::unique_ptr<OpenArgs> a(static_cast<OpenArgs*>(arg));
    lt_web_video_open(a->id, a->url.c_str(), a->loop ? 1 : 0, a->maxWidth, a->maxHeight);
}
}  // namespace

VideoStream::VideoStream(std::string url, Options options) : url_(std::move(url)), options_(options) {
    const bool web = url_.rfind("http://", 0) == 0 || url_.rfind("https://", 0) == 0;
    if (!web) {
        Fail("not a web address");
        return;
    }
    if (!NetworkReachable()) {
        Fail("network unreachable");
        return;
    }
    element_ = ++gNextVideo;
    auto* args = new OpenArgs{element_, url_, options_.loop, options_.maxWidth, options_.maxHeight};
    // A call from the main thread runs at once.
    emscripten_async_run_in_main_runtime_thread(EM_FUNC_SIG_VI, OpenOnMainThread, args);
}

// The game lets a stream go on a worker (CPVideo::Retire): the element is taken down on the main
// thread, without waiting for it. Its download stops with it.
VideoStream::~VideoStream() {
    abort_ = true;
    if (element_ == 0) return;
    emscripten_async_run_in_main_runtime_thread(EM_FUNC_SIG_VI, lt_web_video_close, element_);
}

std::string VideoStream::error() const {
    std::lock_guard lock(slotMutex_);
    return error_;
}

void VideoStream::Fail(const std::string& why) {
    {
        std::lock_guard lock(slotMutex_);
        error_ = why;
    }
    status_ = Status::Failed;
}

// Called by the frame loop (the main thread, where the element lives); a frame is read only when
// the element presented a new one since the last take.
bool VideoStream::TakeFrame(VideoFrame& into) {
    if (element_ == 0 || status_ == Status::Failed || !emscripten_is_main_runtime_thread()) return false;
    double got[4] = {0, 0, 0, 0};
    const int polled = lt_web_video_poll(element_, options_.stallSeconds * 1000, got);
    if (polled < 0) {
        char* why = lt_web_video_error(element_);
        Fail(why ? why : "the video failed");
        std::free(why);
        return false;
    }
    if (polled == 0) return false;
    const int w = int(got[0]), h = int(got[1]);
    into.rgba.resize(size_t(w) * size_t(h) * 4);
    lt_web_video_read(element_, into.rgba.data());
    into.width = w;
    into.height = h;
    into.time = got[3];
    framesDecoded_ = int(got[2]);
    status_ = Status::Playing;
    return true;
}

}  // namespace platform
