/*
 * Fills and shows one card that serves as both the leaderboard and the achievement list of the
 * local games service. Build lays out the canvas with a fixed pool of rows and hands the widgets
 * to the component. From then on LateUpdate reads which screen the service has open, switches the
 * sheet to match, and calls Fill when that screen changes. Closing runs the other way round: the
 * button only asks SocialManager, and the sheet goes once LateUpdate finds no open screen.
 */
#include "game/services/GamesServiceScreen.h"

#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "game/content/Sprites.h"
#include "game/core/SceneLinks.h"
#include "game/services/SocialManager.h"

namespace lt {

using engine::Color;
using engine::GameObject;
using Screen = platform::GamesService::Screen;

namespace {
// Keeps the first ten characters of the ISO text, the yyyy-mm-dd part in front of the time.
std::string DateOf(const engine::DateTime& d) {
    return d.ToIso().substr(0, 10);
}
}  // namespace

// The click leaves the sheet alone, so the service's state stays the one source of what is shown.
// The manager is looked up at each click; without one the press does nothing.
void GamesServiceScreen::Awake() {
    links::OnClick(
        close.get(),
        [this] {
            if (SocialManager* s = social.get()) s->CloseServiceScreen();
        },
        "games service screen's close button");
}

void GamesServiceScreen::LateUpdate() {
    SocialManager* s = social.get();
    // Local() gives null for a service that is not the local one. That counts as no open screen,
    // just like a missing manager, so the sheet goes off.
    auto local = s ? s->Local() : nullptr;
    const Screen screen = local ? local->openScreen() : Screen::None;
    GameObject* g = sheet.get();
    if (!g) return;
    if (g->activeSelf() != (screen != Screen::None)) g->SetActive(screen != Screen::None);
    // Filled when it opens: what the service holds changes only by the game's reports.
    if (screen != shown_ && local) Fill(*local, screen);
    // Closing is remembered too, so opening the same screen again counts as a change and fills it
    // with fresh data.
    shown_ = screen;
}

// Works in two halves: the open screen's data becomes at most ROWS rows of text, then those rows
// go into the pooled widgets. Called with None, on closing, it keeps the title and subtitle and
// clears the rows.
void GamesServiceScreen::Fill(const platform::LocalGamesService& service, Screen screen) {
    struct Row {
        std::string name, detail, value;
    };
    std::vector<Row> rows;
    if (screen == Screen::Leaderboard) {
        if (auto* t = title.get()) t->text = "Leaderboard";
        if (auto* t = subtitle.get()) t->text = "Best distances from this device";
        // Ranks follow the order in which Scores returns its entries: a first score of 245 reads
        // "1.  245 m".
        int rank = 0;
        for (const auto& score : service.Scores(service.openLeaderboard(), ROWS))
            rows.push_back({std::to_string(++rank) + ".  " + std::to_string(score.score) + " m", "",
                            DateOf(score.date)});
        if (auto* t = empty.get()) t->text = rows.empty() ? "No distance posted yet" : "";
    } else if (screen == Screen::Achievements) {
        if (auto* t = title.get()) t->text = "Achievements";
        // The subtitle counts the whole list while the rows stop at ROWS: with 12 achievements, 3
        // of them unlocked, it says "3 of 12 unlocked" above ten rows.
        const auto all = service.Achievements();
        int unlocked = 0;
        for (const auto& a : all)
            unlocked += a.unlocked ? 1 : 0;
        if (auto* t = subtitle.get())
            t->text = std::to_string(unlocked) + " of " + std::to_string(all.size()) + " unlocked";
        for (const auto& a : all) {
            if (rows.size() == size_t(ROWS)) break;
            // A locked 37.8 reads 37 %, and a locked 100 is held at 99 by the min below. An
            // unlocked one reads 100 whatever its percent says.
            const int percent = static_cast<int>(std::floor(a.percent));
            // Floored, so only an unlocked one reads 100 %.
            rows.push_back({a.title.empty() ? a.id : a.title,
                            a.unlocked ? "Unlocked " + DateOf(*a.unlocked) : "",
                            std::to_string(a.unlocked ? 100 : std::min(percent, 99)) + " %"});
        }
        if (auto* t = empty.get()) t->text = rows.empty() ? "No achievement reported yet" : "";
    }
    // Runs over the whole pool, not just the filled rows, so text left by the previous screen is
    // cleared. One index serves all three lists, which must therefore be equally long, as Build
    // makes them.
    for (size_t i = 0; i < rowLeft.size(); ++i) {
        const bool on = i < rows.size();
        if (auto* t = rowLeft[i].get()) {
            t->text = on ? rows[i].name : "";
            // The text's parent is the row's image, so switching that off hides the background
            // together with its three texts.
            t->gameObject().transform().parent()->gameObject().SetActive(on);
            // Alone, the name takes the row's height; with a line under it, the upper part.
            if (auto* rt = t->gameObject().GetComponent<engine::RectTransform>())
                rt->SetOffsetMin({rt->offsetMin().x, on && !rows[i].detail.empty() ? 34.0f : 4.0f});
        }
        if (auto* t = rowDetail[i].get()) t->text = on ? rows[i].detail : "";
        if (auto* t = rowRight[i].get()) t->text = on ? rows[i].value : "";
    }
}

// The references are set before EndBuild because Awake needs the close button to bind its click.
// Returns the canvas, with the sheet still hidden.
GameObject* GamesServiceScreen::Build(engine::World& world, SocialManager* socialManager) {
    namespace UI = engine::UI;
    using engine::Image;
    using engine::Text;
    sprite::RegisterGameSprites();
    world.BeginBuild();
    GameObject* canvas = UI::CreateCanvas(world, "GamesServiceCanvas", 90);
    canvas->GetComponent<engine::Canvas>()->scaleMode = engine::Canvas::ScaleMode::Expand;
    // The sheet takes every press, so nothing of the game behind it reacts.
    GameObject* sheet = UI::CreatePanel(canvas, "sheet", UI::Stretch(), Color(0.02f, 0.03f, 0.06f, 0.82f));
    GameObject* card = UI::CreateImage(sheet, "card", UI::At({0.5f, 0.5f}, {0, 0}, {960, 1500}), sprite::CARD,
                                       Color(0.95f, 0.96f, 0.98f));
    card->GetComponent<Image>()->type = Image::Type::Sliced;
    GameObject* title = UI::CreateText(card, "title", "", UI::At({0.5f, 1}, {0, -95}, {860, 110}), 76,
                                       Text::Alignment::MiddleCenter, Color(0.13f, 0.16f, 0.28f));
    title->GetComponent<Text>()->fontStyle = Text::FontStyle::Bold;
    GameObject* subtitle = UI::CreateText(card, "subtitle", "", UI::At({0.5f, 1}, {0, -180}, {860, 70}), 42,
                                          Text::Alignment::MiddleCenter, Color(0.35f, 0.38f, 0.48f));
    GameObject* empty = UI::CreateText(card, "empty", "", UI::At({0.5f, 0.55f}, {0, 0}, {860, 100}), 48,
                                       Text::Alignment::MiddleCenter, Color(0.35f, 0.38f, 0.48f));
    // The component sits on the canvas rather than on the sheet, as the sheet is what it switches
    // off and must later switch on again.
    auto* screen = canvas->AddComponent<GamesServiceScreen>();
    for (int i = 0; i < ROWS; ++i) {
        // Rows are 94 high and 102 apart, which leaves a gap of 8: row 0 sits at -290, row 1 at
        // -392, row 9 at -1208.
        GameObject* row = UI::CreateImage(
            card, "row" + std::to_string(i), UI::At({0.5f, 1}, {0, -290.0f - i * 102}, {860, 94}),
            sprite::CARD_INSET, i % 2 ? Color(0.88f, 0.9f, 0.95f) : Color(0.82f, 0.86f, 0.94f));
        row->GetComponent<Image>()->type = Image::Type::Sliced;
        row->GetComponent<Image>()->raycastTarget = false;
        // One line each: a long name gets smaller rather than wrapping into the line below.
        auto line = [&](const char* name, const engine::UI::Layout& at, int size, Text::Alignment align,
                        Color color) {
            Text* t = UI::CreateText(row, name, "", at, size, align, color)->GetComponent<Text>();
            t->horizontalOverflow = Text::HorizontalOverflow::Overflow;
            t->bestFit = true;
            t->minSize = 20;
            t->maxSize = size;
            return t;
        };
        // Each pass adds one entry to each of the three lists, so index i means the same row in
        // all of them.
        screen->rowLeft.push_back(line("name", UI::Stretch(28, 4, 230, 4), 38, Text::Alignment::MiddleLeft,
                                       Color(0.13f, 0.16f, 0.28f)));
        screen->rowDetail.push_back(line("detail", UI::Stretch(28, 4, 230, 58), 26,
                                         Text::Alignment::MiddleLeft, Color(0.32f, 0.36f, 0.5f)));
        screen->rowRight.push_back(line("value", UI::Stretch(640, 0, 28, 0), 38, Text::Alignment::MiddleRight,
                                        Color(0.2f, 0.42f, 0.25f)));
    }
    GameObject* close =
        UI::CreateButton(card, "close", "CLOSE", UI::At({0.5f, 0}, {0, 110}, {520, 140}), sprite::BUTTON);
    close->GetComponent<Image>()->color = Color(0.25f, 0.55f, 0.95f);
    close->GetComponent<Image>()->type = Image::Type::Sliced;
    if (Text* label = UI::LabelOf(close)) {
        label->fontSize = 56;
        label->fontStyle = Text::FontStyle::Bold;
    }
    // Hidden at first, in step with shown_, which starts as None.
    sheet->SetActive(false);
    screen->social = socialManager;
    screen->sheet = sheet;
    screen->title = title->GetComponent<Text>();
    screen->subtitle = subtitle->GetComponent<Text>();
    screen->empty = empty->GetComponent<Text>();
    screen->close = close->GetComponent<engine::Button>();
    world.EndBuild();
    return canvas;
}

}  // namespace lt
