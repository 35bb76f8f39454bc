#pragma once
// What the desktop's window manager will do for the game's window.
struct SDL_Window;

namespace platform {

// Whether a window manager would act on a full-screen request. Only a bare X server (no manager
// has set the root window's _NET_SUPPORTING_WM_CHECK) leaves it unanswered.
bool WindowManagerAnswers(SDL_Window* window);

}  // namespace platform
