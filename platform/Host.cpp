/*
 * Connects a host's window, renderer, memory figures and audio device to a world, and takes the
 * window parts out again. Each piece is optional: one that is absent or fails leaves the world
 * without it, and the rest is still set up.
 */
#include "platform/Host.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/GlRenderer.h"
#include "platform/GraphicsMemory.h"

namespace platform {

void Host::Attach(engine::World& world, const ViewSource& view) {
    if (HostWindow* win = window()) {
        std::string why;
        if (auto renderer = win->CreateRenderer(&why)) {
            renderer->viewSource = view;
            world.SetRenderer(std::move(renderer));
        } else {
            engine::Log::Error(why);
        }
        // The callback holds a raw window pointer and a reference to the world, so it must not be
        // called after either is gone; Detach clears it.
        world.onPollEvents = [win, &world] { win->PollEvents(world); };
        // Without a window the graphics memory keeps the screen's fixed default.
        const GraphicsMemory memory =
            PickGraphicsMemory(win->QueryGraphicsMemory(), world.screen().graphicsMemorySize);
        world.screen().graphicsMemorySize = memory.megabytes;
        engine::Log::Info("graphics memory " + std::to_string(memory.megabytes) + " MB (" +
                          (memory.source == "fixed" ? "fixed: no driver query answered" : memory.source) +
                          ")");
    }
    if (const int ram = systemMemoryMB(); ram > 0) world.screen().systemMemorySize = ram;
    std::string why;
    if (auto device = OpenAudio(&why))
        world.SetAudio(std::move(device));
    else if (!why.empty())
        engine::Log::Warning(why + "; the game stays silent");
}

void Host::Detach(engine::World& world) {
    world.onPollEvents = nullptr;
    world.SetRenderer(nullptr);
}

}  // namespace platform
