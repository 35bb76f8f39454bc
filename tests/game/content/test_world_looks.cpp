// What the world shows: every solid body and every visible stand-in is drawn by a renderer of
// its own, lettering fits the signs it is on and follows their text (the best arch, the
// distance flag, the 50 m signs), and the crowd and skins come out at the size and colour
// they are made for.
#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/ball/BirdSpot.h"
#include "game/content/prefabs/BallLooks.h"
#include "game/content/prefabs/BlockLetters.h"
#include "game/content/prefabs/BlockText.h"
#include "game/content/prefabs/Scenery.h"
#include "game/hud/DistanceCall.h"
#include "game/hud/DistanceMarker.h"
#include "game/world/DestructFracture.h"
#include "game/world/DestructPool.h"
#include "game/world/DestructableItem.h"
#include "game/world/InteractionObject.h"
#include "game/world/SetBestSprite.h"
#include "tests/game/world/WorldFixture.h"

namespace {

using engine::GameObject;
using engine::MeshRenderer;
using engine::Vector3;
using worldtest::WorldFixture;

// Visits the object first and then its children, depth first. The child list is being iterated
// during the visits, so a visitor must not add or remove children.
void Walk(GameObject& g, const std::function<void(GameObject&)>& visit) {
    visit(g);
    for (auto& c : g.children())
        Walk(*c, visit);
}

// Whether the object or anything below it (shown or not yet shown) draws a visible shape.
bool Drawn(GameObject* g) {
    // Null counts as not drawn, so callers can hand over an unset reference and get a failed check
    // instead of a crash.
    if (!g) return false;
    // One visible renderer with some size on all three axes is enough; a shape flattened to zero
    // on one axis doesn't count.
    for (auto* mr : g->GetComponentsInChildren<MeshRenderer>(true))
        if (mr->visible && mr->size.x > 0 && mr->size.y > 0 && mr->size.z > 0) return true;
    return false;
}

// The grid a layout fills, as rows of '#' and '.', top row first.
std::vector<std::string> Raster(const std::string& text) {
    // Sizes are in cells, one unit each, so the extent gives the grid directly: 5 by 7 for a
    // single glyph.
    const auto extent = lt::prefab::MeasureBlockText(text);
    const int w = static_cast<int>(extent.width), h = static_cast<int>(extent.height);
    std::vector<std::string> rows(static_cast<size_t>(h), std::string(static_cast<size_t>(w), '.'));
    for (const auto& b : lt::prefab::BlockLayout(text)) {
        // Boxes are given by their centre, around the middle of the text with y up, while rows
        // count down from the top left. For "T" (5 by 7) the stem is 1 by 6 at (0, -0.5): left = 0
        // - 0.5 + 2.5 = 2 and top = 3.5 - (-0.5 + 3) = 1. Rounding absorbs float error in the
        // halves.
        const int left = static_cast<int>(std::lround(b.x - 0.5f * b.width + 0.5f * extent.width));
        const int top = static_cast<int>(std::lround(0.5f * extent.height - (b.y + 0.5f * b.height)));
        for (int y = top; y < top + static_cast<int>(b.height); ++y)
            for (int x = left; x < left + static_cast<int>(b.width); ++x) {
                EXPECT_TRUE(y >= 0 && y < h && x >= 0 && x < w) << text << " box outside its extent";
                // EXPECT only records the failure and goes on, so this skip is what prevents a
                // write outside the grid.
                if (y < 0 || y >= h || x < 0 || x >= w) continue;
                char& cell = rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
                // A cell that is already '#' means two boxes overlap, which the finished picture
                // alone would not reveal.
                EXPECT_EQ(cell, '.') << text << ": two boxes on one cell";
                cell = '#';
            }
    }
    return rows;
}

TEST(BlockLetters, LayoutDrawsEachGlyphCellForCellWithOneColumnBetweenGlyphs) {
    struct Case {
        std::string text;
        size_t boxes;  // runs repeated down the rows share one box
        std::vector<std::string> rows;
    };
    // In "1m" the 1 needs 4 boxes, as its four equal middle rows merge into one. The m needs 2 for
    // its top row and 3 for its legs, 9 in all. "I~I" is 5 + 1 + 5 + 1 + 5 = 17 columns wide. Two
    // lines take 7 + 2 + 7 = 16 rows, which puts the second dash at row 3 + 9 = 12.
    const std::vector<Case> cases = {
        {"T", 2, {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
        {"1m",
         9,
         {"..#.........", ".##.........", "..#...##.#..", "..#...#.#.#", "..#...#.#.#", "..#...#.#.#",
          ".###..#.#.#"}},
        // Unknown characters keep their place as a blank.
        {"I~I",
         6,
         {".###.........###.", "..#...........#..", "..#...........#..", "..#...........#..",
          "..#...........#..", "..#...........#..", ".###.........###."}},
        {"-\n-",
         2,
         {".....", ".....", ".....", ".###.", ".....", ".....", ".....", ".....", ".....", ".....", ".....",
          ".....", ".###.", ".....", ".....", "....."}},
    };
    for (const Case& c : cases) {
        auto rows = Raster(c.text);
        // Short expected rows leave trailing blanks implied.
        for (auto& r : rows)
            while (!r.empty() && r.back() == '.')
                r.pop_back();
        std::vector<std::string> expected = c.rows;
        for (auto& r : expected)
            while (!r.empty() && r.back() == '.')
                r.pop_back();
        EXPECT_EQ(rows, expected) << c.text;
        // The picture looks the same whether a run is one box or many, so the merging has to be
        // checked by count.
        EXPECT_EQ(lt::prefab::BlockLayout(c.text).size(), c.boxes) << c.text;
    }
}

TEST(BlockLetters, LinesAreCentredAndEveryLetterAndDigitHasAGlyph) {
    for (char c : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 .-!?"))
        EXPECT_TRUE(lt::prefab::HasBlockGlyph(c)) << c;
    EXPECT_FALSE(lt::prefab::HasBlockGlyph('~'));
    EXPECT_TRUE(lt::prefab::BlockLayout("").empty());
    const auto extent = lt::prefab::MeasureBlockText("BEST\n1m");
    // Four glyphs of 5 columns with 3 gaps make 23, and two lines of 7 rows with 2 between them
    // make 16. The longer line sets the width.
    EXPECT_FLOAT_EQ(extent.width, 23);
    EXPECT_FLOAT_EQ(extent.height, 16);
    // The short second line sits in the middle under the first.
    float minX = 1e9f, maxX = -1e9f;
    // The text is centred on y = 0, so with 16 rows the first line lies from 8 down to 1 and the
    // second from -1 down to -8. A negative centre therefore picks out the second line.
    for (const auto& b : lt::prefab::BlockLayout("BEST\n1m"))
        if (b.y < 0) {
            minX = std::min(minX, b.x - 0.5f * b.width);
            maxX = std::max(maxX, b.x + 0.5f * b.width);
        }
    // The sum is zero when the left and right edges mirror each other. "1m" is 11 wide, from -5.5
    // to 5.5, but the 1 has a blank first column, so the ink runs from -4.5 to 5.5 and the sum is
    // 1.
    EXPECT_NEAR(minX + maxX, 0.0f, 1.01f);  // within one cell of centred (glyphs have blank edges)
}

class WorldLooks : public WorldFixture {
  protected:
    // The corners of every shown box of the lettering, in `frame`'s local space.
    static void ExpectLettersInside(GameObject& letters, const engine::Transform& frame, Vector3 lo,
                                    Vector3 hi) {
        // Counts the boxes checked, so lettering with nothing shown fails at the end instead of
        // passing an empty loop.
        int shown = 0;
        for (auto& child : letters.children()) {
            if (!child->activeSelf()) continue;
            ++shown;
            const auto* mr = child->GetComponent<MeshRenderer>();
            ASSERT_NE(mr, nullptr);
            for (int corner = 0; corner < 8; ++corner) {
                // Bit 0 of the corner number picks the x side, bit 1 the y side and bit 2 the z
                // side. Corner 5 is (0.5, -0.5, 0.5).
                const Vector3 unit{corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f,
                                   corner & 4 ? 0.5f : -0.5f};
                // The w of 1 lets the matrix apply its translation. The corner goes from the unit
                // box to the world and then into the sign's own space, so the limits hold wherever
                // the sign stands and however it is turned.
                const Vector3 world = Vector3(mr->PrimitiveMatrix() * glm::vec4(unit, 1));
                const Vector3 p = frame.InverseTransformPoint(world);
                for (int a = 0; a < 3; ++a) {
                    EXPECT_GE(p[a], lo[a] - 1e-3f) << child->name() << " axis " << a;
                    EXPECT_LE(p[a], hi[a] + 1e-3f) << child->name() << " axis " << a;
                }
            }
        }
        EXPECT_GT(shown, 0);
    }

    // One shown child is expected for each box of the layout, so callers compare this with the
    // size of BlockLayout for the same text.
    static int ShownBoxes(GameObject& letters) {
        return static_cast<int>(std::count_if(letters.children().begin(), letters.children().end(),
                                              [](const auto& c) { return c->activeSelf(); }));
    }
};

TEST_F(WorldLooks, EverySolidBodyAndEveryStandInOfTheCatalogueIsDrawn) {
    Boot();
    auto& res = world.resources();
    std::vector<std::string> paths = {"Prefabs/Player/Player", "Prefabs/Player/ParentBall",
                                      "Prefabs/VFX/Explode"};
    for (const char* folder : {"Prefabs/Environment/", "Prefabs/Environment/Snow/"}) {
        for (int k = 1; k <= 5; ++k)
            paths.push_back(std::string(folder) + "Environment" + std::to_string(k));
        paths.push_back(std::string(folder) + "BestDistance");
        paths.push_back(std::string(folder) + "BoostingBirdParents");
    }
    for (int k = 0; k < lt::BallSkinCount(); ++k)
        paths.push_back(lt::BallSkinPath(k));
    // Held as Refs because scripts run during the frames below. A root that destroyed itself
    // meanwhile then reads as null and fails its ASSERT, where a raw pointer would dangle.
    std::vector<engine::Ref<GameObject>> made;
    for (const auto& path : paths) {
        GameObject* g = res.Instantiate(res.Load(path), nullptr);
        ASSERT_NE(g, nullptr) << path;
        made.emplace_back(g);
    }
    Frames(2);  // start-up turns the boundary volumes into triggers
    for (size_t i = 0; i < made.size(); ++i) {
        GameObject* root = made[i].get();
        ASSERT_NE(root, nullptr) << paths[i];
        // The explosion is let off the check on its root only; its parts are still walked below.
        if (paths[i] != "Prefabs/VFX/Explode") {
            EXPECT_TRUE(Drawn(root)) << paths[i];
        }
        Walk(*root, [&](GameObject& g) {
            // A solid body without a renderer of its own falls back to the grey collider view.
            for (auto* c : g.GetComponents<engine::Collider>()) {
                // Triggers and disabled colliders aren't solid, so they need no renderer.
                if (c->enabled() && !c->isTrigger()) {
                    EXPECT_NE(g.GetComponent<MeshRenderer>(), nullptr) << paths[i] << ": " << g.name();
                }
            }
            if (g.CompareTag("Cloud")) {
                EXPECT_TRUE(Drawn(&g)) << paths[i] << ": cloud " << g.name();
            }
            // From here on the models are reached through the components' own references, so an
            // unset reference fails as well as a model that draws nothing. Drawn also counts
            // hidden objects, which matters for pieces that aren't on show yet.
            if (auto* spot = g.GetComponent<lt::BirdSpot>()) {
                EXPECT_TRUE(Drawn(spot->model.get())) << paths[i] << ": bird " << g.name();
            }
            if (auto* f = g.GetComponent<lt::DestructFracture>()) {
                EXPECT_TRUE(Drawn(f->whole.get())) << paths[i];
                for (auto& p : f->pieces) {
                    // The null test comes first, so a missing piece is reported rather than
                    // followed.
                    EXPECT_TRUE(p && Drawn(&p->gameObject())) << paths[i] << ": balloon piece";
                }
            }
            if (auto* item = g.GetComponent<lt::DestructableItem>()) {
                EXPECT_TRUE(Drawn(item->wholePiece.get())) << paths[i];
            }
            if (auto* pool = g.GetComponent<lt::DestructPool>()) {
                for (auto& p : pool->pieces)
                    EXPECT_TRUE(Drawn(p.get())) << paths[i] << ": crate piece";
            }
            if (auto* io = g.GetComponent<lt::InteractionObject>()) {
                EXPECT_TRUE(Drawn(io->child.get())) << paths[i] << ": signboard";
            }
        });
    }
}

TEST_F(WorldLooks, BestArchLettersFollowThePostTextInsideTheBanner) {
    struct Case {
        int best;
        std::string shown;
    };
    Boot();
    lt::SetBestSprite* post = rm->bestSpriteScript.get();
    ASSERT_NE(post, nullptr);
    GameObject* letters = post->gameObject().Find("bestText");
    ASSERT_NE(letters, nullptr);
    auto* text = letters->GetComponent<lt::BlockText>();
    ASSERT_NE(text, nullptr);
    // Half the width and height of the banner's face in the post's local space; the limits below
    // are built around kBestBannerY from them.
    const float halfW = lt::kBestPostHalfSpan, halfH = 2.8f;
    // A fresh profile has no best: the post reads just "BEST".
    for (const Case& c :
         {Case{0, "BEST"}, Case{151, "BEST\n151m"}, Case{123456, "BEST\n123456m"}, Case{7, "BEST\n7m"}}) {
        gm->SetBestDistance(c.best);
        // A new best doesn't reach the post by itself in this test: SetPos takes it over, and the
        // frame after it lets the lettering follow.
        post->SetPos();
        Frames(1);
        EXPECT_EQ(text->shown(), c.shown) << c.best;
        // The last case goes from "123456m" down to "7m", so boxes left showing from the longer
        // text would make the count too high.
        EXPECT_EQ(ShownBoxes(*letters), static_cast<int>(lt::prefab::BlockLayout(c.shown).size())) << c.best;
        // In front of the banner (the camera side, -z) and within its face.
        ExpectLettersInside(*letters, post->transform(), {-halfW, lt::kBestBannerY - halfH, -0.6f},
                            {halfW, lt::kBestBannerY + halfH, -0.2f});
    }
}

TEST_F(WorldLooks, DistanceFlagDigitsFollowTheMarkerLabelOnTheFlag) {
    Boot();
    GameObject* marker = lt::BuildDistanceMarker(world);
    auto* call = marker->GetComponent<lt::DistanceCall>();
    GameObject* label = call->distanceText.get();
    ASSERT_NE(label, nullptr);
    auto* digits = label->GetComponent<lt::BlockText>();
    ASSERT_NE(digits, nullptr);
    GameObject* flag = marker->Find("flag");
    ASSERT_NE(flag, nullptr);
    // The flag's local origin is its centre, so half its size is the reach to each side. The
    // digits must keep within the face in x and y and within 0.2 in front of the flag's middle
    // plane in z.
    const Vector3 half = 0.5f * flag->GetComponent<MeshRenderer>()->size;
    // The numbers go from long to short as well as from short to long, so digits left over from
    // 88888 would be noticed at 40.
    for (int distance : {119, 7, 88888, 40}) {
        marker->SetActive(false);
        // The distance is set while the marker is off, so that switching it on is what brings the
        // new number to the label.
        gm->SetDistance(static_cast<float>(distance));
        marker->SetActive(true);
        Frames(1);
        const std::string expected = std::to_string(distance) + "m";
        // Checks the source of the text first. If the label itself were wrong, comparing the
        // digits with it would say nothing about the lettering.
        ASSERT_EQ(call->label, expected);
        EXPECT_EQ(digits->shown(), expected);
        EXPECT_EQ(ShownBoxes(*label), static_cast<int>(lt::prefab::BlockLayout(expected).size())) << distance;
        ExpectLettersInside(*label, flag->transform(), {-half.x, -half.y, -0.2f}, {half.x, half.y, 0});
    }
}

TEST_F(WorldLooks, SupportersGrowToTheirMadeSizeWhetherShownAtBootOrPoppedIn) {
    Boot();
    auto* crowd = rm->supporter.get();
    ASSERT_NE(crowd, nullptr);
    GameObject* popped = crowd->supporter[0].get();
    GameObject* atBoot = crowd->supporter[1].get();
    // Shown directly, without the pop-in that the first supporter goes through, so the two ways of
    // appearing can be compared at the same moment.
    atBoot->SetActive(true);
    gm->SetTuyuls(4);  // the first supporter pops in
    // Lets the growing finish before anything is measured.
    Seconds(3.2);
    ASSERT_TRUE(popped->activeSelf());
    std::set<std::string> shirts;
    for (GameObject* s : {popped, atBoot}) {
        GameObject* head = s->Find("head");
        ASSERT_NE(head, nullptr);
        // The size as seen in the world: mesh size times the scales of the head and all its
        // parents. A supporter stuck at half scale would give 0.21 here instead of 0.42.
        const Vector3 size = head->transform().lossyScale() * head->GetComponent<MeshRenderer>()->size;
        EXPECT_NEAR(size.y, 0.42f, 0.01f) << s->name();
        // Measured from the supporter's own origin, so its place in the crowd doesn't matter.
        const Vector3 top = head->transform().position() - s->transform().position();
        EXPECT_NEAR(top.y, 1.6f, 0.01f) << s->name();
        const auto c = s->Find("body")->GetComponent<MeshRenderer>()->color;
        // The colour is turned into text so that a set can hold it; two equal shirts would leave
        // one entry.
        shirts.insert(std::to_string(c.r) + std::to_string(c.g) + std::to_string(c.b));
    }
    EXPECT_EQ(shirts.size(), 2u);  // neighbours wear different colours
}

TEST_F(WorldLooks, BallSkinsDressBothBallsAndAnUnknownSkinFallsBackToTheClassic) {
    Boot();
    const int k = lt::BallSkinCount() - 1;
    // The last skin must differ from skin 0, or the colour checks could pass on the fallback
    // alone.
    ASSERT_GT(k, 0);
    // This form takes prefab paths, again with the flying ball's before the hand's.
    rm->SetSkin(lt::BallSkinPath(k), lt::HandBallSkinPath(k));
    Frames(1);
    GameObject* flying = ball()->ball.get();
    GameObject* held = rm->ply->currentBall.get();
    ASSERT_TRUE(flying && held);
    EXPECT_EQ(flying->GetComponent<MeshRenderer>()->color, lt::BallSkin(k).base);
    EXPECT_EQ(held->GetComponent<MeshRenderer>()->color, lt::BallSkin(k).base);
    // The mesh size is a full width, hence twice the radius.
    EXPECT_FLOAT_EQ(flying->GetComponent<MeshRenderer>()->size.x, 2 * lt::WorldTuning::ballRadius);
    EXPECT_FLOAT_EQ(held->GetComponent<MeshRenderer>()->size.x, lt::kHandBallDiameter);
    EXPECT_EQ(flying->transform().parent(), &ball()->ballCollector->transform());
    // -1 and k + 1 are the nearest indexes outside the range on either side, since k is the last
    // skin.
    EXPECT_EQ(lt::BallSkin(-1).base, lt::BallSkin(0).base);
    EXPECT_EQ(lt::BallSkin(k + 1).base, lt::BallSkin(0).base);
}

TEST_F(WorldLooks, DistanceSignsReadTheMetresFromTheStartAndFollowTheirTile) {
    Boot();
    // Lines and signs lie on the throw's 10 m and 50 m marks: z = start + 5 n units.
    GameObject* tile = rm->environment[1].get();
    // Takes only lettering whose direct parent is a distance sign, so other text on the tile is
    // left out. The comparisons below depend on the order too: the signs have to come out nearest
    // first.
    auto signs = [&] {
        std::vector<std::string> out;
        for (auto* text : tile->GetComponentsInChildren<lt::BlockText>())
            if (text->gameObject().transform().parent()->gameObject().name() == "distanceSign")
                out.push_back(text->shown());
        return out;
    };
    // The start is at z 1 and a unit counts as 2 m, so the tile centred on z 100 has its signs at
    // z 51, 76, 101 and 126: (51 - 1) * 2 = 100 and (126 - 1) * 2 = 250.
    EXPECT_EQ(signs(), (std::vector<std::string>{"100m", "150m", "200m", "250m"}));
    // A tile that leapt five tiles ahead reads on from there.
    tile->transform().SetPosition({0, 0, 600});
    // The signs renew their text as the frame runs, not when the tile is moved. The move is 500
    // units, which adds 1000 m to each.
    Frames(1);
    EXPECT_EQ(signs(), (std::vector<std::string>{"1100m", "1150m", "1200m", "1250m"}));
    struct Case {
        float z;
        const char* label;
    };
    // (26 - 1) * 2 = 50 and (501 - 1) * 2 = 1000. A sign slightly off the start, at 1.2, still
    // reads START, while one 25 units before it stays blank.
    for (const Case& c :
         {Case{1, "START"}, Case{-24, ""}, Case{26, "50m"}, Case{1.2f, "START"}, Case{501, "1000m"}})
        EXPECT_EQ(lt::scenery::DistanceLabel(c.z, lt::kRelease.z), c.label) << c.z;
    // The ball counts from the same place the signs do.
    EXPECT_FLOAT_EQ(rm->_ball->transform().position().z - rm->player->transform().position().z,
                    lt::kRelease.z);
}

}  // namespace
