/*
 * Plays one promotional video at a time in a small panel and opens an address when the panel is
 * tapped. Play starts a stream and shows the panel; Update moves each new frame into the shared
 * live image that the panel's screen draws, and stops on failure. Stop, Play and OnDestroy all
 * pass the current stream to Retire, which destroys it on a worker thread. The live image is
 * shared by name, so it is removed whenever a video ends or is replaced.
 */
#include "game/services/CPVideo.h"

#include "engine/core/World.h"
#include "engine/render/LiveImages.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UI.h"
#include "game/content/Sprites.h"
#include "game/core/SceneLinks.h"
#include "game/core/Vessa.h"
#include "game/services/SDKController.h"
#include "platform/UrlOpener.h"

namespace lt {

using engine::Color;
using engine::GameObject;

namespace {
const Color kWaiting(0.08f, 0.09f, 0.14f);  // the screen before its first frame
}

void CPVideo::Awake() {
    links::OnClick(
        button.get(), [this] { Clicked(); }, "cross-promotion video's button");
}

// May be called while another video is playing: the old stream is retired first, and its last
// frame is removed so that it cannot appear under the new title. The screen stays dark until
// Update receives the first frame. Set playerOptions beforehand, as they are read when the stream
// is created.
void CPVideo::Play(const std::string& title, const std::string& urlVideo, const std::string& urlClicked) {
    if (auto* t = gameTitle.get()) t->text = title;
    url = urlClicked;
    Retire();
    source_ = urlVideo;
    lastError_.clear();
    framesShown_ = 0;
    engine::LiveImages::Shared().Remove(LIVE_IMAGE);
    if (auto* s = screen.get()) s->color = kWaiting;
    videoPlayer = std::make_unique<platform::VideoStream>(urlVideo, playerOptions);
    if (GameObject* p = panel.get()) {
        p->SetActive(true);
        p->transform().SetAsLastSibling();
    }
}

void CPVideo::Update() {
    platform::VideoStream* v = videoPlayer.get();
    if (!v) return;
    if (v->TakeFrame(frame_)) {
        engine::SpriteImage img;
        img.width = frame_.width;
        img.height = frame_.height;
        img.rgba = std::move(frame_.rgba);
        engine::LiveImages::Shared().Set(LIVE_IMAGE, std::move(img));
        if (auto* s = screen.get()) s->color = Color::White();
        ++framesShown_;
    }
    if (v->status() == platform::VideoStream::Status::Failed) {
        // Copied before Stop, which gives the stream away to a worker; after that call v must not
        // be used.
        const std::string why = v->error();
        Vessa::LogWarning("Cross-promotion video stopped: " + why);
        Stop();
        lastError_ = why;
    }
}

void CPVideo::Clicked() {
    if (url.empty()) return;
    const std::string title = gameTitle ? gameTitle->text : std::string();
    // Only a web address leaves the game; anything else is dropped without a word to analytics.
    if (!platform::IsOpenableUrl(url)) {
        Vessa::LogWarning("Cross-promotion: not opening " + url);
        return;
    }
    platform::OpenUrl(url);
    lastOpened_ = url;
    if (SDKController* sdk = SDKController::Instance())
        sdk->SendSocialAnalytic("ClickCPVideo", "GameName", title);
}

void CPVideo::Stop() {
    Retire();
    engine::LiveImages::Shared().Remove(LIVE_IMAGE);
    if (GameObject* p = panel.get()) p->SetActive(false);
}

// Moving the stream into the task leaves videoPlayer null, so playing() turns false at once while
// the destructor runs on the worker. The future has to be kept: one returned by std::async blocks
// in its destructor until the task ends, which would bring the wait back to this thread.
void CPVideo::Retire() {
    if (videoPlayer)
        retiring_.push_back(std::async(
            std::launch::async,
            [p = std::shared_ptr<platform::VideoStream>(std::move(videoPlayer))]() mutable { p.reset(); }));
    // Only finished tasks are dropped. The zero timeout makes this a poll, so a slow one simply
    // stays in the list until a later call.
    std::erase_if(retiring_, [](std::future<void>& f) {
        return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
}

void CPVideo::OnDestroy() {
    // The current stream joins the list first, so the loop below waits for it too and no worker
    // outlives the component. Unlike Stop, this may block.
    Retire();
    for (auto& f : retiring_)
        f.wait();
    retiring_.clear();
    engine::LiveImages::Shared().Remove(LIVE_IMAGE);
}

CPVideo* CPVideo::Build(engine::World& world) {
    namespace UI = engine::UI;
    using engine::Image;
    using engine::Text;
    sprite::RegisterGameSprites();
    world.BeginBuild();
    GameObject* canvas = UI::CreateCanvas(world, "CPVideoCanvas", 5);
    canvas->GetComponent<engine::Canvas>()->scaleMode = engine::Canvas::ScaleMode::Expand;
    // Right edge, below the HUD's top bar and clear of the menu buttons on the left.
    GameObject* panel = UI::CreateButton(canvas, "CPVideo", "",
                                         UI::At({1, 0.64f}, {-30, 0}, {400, 300}, {1, 0.5f}), sprite::CARD);
    panel->GetComponent<Image>()->type = Image::Type::Sliced;
    panel->GetComponent<Image>()->color = Color(0.14f, 0.16f, 0.26f, 0.92f);
    GameObject* screen = UI::CreateImage(panel, "screen", UI::At({0.5f, 1}, {0, -16}, {368, 207}, {0.5f, 1}),
                                         CPVideo::LIVE_IMAGE, kWaiting);
    // Taps on the picture have to reach the panel behind it, which is the actual button. The
    // screen's 368 by 207 is a 16:9 area.
    screen->GetComponent<Image>()->raycastTarget = false;
    GameObject* title = UI::CreateText(panel, "gameTitle", "", UI::At({0.5f, 0}, {0, 40}, {370, 60}), 38,
                                       Text::Alignment::MiddleCenter, Color::White());
    title->GetComponent<Text>()->fontStyle = Text::FontStyle::Bold;
    title->GetComponent<Text>()->bestFit = true;
    title->GetComponent<Text>()->minSize = 20;
    title->GetComponent<Text>()->maxSize = 38;
    // The button was created with an empty caption of its own. The comparison leaves the title
    // alone if LabelOf returns that text instead.
    if (Text* label = UI::LabelOf(panel); label && label != title->GetComponent<Text>()) label->text = "";
    // Placed on the canvas, so hiding the panel does not deactivate the object that holds this
    // component.
    auto* video = canvas->AddComponent<CPVideo>();
    video->panel = panel;
    video->screen = screen->GetComponent<Image>();
    video->gameTitle = title->GetComponent<Text>();
    video->button = panel->GetComponent<engine::Button>();
    panel->SetActive(false);
    world.EndBuild();
    return video;
}

}  // namespace lt
