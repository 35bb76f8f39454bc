#include "platform/desktop/SdlWindow.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/GlRenderer.h"
#include "platform/Analytics.h"
#include "platform/desktop/WindowIcon.h"
#include "platform/desktop/WindowManager.h"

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
    // The application is in the background while the window is minimised or another window has
    // the focus; the world hears of it once each way.
    bool minimised = false;
    bool unfocused = false;
    bool paused = false;
    // Full screen drawn by hand where no window manager answers the request (see ToggleFullScreen).
    bool coveringScreen = false;
    SDL_Rect windowed{0, 0, 0, 0};
    // The game's own shape (the asked window size): a full screen wider than it is letterboxed.
    int shapeWidth = 9, shapeHeight = 16;

    bool fullScreen() const { return coveringScreen || (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN); }

    // Desktop full screen and back. The request goes to the window manager; where none answers
    // (a bare X server) the window covers its display by hand, so full screen still draws at the
    // screen's size. Either way the resize reaches the screen, which letterboxes the portrait
    // layout.
    void ToggleFullScreen() {
        SDL_Window* win = window;
        if (coveringScreen) {
            coveringScreen = false;
            SDL_SetWindowBordered(win, SDL_TRUE);
            SDL_SetWindowSize(win, windowed.w, windowed.h);
            SDL_SetWindowPosition(win, windowed.x, windowed.y);
            return;
        }
        if (SDL_GetWindowFlags(win) & SDL_WINDOW_FULLSCREEN) {
            SDL_SetWindowFullscreen(win, 0);
            return;
        }
        SDL_GetWindowPosition(win, &windowed.x, &windowed.y);
        SDL_GetWindowSize(win, &windowed.w, &windowed.h);
        SDL_Rect screen;
        if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(win), 0), &screen) != 0) return;
        if (WindowManagerAnswers(win) && SDL_SetWindowFullscreen(win, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0)
            return;
        coveringScreen = true;
        SDL_SetWindowBordered(win, SDL_FALSE);
        SDL_SetWindowPosition(win, screen.x, screen.y);
        SDL_SetWindowSize(win, screen.w, screen.h);
    }
};

namespace {
void* GetProc(const char* name) {
    return SDL_GL_GetProcAddress(name);
}

std::string NoDisplayMessage(const char* sdlError) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    std::string msg = std::string("cannot open a window: ") + sdlError;
    // The closing advice is to use the offscreen driver, so it is left out when that was already
    // asked for.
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

// The title bar's and the task switcher's picture.
void SetIcon(SDL_Window* window) {
    const WindowIconPixels icon = WindowIcon();
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(icon.rgba), icon.width, icon.height, 32,
                                           icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowConfig& config, std::string* error) {
    // The desktop matches a window to its menu entry (for the entry's icon and place in the dock)
    // by the X class, the program's name as StartupWMClass says, or on Wayland by the app id,
    // which SDL reads from the environment; one the player set stays.
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", LT_APP_ID, 0);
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
    // Made hidden and shown once it carries its icon: the task bar never sees it without one.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;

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
    w->impl_->shapeWidth = width;
    w->impl_->shapeHeight = height;
    SetIcon(w->impl_->window);
    SDL_ShowWindow(w->impl_->window);
    if (config.fullscreen) w->impl_->ToggleFullScreen();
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
        // The context goes before its window, and both before the video subsystem they depend on.
        if (impl_->context) SDL_GL_DeleteContext(impl_->context);
        if (impl_->window) SDL_DestroyWindow(impl_->window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::unique_ptr<GlRenderer> SdlWindow::CreateRenderer(std::string* error) {
    // Another context may have become current since Open, and the renderer must be created on this
    // one.
    SDL_GL_MakeCurrent(impl_->window, impl_->context);
    auto renderer = GlRenderer::Create(api_, error);
    // An offscreen pbuffer keeps its first size through resizes: draw into our own buffer there.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (renderer) renderer->directToWindow = !(driver && std::string(driver) == "offscreen");
    return renderer;
}

int SdlWindow::pixelWidth() const {
    int w = 0, h = 0;
    // Drawable pixels, which on a high-DPI display can outnumber the window's points.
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
        // GL returns null on an error, such as no current context; that part then reads "?".
        const auto* s = reinterpret_cast<const char*>(api_.GetString(e));
        return std::string(s ? s : "?");
    };
    return str(GL_VERSION) + " on " + str(GL_RENDERER);
}

namespace {
// The extensions' tokens (from glxext.h and glext.h, which the GL core header leaves out).
constexpr int kGlxRendererVideoMemoryMesa = 0x8187;          // GLX_RENDERER_VIDEO_MEMORY_MESA
constexpr GLenum kGpuMemoryInfoDedicatedVidmemNvx = 0x9047;  // GL_GPU_MEMORY_INFO_DEDICATED_VIDMEM_NVX
constexpr GLenum kTextureFreeMemoryAti = 0x87FC;             // GL_TEXTURE_FREE_MEMORY_ATI
}  // namespace

GraphicsMemoryAnswers SdlWindow::QueryGraphicsMemory() const {
    SDL_GL_MakeCurrent(impl_->window, impl_->context);
    GraphicsMemoryAnswers answers;
    // Found only through GLX; it answers false where the current renderer does not support it.
    using QueryRendererInteger = int (*)(int attribute, unsigned int* value);
    if (auto query = reinterpret_cast<QueryRendererInteger>(
            SDL_GL_GetProcAddress("glXQueryCurrentRendererIntegerMESA"))) {
        unsigned int mb = 0;
        if (query(kGlxRendererVideoMemoryMesa, &mb)) answers.glxRendererMB = mb;
    }
    if (api_.HasExtension("GL_NVX_gpu_memory_info")) {
        GLint kb = 0;
        api_.GetIntegerv(kGpuMemoryInfoDedicatedVidmemNvx, &kb);
        answers.nvxDedicatedKB = kb;
    }
    if (api_.HasExtension("GL_ATI_meminfo")) {
        // The free memory of the texture pool first, then its largest block and the auxiliary's.
        GLint kb[4] = {};
        api_.GetIntegerv(kTextureFreeMemoryAti, kb);
        answers.atiTextureFreeKB = kb[0];
    }
    return answers;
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
    int gameX = 0, gameW = 1;  // the game's band across the drawable

    // The window's size in points and in drawable pixels; a change reaches the screen. Full
    // screen on a display wider than the game, the game keeps its shape in a centred band.
    void Measure() {
        SDL_GetWindowSize(impl.window, &winW, &winH);
        SDL_GL_GetDrawableSize(impl.window, &pxW, &pxH);
        winW = std::max(winW, 1);
        winH = std::max(winH, 1);
        pxW = std::max(pxW, 1);
        pxH = std::max(pxH, 1);
        const bool wide = int64_t(pxW) * impl.shapeHeight > int64_t(pxH) * impl.shapeWidth;
        gameW = impl.fullScreen() && wide
                    ? std::max(1, int(int64_t(pxH) * impl.shapeWidth / impl.shapeHeight))
                    : pxW;
        gameX = (pxW - gameW) / 2;
        Screen& screen = world.screen();
        if (screen.width != gameW || screen.height != pxH) screen.SetWindowSize(gameW, pxH);
        if (gameW == pxW)
            screen.SetLetterbox(0, 0, 0, 0);
        else
            screen.SetLetterbox(gameX, 0, pxW, pxH);
    }
    // Window points to the game's pixels, flipped so y grows upwards.
    Vector2 FromWindow(int x, int y) const {
        return Vector2(float(x) * float(pxW) / float(winW) - float(gameX),
                       float(pxH) - float(y) * float(pxH) / float(winH));
    }

    void OnWindowEvent(const SDL_WindowEvent& e) {
        switch (e.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_RESIZED:
                Measure();
                break;
            // A minimised or hidden window (a browser's hidden tab), or one another window took
            // the focus from, is the desktop's "app in the background": a throw pauses and the
            // pause panel waits on return.
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
                impl.minimised = true;
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
                impl.minimised = false;
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                impl.unfocused = true;
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                impl.unfocused = false;
                break;
            default:
                return;
        }
        if (const bool background = impl.minimised || impl.unfocused; background != impl.paused) {
            // The social SDK hears of the hidden game after the game has paused itself, and of
            // the shown one before it resumes.
            impl.paused = background;
            if (background) {
                world.SetApplicationPause(true);
                Social().NotifyGameShown(false);
            } else {
                Social().NotifyGameShown(true);
                world.SetApplicationPause(false);
            }
        }
    }
    void OnKeyDown(const SDL_KeyboardEvent& e) {
        if (e.repeat) return;
        const bool alt = (e.keysym.mod & KMOD_ALT) != 0;
        const bool plain = (e.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) == 0;
        if (e.keysym.sym == SDLK_F11 ||
            (alt && (e.keysym.sym == SDLK_RETURN || e.keysym.sym == SDLK_KP_ENTER))) {
            impl.ToggleFullScreen();
            return;
        }
        if (e.keysym.sym == SDLK_m && plain) {
            input.QueueKey(Key::Mute);
            return;
        }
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
    // A wheel turn goes to what is under the mouse; "natural" scrolling is turned back.
    void OnMouseWheel(const SDL_MouseWheelEvent& e) {
        if (e.which == SDL_TOUCH_MOUSEID || e.y == 0) return;
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        const float notches = float(e.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.y : e.y);
        input.QueuePointer({PointerEvent::Type::Scroll, FromWindow(x, y), 0, {0, notches}});
    }
    // Fingers come as fractions of the window, top-down.
    void OnFinger(const SDL_TouchFingerEvent& e) {
        const auto type = e.type == SDL_FINGERDOWN ? PointerEvent::Type::Down
                          : e.type == SDL_FINGERUP ? PointerEvent::Type::Up
                                                   : PointerEvent::Type::Move;
        const Vector2 p(e.x * float(pxW) - float(gameX), (1.0f - e.y) * float(pxH));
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
            case SDL_MOUSEWHEEL:
                OnMouseWheel(e.wheel);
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
#if defined(__EMSCRIPTEN__)
    // A browser has a keyboard where its main pointer is a mouse; a phone's touch screen has none.
    static const bool keyboard = EM_ASM_INT({ return matchMedia('(pointer: fine)').matches ? 1 : 0; }) != 0;
    world.input().hasKeyboard = keyboard;
#elif !defined(__ANDROID__)
    // A desktop window comes with a keyboard: the game may mention its keys.
    world.input().hasKeyboard = true;
#endif
    SDL_Event e;
    while (SDL_PollEvent(&e))
        pump.Dispatch(e);
}

}  // namespace platform
