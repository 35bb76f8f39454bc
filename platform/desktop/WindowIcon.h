#pragma once
// The game's icon for the window's title bar and task switcher: RGBA with straight alpha, rows
// top first. Drawn by tools/appicon at build time into build/generated/WindowIcon.cpp, from
// the same shapes as the installed icons.

namespace platform {

struct WindowIconPixels {
    int width, height;
    const unsigned char* rgba;
};

WindowIconPixels WindowIcon();

}  // namespace platform
