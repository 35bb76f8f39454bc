#include "game/content/ResourceManager.h"

namespace lt {

ResourceManager* ResourceManager::Instance = nullptr;

void ResourceManager::Awake() { Instance = this; }
void ResourceManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}
void ResourceManager::Start() {}
engine::Routine ResourceManager::PreLoad() { co_return; }
void ResourceManager::ResetEnvi() {}
void ResourceManager::ColliderSet(bool) {}
void ResourceManager::SetSkin(engine::GameObject*, engine::GameObject*) {}

}  // namespace lt
