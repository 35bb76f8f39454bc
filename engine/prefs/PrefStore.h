#pragma once
// Key-value preferences: typed values held in memory, committed to SQLite on Save().
//
// A store is either in memory only (tests, or when no data folder can be used) or
// backed by `<dataDir>/prefs.sqlite`. Reads never touch the disk; Save() writes the
// keys changed since the last Save in one transaction (WAL journal, synchronous=FULL),
// so a crash leaves either the previous or the new state, never a mix.
// Main thread only.
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// Int and float keep the 32-bit types of the game's API; strings are byte-exact.
using PrefValue = std::variant<int, float, std::string>;

struct PrefOpenResult;

class PrefStore final {
  public:
    static constexpr const char* FILE_NAME = "prefs.sqlite";
    enum class Type { None, Int, Float, String };

    static std::unique_ptr<PrefStore> InMemory();
    // Opens (creating if needed) the database file. A file that is corrupt, not a
    // database or cannot be read is moved aside to "<file>.corrupt-<n>" and a fresh,
    // empty store is returned together with the error. `store` is null only when no
    // database could be created at all (folder missing or not writable, file locked).
    static PrefOpenResult Open(const std::filesystem::path& file);
    // Open(dataDir / FILE_NAME), creating the folder first.
    static PrefOpenResult OpenDataDir(const std::filesystem::path& dataDir);

    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // A getter returns the default when the key is absent or holds another type.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    // A setter replaces the value and its type.
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, std::string value);
    bool HasKey(const std::string& key) const;
    // The type a key holds; None when it is absent.
    Type TypeOf(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Commits every change since the last successful Save. False (and the error in
    // lastError(), also logged) when the disk refused; the changes stay pending then.
    bool Save();
    bool HasUnsavedChanges() const { return clearAll_ || !dirty_.empty(); }

    // Every key in byte order, and the values behind them (for dumps and tools).
    std::vector<std::string> Keys() const;
    const std::map<std::string, PrefValue, std::less<>>& Snapshot() const { return values_; }
    // "int" / "float" / "string", as the type column spells it.
    static const char* TypeName(const PrefValue& v);
    // The value as text: decimal int, shortest round-trip float, the string itself.
    static std::string ValueText(const PrefValue& v);

    bool persistent() const { return backing_ != nullptr; }
    // The database file; empty for an in-memory store.
    const std::filesystem::path& path() const { return path_; }
    const std::string& lastError() const { return lastError_; }

  private:
    struct Backing;
    PrefStore();
    void Put(const std::string& key, PrefValue value);

    std::map<std::string, PrefValue, std::less<>> values_;
    std::set<std::string, std::less<>> dirty_;  // keys set or deleted since the last Save
    bool clearAll_ = false;                     // DeleteAll since the last Save
    std::unique_ptr<Backing> backing_;
    std::filesystem::path path_;
    std::string lastError_;
};

struct PrefOpenResult {
    std::unique_ptr<PrefStore> store;
    // Empty when the file opened cleanly; otherwise what went wrong and what was done.
    std::string error;
    // Where an unusable file was moved, when it was.
    std::filesystem::path movedAside;

    bool ok() const { return store != nullptr && error.empty(); }
};

}  // namespace engine
