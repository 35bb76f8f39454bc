/*
 * Checks how the graphics memory figure is chosen and how it reaches a world's screen. The first
 * test feeds sets of driver answers straight to PickGraphicsMemory and compares the figure and the
 * source it names. The second puts such answers behind a stub window owned by a stub host, so that
 * Attach carries them from the window to the world. Where no query answers, or there is no window,
 * the figure the screen already had must remain.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/GlRenderer.h"
#include "platform/GraphicsMemory.h"
#include "platform/Host.h"
#include "platform/UrlOpener.h"
#include "platform/Vibration.h"

namespace {

using platform::GraphicsMemoryAnswers;

// Which queries answer, and what: the figure the quality pick gets and the source the log names.
TEST(GraphicsMemory, TheFirstQueryThatAnswersGivesTheFigure) {
    // Held in 64 bits so that four times this value, used in a case below, does not itself
    // overflow an int.
    constexpr int64_t kIntMax = std::numeric_limits<int>::max();
    struct Case {
        const char* what;
        // The answers stand in order of preference: the renderer's own in megabytes, then NVX and
        // ATI in kB.
        GraphicsMemoryAnswers answers;
        int megabytes;
        const char* source;
    };
    const Case cases[] = {
        {"none answers", {}, 1024, "fixed"},
        {"llvmpipe through GLX", {24000, {}, {}}, 24000, "GLX_MESA_query_renderer"},
        {"an NVIDIA driver, in kB", {{}, 8 * 1024 * 1024, {}}, 8192, "GL_NVX_gpu_memory_info"},
        {"an AMD driver, in kB", {{}, {}, 3 * 1024 * 1024 + 1023}, 3072, "GL_ATI_meminfo"},
        {"the renderer's own figure before a vendor's",
         {512, 8 * 1024 * 1024, 4096 * 1024},
         512,
         "GLX_MESA_query_renderer"},
        {"NVX before ATI", {{}, 2048 * 1024, 4096 * 1024}, 2048, "GL_NVX_gpu_memory_info"},
        {"a zero is no answer", {0, {}, 1536 * 1024}, 1536, "GL_ATI_meminfo"},
        {"less than a megabyte is no answer", {{}, 1023, {}}, 1024, "fixed"},
        {"a negative count is no answer", {-5, -5, -5}, 1024, "fixed"},
        {"a figure past an int saturates",
         {kIntMax * 4, {}, {}},
         std::numeric_limits<int>::max(),
         "GLX_MESA_query_renderer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The kB answers are divided by 1024 and rounded down: 3 * 1024 * 1024 + 1023 gives 3072,
        // while 1023 gives 0 and so counts as no answer. The 1024 passed here is the figure used
        // when nothing answers.
        const platform::GraphicsMemory m = platform::PickGraphicsMemory(c.answers, 1024);
        EXPECT_EQ(m.megabytes, c.megabytes);
        EXPECT_EQ(m.source, c.source);
    }
}

// A window whose driver answers as told; it has no GL context, so it gives no renderer.
class AnsweringWindow : public platform::HostWindow {
  public:
    explicit AnsweringWindow(GraphicsMemoryAnswers a) : answers(a) {}
    std::unique_ptr<engine::GlRenderer> CreateRenderer(std::string* error) override {
        // Callers may pass null when they don't want the reason.
        if (error) *error = "no GL context in this test";
        return nullptr;
    }
    void PollEvents(engine::World&) override {}
    void SwapBuffers() override {}
    void Resize(int, int) override {}
    int pixelWidth() const override { return 540; }
    int pixelHeight() const override { return 960; }
    std::string description() const override { return "test"; }
    GraphicsMemoryAnswers QueryGraphicsMemory() const override { return answers; }
    GraphicsMemoryAnswers answers;
};

// A host around a given window, which it owns and which may be null. It opens no audio, and its
// vibration and URL opener only record requests.
class WindowHost : public platform::Host {
  public:
    explicit WindowHost(std::unique_ptr<platform::HostWindow> w) : window_(std::move(w)) {}
    platform::HostWindow* window() override { return window_.get(); }
    int systemMemoryMB() const override { return 24000; }
    std::unique_ptr<engine::AudioSystem> OpenAudio(std::string*) override { return nullptr; }
    platform::Vibration& haptics() override { return vibration_; }
    platform::UrlOpener& urlOpener() override { return opener_; }

  private:
    std::unique_ptr<platform::HostWindow> window_;
    platform::RecordingVibration vibration_;
    platform::RecordingUrlOpener opener_;
};

// The window's answer reaches the screen the quality pick reads; without a window the fixed
// figure stays.
TEST(GraphicsMemory, AttachGivesTheWorldWhatTheWindowsDriverTells) {
    {
        WindowHost host(std::make_unique<AnsweringWindow>(GraphicsMemoryAnswers{24000, {}, {}}));
        engine::World world;
        host.Attach(world, nullptr);
        EXPECT_EQ(world.screen().graphicsMemorySize, 24000);
        EXPECT_EQ(world.screen().systemMemorySize, 24000);
    }
    {
        WindowHost host(std::make_unique<AnsweringWindow>(GraphicsMemoryAnswers{}));
        engine::World world;
        // Read before Attach, so the test compares with the world's own default and does not
        // depend on its value.
        const int fixed = world.screen().graphicsMemorySize;
        host.Attach(world, nullptr);
        EXPECT_EQ(world.screen().graphicsMemorySize, fixed);
    }
    {
        WindowHost host(nullptr);
        engine::World world;
        const int fixed = world.screen().graphicsMemorySize;
        host.Attach(world, nullptr);
        EXPECT_EQ(world.screen().graphicsMemorySize, fixed);
    }
    // The recent log lines are shared by the whole process, so they are cleared before other tests
    // run.
    engine::Log::ClearRecent();
}

}  // namespace
