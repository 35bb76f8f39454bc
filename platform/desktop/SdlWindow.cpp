#include "platform/desktop/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/GlRenderer.h"

namespace platform {

using engine::GlRenderer;
using engine::Input;
using engine::Key;
using engine::PointerEvent;
using engine::Screen;
using engine::Vector2;
using engine::World;

struct SdlWindow::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool mouseHeld = false;
    bool paused = false;  // minimised, and the world was told
};

namespace {
void* GetProc(const char* name) {
    return SDL_GL_GetProcAddress(name);
}

std::string NoDisplayMessage(const char* sdlError) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    std::string msg = std::string("cannot open a window: ") + sdlError;
    if (driver && std::string(driver).find("offscreen") != std::string::npos) return msg;
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (!display && !wayland)
        msg += " (DISPLAY and WAYLAND_DISPLAY are unset)";
    else
        msg += std::string(" (DISPLAY=") + (display ? display : "") +
               ", WAYLAND_DISPLAY=" + (wayland ? wayland : "") + ")";
    return msg +
           ". Run with --headless, or set SDL_VIDEODRIVER=offscreen to render offscreen without a display";
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowConfig& config, std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = NoDisplayMessage(SDL_GetError());
        return nullptr;
    }
    // SDL falls back to its invisible drivers when no display answers; an unseen window that
    // runs forever helps no one, so those count only when asked for by name.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") &&
        !(requested && std::string(requested).find(driver) != std::string::npos)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (error) *error = NoDisplayMessage("no display found");
        return nullptr;
    }
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    w->impl_ = std::make_unique<Impl>();
    const int width = std::clamp(config.width, 64, 8192), height = std::clamp(config.height, 64, 8192);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

    // Desktop GL 3.3 core first, then GLES 3.0 (the phone's own dialect).
    struct Attempt {
        int profile, major, minor;
        bool gles;
    };
    const Attempt attempts[] = {{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, false},
                                {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, true}};
    std::string lastError = "no GL context";
    for (const Attempt& a : attempts) {
        if (config.gles && !a.gles) continue;
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, a.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        w->impl_->window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                            SDL_WINDOWPOS_CENTERED, width, height, flags);
        if (!w->impl_->window) {
            lastError = SDL_GetError();
            continue;
        }
        w->impl_->context = SDL_GL_CreateContext(w->impl_->window);
        if (w->impl_->context) {
            w->api_.gles = a.gles;
            break;
        }
        lastError = SDL_GetError();
        SDL_DestroyWindow(w->impl_->window);
        w->impl_->window = nullptr;
    }
    if (!w->impl_->context) {
        if (error) *error = NoDisplayMessage(lastError.c_str());
        return nullptr;  // the destructor quits the subsystem
    }
    SDL_GL_MakeCurrent(w->impl_->window, w->impl_->context);
    SDL_GL_SetSwapInterval(config.vsync ? 1 : 0);
    std::string loadError;
    if (!w->api_.Load(&GetProc, &loadError)) {
        if (error) *error = loadError;
        return nullptr;
    }
    return w;
}

SdlWindow::~SdlWindow() {
    if (impl_) {
        if (impl_->context) SDL_GL_DeleteContext(impl_->context);
        if (impl_->window) SDL_DestroyWindow(impl_->window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::unique_ptr<GlRenderer> SdlWindow::CreateRenderer(std::string* error) {
    SDL_GL_MakeCurrent(impl_->window, impl_->context);
    auto renderer = GlRenderer::Create(api_, error);
    // An offscreen pbuffer keeps its first size through resizes: draw into our own buffer there.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (renderer) renderer->directToWindow = !(driver && std::string(driver) == "offscreen");
    return renderer;
}

int SdlWindow::pixelWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return w;
}

int SdlWindow::pixelHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return h;
}

std::string SdlWindow::description() const {
    auto str = [&](GLenum e) {
        const auto* s = reinterpret_cast<const char*>(api_.GetString(e));
        return std::string(s ? s : "?");
    };
    return str(GL_VERSION) + " on " + str(GL_RENDERER);
}

void SdlWindow::SwapBuffers() {
    SDL_GL_SwapWindow(impl_->window);
}

void SdlWindow::Resize(int width, int height) {
    SDL_SetWindowSize(impl_->window, std::clamp(width, 64, 8192), std::clamp(height, 64, 8192));
}

// One drain of SDL's queue into a world, one small handler per kind of event.
struct SdlWindow::Pump {
    Impl& impl;
    World& world;
    Input& input = world.input();
    int winW = 1, winH = 1, pxW = 1, pxH = 1;

    // The window's size in points and in drawable pixels; a change reaches the screen.
    void Measure() {
        SDL_GetWindowSize(impl.window, &winW, &winH);
        SDL_GL_GetDrawableSize(impl.window, &pxW, &pxH);
        winW = std::max(winW, 1);
        winH = std::max(winH, 1);
        pxW = std::max(pxW, 1);
        pxH = std::max(pxH, 1);
        Screen& screen = world.screen();
        if (screen.width != pxW || screen.height != pxH) screen.SetWindowSize(pxW, pxH);
    }
    // Window points to drawable pixels, flipped so y grows upwards.
    Vector2 FromWindow(int x, int y) const {
        return Vector2(float(x) * float(pxW) / float(winW), float(pxH) - float(y) * float(pxH) / float(winH));
    }

    void OnWindowEvent(const SDL_WindowEvent& e) {
        if (e.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.event == SDL_WINDOWEVENT_RESIZED) {
            Measure();
        } else if ((e.event == SDL_WINDOWEVENT_MINIMIZED || e.event == SDL_WINDOWEVENT_HIDDEN) &&
                   !impl.paused) {
            // A minimised or hidden window (a browser's hidden tab) is "app in the background".
            impl.paused = true;
            world.SetApplicationPause(true);
        } else if ((e.event == SDL_WINDOWEVENT_RESTORED || e.event == SDL_WINDOWEVENT_SHOWN) && impl.paused) {
            impl.paused = false;
            world.SetApplicationPause(false);
        }
    }
    void OnKeyDown(const SDL_KeyboardEvent& e) {
        if (e.repeat) return;
        switch (e.keysym.sym) {
            case SDLK_ESCAPE:
            case SDLK_BACKSPACE:
            case SDLK_AC_BACK:
                input.QueueKey(Key::Back);
                break;
            case SDLK_SPACE:
                input.QueueKey(Key::Throw);
                break;
            default:
                input.QueueKey(Key::Other);
                break;
        }
    }
    // Touches arrive as finger events; SDL's mouse copies of them are skipped.
    void OnMouseButton(const SDL_MouseButtonEvent& e, bool down) {
        if (e.which == SDL_TOUCH_MOUSEID || e.button != SDL_BUTTON_LEFT) return;
        impl.mouseHeld = down;
        input.QueuePointer(
            {down ? PointerEvent::Type::Down : PointerEvent::Type::Up, FromWindow(e.x, e.y), 0});
    }
    void OnMouseMotion(const SDL_MouseMotionEvent& e) {
        if (e.which == SDL_TOUCH_MOUSEID || !impl.mouseHeld) return;
        input.QueuePointer({PointerEvent::Type::Move, FromWindow(e.x, e.y), 0});
    }
    // Fingers come as fractions of the window, top-down.
    void OnFinger(const SDL_TouchFingerEvent& e) {
        const auto type = e.type == SDL_FINGERDOWN ? PointerEvent::Type::Down
                          : e.type == SDL_FINGERUP ? PointerEvent::Type::Up
                                                   : PointerEvent::Type::Move;
        const Vector2 p(e.x * float(pxW), (1.0f - e.y) * float(pxH));
        input.QueuePointer({type, p, 1 + int(e.fingerId & 0xFFFF)});
    }

    void Dispatch(const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT:
                world.RequestQuit();
                break;
            case SDL_WINDOWEVENT:
                OnWindowEvent(e.window);
                break;
            case SDL_KEYDOWN:
                OnKeyDown(e.key);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                OnMouseButton(e.button, e.type == SDL_MOUSEBUTTONDOWN);
                break;
            case SDL_MOUSEMOTION:
                OnMouseMotion(e.motion);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                OnFinger(e.tfinger);
                break;
            default:
                break;
        }
    }
};

void SdlWindow::PollEvents(World& world) {
    Pump pump{*impl_, world};
    pump.Measure();
    SDL_Event e;
    while (SDL_PollEvent(&e))
        pump.Dispatch(e);
}

}  // namespace platform
