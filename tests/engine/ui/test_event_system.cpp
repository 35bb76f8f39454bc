// Pointer events reach buttons and pointer handlers through frame phase 1.
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::test {
namespace {

// Records the pointer calls it receives, with the object that received the press.
class Recorder : public Behaviour, public PointerHandler {
  public:
    std::vector<std::string> calls;
    void OnPointerDown(const PointerEventData& e) override { Add("down", e); }
    void OnPointerUp(const PointerEventData& e) override { Add("up", e); }
    void OnPointerClick(const PointerEventData& e) override { Add("click", e); }
    void OnDrag(const PointerEventData& e) override { Add("drag", e); }

  private:
    void Add(const char* what, const PointerEventData& e) {
        // pressTarget can be null, for which "-" is recorded. Otherwise the entry names the object
        // that took the press, for example "down@Card".
        calls.push_back(std::string(what) + "@" + (e.pressTarget ? e.pressTarget->name() : "-"));
    }
};

class EventSystemTest : public UiFixture {
  protected:
    // A button that counts its clicks.
    GameObject* CountingButton(GameObject* parent, const char* name, const UI::Layout& layout, int& count) {
        GameObject* b = UI::CreateButton(parent, name, name, layout);
        // The listener keeps a reference to the caller's counter, so the counter has to outlive
        // every click on the button.
        b->GetComponent<Button>()->onClick.AddListener([&count] { ++count; });
        return b;
    }
};

TEST_F(EventSystemTest, TapClicksTheButtonUnderItOnly) {
    int play = 0, quit = 0;
    CountingButton(canvas, "Play", UI::Centered({0, 200}, {400, 150}), play);  // y 1085..1235
    CountingButton(canvas, "Quit", UI::Centered({0, -200}, {400, 150}), quit);
    // The canvas centre is (540, 960), so Play is centred on y 1160 and Quit on y 760. At this
    // window size one unit is one pixel, and the taps can use canvas coordinates.
    Tap({540, 1160});
    EXPECT_EQ(play, 1);
    EXPECT_EQ(quit, 0);
    Tap({540, 760});
    Tap({100, 100});  // nothing there
    EXPECT_EQ(play, 1);
    EXPECT_EQ(quit, 1);
}

TEST_F(EventSystemTest, ClickNeedsReleaseOnThePressedButton) {
    int a = 0, b = 0;
    CountingButton(canvas, "A", UI::Centered({-250, 0}, {300, 300}), a);
    CountingButton(canvas, "B", UI::Centered({250, 0}, {300, 300}), b);
    // A covers x 140..440 and B covers x 640..940. The press lands on A and the release on B, so
    // neither may count a click.
    Down({290, 960});
    Up({790, 960});
    world.Step(kFrame);
    EXPECT_EQ(a + b, 0);

    // Wandering off and coming back still clicks; presses and releases may span frames.
    Down({290, 960});
    world.Step(kFrame);
    Move({790, 960});
    world.Step(kFrame);
    // Still inside A, though not at the point of the press: what matters is the button under the
    // release, not the exact position.
    Move({300, 950});
    Up({300, 950});
    world.Step(kFrame);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
}

TEST_F(EventSystemTest, ClickFindsTheRightButtonAfterAResize) {
    int left = 0, right = 0;
    // Top corners: canvas x 20..320 and 760..1060, 20 units below the top.
    CountingButton(canvas, "Left", UI::At({0, 1}, {20, -20}, {300, 150}, {0, 1}), left);
    CountingButton(canvas, "Right", UI::At({1, 1}, {-20, -20}, {300, 150}, {1, 1}), right);
    Tap({170, 1825});
    EXPECT_EQ(left, 1);

    // Half the width: 0.5 px per unit, the canvas grows to 2400 units tall and the buttons follow
    // the top edge, now at y 2230..2380 units = 1115..1190 px.
    Resize(540, 1200);
    // At 0.5 px per unit, pixel (85, 1150) is unit (170, 2300) inside Left, and (455, 1150) is
    // (910, 2300) inside Right. The last tap maps to (170, 2000), below both buttons.
    Tap({85, 1150});
    Tap({455, 1150});
    Tap({85, 1000});  // where nothing is any more
    EXPECT_EQ(left, 2);
    EXPECT_EQ(right, 1);
}

// Ways a button can be out of play; each says whether it should still fire.
struct BlockedCase {
    const char* name;
    // Runs once on a freshly built tree, before the first tap. It gets each level of the hierarchy
    // so that a case can block the button at the level it is about.
    std::function<void(GameObject* outer, GameObject* panel, GameObject* button)> change;
    bool fires;
};

const BlockedCase kBlockedCases[] = {
    {"Unchanged", [](GameObject*, GameObject*, GameObject*) {}, true},
    {"NotInteractable",
     [](GameObject*, GameObject*, GameObject* b) { b->GetComponent<Button>()->interactable = false; }, false},
    {"PanelGroupNotInteractable",
     [](GameObject*, GameObject* p, GameObject*) { p->AddComponent<CanvasGroup>()->interactable = false; },
     false},
    {"OuterGroupNotInteractable",
     [](GameObject* o, GameObject*, GameObject*) { o->AddComponent<CanvasGroup>()->interactable = false; },
     false},
    {"GroupIgnoringParentsRestores",
     [](GameObject* o, GameObject* p, GameObject*) {
         // The outer group switches interaction off, but the panel's group ignores it and is
         // itself interactable by default, which puts the button back in play.
         o->AddComponent<CanvasGroup>()->interactable = false;
         p->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
     },
     true},
    {"ButtonInactive", [](GameObject*, GameObject*, GameObject* b) { b->SetActive(false); }, false},
    {"PanelInactive", [](GameObject*, GameObject* p, GameObject*) { p->SetActive(false); }, false},
    {"ButtonDisabled",
     [](GameObject*, GameObject*, GameObject* b) { b->GetComponent<Button>()->SetEnabled(false); }, false},
};

void PrintTo(const BlockedCase& c, std::ostream* os) {
    *os << c.name;
}

class BlockedButton : public EventSystemTest, public ::testing::WithParamInterface<BlockedCase> {};

TEST_P(BlockedButton, FiresByPointerAndByCodeOnlyWhenInPlay) {
    int clicks = 0;
    GameObject* outer = UI::CreateObject(canvas, "Outer");
    GameObject* panel = UI::CreateObject(outer, "Panel");
    GameObject* button = CountingButton(panel, "Ok", UI::Centered({0, 0}, {300, 200}), clicks);
    GetParam().change(outer, panel, button);
    const int expected = GetParam().fires ? 1 : 0;

    Tap({540, 960});
    EXPECT_EQ(clicks, expected) << "by pointer";
    // Click() obeys the same conditions as the pointer and returns whether it fired. The total
    // below is therefore 2 when the button is in play and 0 when it is not.
    EXPECT_EQ(button->GetComponent<Button>()->Click(), GetParam().fires);
    EXPECT_EQ(clicks, 2 * expected) << "by Click()";
}

INSTANTIATE_TEST_SUITE_P(Cases, BlockedButton, ::testing::ValuesIn(kBlockedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventSystemTest, PointerHandlerOnAncestorGetsDownUpClickInOrder) {
    GameObject* card = UI::CreateObject(canvas, "Card", UI::Centered({0, 0}, {400, 400}));
    GameObject* inner = UI::CreateObject(card, "Inner");
    UI::CreateImage(inner, "Art", UI::Stretch());
    // Art is hit but has no handler, so the event climbs from it to the nearest ancestor with one.
    // The recorder on the canvas sits above the card's and should stay empty while the card's is
    // enabled.
    auto* outerRec = canvas->AddComponent<Recorder>();
    auto* rec = card->AddComponent<Recorder>();

    Down({540, 960});
    Move({560, 980});
    Up({560, 980});
    world.Step(kFrame);
    EXPECT_EQ(rec->calls, (std::vector<std::string>{"down@Card", "drag@Card", "up@Card", "click@Card"}));
    EXPECT_TRUE(outerRec->calls.empty()) << "the nearest handler takes the event";

    // Released off the card: up without click.
    rec->calls.clear();
    Down({540, 960});
    // (40, 40) lies outside the card, which covers x 340..740 and y 760..1160. The release still
    // goes to the object that took the press, but it makes no click.
    Up({40, 40});
    world.Step(kFrame);
    EXPECT_EQ(rec->calls, (std::vector<std::string>{"down@Card", "up@Card"}));

    // A disabled handler is skipped and the event bubbles further up.
    rec->SetEnabled(false);
    Tap({540, 960});
    EXPECT_EQ(outerRec->calls, (std::vector<std::string>{"down@Canvas", "up@Canvas", "click@Canvas"}));
}

TEST_F(EventSystemTest, ButtonThatHidesItsPanelIsClickedOnceAndEventsRemember) {
    GameObject* panel = UI::CreatePanel(canvas, "Menu");
    GameObject* play = UI::CreateButton(panel, "Play", "PLAY", UI::Centered({0, 0}, {400, 200}));
    int clicks = 0;
    // The listener hides its own panel in the middle of event processing, so the button becomes
    // inactive while its click is still being delivered.
    play->GetComponent<Button>()->onClick.AddListener([&] {
        ++clicks;
        panel->SetActive(false);
    });
    // Two taps in one frame: the second lands after the panel is gone.
    Down({540, 960});
    Up({540, 960});
    Down({540, 960});
    Up({540, 960});
    world.Step(kFrame);
    EXPECT_EQ(clicks, 1);
    const auto& seen = world.eventSystem().processedEvents();
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_TRUE(seen[0].overUI);
    // Each event keeps the hit result from its own turn. The first release found the button before
    // its click hid the panel, while the second press was tested afterwards and found nothing.
    EXPECT_TRUE(seen[1].overUI);
    EXPECT_FALSE(seen[2].overUI);
    EXPECT_FALSE(seen[3].overUI);
    EXPECT_EQ(seen[0].hit.get(), play);
    // This asks about the present state, unlike the recorded events, and the panel is inactive by
    // now.
    EXPECT_FALSE(world.eventSystem().IsPointerOverUI({540, 960}));
}

TEST_F(EventSystemTest, PressTargetDestroyedBeforeReleaseIsForgotten) {
    int clicks = 0;
    GameObject* b = CountingButton(canvas, "Gone", UI::Centered({0, 0}, {300, 300}), clicks);
    Down({540, 960});
    // The press must be processed before the button is destroyed. Without this step both events
    // would arrive after the destruction, and no remembered press would be tested.
    world.Step(kFrame);
    EXPECT_EQ(world.eventSystem().pressedObject(), b);
    world.DestroyImmediate(b);
    // The button is gone, so b may no longer be used. The release must find the remembered press
    // cleared rather than call into a dead object.
    Up({540, 960});
    world.Step(kFrame);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(world.eventSystem().pressedObject(), nullptr);
}

TEST_F(EventSystemTest, DisabledEventSystemDeliversNothing) {
    int clicks = 0;
    CountingButton(canvas, "Ok", UI::Centered({0, 0}, {300, 300}), clicks);
    world.eventSystem().enabled = false;
    Tap({540, 960});
    EXPECT_EQ(clicks, 0);
    world.eventSystem().enabled = true;
    Tap({540, 960});
    // Exactly one click: the tap made while the system was disabled was dropped, not kept for
    // delivery after re-enabling.
    EXPECT_EQ(clicks, 1);
}

// A list that records the drags and wheel turns it is handed.
class Pager : public Behaviour, public DragHandler, public ScrollHandler {
  public:
    std::vector<std::string> calls;
    void OnBeginDrag(const PointerEventData& e) override { Add("begin", e.position - e.pressPosition); }
    void OnEndDrag(const PointerEventData& e) override { Add("end", e.position - e.pressPosition); }
    void OnScroll(const PointerEventData& e) override { Add("scroll", e.scrollDelta); }

  private:
    void Add(const char* what, Vector2 v) {
        calls.push_back(std::string(what) + " " + std::to_string(static_cast<int>(v.x)) + "," +
                        std::to_string(static_cast<int>(v.y)));
    }
};

// A press on a button inside a list: a short wobble still clicks; once it has travelled the
// drag threshold the list takes it over and the button lets go without a click.
TEST_F(EventSystemTest, APressThatTravelsBecomesTheListsDragAndClicksNothing) {
    GameObject* list = UI::CreateImage(canvas, "List", UI::Centered({0, 0}, {800, 1000}));
    auto* pager = list->AddComponent<Pager>();
    int clicks = 0;
    GameObject* row = CountingButton(list, "Row", UI::Centered({0, 0}, {600, 200}), clicks);
    const float threshold = world.eventSystem().dragThreshold;

    Down({540, 960});
    Move({540, 960 + threshold - 2});
    Up({540, 960 + threshold - 2});
    world.Step(kFrame);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(pager->calls.empty());

    Down({540, 960});
    world.Step(kFrame);
    Move({540, 1000});
    world.Step(kFrame);
    EXPECT_EQ(row->transform().localScale().x, 1.0f) << "the button let go: its pressed look is gone";
    Move({540, 1300});
    Up({545, 1300});
    world.Step(kFrame);
    EXPECT_EQ(clicks, 1) << "a drag is no click, even when it ends on the button";
    EXPECT_EQ(pager->calls, (std::vector<std::string>{"begin 0,40", "end 5,340"}));

    // A press on the list's own backdrop drags it too.
    pager->calls.clear();
    Down({540, 1400});
    Move({540, 1200});
    Up({540, 1200});
    world.Step(kFrame);
    EXPECT_EQ(pager->calls, (std::vector<std::string>{"begin 0,-200", "end 0,-200"}));
}

// A wheel turn over a button goes past it to the nearest ancestor that scrolls, and leaves a
// held press alone.
TEST_F(EventSystemTest, TheWheelReachesTheNearestScrollingAncestor) {
    GameObject* list = UI::CreateImage(canvas, "List", UI::Centered({0, 0}, {800, 1000}));
    auto* pager = list->AddComponent<Pager>();
    int clicks = 0;
    CountingButton(list, "Row", UI::Centered({0, 0}, {600, 200}), clicks);
    world.input().QueuePointer({PointerEvent::Type::Scroll, {540, 960}, 0, {0, -2}});
    world.Step(kFrame);
    world.input().QueuePointer({PointerEvent::Type::Scroll, {40, 40}, 0, {0, 1}});  // off the list
    world.Step(kFrame);
    EXPECT_EQ(pager->calls, (std::vector<std::string>{"scroll 0,-2"}));
    Down({540, 960});
    world.input().QueuePointer({PointerEvent::Type::Scroll, {540, 960}, 0, {0, 1}});
    Up({540, 960});
    world.Step(kFrame);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine::test
