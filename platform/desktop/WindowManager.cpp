// Kept apart from the window's code: Xlib's macros (None, Success, ...) clash with the engine's names.
#include "platform/desktop/WindowManager.h"

#include <SDL.h>
#ifndef __EMSCRIPTEN__
#include <SDL_syswm.h>
#include <X11/Xatom.h>  // XA_WINDOW
#include <X11/Xlib.h>
#endif

namespace platform {

#ifdef __EMSCRIPTEN__
// In a browser the page's full screen answers for itself.
bool WindowManagerAnswers(SDL_Window*) {
    return true;
}
#else
bool WindowManagerAnswers(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    Display* display = info.info.x11.display;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const bool found = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                                          &type, &format, &count, &after, &data) == Success &&
                       type == XA_WINDOW && count == 1;
    if (data) XFree(data);
    return found;
}
#endif

}  // namespace platform
