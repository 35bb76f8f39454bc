// Hit-testing picks the front-most raycast target and skips what cannot be hit.
#include <functional>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::test {
namespace {

using RaycastTest = UiFixture;

// Anchored to the lower-left corner with a centred pivot, so the position given is the square's
// centre in canvas units. At the fixture's 1080 x 1920 window these are also screen pixels.
GameObject* Square(GameObject* parent, const char* name, Vector2 centre, float size) {
    return UI::CreateImage(parent, name, UI::At({0, 0}, centre, {size, size}));
}

TEST_F(RaycastTest, LaterSiblingIsInFrontAndSiblingIndexChangesIt) {
    GameObject* a = Square(canvas, "A", {500, 500}, 200);
    GameObject* b = Square(canvas, "B", {550, 500}, 200);
    // A covers x 400..600 and B covers x 450..650, so 520 lies in both and the later sibling wins.
    EXPECT_EQ(Hit({520, 500}), b);
    EXPECT_EQ(Hit({420, 500}), a);  // only A covers it
    b->transform().SetAsFirstSibling();
    EXPECT_EQ(Hit({520, 500}), a);
    // Index 0 is the back of the sibling order, so moving A there leaves B in front again.
    a->transform().SetSiblingIndex(0);
    EXPECT_EQ(Hit({520, 500}), b);

    const auto all = world.eventSystem().RaycastAll({520, 500});
    ASSERT_EQ(all.size(), 2u);
    // The list runs from front to back, so its first entry is what Hit returns for the same point.
    EXPECT_EQ(all[0].gameObject, b);
    EXPECT_EQ(all[1].gameObject, a);
    EXPECT_EQ(all[0].canvas, canvas->GetComponent<Canvas>());
}

TEST_F(RaycastTest, ChildrenAreInFrontOfParentButBehindParentsLaterSibling) {
    GameObject* parent = Square(canvas, "Parent", {500, 500}, 400);  // 300..700
    // Anchor and pivot both sit at the middle of the right edge, so the child covers x 600..700
    // and y 450..550 inside the parent.
    GameObject* child = UI::CreateImage(parent, "Child", UI::At({1, 0.5f}, {0, 0}, {100, 100}, {1, 0.5f}));
    GameObject* later = Square(canvas, "Later", {700, 500}, 100);  // 650..750 covers the child's right half
    EXPECT_EQ(Hit({630, 500}), child);
    // Parent, child and Later all cover x 680. Later wins because a sibling's whole subtree is
    // drawn before the next sibling, however deep the child is.
    EXPECT_EQ(Hit({680, 500}), later);
    EXPECT_EQ(Hit({400, 500}), parent);
    // Nothing is returned where no graphic lies, so the canvas object itself does not count as a
    // hit.
    EXPECT_EQ(Hit({900, 500}), nullptr);
    EXPECT_FALSE(world.eventSystem().IsPointerOverUI({900, 500}));
    EXPECT_TRUE(world.eventSystem().IsPointerOverUI({400, 500}));
}

// Back is full-screen; Front sits on it inside Holder. Each case changes something and says
// whether Front still takes the hit.
struct BlockCase {
    const char* name;
    // The world is passed in for the case that queues a deferred Destroy. There the object still
    // exists when the ray is cast, yet it must already be skipped.
    std::function<void(World&, GameObject* holder, GameObject* front)> change;
    bool frontHit;
};

const BlockCase kBlockCases[] = {
    {"Unchanged", [](World&, GameObject*, GameObject*) {}, true},
    {"FrontInactive", [](World&, GameObject*, GameObject* f) { f->SetActive(false); }, false},
    {"HolderInactive", [](World&, GameObject* h, GameObject*) { h->SetActive(false); }, false},
    {"GraphicDisabled",
     [](World&, GameObject*, GameObject* f) { f->GetComponent<Image>()->SetEnabled(false); }, false},
    {"NotRaycastTarget",
     [](World&, GameObject*, GameObject* f) { f->GetComponent<Image>()->raycastTarget = false; }, false},
    {"PendingDestroy", [](World& w, GameObject*, GameObject* f) { w.Destroy(f); }, false},
    {"GroupOnFrontLetsThrough",
     [](World&, GameObject*, GameObject* f) { f->AddComponent<CanvasGroup>()->blocksRaycasts = false; },
     false},
    {"GroupOnHolderLetsThrough",
     [](World&, GameObject* h, GameObject*) { h->AddComponent<CanvasGroup>()->blocksRaycasts = false; },
     false},
    {"DisabledGroupDoesNothing",
     [](World&, GameObject* h, GameObject*) {
         auto* g = h->AddComponent<CanvasGroup>();
         // Blocking is switched off on a group that is then disabled, so the flag has no effect
         // and Front keeps the hit.
         g->blocksRaycasts = false;
         g->SetEnabled(false);
     },
     true},
    {"IgnoringParentGroupsBlocksAgain",
     [](World&, GameObject* h, GameObject* f) {
         // Holder's group would let the ray through, but Front's own group ignores it and blocks
         // by default, so Front is hit again.
         h->AddComponent<CanvasGroup>()->blocksRaycasts = false;
         f->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
     },
     true},
    {"InvisibleStillBlocks",
     [](World&, GameObject*, GameObject* f) { f->GetComponent<Image>()->color.a = 0; }, true},
    // The flag is per graphic: a parent that is not a target does not hide its children.
    {"HolderNotTargetIsIrrelevant",
     [](World&, GameObject* h, GameObject*) { h->AddComponent<Image>()->raycastTarget = false; }, true},
};

void PrintTo(const BlockCase& c, std::ostream* os) {
    *os << c.name;
}

class RaycastBlocking : public UiFixture, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(RaycastBlocking, FrontIsHitOnlyWhenItCanBe) {
    // Created before Holder, so it lies behind Front and catches what passes through. A skipped
    // Front therefore shows as a hit on Back, not as null.
    GameObject* back = UI::CreateImage(canvas, "Back", UI::Stretch());
    GameObject* holder = UI::CreateObject(canvas, "Holder", UI::Stretch());
    GameObject* front = UI::CreateImage(holder, "Front", UI::Centered({0, 0}, {300, 300}));
    GetParam().change(world, holder, front);
    EXPECT_EQ(Hit({540, 960}), GetParam().frontHit ? front : back);
}

INSTANTIATE_TEST_SUITE_P(Cases, RaycastBlocking, ::testing::ValuesIn(kBlockCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RaycastTest, HigherSortingOrderCanvasIsHitFirst) {
    GameObject* low = Square(canvas, "Low", {540, 960}, 300);
    GameObject* overlayCanvas = UI::CreateCanvas(world, "Overlay", 5);
    GameObject* high = Square(overlayCanvas, "High", {540, 960}, 300);
    GameObject* latest = UI::CreateCanvas(world, "Latest", 0);
    GameObject* tie = Square(latest, "Tie", {540, 960}, 300);
    // Sorting order 5 beats the canvas with order 0, though that one was created later.
    EXPECT_EQ(Hit({540, 960}), high);

    // Raising the first canvas brings it forward though it was created first.
    canvas->GetComponent<Canvas>()->sortingOrder = 10;
    EXPECT_EQ(Hit({540, 960}), low);

    // A disabled canvas takes no hits; between equal orders the later in the scene is in front.
    canvas->GetComponent<Canvas>()->SetEnabled(false);
    overlayCanvas->SetActive(false);
    // The first canvas is off through its component and Overlay through its object. Only Latest
    // can still be hit, which is why RaycastAll below holds a single entry.
    EXPECT_EQ(Hit({540, 960}), tie);
    const auto all = world.eventSystem().RaycastAll({540, 960});
    ASSERT_EQ(all.size(), 1u);
}

TEST_F(RaycastTest, NestedCanvasIsPartOfItsParentsTree) {
    GameObject* inner = UI::CreateObject(canvas, "Inner");
    // The order of 100 must have no effect here: a nested canvas is not sorted on its own but
    // takes its place among its siblings.
    inner->AddComponent<Canvas>()->sortingOrder = 100;
    GameObject* below = Square(inner, "Below", {540, 960}, 300);
    GameObject* above = Square(canvas, "Above", {540, 960}, 100);
    EXPECT_EQ(world.eventSystem().CanvasesBackToFront().size(), 1u);
    EXPECT_EQ(Hit({540, 960}), above);
    // Above covers y 910..1010 and Below covers y 810..1110. At 1060 only Below remains, while at
    // 960 both are hit and the later sibling is in front.
    EXPECT_EQ(Hit({540, 1060}), below);
    EXPECT_EQ(world.eventSystem().RaycastAll({540, 960}).size(), 2u);
}

TEST_F(RaycastTest, DestroyedCanvasLeavesTheEventSystem) {
    GameObject* second = UI::CreateCanvas(world, "Second", 3);
    Square(second, "Thing", {540, 960}, 300);
    world.Destroy(second);
    // Destroy is deferred, so a frame has to pass before the canvas is gone. The one canvas left
    // is the fixture's own, which has no graphics to hit.
    world.Step(kFrame);
    EXPECT_EQ(world.eventSystem().CanvasesBackToFront().size(), 1u);
    EXPECT_EQ(Hit({540, 960}), nullptr);
}

}  // namespace
}  // namespace engine::test
