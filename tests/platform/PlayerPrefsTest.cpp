/*
 * Exercises the preference store against real SQLite files: typed values, batched saves, damaged
 * files, full disks and a process killed while writing. The fixture opens a store in its own
 * temporary folder before each test and closes it afterwards. Changes are visible to the getters
 * at once but reach the file through Save, Close or the end of a batch, so many tests close and
 * reopen to read what was really stored. Work on the raw file, and forks, come after the store has
 * been closed.
 */
#include "platform/device/Paths.h"
#include "platform/log/Log.h"
#include "platform/prefs/PlayerPrefs.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <limits>
#include <random>

using platform::LogCapture;
using platform::LogLevel;
using platform::PlayerPrefs;

namespace {

class PlayerPrefsTest : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so tests may rely on an open
    // store.
    void SetUp() override { ASSERT_TRUE(PlayerPrefs::Open(Store())); }
    // Also runs after tests that have left no store open, so Close has to accept that.
    void TearDown() override { PlayerPrefs::Close(); }

    std::filesystem::path Store() const { return dir_ / "prefs.db"; }

    // Close writes pending changes first; values read afterwards come from the file and not from
    // memory.
    void Reopen() {
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(Store()));
    }

    // Lists damaged stores that were set aside, one entry for each. SQLite's side files may carry
    // the same prefix and would otherwise be counted as further stores.
    std::vector<std::filesystem::path> MovedAside() const {
        std::vector<std::filesystem::path> moved;
        for (const auto& entry : std::filesystem::directory_iterator(dir_.Path())) {
            std::string name = entry.path().filename().string();
            bool companion = name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
            if (name.starts_with("prefs.db.corrupt-") && !companion) moved.push_back(entry.path());
        }
        return moved;
    }

    // Runs body in a child process that ends without any exit handler, as a killed game would. A body
    // returning a number exits with it: the line of the check that failed, 0 when all held.
    template <class Body>
    void InChild(Body body) {
        // Closing also saves what the test has set so far, so the child finds it in the file. The
        // parent's store stays closed after the call, and the test must open it again.
        PlayerPrefs::Close();  // a database connection must not cross fork
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if constexpr (std::is_void_v<decltype(body())>) {
                body();
                // _exit skips exit handlers and static destructors, so changes the body left
                // unsaved are not written on the way out.
                _exit(0);
            } else {
                _exit(body());
            }
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status)) << "the child was killed by signal " << WTERMSIG(status);
        ASSERT_EQ(WEXITSTATUS(status), 0) << "check failed in the child: see the line number";
    }

    // The disk takes no byte of any file beyond limit, as a full disk would (EFBIG instead of a signal).
    static void FillDiskBeyond(rlim_t limit) {
        // Both the ignored signal and the limit hold for the whole process and stay in force, so
        // this belongs in a child, after the fork. By default SIGXFSZ would end the process.
        // Reading is not limited.
        signal(SIGXFSZ, SIG_IGN);
        rlimit rl{limit, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &rl);
    }

    // Leaves the rows pending; callers close the store to write them. Every value is one repeated
    // letter picked by level, 'b' for 1 and 'a' for 26, so a value that turns up under a
    // neighbouring key is noticed. The returned map is the reference for comparing.
    std::map<std::string, std::string> FillStore(int rows, std::size_t payload) {
        std::map<std::string, std::string> written;
        for (int level = 1; level <= rows; ++level) {
            std::string key = "LevelPassCount" + std::to_string(level);
            written[key] = std::string(payload, static_cast<char>('a' + level % 26));
            PlayerPrefs::SetString(key, written[key]);
        }
        return written;
    }

    // The rows committed to the file, as another reader of it (a second copy of the game) sees them.
    int RowsOnDisk() const {
        // Uses a connection of its own, so pending changes are not counted. The result stays -1
        // when the file cannot be opened or queried, which keeps a failure distinct from an empty
        // table.
        sqlite3* db = nullptr;
        sqlite3_stmt* count = nullptr;
        int rows = -1;
        if (sqlite3_open_v2(Store().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &count, nullptr) == SQLITE_OK &&
            sqlite3_step(count) == SQLITE_ROW)
            rows = sqlite3_column_int(count, 0);
        // The statement has to go before the connection, since sqlite3_close refuses while one is
        // outstanding. Both calls accept null, and a failed open may still have left a handle to
        // release.
        sqlite3_finalize(count);
        sqlite3_close(db);
        return rows;
    }

    static std::string Contents(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }

    // GoogleTest destroys the fixture after TearDown, so the folder outlasts the open store.
    testsupport::TempDir dir_;
};

TEST_F(PlayerPrefsTest, ValuesKeepTheirTypeAcrossReopen) {
    PlayerPrefs::SetInt("CoinCount", 120);
    PlayerPrefs::SetFloat("Volume", 2.0f);
    PlayerPrefs::SetFloat("Fraction", -0.375f);
    PlayerPrefs::SetString("SkinInfoJson", R"({"OwnSkinList":[7,14]})");
    PlayerPrefs::SetInt("Gone", 1);
    // Puts "Gone" into the file first, so the deletion that follows has to remove a stored row and
    // not merely a pending change.
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::DeleteKey("Gone");
    PlayerPrefs::SetInt("CoinCount", 95);  // saved by Close
    Reopen();

    EXPECT_EQ(PlayerPrefs::GetInt("CoinCount"), 95);
    // 2.0 and -0.375 are exact in binary, so they can be compared without a tolerance.
    EXPECT_EQ(PlayerPrefs::GetFloat("Volume"), 2.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("Volume", -1), -1);  // a whole float is still a float
    EXPECT_EQ(PlayerPrefs::GetFloat("Fraction"), -0.375f);
    EXPECT_EQ(PlayerPrefs::GetString("SkinInfoJson"), R"({"OwnSkinList":[7,14]})");
    EXPECT_FALSE(PlayerPrefs::HasKey("Gone"));

    auto entries = PlayerPrefs::Entries();
    ASSERT_EQ(entries.size(), 4u);
    // Entries are ordered by key, and "CoinCount" sorts first of the four.
    EXPECT_EQ(entries.begin()->first, "CoinCount");
    EXPECT_EQ(std::get<int>(entries.at("CoinCount")), 95);
    EXPECT_EQ(std::get<std::string>(entries.at("SkinInfoJson")), R"({"OwnSkinList":[7,14]})");

    // Both changes are pending when the store closes. They must take effect in this order, or the
    // new key would be wiped with the old ones.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("First_Run", 1);
    Reopen();
    EXPECT_EQ(PlayerPrefs::Entries().size(), 1u);
    EXPECT_EQ(PlayerPrefs::GetInt("First_Run"), 1);
}

TEST_F(PlayerPrefsTest, TypeMismatchAndMissingKeysGiveTheDefault) {
    PlayerPrefs::SetInt("i", 3);
    PlayerPrefs::SetFloat("f", 1.5f);
    // Text that looks like a number is still text: GetInt returns its default and does not parse
    // the 7.
    PlayerPrefs::SetString("s", "7");
    EXPECT_EQ(PlayerPrefs::GetFloat("i", 9.5f), 9.5f);
    EXPECT_EQ(PlayerPrefs::GetString("i", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetInt("f", -4), -4);
    EXPECT_EQ(PlayerPrefs::GetInt("s", 1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("absent", 1), 1);
    EXPECT_EQ(PlayerPrefs::GetString("absent"), "");

    PlayerPrefs::SetString("i", "now a text");  // a write replaces the type too
    EXPECT_EQ(PlayerPrefs::GetInt("i", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("i"), "now a text");

    // A NaN is not stored, and the earlier 1.5 remains.
    PlayerPrefs::SetFloat("f", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(PlayerPrefs::GetFloat("f"), 1.5f);
}

TEST_F(PlayerPrefsTest, HostileKeysAndValuesRoundTrip) {
    // Each text serves as key and as value. The one with an embedded NUL is built with its length,
    // 10, because the constructor would otherwise stop at the NUL.
    const std::string texts[] = {
        "'; DROP TABLE prefs; --",
        "\"quoted\" and 'single' and `back`",
        "?1 ?2 :name @x $y",
        "中文 ключ 🎮",
        "",
        std::string("nul\0inside", 10),
        "\xff\xfe not UTF-8 \xc3",
        std::string(1 << 20, 'x') + "end",
    };
    int n = 0;
    for (const std::string& text : texts) {
        PlayerPrefs::SetString(text, text);
        // The prefix gives every text a second key, so eight texts make sixteen entries. The
        // running number shows whether two keys were confused.
        PlayerPrefs::SetInt("int:" + text, ++n);
    }
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    n = 0;
    for (const std::string& text : texts) {
        // Cut to 40 characters because the last text is over a megabyte long.
        SCOPED_TRACE(text.substr(0, 40));
        EXPECT_EQ(PlayerPrefs::GetString(text, "missing"), text);
        EXPECT_EQ(PlayerPrefs::GetInt("int:" + text), ++n);
    }
    EXPECT_EQ(PlayerPrefs::Entries().size(), 2 * std::size(texts));
}

TEST_F(PlayerPrefsTest, OnlySavedWritesReachTheFile) {
    // The child ends without Close, which would have saved the second value as well.
    InChild([this] {
        PlayerPrefs::Open(Store());
        PlayerPrefs::SetInt("saved", 1);
        PlayerPrefs::Save();
        PlayerPrefs::SetInt("unsaved", 1);
    });
    ASSERT_TRUE(PlayerPrefs::Open(Store()));
    EXPECT_TRUE(PlayerPrefs::HasKey("saved"));
    EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
}

TEST_F(PlayerPrefsTest, SavesInsideBatchesReachTheFileWhenTheLastBatchEnds) {
    {
        PlayerPrefs::SaveBatch outer;
        PlayerPrefs::SetInt("CoinCount", 120);
        // Inside a batch, success means the save was accepted; the count below shows that nothing
        // is in the file yet.
        EXPECT_TRUE(PlayerPrefs::Save());
        {
            PlayerPrefs::SaveBatch inner;
            PlayerPrefs::SetInt("CurrentLevelIndex", 4);
            EXPECT_TRUE(PlayerPrefs::Save());
        }
        // The inner batch has ended, but the outer one still holds the writes back.
        EXPECT_EQ(RowsOnDisk(), 0);
    }
    EXPECT_EQ(RowsOnDisk(), 2);

    // This batch lives until the end of the test, across the Close and the new Open, and so ends
    // while the reopened store is in use.
    PlayerPrefs::SaveBatch unfinished;
    PlayerPrefs::SetInt("CoinCount", 7);
    PlayerPrefs::Save();
    PlayerPrefs::Close();  // does not wait for the batch
    ASSERT_TRUE(PlayerPrefs::Open(Store()));
    EXPECT_EQ(PlayerPrefs::GetInt("CoinCount"), 7);
}

TEST_F(PlayerPrefsTest, ClosingInTheBackgroundEndsBeforeTheNextUse) {
    PlayerPrefs::SetInt("CoinCount", 120);
    PlayerPrefs::CloseInBackground();
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    // The test does not wait for the background work itself; the row must be in the file by the
    // time IsOpen has returned.
    EXPECT_EQ(RowsOnDisk(), 1);
    // Points the default store at the test's folder. The 120 read next was saved to the fixture's
    // file, so the default path has to lead to that same file.
    platform::Paths::SetDataFolder(dir_.Path());
    EXPECT_EQ(PlayerPrefs::GetInt("CoinCount"), 120);  // saved, then the default store opened again
    EXPECT_TRUE(PlayerPrefs::IsOpen());
}

struct Damage {
    // Becomes part of the test's name, where GoogleTest allows letters, digits and underscores.
    const char* Name;
    // A plain function pointer, so the lambdas below cannot capture anything. It is called while
    // the store is closed.
    void (*Apply)(const std::filesystem::path& store);
};

class DamagedStoreTest : public PlayerPrefsTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedStoreTest, IsMovedAsideAndAFreshStoreStartsWithWhatCouldBeRead) {
    // 200 rows of 100 bytes fill several database pages, so half a file can still hold some of
    // them.
    auto written = FillStore(200, 100);
    PlayerPrefs::Close();
    GetParam().Apply(Store());
    // Taken before Open, which moves the file, to prove later that the copy set aside is unchanged
    // byte for byte.
    std::string damaged = Contents(Store());

    LogCapture capture;
    ASSERT_TRUE(PlayerPrefs::Open(Store()));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "is damaged"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "lost")) << "the log says what was lost";
    // How much can be rescued depends on the damage and may be nothing. What is rescued must be an
    // original key with its original value.
    for (const auto& [key, value] : PlayerPrefs::Entries()) {
        ASSERT_TRUE(written.contains(key)) << key;
        EXPECT_EQ(std::get<std::string>(value), written[key]) << key;
    }
    auto moved = MovedAside();
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(Contents(moved[0]), damaged);

    // Counted before a key is added, so the reopened store must hold exactly one entry more.
    std::size_t salvaged = PlayerPrefs::Entries().size();
    PlayerPrefs::SetInt("CurrentLevelIndex", 3);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevelIndex"), 3);
    EXPECT_EQ(PlayerPrefs::Entries().size(), salvaged + 1);
    // Reopening the fresh store must not set a second file aside.
    EXPECT_EQ(MovedAside().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedStoreTest,
    ::testing::Values(Damage{"NotADatabase",
                             [](const std::filesystem::path& store) {
                                 std::ofstream(store, std::ios::binary | std::ios::trunc)
                                     << std::string(5000, '#') << "not a database";
                             }},
                      Damage{"Truncated",
                             [](const std::filesystem::path& store) {
                                 // The start of the file, with SQLite's header, survives while the
                                 // pages at the end are missing.
                                 std::filesystem::resize_file(store, std::filesystem::file_size(store) / 2);
                             }},
                      Damage{"ForeignDatabase",
                             [](const std::filesystem::path& store) {
                                 // Created by the store itself first, so that the shape of the
                                 // table is the thing that differs from a proper store.
                                 std::filesystem::remove(store);
                                 ASSERT_TRUE(PlayerPrefs::Open(store));
                                 PlayerPrefs::Close();
                                 // A valid database whose prefs table has another shape.
                                 sqlite3* db = nullptr;
                                 ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
                                 EXPECT_EQ(sqlite3_exec(db, "DROP TABLE prefs; CREATE TABLE prefs (a, b)",
                                                        nullptr, nullptr, nullptr),
                                           SQLITE_OK);
                                 sqlite3_close(db);
                             }}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PlayerPrefsTest, AnEmptyStoreFileIsLoggedAndStartsFresh) {
    PlayerPrefs::SetInt("COIN_COUNT", 120);
    PlayerPrefs::Close();
    // SQLite accepts a file of zero length as a new database, so the loss would pass unnoticed if
    // the store did not look for it.
    std::filesystem::resize_file(Store(), 0);
    LogCapture capture;
    ASSERT_TRUE(PlayerPrefs::Open(Store()));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "is an empty file"));
    EXPECT_TRUE(PlayerPrefs::Entries().empty());
}

// A damaged page costs the rows on it, not the whole store.
TEST_F(PlayerPrefsTest, ADamagedPageLosesOnlyItsOwnRows) {
    PlayerPrefs::SetInt("CoinCount", 120);
    auto written = FillStore(400, 100);
    PlayerPrefs::Close();
    constexpr std::size_t kPage = 4096;
    // Makes sure that the overwritten range, bytes 24576 to 28671, lies well inside the file.
    ASSERT_GT(std::filesystem::file_size(Store()), 10 * kPage);
    {
        // Opened for reading and writing, which keeps the rest of the file; output mode alone
        // would truncate it.
        std::fstream file(Store(), std::ios::binary | std::ios::in | std::ios::out);
        file.seekp(6 * kPage);  // a leaf in the middle of the table
        file << std::string(kPage, '\xff');
    }

    LogCapture capture;
    ASSERT_TRUE(PlayerPrefs::Open(Store()));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "could not be read"));
    EXPECT_EQ(PlayerPrefs::GetInt("CoinCount"), 120);
    auto entries = PlayerPrefs::Entries();
    // 401 entries were written, the 400 levels and CoinCount, so at least one must be missing. The
    // next check needs more than 360 left, a loss of at most 40.
    EXPECT_LT(entries.size(), written.size() + 1);
    EXPECT_GT(entries.size(), written.size() * 9 / 10) << "more than one page's rows were lost";
    for (const auto& [key, value] : entries)
        if (key != "CoinCount") {
            EXPECT_EQ(std::get<std::string>(value), written[key]) << key;
        }
    Reopen();
    EXPECT_EQ(PlayerPrefs::Entries(), entries) << "the salvaged rows were written to the fresh store";
}

// A full disk at start: the store is still read, the game plays on, and saving says it cannot.
TEST_F(PlayerPrefsTest, AStoreThatCannotBeWrittenIsLoadedReadOnly) {
    PlayerPrefs::SetInt("CoinCount", 120);
    PlayerPrefs::SetString("SkinInfoJson", "[7]");
    InChild([this]() -> int {
        // Set before Open, so the store has to find out while opening that it cannot write. The
        // values were saved when InChild closed the store.
        FillDiskBeyond(1);
        LogCapture capture;
        if (!PlayerPrefs::Open(Store())) return __LINE__;
        if (!PlayerPrefs::IsReadOnly()) return __LINE__;
        if (!capture.Contains(LogLevel::Error, "progress cannot be saved")) return __LINE__;
        if (PlayerPrefs::GetInt("CoinCount") != 120 || PlayerPrefs::GetString("SkinInfoJson") != "[7]")
            return __LINE__;
        // Changes still work in memory, and the failed Save must be reported although the getter
        // shows the new value.
        PlayerPrefs::SetInt("CoinCount", 95);
        if (PlayerPrefs::GetInt("CoinCount") != 95) return __LINE__;
        if (PlayerPrefs::Save()) return __LINE__;
        PlayerPrefs::SaveBatch batch;  // says so at once, not only when the batch ends
        if (PlayerPrefs::Save()) return __LINE__;
        return 0;
    });
    // Back in the parent there is no limit. The child's 95 was not stored, so the old value is
    // expected, and the store must not have been taken for a damaged one.
    ASSERT_TRUE(PlayerPrefs::Open(Store()));
    EXPECT_FALSE(PlayerPrefs::IsReadOnly());
    EXPECT_EQ(PlayerPrefs::GetInt("CoinCount"), 120);
    EXPECT_TRUE(MovedAside().empty());
}

// One value the disk cannot take stays pending on its own; every other change is saved.
TEST_F(PlayerPrefsTest, AValueThatCannotBeWrittenHoldsBackNoOther) {
    PlayerPrefs::SetInt("CoinCount", 120);
    InChild([this]() -> int {
        if (!PlayerPrefs::Open(Store())) return __LINE__;
        // Set after Open, so the store is writable and fails on size alone: the limit is 256 KiB
        // and the value 2 MiB.
        FillDiskBeyond(256 * 1024);
        PlayerPrefs::SetString("Big", std::string(2 << 20, 'b'));
        PlayerPrefs::SetInt("CoinCount", 7);
        // Save reports failure because of the big value, yet the 7 set beside it must be in the
        // file, as the parent checks.
        if (PlayerPrefs::Save()) return __LINE__;
        PlayerPrefs::SetInt("CurrentLevelIndex", 4);
        // The big value is still pending and fails again, without holding back the new key.
        if (PlayerPrefs::Save()) return __LINE__;
        if (PlayerPrefs::GetString("Big").size() != 2u << 20) return __LINE__;
        return 0;
    });
    ASSERT_TRUE(PlayerPrefs::Open(Store()));
    EXPECT_EQ(PlayerPrefs::GetInt("CoinCount"), 7);
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevelIndex"), 4);
    EXPECT_FALSE(PlayerPrefs::HasKey("Big"));
}

TEST_F(PlayerPrefsTest, AStoreThatCannotBeOpenedWorksInMemoryAndNeverSaysSaved) {
    PlayerPrefs::Close();
    // A path that runs through a regular file cannot be opened or created, whatever rights the
    // user running the test has.
    std::ofstream(dir_ / "file") << "a file, not a folder";
    LogCapture capture;
    EXPECT_FALSE(PlayerPrefs::Open(dir_ / "file" / "prefs.db"));
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    PlayerPrefs::SetInt("CoinCount", 5);
    EXPECT_EQ(PlayerPrefs::GetInt("CoinCount"), 5);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Cannot open the preference store"));
}

std::string KeyOf(int counter) {
    return "LevelPassCount" + std::to_string(counter);
}
// Computed from the counter alone, so the parent can work out what the child wrote. Lengths vary
// from 0 to 2999: counter 1 gives 37 times 'b', counter 100 gives 3700 % 3000 = 700 times 'w'.
std::string PayloadOf(int counter) {
    return std::string(counter * 37 % 3000, static_cast<char>('a' + counter % 26));
}

// A game killed at any moment keeps every save it was told had succeeded, and each save is whole.
TEST_F(PlayerPrefsTest, AcknowledgedSavesSurviveSigkill) {
    unsigned seed = std::random_device{}();
    // The seed goes into every failure message, so the same delays can be used again.
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicroseconds(0, 60000);
    // Closed before the first fork and again at the end of each round, so no connection is shared
    // with a child.
    PlayerPrefs::Close();

    // All rounds use the same file, so a later round also checks the saves of the earlier ones.
    for (int round = 0; round < 15; ++round) {
        int report[2];
        ASSERT_EQ(pipe(report), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(report[0]);
            platform::Log::SetMinimumLevel(LogLevel::Warning);
            if (!PlayerPrefs::Open(Store())) _exit(2);
            // Continues after the last stored counter and runs until the kill. The exit codes 2, 3
            // and 4 tell which step failed if it ends by itself.
            for (int counter = PlayerPrefs::GetInt("counter") + 1;; ++counter) {
                // The payload, the counter and the progress share one Save, so after a kill either
                // all three are there or none of them.
                PlayerPrefs::SetString(KeyOf(counter), PayloadOf(counter));
                PlayerPrefs::SetInt("counter", counter);
                PlayerPrefs::SetFloat("progress", counter * 0.5f);
                if (!PlayerPrefs::Save()) _exit(3);
                // Sent after Save has returned true, so every number in the pipe stands for a save
                // the store has confirmed.
                if (write(report[1], &counter, sizeof counter) != sizeof counter) _exit(4);
            }
        }
        // With the parent's copy of the write end open, the read loop below would not see the end
        // of the pipe and would wait forever.
        close(report[1]);
        usleep(delayMicroseconds(random));
        kill(child, SIGKILL);
        int status = 0;
        // The child must be gone before its file is opened here.
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself with " << WEXITSTATUS(status);
        int acknowledged = 0;
        // What was written to the pipe remains readable after the writer's death. The last number
        // is the newest confirmed save, or 0 if the kill came before the first.
        for (int counter; read(report[0], &counter, sizeof counter) == sizeof counter;)
            acknowledged = counter;
        close(report[0]);

        LogCapture capture;
        ASSERT_TRUE(PlayerPrefs::Open(Store()));
        EXPECT_FALSE(capture.Contains(LogLevel::Error, "")) << "round " << round;
        int counter = PlayerPrefs::GetInt("counter");
        // The stored counter may be ahead by one, when the kill fell between Save and the report.
        ASSERT_GE(counter, acknowledged) << "round " << round;
        EXPECT_EQ(PlayerPrefs::GetFloat("progress"), counter * 0.5f);
        for (int earlier = 1; earlier <= counter; ++earlier)
            ASSERT_EQ(PlayerPrefs::GetString(KeyOf(earlier), "missing"), PayloadOf(earlier)) << earlier;
        // A payload without its counter would mean that part of an unfinished save got through.
        EXPECT_FALSE(PlayerPrefs::HasKey(KeyOf(counter + 1)));
        PlayerPrefs::Close();
    }
    EXPECT_TRUE(MovedAside().empty());
}

}  // namespace
