#pragma once
// The preference store: ints, floats and strings under text keys, kept in memory and written to one
// SQLite file only by Save() (and by Close() and at exit). A Save is one transaction, so a crash leaves
// either the previous or the new store on disk, never a mixture.
//
// Main thread only: the store has no lock, as the game touches it from the main thread alone (closing in the
// background hands the work to a worker, and every access waits for it).
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

class PlayerPrefs {
public:
    using Value = std::variant<int, float, std::string>;

    /// A key holds one type; reading it as another type gives the default.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    /// NaN cannot be stored and is refused with a warning (the key keeps its value).
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    /// Writes every change since the last Save in one transaction. False (with an error log) when the
    /// store has no file, is read-only or the write failed; the changes are then kept for the next Save.
    /// When the disk refuses the transaction, each change is retried on its own, so one value that cannot
    /// be written stays pending without holding back the others.
    static bool Save();

    /// While one is alive, Save() checks only that the store can be written and keeps the changes
    /// pending; when the last one ends they are saved in one transaction (a failure is logged then). For
    /// start-up code that saves after each of its steps: one disk sync instead of one per step. Close()
    /// inside a batch still saves at once.
    class SaveBatch {
    public:
        SaveBatch();
        ~SaveBatch();
        SaveBatch(const SaveBatch&) = delete;
        SaveBatch& operator=(const SaveBatch&) = delete;
    };

    // --- Engine side ---

    /// DataFolder()/"prefs.db". Every accessor opens this store on first use unless Open chose another.
    static std::filesystem::path DefaultPath();
    /// Saves and closes the current store, then opens the one at path. A file that is not a sound store
    /// is moved aside (".corrupt-<time>" appended) and a fresh store is started with every row that could
    /// still be read from it. A store that can be read but not written is loaded read-only (IsReadOnly).
    /// False when no file could be opened; the store then lives in memory only.
    static bool Open(const std::filesystem::path& path);
    static bool Open() { return Open(DefaultPath()); }
    /// Saves and closes; the next access opens the default store again.
    static void Close();
    /// Close() on a worker thread, so the last save and the log's write-back into the file, each synced,
    /// overlap the rest of the shutdown; Close() or any access waits for it.
    static void CloseInBackground();
    static bool IsOpen();
    /// The store was loaded but cannot be written: progress made now cannot be saved.
    static bool IsReadOnly();

    /// Every key with its value, in key order.
    static std::map<std::string, Value, std::less<>> Entries();
};

}  // namespace platform
