#include "game/ui/SaveNotice.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/UI.h"
#include "game/core/GameManager.h"
#include "game/core/SceneLinks.h"

namespace lt {

using engine::GameObject;
namespace UI = engine::UI;

SaveNotice* SaveNotice::Build(GameObject* canvas) {
    if (!canvas) return nullptr;
    // The holder has no graphic, so it never takes a tap meant for the game. The card sits
    // between the HUD's side buttons, below the distance label.
    GameObject* root = UI::CreateObject(canvas, "SaveNotice");
    auto* notice = root->AddComponent<SaveNotice>();
    GameObject* card = UI::CreatePanel(root, "card", UI::At({0.5f, 1.0f}, {0, -560}, {760, 240}),
                                       engine::Color(0.55f, 0.08f, 0.06f, 0.92f));
    // Only the close button catches a press: the card must not block the throw.
    card->GetComponent<engine::Image>()->raycastTarget = false;
    notice->message = UI::CreateText(card, "message", "", UI::At({0.5f, 0.5f}, {-50, 0}, {620, 220}), 36)
                          ->GetComponent<engine::Text>();
    GameObject* close = UI::CreateButton(card, "close", "X", UI::At({1.0f, 0.5f}, {-55, 0}, {90, 90}));
    notice->close = close->GetComponent<engine::Button>();
    engine::Ref<SaveNotice> self(notice);
    notice->close->onClick.AddListener([self] {
        if (self) self->Close();
    });
    notice->card = card;
    card->SetActive(false);
    return notice;
}

std::string SaveNotice::MessageFor(const std::string& why) {
    return "Progress cannot be saved: " + why + ". The game keeps trying.";
}

bool SaveNotice::shown() const {
    const GameObject* c = card.get();
    return c && c->activeSelf();
}

void SaveNotice::Close() {
    links::Positive();
    if (GameObject* c = card.get()) c->SetActive(false);
}

void SaveNotice::Update() {
    engine::PrefStore& store = gameObject().world().prefs();
    const double now = engine::Time::unscaledTime();
    // Changes that wait are tried again now and then, so space that comes back is used even
    // when nothing else saves.
    if (failing_ && now >= nextRetry_) {
        nextRetry_ = now + RETRY_SECONDS;
        if (store.HasUnsavedChanges() && !store.inBatch()) (void)store.Save();  // read below, as lastError
    }
    const bool failing = !store.lastError().empty();
    if (failing && !failing_) {
        ++timesShown_;
        nextRetry_ = now + RETRY_SECONDS;
        if (engine::Text* t = message.get())
            t->text = MessageFor(engine::PrefStore::FaultWords(
                store.lastFault() == engine::PrefStore::Fault::None ? engine::PrefStore::Fault::Other
                                                                    : store.lastFault()));
        if (GameObject* c = card.get()) c->SetActive(true);
    }
    if (!failing && failing_)
        if (GameObject* c = card.get()) c->SetActive(false);
    failing_ = failing;
    // Panels made later would cover it.
    if (shown() &&
        transform().GetSiblingIndex() + 1 < (transform().parent() ? transform().parent()->childCount() : 1))
        transform().SetAsLastSibling();
}

}  // namespace lt
