#include "platform/prefs/PlayerPrefs.h"

#include "platform/device/Paths.h"
#include "platform/log/Log.h"

#include <sqlite3.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <set>
#include <system_error>
#include <thread>

namespace platform {
namespace {

// The file holds one row per key; the value keeps SQLite's own storage class (INTEGER, REAL or TEXT),
// which is the key's type, so no separate type column is needed.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";

struct Store {
    sqlite3* Db = nullptr;
    sqlite3_stmt* Upsert = nullptr;
    sqlite3_stmt* Remove = nullptr;
    sqlite3_stmt* RemoveAll = nullptr;
    std::filesystem::path Path;
    bool Attempted = false;  // an Open ran (successfully or not) since the last Close
    bool ReadOnly = false;   // the file could be read but not written
    bool Cleared = false;    // DeleteAll since the last Save
    int Batches = 0;         // SaveBatch objects alive
    bool SaveDeferred = false;  // a Save was asked for inside a batch
    std::thread Worker;      // CloseInBackground's, until an access joins it
    std::map<std::string, PlayerPrefs::Value, std::less<>> Values;
    std::set<std::string, std::less<>> Dirty;  // keys written or deleted since the last Save
};

// Never destroyed: the exit handler closes it, and no static destructor may run after the log's.
Store& TheStore() {
    static Store& store = *new Store;
    return store;
}

// Every access starts here: a background closing must end before the store is touched.
void AwaitWorker() {
    Store& store = TheStore();
    if (store.Worker.joinable()) store.Worker.join();
}

void EnsureOpen() {
    AwaitWorker();
    if (!TheStore().Attempted) PlayerPrefs::Open();
}

enum class Outcome { Opened, Damaged, Failed };

struct Attempt {
    Outcome Result;
    std::string Reason;
};

// Only these mean the file itself is bad; a locked, unreadable or full disk is not the file's fault and
// must never lead to moving the player's store away.
bool IsDamage(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

Attempt Failure(sqlite3* db, int code, bool layoutErrorIsDamage = false) {
    std::string reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    bool damaged = IsDamage(code) || (layoutErrorIsDamage && (code & 0xff) == SQLITE_ERROR);
    return {damaged ? Outcome::Damaged : Outcome::Failed, reason};
}

void CloseDatabase(Store& store) {
    for (sqlite3_stmt** statement : {&store.Upsert, &store.Remove, &store.RemoveAll}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (store.Db) sqlite3_close(store.Db);
    store.Db = nullptr;
}

Attempt CheckIntegrity(sqlite3* db) {
    sqlite3_stmt* check = nullptr;
    int code = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
    if (code != SQLITE_OK) return Failure(db, code);
    std::string verdict;
    code = sqlite3_step(check);
    if (code == SQLITE_ROW) verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    sqlite3_finalize(check);
    if (code != SQLITE_ROW) return Failure(db, code);
    if (verdict != "ok") return {Outcome::Damaged, verdict};
    return {Outcome::Opened, {}};
}

Attempt Configure(sqlite3* db, bool fresh) {
    // WAL: a Save appends to the log and is atomic and durable on its own. synchronous=FULL syncs the log
    // at every commit, so an acknowledged Save survives not only a killed process (NORMAL would do) but a
    // phone that loses power or an OS crash; the cost is one fsync per Save, and saves follow player
    // actions, not frames.
    // A new store is made unsynced (it holds nothing to lose) and then made durable at once by one
    // checkpoint: three syncs (log, folder, file) instead of seven for the mode change and the schema.
    int code = sqlite3_exec(db, fresh ? "PRAGMA synchronous=OFF" : "PRAGMA synchronous=FULL", nullptr, nullptr,
                            nullptr);
    if (code != SQLITE_OK) return Failure(db, code);
    sqlite3_stmt* mode = nullptr;
    code = sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &mode, nullptr);
    if (code != SQLITE_OK) return Failure(db, code);
    code = sqlite3_step(mode);
    std::string journal =
        code == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(mode, 0)) : "";
    sqlite3_finalize(mode);
    if (code != SQLITE_ROW) return Failure(db, code);
    if (journal != "wal")
        Log::Warning("The preference store runs in journal mode {} (the file system refused WAL)", journal);

    code = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return Failure(db, code, true);
    if (!fresh) return {Outcome::Opened, {}};
    code = sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (code == SQLITE_OK && journal == "wal")
        code = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (code != SQLITE_OK) return Failure(db, code);
    return {Outcome::Opened, {}};
}

Attempt Prepare(Store& store) {
    struct Statement {
        sqlite3_stmt** Target;
        const char* Sql;
    };
    const Statement statements[] = {
        {&store.Upsert,
         "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
         "ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
        {&store.Remove, "DELETE FROM prefs WHERE key = ?1"},
        {&store.RemoveAll, "DELETE FROM prefs"},
    };
    for (const Statement& statement : statements) {
        int code = sqlite3_prepare_v3(store.Db, statement.Sql, -1, SQLITE_PREPARE_PERSISTENT,
                                      statement.Target, nullptr);
        // A table named prefs of another shape is not our store.
        if (code != SQLITE_OK) return Failure(store.Db, code, true);
    }
    return {Outcome::Opened, {}};
}

using ValueMap = std::map<std::string, PlayerPrefs::Value, std::less<>>;

// Reads rows in the order of sql into values until the end or the first error; stops at a key that is
// already in values (the other end of a salvage). The last key read goes to lastKey.
int ReadRows(sqlite3* db, const char* sql, ValueMap& values, std::string* lastKey = nullptr) {
    sqlite3_stmt* select = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &select, nullptr);
    if (code != SQLITE_OK) return code;
    while ((code = sqlite3_step(select)) == SQLITE_ROW) {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        std::string key(text ? text : "", sqlite3_column_bytes(select, 0));
        if (values.contains(key)) {
            code = SQLITE_DONE;
            break;
        }
        if (lastKey) *lastKey = key;
        switch (sqlite3_column_type(select, 1)) {
            case SQLITE_INTEGER: {
                sqlite3_int64 number = sqlite3_column_int64(select, 1);
                if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
                    Log::Warning("Preference {} holds {}, beyond an int; ignored", key, number);
                    continue;
                }
                values.emplace(std::move(key), static_cast<int>(number));
                break;
            }
            case SQLITE_FLOAT:
                values.emplace(std::move(key), static_cast<float>(sqlite3_column_double(select, 1)));
                break;
            case SQLITE_TEXT: {
                const char* value = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
                values.emplace(std::move(key), std::string(value, sqlite3_column_bytes(select, 1)));
                break;
            }
            default:
                Log::Warning("Preference {} holds neither a number nor a text; ignored", key);
        }
    }
    sqlite3_finalize(select);
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

Attempt Load(Store& store) {
    int code = ReadRows(store.Db, "SELECT key, value FROM prefs", store.Values);
    if (code != SQLITE_OK) return Failure(store.Db, code, true);
    return {Outcome::Opened, {}};
}

enum class Access { ReadWrite, ReadOnly, Immutable };

// An immutable open is the only way to read a WAL store whose folder or disk takes no write at all (its
// shared-memory file cannot be made); it needs a URI.
std::string ImmutableUri(const std::filesystem::path& path) {
    std::string uri = "file:";
    for (unsigned char c : path.string()) {
        if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7f) {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri + "?immutable=1";
}

int OpenConnection(const std::filesystem::path& path, Access access, sqlite3** db) {
    switch (access) {
        case Access::ReadWrite:
            return sqlite3_open_v2(path.c_str(), db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        case Access::ReadOnly:
            return sqlite3_open_v2(path.c_str(), db, SQLITE_OPEN_READONLY, nullptr);
        case Access::Immutable:
            return sqlite3_open_v2(ImmutableUri(path).c_str(), db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                                   nullptr);
    }
    return SQLITE_MISUSE;
}

// A store file that does not exist yet or is empty holds nothing to lose.
bool IsNewStore(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return !error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    return !error && size == 0;
}

Attempt OpenFile(Store& store, const std::filesystem::path& path, Access access = Access::ReadWrite) {
    const bool fresh = IsNewStore(path);
    int code = OpenConnection(path, access, &store.Db);
    Attempt attempt = code == SQLITE_OK ? Attempt{Outcome::Opened, {}} : Failure(store.Db, code);
    if (attempt.Result == Outcome::Opened) {
        // Another process holding the file (a second copy of the game) gets a moment to finish its save.
        sqlite3_busy_timeout(store.Db, 2000);
        attempt = CheckIntegrity(store.Db);
    }
    if (access == Access::ReadWrite) {
        if (attempt.Result == Outcome::Opened) attempt = Configure(store.Db, fresh);
        if (attempt.Result == Outcome::Opened) attempt = Prepare(store);
    }
    if (attempt.Result == Outcome::Opened) attempt = Load(store);
    if (attempt.Result != Outcome::Opened) {
        CloseDatabase(store);
        store.Values.clear();
    }
    return attempt;
}

// A store that can be read but not written (a read-only folder, a full disk) still gives the player
// their progress for this session.
bool OpenReadOnly(Store& store, const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return false;
    for (Access access : {Access::ReadOnly, Access::Immutable})
        if (OpenFile(store, path, access).Result == Outcome::Opened) return true;
    return false;
}

struct Salvage {
    ValueMap Rows;
    int Code = SQLITE_OK;      // why the rows ran out, SQLITE_OK when every row was read
    std::string LastBefore;   // the rows between these two keys could not be read
    std::string FirstAfter;
};

// Reads a damaged store from both ends: in key order up to the first damaged page, then backwards down to
// it, so only the rows on the damaged pages are lost. The file is opened read-only and never changed.
Salvage SalvageRows(const std::filesystem::path& path) {
    Salvage salvage;
    sqlite3* db = nullptr;
    salvage.Code = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    if (salvage.Code == SQLITE_OK) {
        salvage.Code = ReadRows(db, "SELECT key, value FROM prefs ORDER BY key", salvage.Rows,
                                &salvage.LastBefore);
        // The forward error already says what was lost; the backward scan only adds rows.
        if (salvage.Code != SQLITE_OK)
            ReadRows(db, "SELECT key, value FROM prefs ORDER BY key DESC", salvage.Rows, &salvage.FirstAfter);
    }
    sqlite3_close(db);
    return salvage;
}

void LogSalvage(const Salvage& salvage) {
    if (salvage.Code == SQLITE_OK) {
        Log::Warning("Salvaged all {} rows of the damaged preference store", salvage.Rows.size());
    } else if (salvage.Rows.empty()) {
        Log::Error("No row of the damaged preference store could be read ({}); every preference is lost",
                   sqlite3_errstr(salvage.Code));
    } else {
        Log::Error("Salvaged {} rows of the damaged preference store; the rows after \"{}\" and before "
                   "\"{}\" could not be read ({}) and are lost",
                   salvage.Rows.size(), salvage.LastBefore,
                   salvage.FirstAfter.empty() ? "the end" : salvage.FirstAfter, sqlite3_errstr(salvage.Code));
    }
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

// Renames the damaged file and its companions so it can still be examined or recovered; a fresh store
// never replaces it in place.
bool MoveAside(const std::filesystem::path& path, std::filesystem::path& movedTo) {
    std::string base = path.string() + ".corrupt-" + Timestamp();
    movedTo = base;
    for (int n = 2; std::filesystem::exists(movedTo) || std::filesystem::exists(movedTo.string() + "-wal");
         ++n)
        movedTo = base + "-" + std::to_string(n);
    std::error_code error;
    std::filesystem::rename(path, movedTo, error);
    if (error) {
        Log::Error("Cannot move the damaged preference store {} aside: {}", path.string(), error.message());
        return false;
    }
    // A stale log next to a fresh store would be replayed into it.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::filesystem::path companion = path.string() + suffix;
        if (!std::filesystem::exists(companion)) continue;
        std::filesystem::rename(companion, movedTo.string() + suffix, error);
        if (error) Log::Error("Cannot move {} aside: {}", companion.string(), error.message());
    }
    return true;
}

void BindValue(sqlite3_stmt* statement, const PlayerPrefs::Value& value) {
    if (const int* number = std::get_if<int>(&value)) {
        sqlite3_bind_int(statement, 2, *number);
    } else if (const float* real = std::get_if<float>(&value)) {
        sqlite3_bind_double(statement, 2, *real);
    } else {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_text64(statement, 2, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
}

int Run(sqlite3_stmt* statement) {
    int code = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

int WriteKey(Store& store, const std::string& key) {
    auto found = store.Values.find(key);
    sqlite3_stmt* statement = found == store.Values.end() ? store.Remove : store.Upsert;
    sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (found != store.Values.end()) BindValue(statement, found->second);
    return Run(statement);
}

// One transaction: the clear (when asked) and the given keys, or nothing.
template <class Keys>
int Commit(Store& store, bool clear, const Keys& keys) {
    int code = sqlite3_exec(store.Db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (code == SQLITE_OK && clear) code = Run(store.RemoveAll);
    for (auto key = std::begin(keys); code == SQLITE_OK && key != std::end(keys); ++key)
        code = WriteKey(store, *key);
    if (code == SQLITE_OK) code = sqlite3_exec(store.Db, "COMMIT", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK && !sqlite3_get_autocommit(store.Db))
        sqlite3_exec(store.Db, "ROLLBACK", nullptr, nullptr, nullptr);
    return code;
}

// A write the disk refused (full, or a value too large) may be one value's fault; a locked file is not,
// and retrying key by key would wait for the lock once per key.
bool MayBeOneValue(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_FULL || primary == SQLITE_IOERR || primary == SQLITE_TOOBIG;
}

// Commits the changes one by one, so the ones the disk takes are saved and only the others stay pending.
void CommitEachOnItsOwn(Store& store) {
    if (store.Cleared) {
        if (Commit(store, true, std::array<std::string, 0>{}) != SQLITE_OK) return;
        store.Cleared = false;
    }
    for (auto key = store.Dirty.begin(); key != store.Dirty.end();) {
        if (Commit(store, false, std::array{*key}) == SQLITE_OK) {
            key = store.Dirty.erase(key);
        } else {
            ++key;
        }
    }
}

template <class T>
T GetAs(std::string_view key, T defaultValue) {
    EnsureOpen();
    const Store& store = TheStore();
    auto found = store.Values.find(key);
    if (found == store.Values.end()) return defaultValue;
    const T* value = std::get_if<T>(&found->second);
    return value ? *value : defaultValue;
}

void Put(std::string_view key, PlayerPrefs::Value value) {
    EnsureOpen();
    Store& store = TheStore();
    auto found = store.Values.find(key);
    if (found == store.Values.end()) {
        store.Values.emplace(std::string(key), std::move(value));
    } else {
        found->second = std::move(value);
    }
    if (!store.Dirty.contains(key)) store.Dirty.emplace(key);
}

}  // namespace

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return GetAs<int>(key, defaultValue);
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Put(key, value);
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return GetAs<float>(key, defaultValue);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    // SQLite stores NaN as NULL, which would not read back as a float.
    if (std::isnan(value)) {
        Log::Warning("Preference {}: NaN cannot be stored; the key keeps its value", key);
        return;
    }
    Put(key, value);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return GetAs<std::string>(key, std::string(defaultValue));
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Put(key, std::string(value));
}

bool PlayerPrefs::HasKey(std::string_view key) {
    EnsureOpen();
    return TheStore().Values.contains(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    EnsureOpen();
    Store& store = TheStore();
    auto found = store.Values.find(key);
    if (found == store.Values.end()) return;
    store.Values.erase(found);
    if (!store.Dirty.contains(key)) store.Dirty.emplace(key);
}

void PlayerPrefs::DeleteAll() {
    EnsureOpen();
    Store& store = TheStore();
    store.Values.clear();
    store.Dirty.clear();
    store.Cleared = true;
}

namespace {

// Save without regard to batches.
bool SaveNow() {
    Store& store = TheStore();
    store.SaveDeferred = false;
    if (!store.Cleared && store.Dirty.empty()) return true;
    if (!store.Db) {
        Log::Error("The preference store has no file; {} changes are kept in memory only",
                   store.Dirty.size());
        return false;
    }
    if (store.ReadOnly) {
        Log::Error("Progress cannot be saved: the preference store {} is read-only; {} changes are kept in "
                   "memory only",
                   store.Path.string(), store.Dirty.size());
        return false;
    }
    int code = Commit(store, store.Cleared, store.Dirty);
    if (code == SQLITE_OK) {
        store.Dirty.clear();
        store.Cleared = false;
        return true;
    }
    Log::Error("Cannot save the preference store {}: {}", store.Path.string(), sqlite3_errstr(code));
    if (MayBeOneValue(code)) CommitEachOnItsOwn(store);
    std::string pending;
    for (const std::string& key : store.Dirty) pending += (pending.empty() ? "" : ", ") + key.substr(0, 64);
    Log::Error("{} changes stay pending for the next save: {}", store.Dirty.size(),
               store.Cleared ? "the deletion of every key, " + pending : pending);
    return false;
}

void CloseStore() {
    Store& store = TheStore();
    if (!store.Attempted) return;
    SaveNow();
    CloseDatabase(store);
    store.Values.clear();
    store.Dirty.clear();
    store.Cleared = false;
    store.Attempted = false;
    store.ReadOnly = false;
}

bool OpenStore(const std::filesystem::path& path) {
    CloseStore();
    Store& store = TheStore();
    store.Attempted = true;
    store.Path = path;
    Log::Info("Preference store: {}", path.string());
    // Registered after the log's first use, so it runs while the log still exists.
    static const bool closesAtExit = [] { return std::atexit([] { PlayerPrefs::Close(); }) == 0; }();
    (void)closesAtExit;

    std::error_code error;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
    // SQLite takes an empty file for a new store; the player should still hear that the old one was lost.
    if (std::filesystem::is_regular_file(path, error) && std::filesystem::file_size(path, error) == 0 &&
        !error)
        Log::Error("The preference store {} is an empty file; starting a fresh store", path.string());
    Attempt attempt = OpenFile(store, path);
    if (attempt.Result == Outcome::Damaged) {
        Salvage salvage = SalvageRows(path);
        std::filesystem::path movedTo;
        if (MoveAside(path, movedTo)) {
            Log::Error("The preference store {} is damaged ({}); moved it to {} and started a fresh store",
                       path.string(), attempt.Reason, movedTo.string());
            attempt = OpenFile(store, path);
        }
        LogSalvage(salvage);
        for (auto& [key, value] : salvage.Rows) {
            store.Dirty.insert(key);
            store.Values.insert_or_assign(key, std::move(value));
        }
        // The salvaged rows reach the fresh file at once, not only at the next save.
        if (attempt.Result == Outcome::Opened) SaveNow();
    }
    if (attempt.Result == Outcome::Failed && OpenReadOnly(store, path)) {
        store.ReadOnly = true;
        Log::Error("The preference store {} can be read but not written ({}); it is loaded read-only and "
                   "progress cannot be saved",
                   path.string(), attempt.Reason);
        return true;
    }
    if (attempt.Result != Outcome::Opened) {
        Log::Error("Cannot open the preference store {}: {}; preferences are kept in memory only",
                   path.string(), attempt.Reason);
        return false;
    }
    return true;
}

}  // namespace

bool PlayerPrefs::Save() {
    EnsureOpen();
    Store& store = TheStore();
    if (store.Batches == 0 || !store.Db || store.ReadOnly) return SaveNow();
    store.SaveDeferred = true;
    return true;
}

PlayerPrefs::SaveBatch::SaveBatch() {
    ++TheStore().Batches;
}

PlayerPrefs::SaveBatch::~SaveBatch() {
    Store& store = TheStore();
    if (--store.Batches > 0) return;
    AwaitWorker();
    if (store.SaveDeferred) SaveNow();
}

std::filesystem::path PlayerPrefs::DefaultPath() {
    return Paths::DataFolder() / "prefs.db";
}

void PlayerPrefs::CloseInBackground() {
    AwaitWorker();
    TheStore().Worker = std::thread(CloseStore);
}

bool PlayerPrefs::Open(const std::filesystem::path& path) {
    AwaitWorker();
    return OpenStore(path);
}

void PlayerPrefs::Close() {
    AwaitWorker();
    CloseStore();
}

bool PlayerPrefs::IsOpen() {
    AwaitWorker();
    return TheStore().Db != nullptr;
}

bool PlayerPrefs::IsReadOnly() {
    AwaitWorker();
    return TheStore().ReadOnly;
}

std::map<std::string, PlayerPrefs::Value, std::less<>> PlayerPrefs::Entries() {
    EnsureOpen();
    return TheStore().Values;
}

}  // namespace platform
