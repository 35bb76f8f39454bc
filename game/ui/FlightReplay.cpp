/*
 * Plays a recorded flight back inside the live world and can write it to a clip file. Play saves
 * what it is about to disturb and borrows the real ball skin, bird, camera rig and tiles; Update
 * moves time on through Seek, which fires the events now due and poses the frame with Show; Stop
 * puts everything saved back. SaveClip runs the same playback from its start, but ExportSome then
 * sets the pace frame by frame until EndClip. The recording is held from Play to Stop, and the
 * methods that read it depend on that.
 */
#include "game/ui/FlightReplay.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/ball/Ball.h"
#include "game/ball/CameraBullet.h"
#include "game/ball/FlightRecorder.h"
#include "game/core/AudioManager.h"
#include "game/core/DayNight.h"
#include "game/core/GameManager.h"
#include "game/core/SceneLinks.h"
#include "game/hud/InGameUI.h"
#include "game/ui/ResultUI.h"
#include "game/ui/UIManager.h"
#include "game/ui/panels/Panels.h"
#include "game/world/Zones.h"
#include "platform/ClipEncoder.h"
#include "platform/SharePlugin.h"

namespace lt {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using Rec = FlightRecording;
namespace UI = engine::UI;

namespace {
// Set by Start and cleared by OnDestroy, so Instance() gives null before the component has
// started.
FlightReplay* gInstance = nullptr;
constexpr const char* kCheckZoneTag = "CheckZone";
// While the playback moves tiles past the check zone it goes by another tag, so no tile leaps
// and no cloud moves for it.
constexpr const char* kResting = "ReplayResting";

// Reads three channels in a row, beginning at r, as red, green and blue, with full alpha. The
// casts cut off fractions and expect values from 0 to 255.
engine::Color Colour(const Rec::Frame& f, Rec::Channel r) {
    return FromColor32(
        {static_cast<uint8_t>(f[r]), static_cast<uint8_t>(f[r + 1]), static_cast<uint8_t>(f[r + 2]), 255});
}
}  // namespace

FlightReplay* FlightReplay::Instance() {
    return gInstance;
}

// Speeds a long flight up until it fits the time left beside the final hold, and never slows a
// short one down. If that time were 10 seconds, a 25 second flight would run at 2.5 and a 6 second
// one at 1.
float FlightReplay::SpeedFor(float seconds) {
    return std::max(1.0f, seconds / (MAX_SECONDS - HOLD_SECONDS));
}

void FlightReplay::Start() {
    gInstance = this;
}

void FlightReplay::OnDestroy() {
    // A newer component may have taken the place already; then it stays.
    if (gInstance == this) gInstance = nullptr;
}

// ---- widgets ----

void FlightReplay::BuildPanel() {
    UIManager* ui = UIManager::Instance();
    GameObject* canvas = ui ? ui->canvas.get() : nullptr;
    // Play calls this for each replay, but the panel is built once. Without a canvas the widget
    // references stay empty, which is why their users test them.
    if (!canvas || panel) return;
    GameObject* root = UI::CreatePanel(canvas, "Replay", UI::Stretch(), engine::Color(0, 0, 0, 0));
    // The see-through sheet takes every press: nothing behind it throws while a replay plays.
    root->GetComponent<engine::Image>()->raycastTarget = true;
    // A dark strip keeps the caption readable against a white sky or a cloud.
    GameObject* strip = UI::CreateImage(root, "captionStrip", UI::At({0.5f, 1}, {0, -150}, {1040, 190}), "");
    strip->GetComponent<engine::Image>()->color = engine::Color(0, 0, 0, 0.35f);
    strip->GetComponent<engine::Image>()->raycastTarget = false;
    caption = UI::CreateText(strip, "caption", "REPLAY", UI::Stretch(), 52)->GetComponent<engine::Text>();
    caption->bestFit = true;  // a clip's folder can be long
    GameObject* line = UI::CreateImage(root, "progressLine", UI::At({0.5f, 0}, {0, 420}, {900, 16}), "");
    line->GetComponent<engine::Image>()->color = engine::Color(1, 1, 1, 0.3f);
    line->GetComponent<engine::Image>()->raycastTarget = false;
    GameObject* fill = UI::CreateImage(line, "progress", UI::Stretch(), "");
    auto* img = fill->GetComponent<engine::Image>();
    img->color = engine::Color(1.0f, 0.82f, 0.2f, 1);
    img->type = engine::Image::Type::Filled;
    img->fillMethod = engine::Image::FillMethod::Horizontal;
    img->raycastTarget = false;
    img->SetFillAmount(0);
    progress = img;
    skip = PanelButton(root, "skip", "SKIP", UI::At({0.5f, 0}, {-220, 290}, {360, 130}))
               ->GetComponent<engine::Button>();
    saveClip = PanelButton(root, "saveClip", "SAVE CLIP", UI::At({0.5f, 0}, {220, 290}, {360, 130}), true)
                   ->GetComponent<engine::Button>();
    // The buttons sit on the UI's canvas, not on this object, so their handlers hold a Ref and
    // test it at each press instead of trusting a bare pointer.
    engine::Ref<FlightReplay> self(this);
    links::OnClick(
        skip.get(),
        [self] {
            if (self) self->Skip();
        },
        "the replay's skip");
    links::OnClick(
        saveClip.get(),
        [self] {
            if (!self) return;
            links::Positive();
            (void)self->SaveClip();  // says why not on its caption
        },
        "the replay's clip");
    root->SetActive(false);
    panel = root;
}

// Called each frame once boot is done. Each button is made as soon as the text it stands beside
// exists, and its own reference then keeps it from being made twice.
void FlightReplay::AttachWatchButtons() {
    UIManager* ui = UIManager::Instance();
    InGameUI* hud = links::Hud();
    engine::Ref<FlightReplay> self(this);
    if (!watchMain && hud && hud->bestText) {
        GameObject* holder = hud->bestText->gameObject().transform().parent()
                                 ? &hud->bestText->gameObject().transform().parent()->gameObject()
                                 : nullptr;
        if (holder) {
            watchMain = PanelButton(holder, "watchBest", "WATCH", UI::At({0.5f, 1}, {250, -135}, {170, 58}))
                            ->GetComponent<engine::Button>();
            links::OnClick(
                watchMain.get(),
                [self] {
                    if (self) self->PlayBest();
                },
                "the best throw's watch");
        }
    }
    if (!watchResult && ui && ui->resultScript && ui->resultScript->bestDistance) {
        engine::Transform* card = ui->resultScript->bestDistance->gameObject().transform().parent();
        if (card) {
            watchResult = PanelButton(&card->gameObject(), "watchBest", "WATCH",
                                      UI::At({0.5f, 1}, {310, -485}, {140, 66}))
                              ->GetComponent<engine::Button>();
            links::OnClick(
                watchResult.get(),
                [self] {
                    if (self) self->PlayBest();
                },
                "the new best's watch");
        }
    }
}

void FlightReplay::RefreshWatchButtons() {
    UIManager* ui = UIManager::Instance();
    GameManager* gm = GameManager::Instance();
    FlightRecorder* rec = FlightRecorder::Instance();
    // True only with a recorder at hand, which lets the result button's test below use rec without
    // another null check.
    const bool kept = rec && rec->best() && !playing();
    const bool idle = gm && !gm->isGameStarted();
    if (auto* b = watchMain.get())
        b->gameObject().SetActive(kept && idle && ui && ui->curState == UIManager::STATES::MAIN);
    if (auto* b = watchResult.get())
        b->gameObject().SetActive(kept && rec->lastIsBest() && ui &&
                                  ui->curState == UIManager::STATES::RESULT);
}

// ---- playing ----

bool FlightReplay::PlayBest() {
    FlightRecorder* rec = FlightRecorder::Instance();
    const bool played = rec && rec->best() && Play(*rec->best());
    if (played)
        links::Positive();
    else
        links::Negative();
    return played;
}

// Remembers the object's parent, local pose and active state, then hangs it under the puppet,
// which must exist by now. A null object leaves an empty record that GiveBack passes over.
void FlightReplay::Borrow(GameObject* object, Borrowed& into) {
    into = Borrowed{};
    if (!object) return;
    into.object = object;
    into.parent = object->transform().parent();
    into.localPos = object->transform().localPosition();
    into.localRot = object->transform().localRotation();
    into.active = object->activeSelf();
    object->transform().SetParent(&puppet_->transform(), false);
}

void FlightReplay::GiveBack(Borrowed& b) {
    if (GameObject* o = b.object.get()) {
        // The parent goes first, because the saved position and rotation are local to it.
        o->transform().SetParent(b.parent, false);
        o->transform().SetLocalPosition(b.localPos);
        o->transform().SetLocalRotation(b.localRot);
        o->SetActive(b.active);
    }
    // Emptied, so giving back a second time does nothing.
    b = Borrowed{};
}

// Hides the panels through their canvas groups, so their objects stay active. Showing them again
// undoes exactly what hidden_ lists: a group that was there before gets its values back, one added
// for the replay is destroyed.
void FlightReplay::HidePanels(bool hide) {
    if (!hide) {
        for (Hidden& h : hidden_) {
            engine::CanvasGroup* g = h.group.get();
            if (!g) continue;
            if (h.added) {
                gameObject().world().Destroy(g);
            } else {
                g->alpha = h.alpha;
                g->interactable = h.interactable;
                g->blocksRaycasts = h.blocks;
            }
        }
        hidden_.clear();
        return;
    }
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    for (const auto* field : {&ui->ingameUI, &ui->resultUI, &ui->upgradeUI}) {
        GameObject* p = field->get();
        if (!p) continue;
        Hidden h;
        auto* g = p->GetComponent<engine::CanvasGroup>();
        // Noted before a group is added below; afterwards the two cases could not be told apart.
        h.added = !g;
        if (!g) g = p->AddComponent<engine::CanvasGroup>();
        h.group = g;
        h.alpha = g->alpha;
        h.interactable = g->interactable;
        h.blocks = g->blocksRaycasts;
        g->alpha = 0;
        g->interactable = false;
        g->blocksRaycasts = false;
        hidden_.push_back(h);
    }
}

// Each refusal comes before the rig, the zone or the panels are touched, so a false result leaves
// nothing for Stop to undo.
bool FlightReplay::Play(const FlightRecording& r) {
    GameManager* gm = GameManager::Instance();
    Ball* ball = links::TheBall();
    CameraBullet* rig = links::FollowCamera();
    // Not while a throw flies; a throw that has come to rest (its result) may be left for a while.
    if (playing() || r.frames.empty() || !gm || !ball || !rig || (gm->isGameStarted() && gm->isBouncing()))
        return false;
    // Smash events pick their piece by number, so a world with another count of pieces could break
    // the wrong one.
    if (!pieces_.Gather() || pieces_.count() != r.worldPieces) {
        engine::Log::Warning("replay: the recording was made in another world; not played");
        return false;
    }
    auto& world = gameObject().world();
    // What the playback moves, to put back.
    chance_ = world.random();
    tilesBefore_.clear();
    for (size_t k = 0; k < FlightPieces::TILE_COUNT; ++k)
        tilesBefore_.push_back(pieces_.Pass(k, 0));
    cloudBefore_ = pieces_.CloudAt();
    // The rig follows a ball at rest while its result is up: not while the replay holds it.
    rigTarget_ = rig->target;
    rig->target = nullptr;
    rigPos_ = rig->transform().position();
    rigRot_ = rig->transform().rotation();
    // Show resets this child's local pose so that the rig alone carries the recorded view; its own
    // offset is kept here for Stop.
    if (GameObject* child = rig->childCamera.get()) {
        childPos_ = child->transform().localPosition();
        childRot_ = child->transform().localRotation();
    }
    if (auto* cam = gm->camC.get()) sky_ = cam->backgroundColor;
    if (auto* l = gm->lg.get()) light_ = l->color;
    fog_ = engine::RenderSettings::fogColor();
    // Has to happen before FireEvents places the first tiles, or the zone would react to them.
    if (auto* zone = world.FindObjectOfType<FollowZone>(true)) {
        checkZone_ = &zone->gameObject();
        zone->SetEnabled(false);
        zone->gameObject().SetTag(kResting);
    }

    puppet_ = world.CreateGameObject("ReplayBall");
    Borrow(ball->ball.get(), skin_);
    Borrow(ball->birdBoosting.get(), bird_);
    // The skin may have been hidden when the replay began; its former state is already saved in
    // skin_.
    if (GameObject* s = skin_.object.get()) s->SetActive(true);

    // A copy, so the replay does not depend on the caller's object: SaveClip passes in a local one
    // that is gone soon after.
    recording_ = r;
    speed_ = SpeedFor(r.seconds());
    step_ = 0;
    held_ = 0;
    // Both cursors only move forward during a replay, which is why going back means a new Play.
    nextEvent_ = nextTile_ = 0;
    shown_ = -1;
    holdFor_ = HOLD_SECONDS;
    quiet_ = false;
    BuildPanel();
    if (engine::Text* c = caption.get()) c->text = "REPLAY";
    // A clip needs a renderer that draws and an encoder this build has (a browser has none).
    if (engine::Button* b = saveClip.get())
        b->gameObject().SetActive(std::string(world.renderer().name()) != "null" && platform::CanMakeClips());
    HidePanels(true);
    if (GameObject* p = panel.get()) {
        p->SetActive(true);
        p->transform().SetAsLastSibling();
    }
    // The first step's tiles and events come before the first pose, so the world is set up when
    // frame 0 shows.
    FireEvents(0, true);
    Show(0, 0);
    return true;
}

// Undoes Play. An unfinished clip is abandoned first, as its remaining frames can no longer be
// drawn.
void FlightReplay::Stop() {
    if (!playing()) return;
    if (clip_.open()) {
        clip_.Abandon();
        clipError_ = "the clip was left before it was finished";
    }
    GameManager* gm = GameManager::Instance();
    auto& world = gameObject().world();
    // Both must leave the puppet before it is destroyed, or they would go with it as its children.
    GiveBack(skin_);
    GiveBack(bird_);
    if (GameObject* p = puppet_.get()) world.Destroy(p);
    puppet_ = nullptr;
    // Tiles and cloud go back before the random state does, so whatever placing them draws is
    // undone as well.
    for (const auto& pass : tilesBefore_)
        pieces_.Place(pass);
    pieces_.MoveCloud(cloudBefore_);
    world.random() = chance_;  // the tiles shown again drew from it
    if (CameraBullet* rig = links::FollowCamera()) {
        rig->target = rigTarget_;
        rig->transform().SetPosition(rigPos_);
        rig->transform().SetRotation(rigRot_);
        if (GameObject* child = rig->childCamera.get()) {
            child->transform().SetLocalPosition(childPos_);
            child->transform().SetLocalRotation(childRot_);
        }
    }
    if (auto* cam = gm ? gm->camC.get() : nullptr) cam->backgroundColor = sky_;
    if (auto* l = gm ? gm->lg.get() : nullptr) l->color = light_;
    engine::RenderSettings::SetFogColor(fog_);
    HidePanels(false);
    if (GameObject* p = panel.get()) p->SetActive(false);
    // FireEvents and Show read through recording_ without a test, so past this point they may be
    // reached only behind a check of playing().
    recording_.reset();
    // The tag is passed as the constant rather than saved by Play: when a replay restarts quickly,
    // the zone may still wear the resting tag.
    if (checkZone_) StartCoroutine(GiveBackCheckZone(kCheckZoneTag));
}

// Takes the tag by value, since a reference could dangle once the coroutine is suspended.
engine::Routine FlightReplay::GiveBackCheckZone(std::string tag) {
    // The tiles went back around it; the physics sees them there before the zone counts again.
    co_await engine::WaitForFixedUpdate();
    co_await engine::WaitForFixedUpdate();
    if (playing()) co_return;  // a new replay holds it again; its end gives it back
    if (GameObject* zone = checkZone_.get()) {
        zone->SetTag(tag);
        if (auto* f = zone->GetComponent<FollowZone>()) f->SetEnabled(true);
    }
    checkZone_ = nullptr;
}

void FlightReplay::Skip() {
    if (!playing()) return;
    links::Positive();
    // Runs the rest of the tiles and events before the world is put back, without sounds if more
    // than three steps were left. The back key stops without this.
    Seek(static_cast<double>(recording_->frames.size() - 1));
    Stop();
}

// Moves the replay forward to a step that may lie between two frames: 12.25 shows frame 12 blended
// a quarter of the way to 13. The clamp keeps it from going back or past the last frame.
void FlightReplay::Seek(double step) {
    if (!playing()) return;
    const double last = static_cast<double>(recording_->frames.size() - 1);
    step = std::clamp(step, step_, last);
    const int whole = static_cast<int>(std::floor(step));
    // Small moves keep their sounds, larger jumps are silent so that they don't all play at once:
    // from frame 10 to 13 is heard, from 10 to 14 is not.
    FireEvents(whole, whole - shown_ <= 3);
    step_ = step;
    Show(whole, static_cast<float>(step - whole));
}

// Fires everything up to and including the given step that has not fired yet. With events at 3, 5,
// 5 and 9, a first call with 5 fires three and leaves the cursor on the last. Both lists must be
// in order of step, because each loop ends at the first later entry. Tiles come first, so a smash
// finds its tile in place.
void FlightReplay::FireEvents(int upTo, bool withSounds) {
    const auto& r = *recording_;
    while (nextTile_ < r.tiles.size() && static_cast<int>(r.tiles[nextTile_].step) <= upTo)
        pieces_.Place(r.tiles[nextTile_++]);
    AudioManager* audio = AudioManager::Instance();
    while (nextEvent_ < r.events.size() && static_cast<int>(r.events[nextEvent_].step) <= upTo) {
        const Rec::Event& e = r.events[nextEvent_++];
        // Smashes and cloud moves change the world and run even in a silent jump; only the coin
        // pop and the sounds depend on withSounds and quiet_.
        switch (e.kind) {
            case Rec::EventKind::Smash:
                pieces_.Smash(static_cast<size_t>(e.a));
                break;
            case Rec::EventKind::CoinPop:
                if (InGameUI* hud = links::Hud(); hud && withSounds && !quiet_) hud->PopHitCoin();
                break;
            case Rec::EventKind::Sound:
                if (audio && withSounds && !quiet_) audio->PlaySFX(e.a, true);
                break;
            case Rec::EventKind::CloudMoved:
                pieces_.MoveCloud(e.at);
                break;
            case Rec::EventKind::EVENT_KIND_COUNT:
                break;
        }
    }
}

// Poses the world between frame step and the next one. With t at 0.25, a position going from 10 to
// 14 gives 11. Changes no cursor and fires no event, so LateUpdate can repeat it freely.
void FlightReplay::Show(int step, float t) {
    const auto& frames = recording_->frames;
    const Rec::Frame& a = frames[static_cast<size_t>(step)];
    // On the last frame the next one is the frame itself, so the blend stands still instead of
    // reading past the end.
    const Rec::Frame& b = frames[std::min(frames.size() - 1, static_cast<size_t>(step) + 1)];
    shown_ = step;
    auto pos = [&](Rec::Channel c) { return glm::mix(Rec::Position(a, c), Rec::Position(b, c), t); };
    auto rot = [&](Rec::Channel c) { return glm::slerp(Rec::Rotation(a, c), Rec::Rotation(b, c), t); };
    const Vector3 ballAt = pos(Rec::BALL_X);
    if (GameObject* p = puppet_.get()) p->transform().SetPosition(ballAt);
    if (GameObject* s = skin_.object.get()) {
        s->transform().SetLocalPosition({0, 0, 0});
        s->transform().SetRotation(rot(Rec::BALL_QW));
    }
    if (GameObject* bird = bird_.object.get()) {
        // A flag cannot be blended, so it comes from the earlier frame, as do the sky, light and
        // fog colours below.
        const bool on = a[Rec::BIRD_ON] != 0;
        if (bird->activeSelf() != on) bird->SetActive(on);
        if (on) {
            // The bird is recorded as an offset from the ball, and so is the camera below.
            bird->transform().SetPosition(ballAt + pos(Rec::BIRD_X));
            bird->transform().SetRotation(rot(Rec::BIRD_QW));
        }
    }
    GameManager* gm = GameManager::Instance();
    if (CameraBullet* rig = links::FollowCamera()) {
        if (GameObject* child = rig->childCamera.get()) {
            child->transform().SetLocalPosition({0, 0, 0});
            // The quaternion takes w first, so this is no rotation.
            child->transform().SetLocalRotation({1, 0, 0, 0});
        }
        rig->transform().SetPosition(ballAt + pos(Rec::CAM_X));
        rig->transform().SetRotation(rot(Rec::CAM_QW));
    }
    if (auto* cam = gm ? gm->camC.get() : nullptr) cam->backgroundColor = Colour(a, Rec::SKY_R);
    if (auto* l = gm ? gm->lg.get() : nullptr) l->color = Colour(a, Rec::LIGHT_R);
    engine::RenderSettings::SetFogColor(Colour(a, Rec::FOG_R));
    // With 11 frames, step 4 and t at 0.5 fill 4.5 / 10, or 0.45. A single frame counts as full,
    // which avoids dividing by zero.
    if (engine::Image* img = progress.get())
        img->SetFillAmount(frames.size() > 1
                               ? (static_cast<float>(step) + t) / static_cast<float>(frames.size() - 1)
                               : 1.0f);
}

// The keys come first: the throw key is swallowed during a replay, and back ends it even while a
// clip is being written.
void FlightReplay::Update() {
    UIManager* ui = UIManager::Instance();
    if (ui && ui->bootDone) AttachWatchButtons();
    if (!playing()) return;
    auto& input = gameObject().world().input();
    input.ConsumeKey(engine::Key::Throw);
    if (input.ConsumeKey(engine::Key::Back)) {
        links::Negative();
        Stop();
        return;
    }
    // While a clip is open its frames set the pace and the clock below is not used, so slow
    // drawing does not make the clip skip.
    if (clip_.open()) {
        ExportSome();
        return;
    }
    const double last = static_cast<double>(recording_->frames.size() - 1);
    if (step_ >= last) {
        // Unscaled time is used here and below, so a replay runs on while the game's time scale is
        // 0.
        held_ += engine::Time::unscaledDeltaTime();
        if (held_ >= holdFor_) Stop();
        return;
    }
    // Turns seconds into recorded steps. If STEP were 0.02, a frame of 0.016 seconds at speed 1.5
    // would move on by 1.2 steps.
    Seek(step_ + engine::Time::unscaledDeltaTime() * speed_ / Rec::STEP);
}

// ---- clips ----

bool FlightReplay::SaveClip(std::filesystem::path file) {
    // Each refusal below leaves its reason in clipError_, so the last one's is cleared first.
    clipError_.clear();
    if (!playing() || clip_.open()) {
        clipError_ = playing() ? "a clip is being written" : "no replay is playing";
        return false;
    }
    if (std::string(gameObject().world().renderer().name()) == "null") {
        clipError_ = "clips need a screen to draw on";
        return false;
    }
    // From the start: the world as it was at the launch.
    if (step_ > 0) {
        // Seek cannot go back, so the replay is stopped and played again. The copy is needed
        // because Stop drops recording_.
        const FlightRecording again = *recording_;
        Stop();
        if (!Play(again)) {
            clipError_ = "the replay cannot start again";
            return false;
        }
    }
    if (file.empty()) file = ReplayClip::NewFile(recording_->distance);
    if (!clip_.Begin(file, recording_->seconds())) {
        clipError_ = clip_.error();
        if (engine::Text* c = caption.get()) c->text = "No clip: " + clipError_;
        return false;
    }
    // Set after the restart, since Play clears it. The export runs at its own pace, and sounds
    // would not match it.
    quiet_ = true;
    if (engine::Button* b = saveClip.get()) b->gameObject().SetActive(false);
    return true;
}

void FlightReplay::ExportSome() {
    auto& world = gameObject().world();
    // About a frame's worth of work at a time, and at least one clip frame, so the line moves.
    const auto start = std::chrono::steady_clock::now();
    // The time is tested after each frame: at 12 ms apiece, three are made, as 24 is still under
    // 30 and 36 is not.
    do {
        const int k = clip_.added();
        // Reached on the pass after the last frame was added; Finish decides whether the clip
        // counts as saved.
        if (k >= clip_.frames()) return EndClip(clip_.Finish());
        // The world has to be posed before it is captured, and StepOf must not fall as k grows,
        // because Seek ignores a step back.
        Seek(clip_.StepOf(k));
        const engine::PixelImage frame =
            world.renderer().Capture(world, ReplayClip::WIDTH, ReplayClip::HEIGHT);
        if (!clip_.Add(frame)) return EndClip(false);
    } while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(30));
    if (engine::Image* img = progress.get()) img->SetFillAmount(clipProgress());
    if (engine::Text* c = caption.get())
        c->text = "SAVING CLIP " + std::to_string(static_cast<int>(clipProgress() * 100.0f)) + "%";
}

// Ends the export on success and on failure alike, and leaves the replay itself playing: Update
// holds the last frame and then calls Stop.
void FlightReplay::EndClip(bool ok) {
    quiet_ = false;
    std::string text;
    if (ok) {
        lastClip_ = clip_.file();
        text = "Clip saved to\n" + lastClip_.string();
        engine::Log::Info("replay: clip saved to " + lastClip_.string() + " (" + clip_.codec() + ")");
        if (auto share = platform::FindPluginClass(platform::DesktopSharePlugin::CLASS_NAME))
            (void)share->ShareVideo(lastClip_);  // the bridge decides what it does with it
    } else {
        // Read before Abandon, so nothing that call does to the clip can change the message.
        clipError_ = clip_.error();
        clip_.Abandon();
        text = "No clip: " + clipError_;
        engine::Log::Warning("replay: " + text);
    }
    if (engine::Text* c = caption.get()) c->text = text;
    // The end of the flight stays up a while, to read where the clip went.
    Seek(static_cast<double>(recording_->frames.size() - 1));
    // The hold starts afresh with four seconds instead of HOLD_SECONDS; the next Play sets the
    // usual length again.
    held_ = 0;
    holdFor_ = 4.0f;
}

// Repeats the pose Seek left, with the same fraction: 12.25 less frame 12 is 0.25. The watch
// buttons are refreshed with or without a replay, as they depend on the game's state too.
void FlightReplay::LateUpdate() {
    // After the camera rig's own late work, which would otherwise move it back.
    if (playing()) Show(shown_, static_cast<float>(step_ - shown_));
    RefreshWatchButtons();
}

}  // namespace lt
