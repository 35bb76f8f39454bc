// The one-line widget builders and the event type the widgets fire.
#include <stdexcept>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UnityEvent.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::test {
namespace {

using BuildersTest = UiFixture;

TEST_F(BuildersTest, WidgetsAreNamedObjectsWithReadableParts) {
    GameObject* menu = UI::CreatePanel(canvas, "Menu");
    GameObject* play = UI::CreateButton(menu, "Play", "PLAY", UI::At({0.5f, 0.25f}, {0, 0}, {600, 180}));
    GameObject* title =
        UI::CreateText(menu, "Title", "LONG TOSS", UI::At({0.5f, 1}, {0, -100}, {900, 200}), 96);
    GameObject* sound = UI::CreateToggle(menu, "Sound", "Sound", UI::Centered({0, 0}, {500, 100}), true);
    GameObject* volume = UI::CreateSlider(menu, "Volume", UI::Centered({0, -200}, {800, 80}), 0, 10, 4, true);

    EXPECT_EQ(world.Find("Canvas/Menu/Play"), play);
    EXPECT_EQ(play->Find("Text")->GetComponent<Text>()->text, "PLAY");
    EXPECT_EQ(UI::LabelOf(play)->text, "PLAY");
    EXPECT_EQ(title->GetComponent<Text>()->fontSize, 96);
    EXPECT_FALSE(title->GetComponent<Text>()->raycastTarget);
    EXPECT_EQ(play->GetComponent<Button>()->targetGraphic.get(), play->GetComponent<Image>());
    // The anchor (0.5, 0.25) of a 1080 x 1920 canvas is the point (540, 480). A 600 x 180 button
    // centred there starts at 540 - 300 = 240 and 480 - 90 = 390.
    EXPECT_EQ(RT(play).canvasRect(), Rect(240, 390, 600, 180));

    auto* toggle = sound->GetComponent<Toggle>();
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(sound->Find("Checkmark")->GetComponent<Image>()->enabled());
    EXPECT_EQ(UI::LabelOf(sound)->text, "Sound");

    auto* slider = volume->GetComponent<Slider>();
    EXPECT_FLOAT_EQ(slider->value(), 4);
    EXPECT_TRUE(slider->wholeNumbers());
    EXPECT_EQ(slider->fillRect.get(), volume->Find("Fill")->GetComponent<RectTransform>());
    // Value 4 in the range 0..10 is a fraction of 0.4, which the slider writes into the fill's
    // right anchor.
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 0.4f);

    // The panel's backdrop stops taps reaching what lies behind it, the labels do not.
    EXPECT_EQ(Hit({540, 1700}), menu);
    // (540, 480) is the button's centre. The button lies in front of the panel that contains it,
    // and the hit is the button itself, not its Text child.
    EXPECT_EQ(Hit({540, 480}), play);
}

TEST_F(BuildersTest, MissingParentPutsTheWidgetAtTheRootWithAWarning) {
    // The recent log is shared between tests, so it is emptied first. Otherwise a leftover message
    // could satisfy the checks below.
    Log::ClearRecent();
    GameObject* orphan = UI::CreateButton(nullptr, "Orphan", "?", UI::Centered({0, 0}, {10, 10}));
    ASSERT_NE(orphan, nullptr);
    EXPECT_EQ(orphan->parent(), nullptr);
    ASSERT_FALSE(Log::Recent().empty());
    EXPECT_NE(Log::Recent().back().find("Orphan"), std::string::npos);
}

TEST(UnityEventTest, ListenersRunInOrderAndMayChangeTheListWhileRunning) {
    UnityEvent<int> ev;
    std::vector<int> seen;
    // Declared ahead of the first listener, which captures it by reference, and filled in once the
    // second one is registered. Zero is no real id: it is what AddListener returns for a null
    // listener.
    UnityEvent<int>::ListenerId second = 0;
    ev.AddListener([&](int v) {
        seen.push_back(v);
        ev.RemoveListener(second);                                // takes effect from the next call
        ev.AddListener([&](int w) { seen.push_back(100 + w); });  // likewise
    });
    second = ev.AddListener([&](int v) { seen.push_back(-v); });
    ev.Invoke(1);
    // The first listener pushes 1, removes the second and adds a third. The second still runs and
    // pushes -1, while the third stays silent, or 101 would follow.
    EXPECT_EQ(seen, (std::vector<int>{1, -1}));
    seen.clear();
    ev.RemoveAllListeners();
    ev.Invoke(2);
    EXPECT_TRUE(seen.empty());
    // A null listener is turned away with id 0 and is not counted, so the list stays empty after
    // RemoveAllListeners.
    EXPECT_EQ(ev.AddListener(nullptr), 0u);
    EXPECT_EQ(ev.listenerCount(), 0);
}

TEST(UnityEventTest, AThrowingListenerIsLoggedAndTheRestStillRun) {
    Log::ClearRecent();
    UnityEvent<> ev;
    int after = 0;
    ev.AddListener([] { throw std::runtime_error("boom"); });
    ev.AddListener([&] { ++after; });
    // The exception must not escape Invoke: the second listener still runs, and the text of what()
    // ends up in the log.
    ev.Invoke();
    EXPECT_EQ(after, 1);
    ASSERT_FALSE(Log::Recent().empty());
    EXPECT_NE(Log::Recent().back().find("boom"), std::string::npos);
}

}  // namespace
}  // namespace engine::test
