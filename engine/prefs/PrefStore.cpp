#include "engine/prefs/PrefStore.h"
namespace engine {
std::unique_ptr<PrefStore> PrefStore::InMemory() { return std::make_unique<PrefStore>(); }
}  // namespace engine
