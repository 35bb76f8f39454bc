#pragma once
// The game's static preference front, Unity-style, over the current world's store.
// With no current world, reads return the defaults and writes are dropped (logged).
#include <string>

#include "engine/prefs/PrefStore.h"

namespace engine {

class PlayerPrefs {
  public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Commits to disk now; false when the store could not write (already logged).
    [[nodiscard]] static bool Save();

    // The store behind the front, or null without a current world.
    static PrefStore* Store();

    // One change of the game's state, one commit: every Save() inside the scope (the
    // profile's setters, preference writes of the same step) commits once when it ends.
    class [[nodiscard]] Batch {
      public:
        Batch() : inner_(Store()) {}

      private:
        PrefStore::Batch inner_;
    };
};

}  // namespace engine
