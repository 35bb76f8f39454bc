#pragma once
// Key-value preferences: typed values held in memory, committed to SQLite on Save().
//
// A store is either in memory only (tests, or when no data folder can be used) or
// backed by `<dataDir>/prefs.sqlite`. Reads never touch the disk; Save() writes the
// keys changed since the last Save in one transaction (WAL journal, synchronous=FULL),
// so a crash leaves either the previous or the new state, never a mix.
// Main thread only.
#include <cstdint>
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
    // Why the disk refused, in the terms a player is told.
    enum class Fault { None, DiskFull, ReadOnly, Permission, IoError, Busy, CannotOpen, Corrupt, Other };
    // Lowercase words for a fault ("the disk is full").
    static const char* FaultWords(Fault f);

    static std::unique_ptr<PrefStore> InMemory();
    // Opens (creating if needed) the database file. Only a file that is damaged or not a
    // database of ours (SQLITE_CORRUPT, SQLITE_NOTADB, a foreign prefs table) is moved aside
    // to "<file>.corrupt-<n>", and a fresh, empty store is returned with the error. A full
    // disk, an I/O error, a read-only file or a permission problem leaves every file as it
    // is: `store` is null then, with the error and its fault.
    [[nodiscard]] static PrefOpenResult Open(const std::filesystem::path& file);
    // Open(dataDir / FILE_NAME), creating the folder first.
    [[nodiscard]] static PrefOpenResult OpenDataDir(const std::filesystem::path& dataDir);
    // For a session that goes on when Open failed: the values the file holds, read without
    // writing (empty when even that fails), in a store whose saves fail with `why` until the
    // file can be opened for writing again; the first save that gets through writes the
    // whole state.
    [[nodiscard]] static std::unique_ptr<PrefStore> ReadOnlyCopy(const std::filesystem::path& file,
                                                                 Fault fault, const std::string& why);

    // One change of the game's state, one commit: while a batch is open, Save() only
    // notes that a commit is wanted; the outermost batch commits once when it ends.
    // Batches nest. A null store is allowed (nothing happens).
    class [[nodiscard]] Batch {
      public:
        explicit Batch(PrefStore* store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

      private:
        PrefStore* store_;
    };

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
    // lastError(), also logged) when the disk refused; the changes stay pending then and the
    // next Save tries them again. Inside a batch it defers the commit and returns true.
    [[nodiscard]] bool Save();
    bool HasUnsavedChanges() const { return clearAll_ || !dirty_.empty(); }
    bool inBatch() const { return batchDepth_ > 0; }
    // Transactions committed since the store opened (for tests and benchmarks).
    uint64_t commits() const { return commits_; }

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
    // The error of the last failed Save (or of the open, for a read-only copy); empty once
    // a Save gets through.
    // A fault of the storage that holds the file (a browser's storage that will not keep it)
    // reads as the last error while no save of the file itself failed; None clears it.
    const std::string& lastError() const { return lastError_.empty() ? outerError_ : lastError_; }
    Fault lastFault() const { return lastError_.empty() ? outerFault_ : lastFault_; }
    void SetOuterFault(Fault fault, std::string why);
    // Rows of the file that did not fit their type, as text, by key: kept so that a reader
    // can set them aside before a save replaces them.
    const std::map<std::string, std::string, std::less<>>& unreadableRows() const { return unreadable_; }

  private:
    struct Backing;
    PrefStore();
    void Put(const std::string& key, PrefValue value);
    [[nodiscard]] bool Commit();
    bool Reattach();

    uint64_t commits_ = 0;
    int batchDepth_ = 0;
    bool commitWanted_ = false;  // a Save came while a batch was open
    Fault lastFault_ = Fault::None;
    std::map<std::string, std::string, std::less<>> unreadable_;

    std::map<std::string, PrefValue, std::less<>> values_;
    std::set<std::string, std::less<>> dirty_;  // keys set or deleted since the last Save
    bool clearAll_ = false;                     // DeleteAll since the last Save
    std::unique_ptr<Backing> backing_;
    std::filesystem::path path_;
    std::string lastError_;
    Fault outerFault_ = Fault::None;
    std::string outerError_;
};

struct PrefOpenResult {
    std::unique_ptr<PrefStore> store;
    // Empty when the file opened cleanly; otherwise what went wrong and what was done.
    std::string error;
    // Where an unusable file was moved, when it was.
    std::filesystem::path movedAside;
    // Why the file could not be used; Corrupt when it was moved aside.
    PrefStore::Fault fault = PrefStore::Fault::None;

    bool ok() const { return store != nullptr && error.empty(); }
};

}  // namespace engine
