/*
 * Fits a host's window, memory size and sound device onto a world, and takes the window's parts
 * off again.
 */
#include "platform/Host.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/GlRenderer.h"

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
        // The callback holds the bare window pointer and a reference to the world, so Detach has
        // to clear it before either goes away. It is installed even if no renderer could be made.
        world.onPollEvents = [win, &world] { win->PollEvents(world); };
    }
    // The graphics memory keeps its default: GL has no portable way to ask.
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
