#include "engine/prefs/PrefStore.h"

#include <sqlite3.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

#include "engine/core/DataFile.h"
#include "engine/core/FloatText.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// How an attempt to open the file failed: a bad file is set aside and replaced,
// anything else (full disk, I/O error, read-only, no permission, locked) is reported and
// every file is left as it is.
enum class Failure { None, BadFile, CannotOpen };

// Only a file that opened and read, but is damaged or is no database at all, is bad.
bool IsBadFileCode(int rc) {
    // Extended result codes keep the primary code in the low byte: 267 & 0xff is 11,
    // SQLITE_CORRUPT, so the variants of a code match as well.
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// With sysErrno 0 the result code alone decides. A permission errno refines only SQLITE_IOERR and
// SQLITE_CANTOPEN: SQLITE_CANTOPEN with EACCES gives Permission, with ENOENT it stays CannotOpen.
PrefStore::Fault FaultOf(int rc, int sysErrno) {
    using Fault = PrefStore::Fault;
    // The operating system's reason is the more precise one: a -shm that cannot grow on a
    // full disk comes back as an I/O error.
    if (sysErrno == ENOSPC || sysErrno == EDQUOT) return Fault::DiskFull;
    if (sysErrno == EROFS) return Fault::ReadOnly;
    switch (rc & 0xff) {
        case SQLITE_OK:
        case SQLITE_DONE:
            return Fault::None;
        case SQLITE_FULL:
            return Fault::DiskFull;
        case SQLITE_READONLY:
            return Fault::ReadOnly;
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return Fault::Permission;
        case SQLITE_IOERR:
            return (sysErrno == EACCES || sysErrno == EPERM) ? Fault::Permission : Fault::IoError;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return Fault::Busy;
        case SQLITE_CANTOPEN:
            return (sysErrno == EACCES || sysErrno == EPERM) ? Fault::Permission : Fault::CannotOpen;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return Fault::Corrupt;
        default:
            return Fault::Other;
    }
}

// "file:" URI of a path, for the immutable read; the characters that mean something in a
// URI are escaped.
std::string FileUri(const std::filesystem::path& p) {
    std::string uri = "file:";
    for (const char c : std::filesystem::absolute(p).string()) {
        if (c == '?' || c == '#' || c == '%') {
            static const char* hex = "0123456789ABCDEF";
            uri += '%';
            // '#' is 0x23 and becomes "%23"; left raw it would start the URI's fragment and cut
            // the path short.
            uri += hex[(static_cast<unsigned char>(c) >> 4) & 0xf];
            uri += hex[static_cast<unsigned char>(c) & 0xf];
        } else {
            uri += c;
        }
    }
    // immutable=1 promises SQLite that the file does not change, so it takes no locks and ignores
    // the -wal and -shm. Commits that exist only in the log are not seen this way, which is why
    // ReadOnlyCopy looks at the log's size.
    return uri + "?immutable=1";
}

// sqlite3_errmsg describes the connection's latest failure, so call this before another statement,
// such as a rollback, replaces it. Without a connection the general text for rc is used.
std::string Describe(sqlite3* db, int rc) {
    std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return msg + " (code " + std::to_string(rc) + ")";
}

// The type is part of the value: int 1 and float 1.0 differ. Comparing floats by their bytes also
// lets a NaN match itself, where == would see a change on every write of it.
bool SameValue(const PrefValue& a, const PrefValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        const float fb = std::get<float>(b);
        return std::memcmp(fa, &fb, sizeof fb) == 0;  // keeps -0 and NaN payloads distinct
    }
    return a == b;
}

std::filesystem::path WithSuffix(const std::filesystem::path& p, const std::string& suffix) {
    return std::filesystem::path(p.string() + suffix);
}

// Empty when the store's file and its journals are files or missing. SQLite would wait for ever
// on a named pipe in their place, and a folder is no damaged database to set aside.
std::string NotTheStoresFiles(const std::filesystem::path& file) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        if (std::string why = NotARegularFile(WithSuffix(file, suffix)); !why.empty()) return why;
    return "";
}

}  // namespace

struct PrefStore::Backing {
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;
    sqlite3_stmt* select = nullptr;  // only while opening

    // Statements are finalized first, because sqlite3_close_v2 keeps the connection alive while
    // any remain. Finalizing null does nothing, so a half-opened Backing can be destroyed at any
    // stage.
    ~Backing() {
        for (sqlite3_stmt* s : {upsert, remove, removeAll, begin, commit, rollback, select})
            sqlite3_finalize(s);
        if (db) sqlite3_close_v2(db);
    }

    // The outcome of one TryOpen. On success the backing and both maps are filled in and failure
    // is None; on failure the backing is null, the maps are empty, and failure tells Open whether
    // the file may be moved.
    struct Attempt {
        std::unique_ptr<Backing> backing;
        std::map<std::string, PrefValue, std::less<>> values;
        std::map<std::string, std::string, std::less<>> unreadable;
        Failure failure = Failure::None;
        PrefStore::Fault fault = PrefStore::Fault::None;
        std::string error;
    };

    // Runs one statement to completion and returns the text of its first column
    // (PRAGMA answers); rc receives the result code.
    static std::string Run(sqlite3* db, const char* sql, int& rc) {
        sqlite3_stmt* st = nullptr;
        rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        std::string first;
        if (rc == SQLITE_OK) {
            bool gotRow = false;
            // Steps on after the first row, so an error in a later row still reaches rc.
            while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
                if (!gotRow && sqlite3_column_type(st, 0) != SQLITE_NULL) {
                    first = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
                }
                gotRow = true;
            }
            // Completion is reported as SQLITE_OK, so callers have one success code to test for
            // both prepare and step.
            if (rc == SQLITE_DONE) rc = SQLITE_OK;
        }
        sqlite3_finalize(st);
        return first;
    }

    static Attempt TryOpen(const std::filesystem::path& file) {
        Attempt a;
        // `foreign`: the file reads, but its prefs table is not ours (a bad file too).
        auto fail = [&](sqlite3* db, int rc, const std::string& what, bool foreign = false) {
            const int sysErrno = db ? sqlite3_system_errno(db) : 0;
            std::error_code ec;
            const bool exists = std::filesystem::exists(file, ec);
            const bool bad = exists && (foreign || IsBadFileCode(rc));
            a.failure = bad ? Failure::BadFile : Failure::CannotOpen;
            a.fault = bad ? PrefStore::Fault::Corrupt : FaultOf(rc, sysErrno);
            a.error = what + ": " + Describe(db, rc);
            a.backing.reset();
            a.values.clear();
            a.unreadable.clear();
            return std::move(a);
        };

        if (const std::string why = NotTheStoresFiles(file); !why.empty())
            return fail(nullptr, SQLITE_CANTOPEN, why);
        auto b = std::make_unique<Backing>();
        int rc = sqlite3_open_v2(file.c_str(), &b->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        a.backing = std::move(b);
        sqlite3* db = a.backing->db;
        if (rc != SQLITE_OK) return fail(db, rc, "cannot open");
        sqlite3_extended_result_codes(db, 1);
        // Another process of the game may hold the write lock for a moment.
        sqlite3_busy_timeout(db, 1000);
        // A file we may not write opens quietly read-only; every save would fail later.
        if (sqlite3_db_readonly(db, "main") == 1)
            return fail(nullptr, SQLITE_READONLY, "the file cannot be written");

        // Reads the whole file, so damage anywhere shows up now rather than at a later Save.
        const std::string check = Run(db, "PRAGMA quick_check", rc);
        if (rc != SQLITE_OK) return fail(db, rc, "integrity check failed");
        if (check != "ok") return fail(nullptr, SQLITE_CORRUPT, "integrity check reported: " + check);

        // Check the shape of an existing table before anything writes to the file, so a
        // foreign database is set aside exactly as it was.
        const bool hasTable =
            Run(db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", rc) == "1";
        if (rc != SQLITE_OK) return fail(db, rc, "cannot read the schema");
        // Held by the backing so that a failure on any path finalizes it before the close.
        sqlite3_stmt*& select = a.backing->select;
        auto prepareSelect = [&] {
            rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &select, nullptr);
            return rc == SQLITE_OK;
        };
        if (hasTable && !prepareSelect())
            return fail(db, rc, "cannot read the prefs table", (rc & 0xff) == SQLITE_ERROR);

        const std::string mode = Run(db, "PRAGMA journal_mode=WAL", rc);
        if (rc != SQLITE_OK) return fail(db, rc, "cannot switch to the WAL journal");
        if (mode != "wal") {
            return fail(nullptr, sqlite3_db_readonly(db, "main") == 1 ? SQLITE_READONLY : SQLITE_CANTOPEN,
                        "journal stays in mode '" + mode + "'");
        }
        // NORMAL could drop the last commits on power loss.
        Run(db, "PRAGMA synchronous=FULL", rc);
        if (rc != SQLITE_OK) return fail(db, rc, "cannot set synchronous=FULL");
        if (!hasTable) {
            Run(db,
                "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) "
                "WITHOUT ROWID",
                rc);
            if (rc != SQLITE_OK) return fail(db, rc, "cannot create the prefs table");
            if (!prepareSelect()) return fail(db, rc, "cannot read the prefs table");
        }
        while ((rc = sqlite3_step(select)) == SQLITE_ROW)
            LoadRow(select, a.values, a.unreadable);
        if (rc != SQLITE_DONE) return fail(db, rc, "cannot read the prefs table");
        sqlite3_finalize(select);
        select = nullptr;

        Backing& k = *a.backing;
        const struct {
            sqlite3_stmt** slot;
            const char* sql;
        } statements[] = {
            {&k.upsert,
             "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
             "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
            {&k.remove, "DELETE FROM prefs WHERE key = ?1"},
            {&k.removeAll, "DELETE FROM prefs"},
            {&k.begin, "BEGIN IMMEDIATE"},
            {&k.commit, "COMMIT"},
            {&k.rollback, "ROLLBACK"},
        };
        for (const auto& s : statements) {
            rc = sqlite3_prepare_v3(db, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.slot, nullptr);
            if (rc != SQLITE_OK) return fail(db, rc, std::string("cannot prepare ") + s.sql);
        }
        return a;
    }

    // Reads every row of a file opened read-only (`uri`: an immutable "file:" URI); false
    // when the file cannot be read. A file without the table reads as empty.
    static bool ReadValues(const std::string& name, bool uri,
                           std::map<std::string, PrefValue, std::less<>>& out,
                           std::map<std::string, std::string, std::less<>>& unreadable) {
        // The destructor closes the connection on every return. After false, the maps may hold
        // some of the rows, and the caller has to clear them.
        Backing b;
        int flags = SQLITE_OPEN_READONLY | (uri ? SQLITE_OPEN_URI : 0);
        if (sqlite3_open_v2(name.c_str(), &b.db, flags, nullptr) != SQLITE_OK) return false;
        int rc = SQLITE_OK;
        const bool hasTable =
            Run(b.db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", rc) ==
            "1";
        if (rc != SQLITE_OK) return false;
        if (!hasTable) return true;
        if (sqlite3_prepare_v2(b.db, "SELECT key, type, value FROM prefs", -1, &b.select, nullptr) !=
            SQLITE_OK)
            return false;
        while ((rc = sqlite3_step(b.select)) == SQLITE_ROW)
            LoadRow(b.select, out, unreadable);
        return rc == SQLITE_DONE;
    }

    // One stored row into the map; rows that do not fit the schema are skipped loudly, and
    // their value kept as text.
    static void LoadRow(sqlite3_stmt* st, std::map<std::string, PrefValue, std::less<>>& out,
                        std::map<std::string, std::string, std::less<>>& unreadable) {
        if (sqlite3_column_type(st, 0) == SQLITE_NULL || sqlite3_column_type(st, 1) == SQLITE_NULL) {
            Log::Warning("prefs: skipped a row without key or type");
            return;
        }
        // The pointer may be null for an empty key, hence the fallback to "". The length comes
        // from SQLite rather than a terminator, so a key with an embedded NUL stays whole.
        const auto* k = static_cast<const char*>(sqlite3_column_blob(st, 0));
        std::string key(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(st, 0)));
        const std::string type = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        // Taken before the value is fetched as text, since such a fetch can convert the value and
        // make its reported type meaningless.
        const int storage = sqlite3_column_type(st, 2);
        if (type == "int" && storage == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(st, 2);
            // SQLite integers have 64 bits. A value of 3000000000 does not fit an int, so it falls
            // through to the warning and is kept as the text "3000000000" instead of being
            // truncated.
            if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
                out.emplace(std::move(key), static_cast<int>(v));
                return;
            }
        } else if (type == "float" && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
            // An integer is accepted for a float too: a stored 2 loads as 2.0f.
            out.emplace(std::move(key), static_cast<float>(sqlite3_column_double(st, 2)));
            return;
        } else if (type == "float" && storage == SQLITE_NULL) {
            // SQLite stores a NaN as NULL.
            out.emplace(std::move(key), std::numeric_limits<float>::quiet_NaN());
            return;
        } else if (type == "string" && (storage == SQLITE_TEXT || storage == SQLITE_BLOB)) {
            const auto* v = static_cast<const char*>(sqlite3_column_blob(st, 2));
            out.emplace(std::move(key),
                        std::string(v ? v : "", static_cast<size_t>(sqlite3_column_bytes(st, 2))));
            return;
        }
        Log::Warning("prefs: skipped key '" + key + "': its value does not fit the type '" + type + "'");
        const auto* raw = static_cast<const char*>(storage == SQLITE_BLOB ? sqlite3_column_blob(st, 2)
                                                                          : sqlite3_column_text(st, 2));
        // The key is still intact here, because only the branches that accept the value move it
        // away.
        unreadable[key] = std::string(raw ? raw : "", static_cast<size_t>(sqlite3_column_bytes(st, 2)));
    }

    // Steps a kept statement once and makes it ready for the next use.
    static int Step(sqlite3_stmt* st) {
        // Success is SQLITE_DONE, not SQLITE_OK. Clearing the bindings drops the pointers Commit
        // bound with SQLITE_STATIC, so the bound strings need to live only until this returns.
        const int rc = sqlite3_step(st);
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        return rc;
    }
};

// Constructor and destructor are defined here because unique_ptr<Backing> needs the complete type
// to delete it.
PrefStore::PrefStore() = default;
PrefStore::~PrefStore() = default;

// With neither a path nor an error set, Commit just clears the pending marks of such a store and
// reports success.
std::unique_ptr<PrefStore> PrefStore::InMemory() {
    return std::unique_ptr<PrefStore>(new PrefStore());
}

// Makes at most two attempts. Only BadFile leads to a move and a second try; any other failure
// returns a null store with the files untouched.
PrefOpenResult PrefStore::Open(const std::filesystem::path& file) {
    PrefOpenResult result;
    auto attempt = Backing::TryOpen(file);
    if (attempt.failure == Failure::BadFile) {
        // Keep the unusable file (and its journal) for inspection; never overwrite an older one.
        std::error_code ec;
        std::filesystem::path aside;
        for (int n = 1;; ++n) {
            aside = WithSuffix(file, ".corrupt-" + std::to_string(n));
            if (!std::filesystem::exists(aside, ec) &&
                !std::filesystem::exists(WithSuffix(aside, "-wal"), ec))
                break;
        }
        std::filesystem::rename(file, aside, ec);
        result.fault = Fault::Corrupt;
        if (ec) {
            result.error = "preferences at " + file.string() + " are unusable (" + attempt.error +
                           ") and could not be moved aside: " + ec.message();
            Log::Error(result.error);
            return result;
        }
        // A stale journal must not be replayed into the fresh database.
        if (std::filesystem::exists(WithSuffix(file, "-wal"), ec))
            std::filesystem::rename(WithSuffix(file, "-wal"), WithSuffix(aside, "-wal"), ec);
        std::filesystem::remove(WithSuffix(file, "-shm"), ec);
        result.movedAside = aside;
        result.error = "preferences at " + file.string() + " are unusable (" + attempt.error +
                       "); moved to " + aside.string() + " and started empty";
        Log::Error(result.error);
        // The path is free now, so this creates a new database. If it fails as well, the code
        // below adds the second reason to the first, and nothing more is moved.
        attempt = Backing::TryOpen(file);
    }
    if (attempt.failure != Failure::None) {
        const std::string msg = "cannot open preferences at " + file.string() + ": " +
                                FaultWords(attempt.fault) + " (" + attempt.error + ")";
        result.error = result.error.empty() ? msg : result.error + "; then " + msg;
        result.fault = attempt.fault;
        Log::Error(msg);
        return result;
    }
    // The constructor is private, which rules out make_unique.
    auto store = std::unique_ptr<PrefStore>(new PrefStore());
    store->values_ = std::move(attempt.values);
    store->unreadable_ = std::move(attempt.unreadable);
    store->backing_ = std::move(attempt.backing);
    store->path_ = file;
    // After a move the error and the Corrupt fault stay set beside a working store, so ok() is
    // false although the store can be used. Test `store` to learn whether there is one.
    result.store = std::move(store);
    return result;
}

void PrefStore::SetOuterFault(Fault fault, std::string why) {
    outerFault_ = fault;
    outerError_ = fault == Fault::None ? std::string() : std::move(why);
}

PrefOpenResult PrefStore::OpenDataDir(const std::filesystem::path& dataDir) {
    std::error_code ec;
    // A folder that already exists is not an error.
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        PrefOpenResult result;
        result.error = "cannot create the data folder " + dataDir.string() + ": " + ec.message();
        Log::Error(result.error);
        return result;
    }
    return Open(dataDir / FILE_NAME);
}

int PrefStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // get_if gives null for another type and nothing is converted: a key holding float 3.0 yields
    // the default here. GetFloat and GetString work the same way.
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

float PrefStore::GetFloat(const std::string& key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string PrefStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : defaultValue;
}

// All setters end here. dirty_ holds keys, not values, so ten changes to one key before a commit
// cost one row write, with the latest value. A new type counts as a change even if the number is
// the same.
void PrefStore::Put(const std::string& key, PrefValue value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        // An unchanged value needs no write.
        if (SameValue(it->second, value)) return;
        it->second = std::move(value);
    } else {
        values_.emplace(key, std::move(value));
    }
    dirty_.insert(key);
}

void PrefStore::SetInt(const std::string& key, int value) {
    Put(key, value);
}
void PrefStore::SetFloat(const std::string& key, float value) {
    Put(key, value);
}
void PrefStore::SetString(const std::string& key, std::string value) {
    Put(key, std::move(value));
}

bool PrefStore::HasKey(const std::string& key) const {
    return values_.find(key) != values_.end();
}

PrefStore::Type PrefStore::TypeOf(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return Type::None;
    // The cases follow the order of the alternatives in PrefValue (int, float, string); reordering
    // them means changing this and TypeName.
    switch (it->second.index()) {
        case 0:
            return Type::Int;
        case 1:
            return Type::Float;
        default:
            return Type::String;
    }
}

// A key that is in dirty_ but no longer in values_ is how Commit recognizes a deletion.
void PrefStore::DeleteKey(const std::string& key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_.insert(key);
}

// Earlier pending keys can be forgotten, because Commit empties the table before it writes.
// DeleteAll followed by SetInt("a", 1) becomes one table-wide delete and one upsert.
void PrefStore::DeleteAll() {
    values_.clear();
    dirty_.clear();
    clearAll_ = true;
}

// In a batch, true does not mean the data is on disk; the outcome of the later commit shows in
// lastError().
bool PrefStore::Save() {
    if (batchDepth_ > 0) {
        commitWanted_ = true;
        return true;
    }
    return Commit();
}

// Without changes this succeeds without touching the file, so commits_ counts real transactions
// only.
bool PrefStore::Commit() {
    if (!HasUnsavedChanges()) return true;
    if (!backing_) {
        // Reattach sets backing_ when it succeeds, so the nested call goes past this block and the
        // recursion is one level deep.
        if (!path_.empty()) return Reattach() && Commit();
        if (!lastError_.empty()) return false;  // a copy whose file could not be read: never writes
        dirty_.clear();
        clearAll_ = false;
        return true;
    }
    Backing& b = *backing_;
    // Leaves dirty_ and clearAll_ alone, so the next Save repeats the whole transaction. Fault and
    // message are taken before the rollback, which would overwrite the connection's error state.
    auto failed = [&](int rc, const std::string& what) {
        lastFault_ = FaultOf(rc, sqlite3_system_errno(b.db));
        lastError_ = "saving preferences to " + path_.string() + " failed at " + what + ": " +
                     FaultWords(lastFault_) + " (" + Describe(b.db, rc) + ")";
        // Autocommit is off only inside a transaction; when begin itself failed there is nothing
        // to roll back.
        if (!sqlite3_get_autocommit(b.db)) Backing::Step(b.rollback);
        Log::Error(lastError_);
        return false;
    };

    int rc = Backing::Step(b.begin);
    if (rc != SQLITE_DONE) return failed(rc, "begin");
    // Must come before the loop, or it would delete the rows just written.
    if (clearAll_) {
        rc = Backing::Step(b.removeAll);
        if (rc != SQLITE_DONE) return failed(rc, "delete all");
    }
    for (const std::string& key : dirty_) {
        auto it = values_.find(key);
        if (it == values_.end()) {
            // Keys are bound without a copy. That holds because dirty_ is not modified until the
            // transaction is over and Step drops the binding.
            sqlite3_bind_text(b.remove, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            rc = Backing::Step(b.remove);
            if (rc != SQLITE_DONE) return failed(rc, "delete '" + key + "'");
            continue;
        }
        const PrefValue& v = it->second;
        sqlite3_bind_text(b.upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(b.upsert, 2, TypeName(v), -1, SQLITE_STATIC);
        if (const int* i = std::get_if<int>(&v)) {
            sqlite3_bind_int64(b.upsert, 3, *i);
        } else if (const float* f = std::get_if<float>(&v)) {
            sqlite3_bind_double(b.upsert, 3, static_cast<double>(*f));
        } else {
            const std::string& s = std::get<std::string>(v);
            // data() is never null for a std::string, so an empty string is stored as empty text
            // and not as NULL, which would not load as a string.
            sqlite3_bind_text(b.upsert, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        }
        rc = Backing::Step(b.upsert);
        if (rc != SQLITE_DONE) return failed(rc, "write '" + key + "'");
    }
    rc = Backing::Step(b.commit);
    if (rc != SQLITE_DONE) return failed(rc, "commit");
    // An error still set at this point comes from an earlier failed save or from the open behind a
    // read-only copy, so this marks the recovery.
    if (!lastError_.empty()) Log::Info("prefs: saving to " + path_.string() + " works again");
    dirty_.clear();
    clearAll_ = false;
    lastError_.clear();
    lastFault_ = Fault::None;
    ++commits_;
    return true;
}

// A read-only copy tries the file again: once it opens for writing, the whole state in
// memory replaces what the file holds (which is what the copy was read from).
bool PrefStore::Reattach() {
    // The values this attempt reads from the file are discarded; memory is the newer state. A file
    // found damaged here is only reported, since moving it aside is left to Open.
    auto attempt = Backing::TryOpen(path_);
    if (attempt.failure != Failure::None) {
        lastFault_ = attempt.fault;
        lastError_ = "progress cannot be saved to " + path_.string() + ": " + FaultWords(attempt.fault) +
                     " (" + attempt.error + ")";
        return false;
    }
    backing_ = std::move(attempt.backing);
    // Emptying the table and marking every key makes the next commit write the full state, so keys
    // deleted while the copy was in use vanish from the file too.
    clearAll_ = true;
    for (const auto& [key, value] : values_)
        dirty_.insert(key);
    return true;
}

std::unique_ptr<PrefStore> PrefStore::ReadOnlyCopy(const std::filesystem::path& file, Fault fault,
                                                   const std::string& why) {
    auto store = std::unique_ptr<PrefStore>(new PrefStore());
    store->lastFault_ = fault;
    store->lastError_ = why;
    std::error_code ec;
    // Nothing to read from something that is not a file, and nothing may ever replace it.
    const bool files = NotTheStoresFiles(file).empty();
    bool exact = files && !std::filesystem::exists(file, ec);
    if (files && !exact) {
        auto& values = store->values_;
        auto& unreadable = store->unreadable_;
        exact = Backing::ReadValues(file.string(), false, values, unreadable);
        if (!exact) {
            // Without the -shm (a full disk) only the main file can be read; it is the whole
            // state only when no write-ahead log holds newer commits.
            values.clear();
            unreadable.clear();
            if (Backing::ReadValues(FileUri(file), true, values, unreadable)) {
                const auto wal = WithSuffix(file, "-wal");
                exact = !std::filesystem::exists(wal, ec) || std::filesystem::file_size(wal, ec) == 0;
            } else {
                values.clear();
                unreadable.clear();
            }
        }
    }
    // Only a faithful copy may later replace the file; anything else never writes.
    if (exact) store->path_ = file;
    Log::Warning("prefs: playing on without saves (" + why + ")");
    return store;
}

PrefStore::Batch::Batch(PrefStore* store) : store_(store) {
    if (store_) ++store_->batchDepth_;
}

// With two nested batches, the inner end lowers the depth from 2 to 1 and returns, leaving
// commitWanted_ for the outer one, which reaches 0 and commits. Without a Save in between, nothing
// is written and the changes stay pending.
PrefStore::Batch::~Batch() {
    if (!store_ || --store_->batchDepth_ > 0 || !store_->commitWanted_) return;
    // Cleared before the commit, so a failure does not make a later batch commit unasked; the
    // changes themselves stay in dirty_.
    store_->commitWanted_ = false;
    // A scope's end cannot answer: a failed commit stays in lastError() for the save notice.
    (void)store_->Commit();
}

// The words are placed in the middle of messages by Open, Commit and Reattach, so each is a
// lowercase clause without a full stop.
const char* PrefStore::FaultWords(Fault f) {
    switch (f) {
        case Fault::None:
            return "no fault";
        case Fault::DiskFull:
            return "the disk is full";
        case Fault::ReadOnly:
            return "the save file is read-only";
        case Fault::Permission:
            return "the game may not write to its data folder";
        case Fault::IoError:
            return "the disk reported an error";
        case Fault::Busy:
            return "another program holds the save file";
        case Fault::CannotOpen:
            return "the save file cannot be opened";
        case Fault::Corrupt:
            return "the save file is damaged";
        case Fault::Other:
            break;
    }
    return "the save store failed";
}

std::vector<std::string> PrefStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& [k, v] : values_)
        keys.push_back(k);
    return keys;
}

// These names are stored in the type column and compared by LoadRow, so changing one would make
// existing rows unreadable.
const char* PrefStore::TypeName(const PrefValue& v) {
    switch (v.index()) {
        case 0:
            return "int";
        case 1:
            return "float";
        default:
            return "string";
    }
}

std::string PrefStore::ValueText(const PrefValue& v) {
    if (const int* i = std::get_if<int>(&v)) return std::to_string(*i);
    if (const float* f = std::get_if<float>(&v)) {
        if (std::isnan(*f)) return "nan";
        return ShortestFloatText(*f);
    }
    return std::get<std::string>(v);
}

}  // namespace engine
