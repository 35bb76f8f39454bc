/*
 * Forwards each static call to the preference store of the current world, which Store() looks up
 * anew every time, so a change of world redirects the very next call. Reads and Save() ask Store()
 * directly and fall back to a default or false, while the setters and deletes go through
 * Writable(), which logs the dropped write.
 */
#include "engine/prefs/PlayerPrefs.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"

namespace engine {

namespace {
PrefStore* Writable(const std::string& key) {
    PrefStore* s = PlayerPrefs::Store();
    if (!s) Log::Warning("PlayerPrefs: no current world, dropped the write of '" + key + "'");
    return s;
}
}  // namespace

PrefStore* PlayerPrefs::Store() {
    World* w = World::CurrentOrNull();
    return w ? &w->prefs() : nullptr;
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    PrefStore* s = Store();
    return s ? s->GetInt(key, defaultValue) : defaultValue;
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    PrefStore* s = Store();
    return s ? s->GetFloat(key, defaultValue) : defaultValue;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    PrefStore* s = Store();
    return s ? s->GetString(key, defaultValue) : defaultValue;
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    if (PrefStore* s = Writable(key)) s->SetInt(key, value);
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
    if (PrefStore* s = Writable(key)) s->SetFloat(key, value);
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    if (PrefStore* s = Writable(key)) s->SetString(key, value);
}

bool PlayerPrefs::HasKey(const std::string& key) {
    PrefStore* s = Store();
    return s && s->HasKey(key);
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    if (PrefStore* s = Writable(key)) s->DeleteKey(key);
}

// The "*" only fills the key's place in Writable's warning; the store never sees it.
void PlayerPrefs::DeleteAll() {
    if (PrefStore* s = Writable("*")) s->DeleteAll();
}

// Inside a Batch, true means only that the commit was noted.
bool PlayerPrefs::Save() {
    PrefStore* s = Store();
    return s && s->Save();
}

}  // namespace engine
