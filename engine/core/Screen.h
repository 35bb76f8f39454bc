#pragma once
// The screen as the game sees it: size, resolution scale, sleep and device facts.
#include <functional>

namespace engine {

class Screen {
  public:
    int width = 1080;
    int height = 1920;
    bool fullScreen = false;
    bool neverSleep = false;
    // Device facts used for the quality pick (megabytes).
    int systemMemorySize = 4096;
    int graphicsMemorySize = 1024;
    // Render-target size chosen by SetResolution; the window keeps its own size.
    int renderWidth = 1080;
    int renderHeight = 1920;
    void SetResolution(int w, int h, bool fullscreen) {
        renderWidth = w;
        renderHeight = h;
        fullScreen = fullscreen;
        if (onResolution) onResolution(w, h, fullscreen);
    }
    void SetWindowSize(int w, int h) {
        width = w;
        height = h;
        renderWidth = w;
        renderHeight = h;
    }
    // Where the game's picture goes in the window, in drawable pixels from the bottom left: the
    // whole window (drawable size 0), or a band of width × height between black bars that the
    // host asks for (a full screen wider than the portrait game).
    int frameX = 0, frameY = 0;
    int drawableWidth = 0, drawableHeight = 0;
    void SetLetterbox(int x, int y, int drawableW, int drawableH) {
        frameX = x;
        frameY = y;
        drawableWidth = drawableW;
        drawableHeight = drawableH;
    }
    std::function<void(int, int, bool)> onResolution;
};

}  // namespace engine
