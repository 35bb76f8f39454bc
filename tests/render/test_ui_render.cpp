// The UI pass and the window's input: text and images land where their rects are, fills and
// group alpha shape them, and a press in the resized window reaches the button under it.
#include <SDL.h>

#include "engine/input/Input.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "game/content/Sprites.h"
#include "platform/Analytics.h"
#include "tests/render/RenderFixture.h"

namespace engine::test {
namespace {

// Tests build widgets under one canvas, call Frame() to get the pixels, then check them at places
// worked out from ScreenBox, so expected positions follow the layout instead of being fixed. Input
// tests go the other way: they queue SDL events, let PollEvents take them in and, for clicks and
// keys, run world->Step before looking at the result.
class UiRenderTest : public RenderFixture {
  protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // A skip raised in the base SetUp leaves only that function, so it has to be checked here
        // before the world is used.
        if (IsSkipped()) return;
        // Black makes the sums easy: white at half alpha must come out as mid grey, and any
        // clearly lit pixel belongs to a widget.
        view.background = Color(0, 0, 0);
        canvas = UI::CreateCanvas(*world, "Canvas");
    }
    // The widget's screen rectangle in pixels, from its canvas rect.
    struct Box {
        int x0, y0, x1, y1;
    };
    // Maps the two opposite corners of the canvas rect to the screen and cuts them to whole
    // pixels, so a size can be off by one or so. The y axis grows upwards: y0 is the bottom edge
    // and y1 the top. The widget needs a RectTransform.
    Box ScreenBox(GameObject* widget) {
        const Rect r = widget->GetComponent<RectTransform>()->canvasRect();
        Canvas* c = canvas->GetComponent<Canvas>();
        const Vector2 a = c->CanvasToScreen(r.min()), b = c->CanvasToScreen(r.max());
        return {int(a.x), int(a.y), int(b.x), int(b.y)};
    }
    int DrawnIn(const PixelImage& img, Box b) { return Drawn(img, b.x0, b.y0, b.x1, b.y1); }
    // Only queues the event; nothing reacts until PollEvents runs. The point is in the same
    // bottom-up pixels that ScreenBox returns.
    void PushMouse(Uint32 type, Vector2 screen) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        // Window coordinates run top-down.
        e.button.x = int(screen.x);
        // Flipped with the window's present height, so resize first: in a window 720 high, y = 700
        // becomes 20 from the top.
        e.button.y = int(window_->pixelHeight() - screen.y);
        SDL_PushEvent(&e);
    }
    // Queues a key going down and no matching release.
    void PushKey(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.state = SDL_PRESSED;
        SDL_PushEvent(&e);
    }

    // Stays null until SetUp gets past the skip check.
    GameObject* canvas = nullptr;
};

TEST_F(UiRenderTest, TextIsDrawnInsideItsRect) {
    GameObject* title = UI::CreateText(canvas, "Title", "LONG TOSS", UI::Centered({0, 400}, {800, 200}), 120);
    GameObject* empty = UI::CreateText(canvas, "Empty", "", UI::Centered({0, -400}, {800, 200}), 120);
    const PixelImage img = Frame();
    const Box b = ScreenBox(title);
    // The limits below are shares of the rect's area: at least a twentieth must be lit, which
    // rules out missing text, and less than half, which rules out a solid block.
    const int inside = DrawnIn(img, b);
    EXPECT_GT(inside, (b.x1 - b.x0) * (b.y1 - b.y0) / 20);  // glyph strokes, not a sliver
    EXPECT_LT(inside, (b.x1 - b.x0) * (b.y1 - b.y0) / 2);   // and not a filled box
    EXPECT_EQ(Drawn(img, 0, 0, kWidth, kHeight), inside);   // nothing spills outside
    // Empty text must leave no mark. The equality above already covers the whole frame, so this
    // one mainly tells which widget failed.
    EXPECT_EQ(DrawnIn(img, ScreenBox(empty)), 0);
}

TEST_F(UiRenderTest, TextAlignmentAndGradient) {
    // A short word in a rect far wider than it: aligned left, all of its ink must fall in the left
    // half and none in the right.
    GameObject* left = UI::CreateText(canvas, "Left", "Hi", UI::Centered({0, 300}, {1000, 200}), 100,
                                      Text::Alignment::MiddleLeft, Color::White());
    GameObject* grad = UI::CreateText(canvas, "Grad", "MMMM", UI::Centered({0, -300}, {1000, 300}), 200);
    grad->GetComponent<Text>()->gradient = Text::Gradient{Color(1, 0, 0), Color(0, 0, 1)};
    const PixelImage img = Frame();
    const Box l = ScreenBox(left);
    const int mid = (l.x0 + l.x1) / 2;
    EXPECT_GT(Drawn(img, l.x0, l.y0, mid, l.y1), 50);
    EXPECT_EQ(Drawn(img, mid, l.y0, l.x1, l.y1), 0);
    // Top of the glyphs red, bottom blue.
    const Box g = ScreenBox(grad);
    int topRed = 0, bottomBlue = 0;
    for (int y = g.y0; y < g.y1; ++y)
        for (int x = g.x0; x < g.x1; ++x) {
            const uint8_t* p = img.At(x, y);
            // Skips the background and faint smoothed edges, where red and blue are too weak to
            // compare.
            if (p[0] + p[2] < 120) continue;
            // Rows count upwards, so the larger y is the upper half, where the gradient's first
            // colour, red, should lead.
            const bool upper = y > (g.y0 + g.y1) / 2;
            if (upper && p[0] > p[2]) ++topRed;
            if (!upper && p[2] > p[0]) ++bottomBlue;
        }
    EXPECT_GT(topRed, 50);
    EXPECT_GT(bottomBlue, 50);
}

TEST_F(UiRenderTest, ImagesFillsAndGroupAlpha) {
    GameObject* bar = UI::CreateImage(canvas, "Bar", UI::Centered({0, 500}, {800, 200}), "", Color(0, 1, 0));
    auto* img = bar->GetComponent<Image>();
    img->type = Image::Type::Filled;
    img->fillMethod = Image::FillMethod::Horizontal;
    // Half of the 800 unit width is 400, so the left edge must show green and the right edge the
    // background.
    img->SetFillAmount(0.5f);
    GameObject* faded =
        UI::CreateImage(canvas, "Faded", UI::Centered({0, 0}, {400, 400}), "", Color(1, 1, 1));
    // White at alpha 0.5 over black gives 0.5 in each channel; the check allows a difference of 3
    // for rounding.
    faded->AddComponent<CanvasGroup>()->alpha = 0.5f;
    GameObject* hidden =
        UI::CreateImage(canvas, "Hidden", UI::Centered({0, -500}, {400, 400}), "", Color(1, 1, 1));
    // At alpha 0 not one pixel may change. The three images lie at separate heights, so no other
    // one can light this rect.
    hidden->AddComponent<CanvasGroup>()->alpha = 0;
    const PixelImage frame = Frame();

    const Box b = ScreenBox(bar);
    const int y = (b.y0 + b.y1) / 2;
    EXPECT_TRUE(Near(frame.At(b.x0 + 5, y), Color(0, 1, 0)));
    EXPECT_TRUE(Near(frame.At(b.x1 - 5, y), view.background));
    const Box f = ScreenBox(faded);
    EXPECT_TRUE(Near(frame.At((f.x0 + f.x1) / 2, (f.y0 + f.y1) / 2), Color(0.5f, 0.5f, 0.5f), 3));
    EXPECT_EQ(DrawnIn(frame, ScreenBox(hidden)), 0);
}

TEST_F(UiRenderTest, CanvasScalesToTheWindow) {
    // A full-width strip along the top stays full width at another window size.
    UI::CreateImage(canvas, "Strip", UI::Span({0, 1}, {1, 1}, {0, -100}, {0, 0}), "", Color(1, 1, 1));
    // The world learns the new size only when PollEvents runs, hence the order and the assertion
    // on screen() before drawing.
    window_->Resize(360, 640);
    window_->PollEvents(*world);
    ASSERT_EQ(world->screen().width, 360);
    const PixelImage img = Frame();
    // The pixels read below have fixed coordinates, so the image must really have the new width
    // before they are looked up.
    ASSERT_EQ(img.width, 360);
    // With 640 rows counted from the bottom, 638 is next to the top one, inside the strip; columns
    // 2 and 357 lie close to either side. Row 500 is well below the strip.
    EXPECT_TRUE(Near(img.At(2, 638), Color::White()));
    EXPECT_TRUE(Near(img.At(357, 638), Color::White()));
    EXPECT_TRUE(Near(img.At(180, 500), view.background));
}

TEST_F(UiRenderTest, PressAfterResizeReachesTheButton) {
    // The listeners hold these counters by reference, so clicks may only be delivered while this
    // test is running.
    int clicks = 0, other = 0;
    GameObject* button =
        UI::CreateButton(canvas, "Play", "PLAY", UI::At({1, 1}, {-40, -40}, {300, 150}, {1, 1}));
    button->GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    // Mirrors the first button in the opposite top corner, so a press whose x was mapped the wrong
    // way round would count here.
    GameObject* decoy =
        UI::CreateButton(canvas, "Quit", "QUIT", UI::At({0, 1}, {40, -40}, {300, 150}, {0, 1}));
    decoy->GetComponent<Button>()->onClick.AddListener([&] { ++other; });
    window_->Resize(405, 720);
    window_->PollEvents(*world);
    ASSERT_EQ(world->screen().width, 405);
    ASSERT_EQ(world->screen().height, 720);

    // Taken after the resize, because the button's place in pixels depends on the window size.
    const Box b = ScreenBox(button);
    const Vector2 at((b.x0 + b.x1) / 2.0f, (b.y0 + b.y1) / 2.0f);
    // Press and release are queued together and handled by one poll and one step; together they
    // must make exactly one click.
    PushMouse(SDL_MOUSEBUTTONDOWN, at);
    PushMouse(SDL_MOUSEBUTTONUP, at);
    window_->PollEvents(*world);
    world->Step(1.0f / 30.0f);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(other, 0);

    // A touch: SDL gives fractions of the window, top-down.
    for (Uint32 type : {SDL_FINGERDOWN, SDL_FINGERUP}) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = 0;
        // The divisors are the size set by Resize above. A point at y = 540 of 720 becomes 1 -
        // 0.75 = 0.25 from the top.
        e.tfinger.x = at.x / 405.0f;
        e.tfinger.y = 1.0f - at.y / 720.0f;
        SDL_PushEvent(&e);
    }
    window_->PollEvents(*world);
    world->Step(1.0f / 30.0f);
    // The counter was not reset, so 2 means that the touch added one click to the mouse's.
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(other, 0);
}

TEST_F(UiRenderTest, KeysPauseAndQuitReachTheWorld) {
    struct Case {
        SDL_Keycode key;
        Key expected;
    };
    for (Case c :
         {Case{SDLK_ESCAPE, Key::Back}, Case{SDLK_BACKSPACE, Key::Back}, Case{SDLK_SPACE, Key::Throw}}) {
        PushKey(c.key);
        window_->PollEvents(*world);
        world->Step(1.0f / 30.0f);
        EXPECT_TRUE(world->input().GetKeyDown(c.expected)) << c.key;
        // The other key must not be reported. In the last round this also shows that Back, pressed
        // a round earlier and never released, no longer counts as newly down.
        EXPECT_FALSE(world->input().GetKeyDown(c.expected == Key::Back ? Key::Throw : Key::Back));
    }
    // Minimising pauses the application once and tells the social SDK the game is hidden;
    // restoring shows it and resumes once.
    struct PauseLog : Behaviour {
        // Keeps every call in order, so a repeated notification shows up as an extra entry.
        std::vector<bool> calls;
        void OnApplicationPause(bool paused) override { calls.push_back(paused); }
    };
    auto* log = world->CreateGameObject("Log")->AddComponent<PauseLog>();
    platform::ResetAnalyticsServices();
    std::vector<bool> shown;
    // The callback writes to a local vector by reference; the services are reset again below while
    // that vector still exists.
    platform::Social().Init("", nullptr, [&shown](bool isShown) { shown.push_back(isShown); });
    world->Step(1.0f / 30.0f);
    // Each event is sent twice: four events must lead to just two notifications, one for hiding
    // and one for showing.
    for (Uint8 ev : {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED,
                     SDL_WINDOWEVENT_RESTORED}) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = ev;
        SDL_PushEvent(&e);
    }
    window_->PollEvents(*world);
    // No step runs between the poll and these checks, so both notifications have to come from
    // PollEvents itself. The two lists are opposites: paused is true when shown is false.
    EXPECT_EQ(log->calls, (std::vector<bool>{true, false}));
    EXPECT_EQ(shown, (std::vector<bool>{false, true}));
    platform::ResetAnalyticsServices();

    // Checked before the event is sent, so that the later true can only come from SDL_QUIT.
    EXPECT_FALSE(world->quitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    window_->PollEvents(*world);
    EXPECT_TRUE(world->quitRequested());
}

// Test sprites: a plain white square, and a sliced one whose bottom-left corner is red.
void RegisterTestSprites() {
    SpriteDef white;
    white.size = {100, 100};
    // The box reaches one unit past the 100 x 100 sprite on each side, which keeps its smoothed
    // edge outside and the sprite's own border fully covered.
    white.paint = [](SpritePainter& p) { p.Fill(sdf::RoundBox({-1, -1}, {101, 101}, 0), Paint::Solid({})); };
    SpriteLibrary::Shared().Register("Test/White", white);
    SpriteDef sliced;
    sliced.size = {200, 200};
    // With 80 units kept on each side of 200, only the middle 40 are left to stretch.
    sliced.border = Vector4(80, 80, 80, 80);
    sliced.paint = [](SpritePainter& p) {
        // Order matters: blue covers everything first, then red is painted over the bottom-left
        // corner, ending exactly at the 80 unit border.
        p.Fill(sdf::RoundBox({-1, -1}, {201, 201}, 0), Paint::Solid({0, 0, 1}));
        p.Fill(sdf::RoundBox({-1, -1}, {80, 80}, 0), Paint::Solid({1, 0, 0}));
    };
    SpriteLibrary::Shared().Register("Test/Sliced", sliced);
}

TEST_F(UiRenderTest, NamedSpriteDrawsItsShape) {
    lt::sprite::RegisterGameSprites();
    GameObject* coin = UI::CreateImage(canvas, "Coin", UI::Centered({0, 0}, {600, 600}), lt::sprite::COIN);
    const PixelImage img = Frame();
    const Box b = ScreenBox(coin);
    // Gold at the centre: red and green strong, blue weak.
    const uint8_t* mid = img.At((b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2);
    EXPECT_GT(mid[0], 180);
    EXPECT_GT(mid[1], 100);
    EXPECT_LT(mid[2], 90);
    EXPECT_GT(mid[0], mid[2] + 120);
    // A disc: its rect's corners stay clear.
    for (auto [x, y] : {std::pair{b.x0 + 3, b.y0 + 3}, std::pair{b.x1 - 4, b.y0 + 3},
                        std::pair{b.x0 + 3, b.y1 - 4}, std::pair{b.x1 - 4, b.y1 - 4}})
        EXPECT_TRUE(Near(img.At(x, y), view.background)) << x << "," << y;
    // And it covers most of the circle inside the rect.
    const int area = (b.x1 - b.x0) * (b.y1 - b.y0);
    // A full circle would cover about 78% of its square, so 60% leaves room for a coin somewhat
    // smaller than its rect.
    EXPECT_GT(DrawnIn(img, b), area * 6 / 10);
}

TEST_F(UiRenderTest, SlicedSpriteKeepsItsCornersUnstretched) {
    RegisterTestSprites();
    // 800 x 400 canvas units; the 80-unit corner must stay 80 units (20 pixels) square.
    GameObject* go = UI::CreateImage(canvas, "Sliced", UI::Centered({0, 0}, {800, 400}), "Test/Sliced");
    go->GetComponent<Image>()->type = Image::Type::Sliced;
    // Its type is left as created, to compare with the sliced one.
    GameObject* stretched =
        UI::CreateImage(canvas, "Stretched", UI::Centered({0, 600}, {800, 400}), "Test/Sliced");
    const PixelImage img = Frame();
    const Box b = ScreenBox(go);
    ASSERT_NEAR(b.x1 - b.x0, 200, 2);
    const Color red(1, 0, 0), blue(0, 0, 1);
    // With a 20 pixel corner, (10, 10) is inside the red, while 30 along either axis is past it.
    // Stretched, the corner would be 40% of 200 x 100 pixels, or 80 x 40, and both of those points
    // would be red.
    EXPECT_TRUE(Near(img.At(b.x0 + 10, b.y0 + 10), red, 8));
    EXPECT_TRUE(Near(img.At(b.x0 + 30, b.y0 + 10), blue, 8));
    EXPECT_TRUE(Near(img.At(b.x0 + 10, b.y0 + 30), blue, 8));
    EXPECT_TRUE(Near(img.At(b.x1 - 10, b.y1 - 10), blue, 8));
    // Drawn Simple the same sprite stretches: its red corner grows with the rect.
    const Box s = ScreenBox(stretched);
    EXPECT_TRUE(Near(img.At(s.x0 + 30, s.y0 + 10), red, 8));
}

TEST_F(UiRenderTest, SpritesAreTintedFilledAndFaded) {
    RegisterTestSprites();
    // On a white sprite the tint comes out unchanged, so the expected pixel is simply the tint
    // colour.
    GameObject* tinted = UI::CreateImage(canvas, "Tinted", UI::Centered({-250, 500}, {400, 400}),
                                         "Test/White", Color(1, 0.5f, 0.25f));
    GameObject* faded = UI::CreateImage(canvas, "Faded", UI::Centered({250, 500}, {400, 400}), "Test/White");
    faded->AddComponent<CanvasGroup>()->alpha = 0.5f;
    GameObject* filled =
        UI::CreateImage(canvas, "Filled", UI::Centered({0, -300}, {800, 300}), "Test/White", Color(0, 1, 0));
    auto* fill = filled->GetComponent<Image>();
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->SetFillAmount(0.5f);
    const PixelImage img = Frame();

    const Box t = ScreenBox(tinted);
    EXPECT_TRUE(Near(img.At((t.x0 + t.x1) / 2, (t.y0 + t.y1) / 2), Color(1, 0.5f, 0.25f), 3));
    const Box f = ScreenBox(faded);
    EXPECT_TRUE(Near(img.At((f.x0 + f.x1) / 2, (f.y0 + f.y1) / 2), Color(0.5f, 0.5f, 0.5f), 3));
    const Box l = ScreenBox(filled);
    const int y = (l.y0 + l.y1) / 2;
    EXPECT_TRUE(Near(img.At(l.x0 + 5, y), Color(0, 1, 0)));
    // Probing 5 pixels to either side of the middle pins the fill's edge to half the width, which
    // the outer probes alone would not do.
    EXPECT_TRUE(Near(img.At((l.x0 + l.x1) / 2 - 5, y), Color(0, 1, 0)));
    EXPECT_TRUE(Near(img.At((l.x0 + l.x1) / 2 + 5, y), view.background));
    EXPECT_TRUE(Near(img.At(l.x1 - 5, y), view.background));
}

// Each kind of quad gets its program when a frame first draws one: fills that first show up
// frames after the start draw as they would from the first frame.
TEST_F(UiRenderTest, FillsFirstShownLaterDrawAsFromTheStart) {
    RegisterTestSprites();
    GameObject* plain =
        UI::CreateImage(canvas, "Plain", UI::Centered({0, 600}, {400, 200}), "", Color(1, 1, 1));
    // These frames hold only the plain image, so no filled quad has been drawn before the cases
    // below.
    Frame();
    Frame();
    struct Case {
        const char* name;
        const char* sprite;
    };
    for (const Case& k : {Case{"filled shape", ""}, Case{"filled sprite", "Test/White"}}) {
        GameObject* bar =
            UI::CreateImage(canvas, k.name, UI::Centered({0, -300}, {800, 300}), k.sprite, Color(0, 1, 0));
        auto* fill = bar->GetComponent<Image>();
        fill->type = Image::Type::Filled;
        fill->fillMethod = Image::FillMethod::Horizontal;
        fill->SetFillAmount(0.5f);
        const PixelImage img = Frame();
        const Box l = ScreenBox(bar);
        const int y = (l.y0 + l.y1) / 2;
        EXPECT_TRUE(Near(img.At(l.x0 + 5, y), Color(0, 1, 0))) << k.name;
        EXPECT_TRUE(Near(img.At((l.x0 + l.x1) / 2 - 5, y), Color(0, 1, 0))) << k.name;
        EXPECT_TRUE(Near(img.At((l.x0 + l.x1) / 2 + 5, y), view.background)) << k.name;
        EXPECT_TRUE(Near(img.At(l.x1 - 5, y), view.background)) << k.name;
        // The image that was there from the start must still draw correctly beside the newly used
        // kind of quad.
        const Box p = ScreenBox(plain);
        EXPECT_TRUE(Near(img.At((p.x0 + p.x1) / 2, (p.y0 + p.y1) / 2), Color(1, 1, 1))) << k.name;
        // The next case uses the same rect, so this bar has to be gone first; otherwise its green
        // half could satisfy the next case's checks.
        world->Destroy(bar);
        Frame();
    }
}

TEST_F(UiRenderTest, UnknownSpriteFallsBackToARoundedCard) {
    GameObject* card =
        UI::CreateImage(canvas, "Card", UI::Centered({0, 0}, {600, 400}), "No/Such/Sprite", Color(0, 1, 0));
    const PixelImage img = Frame();
    const Box b = ScreenBox(card);
    EXPECT_TRUE(Near(img.At((b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2), Color(0, 1, 0)));
    // The left edge is solid at mid height while the corner pixel is clear, which tells a rounded
    // card from a plain rectangle or a smaller shape.
    EXPECT_TRUE(Near(img.At(b.x0 + 1, (b.y0 + b.y1) / 2), Color(0, 1, 0)));
    EXPECT_TRUE(Near(img.At(b.x0, b.y0), view.background));  // the rounded corner
}

TEST_F(UiRenderTest, TextShadowAndOutlineAreDrawnAroundTheGlyphs) {
    // Counts the pixels of the whole frame that satisfy pred, which gets a pointer to the pixel's
    // channels, red first; each true adds one.
    auto countColour = [](const PixelImage& img, auto pred) {
        int n = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                n += pred(img.At(x, y));
        return n;
    };
    // Requiring the other two channels to be low leaves out the white glyphs, which are strong in
    // all three.
    auto red = [](const uint8_t* p) { return p[0] > 150 && p[1] < 60 && p[2] < 60; };
    auto blue = [](const uint8_t* p) { return p[2] > 150 && p[0] < 60 && p[1] < 60; };
    GameObject* label = UI::CreateText(canvas, "Label", "1,234,567", UI::Centered({0, 0}, {1000, 300}), 150);
    auto* text = label->GetComponent<Text>();
    const PixelImage plain = Frame();
    EXPECT_EQ(countColour(plain, red), 0);
    EXPECT_EQ(countColour(plain, blue), 0);
    // The lit pixels of the plain text serve as the yardstick below, so the limits follow the size
    // of the glyphs.
    const int white = Drawn(plain, 0, 0, kWidth, kHeight);

    text->outline = Text::Outline{Color(1, 0, 0), 8};
    const PixelImage outlined = Frame();
    EXPECT_GT(countColour(outlined, red), white / 3);
    // The glyphs themselves stay white on top.
    auto whiteish = [](const uint8_t* p) { return p[0] > 240 && p[1] > 240 && p[2] > 240; };
    // Half is enough, since edge pixels may blend with the outline and drop below the 240 limit.
    EXPECT_GT(countColour(outlined, whiteish), countColour(plain, whiteish) / 2);

    // Removed first, so that the next frame shows the shadow alone.
    text->outline.reset();
    // The negative y moves the shadow down, as canvas y grows upwards.
    text->shadow = Text::Shadow{Color(0, 0, 1), {24, -24}};
    const PixelImage shadowed = Frame();
    EXPECT_GT(countColour(shadowed, blue), white / 4);
    // Down and to the right of the glyphs, not above them.
    const Box b = ScreenBox(label);
    int above = 0;
    for (int y = (b.y0 + b.y1) / 2 + 25; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x)
            above += blue(shadowed.At(x, y));
    EXPECT_EQ(above, 0);
}

}  // namespace
}  // namespace engine::test
