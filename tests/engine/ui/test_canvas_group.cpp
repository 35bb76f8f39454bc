// Effective alpha and flags of nested CanvasGroups, as widgets and the draw list see them.
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITree.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::test {
namespace {

// Only alpha has to be given, so {0.5f} means an enabled group that also obeys the groups above
// it.
struct GroupSpec {
    float alpha;
    bool ignoreParents = false;
    bool enabled = true;
};

struct AlphaCase {
    const char* name;
    std::vector<GroupSpec> chain;  // outermost first; the image sits under the last
    float expected;
};

// Three factors give 0.5 * 0.5 * 0.8 = 0.2. When the middle group ignores its parents, the outer
// 0.5 drops out and 0.5 * 0.8 = 0.4 remains. Each alpha is clamped before multiplying: 1.5 counts
// as 1, so the result is 0.5 and not 0.75.
const AlphaCase kAlphaCases[] = {
    {"NoGroups", {}, 1},
    {"ProductOfThree", {{0.5f}, {0.5f}, {0.8f}}, 0.2f},
    {"IgnoreParentsStartsAfresh", {{0.5f}, {0.5f, true}, {0.8f}}, 0.4f},
    {"DisabledGroupCountsForNothing", {{0.5f}, {0.1f, false, false}, {0.8f}}, 0.4f},
    {"OutOfRangeClamps", {{1.5f}, {0.5f}}, 0.5f},
    {"NegativeIsZero", {{-1}, {0.5f}}, 0},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// AlphaCase. Without it a failure would dump the raw bytes of the struct.
void PrintTo(const AlphaCase& c, std::ostream* os) {
    *os << c.name;
}

class GroupAlpha : public UiFixture, public ::testing::WithParamInterface<AlphaCase> {};

TEST_P(GroupAlpha, IsTheProductUpTheTree) {
    GameObject* parent = canvas;
    // Each pass hangs the next group under the previous one, so the last entry becomes the image's
    // parent. With an empty chain the image sits directly under the canvas.
    for (size_t i = 0; i < GetParam().chain.size(); ++i) {
        const GroupSpec& g = GetParam().chain[i];
        parent = UI::CreateObject(parent, ("G" + std::to_string(i)).c_str());
        auto* group = parent->AddComponent<CanvasGroup>();
        group->alpha = g.alpha;
        group->ignoreParentGroups = g.ignoreParents;
        group->SetEnabled(g.enabled);
    }
    GameObject* leaf = UI::CreateImage(parent, "Leaf", UI::Stretch());
    auto* image = leaf->GetComponent<Image>();
    // An own alpha other than 1 shows that the group state leaves the image's colour out while
    // effectiveAlpha includes it: for ProductOfThree 0.2 against 0.1.
    image->color.a = 0.5f;

    EXPECT_NEAR(CanvasGroup::StateAt(*leaf).alpha, GetParam().expected, 1e-5);
    EXPECT_NEAR(image->effectiveAlpha(), 0.5f * GetParam().expected, 1e-5);
    // The renderer's list carries the same figure.
    const auto items = UI::CollectDrawList(world);
    // The group objects carry no graphic, so the leaf is the sole item. ASSERT ends the test here
    // rather than let items[0] be read from an empty list.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].graphic, image);
    EXPECT_NEAR(items[0].group.alpha, GetParam().expected, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Cases, GroupAlpha, ::testing::ValuesIn(kAlphaCases),
                         [](const auto& info) { return std::string(info.param.name); });

using CanvasGroupTest = UiFixture;

TEST_F(CanvasGroupTest, FlagsNeedEveryGroupAboveUntilOneIgnoresParents) {
    GameObject* outer = UI::CreateObject(canvas, "Outer");
    GameObject* inner = UI::CreateObject(outer, "Inner");
    GameObject* leaf = UI::CreateObject(inner, "Leaf");
    auto* og = outer->AddComponent<CanvasGroup>();
    og->interactable = false;
    og->blocksRaycasts = false;
    EXPECT_FALSE(CanvasGroup::StateAt(*leaf).interactable);
    EXPECT_FALSE(CanvasGroup::StateAt(*leaf).blocksRaycasts);
    // A new group starts with both flags true, so once it ignores its parents the outer group's
    // false values no longer reach the leaf.
    auto* ig = inner->AddComponent<CanvasGroup>();
    ig->ignoreParentGroups = true;
    EXPECT_TRUE(CanvasGroup::StateAt(*leaf).interactable);
    EXPECT_TRUE(CanvasGroup::StateAt(*leaf).blocksRaycasts);
    ig->alpha = 0.3f;
    og->alpha = 0.5f;
    // Ignoring parents shields the inner group from the outer 0.5; the product would have been
    // 0.15.
    EXPECT_NEAR(ig->effectiveAlpha(), 0.3f, 1e-6);
    EXPECT_NEAR(og->effectiveAlpha(), 0.5f, 1e-6);
}

TEST_F(CanvasGroupTest, DrawListRunsBackToFrontAcrossCanvases) {
    GameObject* top = UI::CreateCanvas(world, "Top", 2);
    GameObject* a = UI::CreateImage(canvas, "A", UI::Stretch());
    GameObject* a1 = UI::CreateImage(a, "A1", UI::Stretch());
    GameObject* b = UI::CreateImage(canvas, "B", UI::Stretch());
    GameObject* t = UI::CreateImage(top, "T", UI::Stretch());
    UI::CreateImage(canvas, "Hidden", UI::Stretch())->SetActive(false);
    std::vector<GameObject*> order;
    for (const auto& item : UI::CollectDrawList(world))
        order.push_back(&item.graphic->gameObject());
    // Within a canvas a parent comes before its children and siblings follow in order, hence a,
    // a1, b. The canvas with sorting order 2 comes last, and the inactive image is left out.
    EXPECT_EQ(order, (std::vector<GameObject*>{a, a1, b, t}));
}

}  // namespace
}  // namespace engine::test
