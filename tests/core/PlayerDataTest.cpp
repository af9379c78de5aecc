/*
 * Runs the saved player progress against a preference store in a temporary folder and compares
 * stored text, returned values and announced events. The fixture opens an empty store and
 * subscribes to the two dressing events before a test, then detaches and closes it all afterwards,
 * because these services are reached through static calls that outlive a test. Within a test,
 * Restart reopens the same store and resets the in-memory side, so what is read next must have
 * reached the disk. Tests about the skin and pet records call Init first; those about levels and
 * counters work without it.
 */
#include "core/data/PlayerData.h"
#include "core/define/ConstantDefine.h"
#include "core/event/EventListenerManager.h"
#include "platform/device/Paths.h"
#include "platform/log/Log.h"
#include "platform/prefs/PlayerPrefs.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::LogCapture;
using platform::LogLevel;
using platform::PlayerPrefs;

namespace {

// Compared as exact text, so the order of the members and the absence of spaces are part of what
// the tests expect.
constexpr const char* kFreshSkin =
    R"({"OwnSkinList":[7,14],"CurrentBoySkinIndex":7,"CurrentGirlSkinIndex":14})";
// Index 0 goes with an empty list: no pet is owned at the start, while the skin record begins with
// two cloths already worn.
constexpr const char* kFreshPet = R"({"OwnPetList":[],"CurrentPetIndex":0})";

// A fresh install in a temporary data folder; records the dressing events.
class PlayerDataTest : public ::testing::Test {
protected:
    // If the store fails to open, the fatal assertion ends SetUp and the test body is skipped, but
    // TearDown still runs.
    void SetUp() override {
        platform::Paths::SetDataFolder(dir_.Path());
        ASSERT_TRUE(PlayerPrefs::Open(Store()));
        PlayerData::Reset();
        // The fixture's address is the owner under which both listeners are registered, and the
        // same address must be given to remove them.
        EventListenerManager::RegisterEventListener<int>(this, ConstantDefine::CHANGE_SKIN, [this](int id) {
            Events.push_back("skin:" + std::to_string(id));
        });
        EventListenerManager::RegisterEventListener<int>(this, ConstantDefine::CHANGE_PET, [this](int id) {
            Events.push_back("pet:" + std::to_string(id));
        });
    }
    // Both listeners capture this fixture, so they have to go before it is destroyed.
    void TearDown() override {
        EventListenerManager::UnregisterEventListener(this, ConstantDefine::CHANGE_SKIN);
        EventListenerManager::UnregisterEventListener(this, ConstantDefine::CHANGE_PET);
        // A test's sender may capture a local variable by reference; that variable is already gone
        // when TearDown runs.
        PlayerData::SetRewardVideoMilestoneSender(nullptr);
        PlayerData::Reset();
        PlayerPrefs::Close();
    }

    // SetUp and Restart share this path, which is why reopening finds the data written earlier in
    // the same test.
    std::filesystem::path Store() const { return dir_ / "prefs.db"; }

    // As a new run of the program: the store is read back from disk.
    void Restart() {
        PlayerPrefs::Close();
        // A failed assertion here leaves Restart alone; the test that called it carries on.
        ASSERT_TRUE(PlayerPrefs::Open(Store()));
        PlayerData::Reset();
    }

    // Holds "skin:<id>" and "pet:<id>" in order of arrival. A test may push its own "done" into
    // the same list to check whether the event or the callback came first.
    std::vector<std::string> Events;
    testsupport::TempDir dir_;
};

TEST_F(PlayerDataTest, FreshInstallStoresTheDefaultRecordsAndASecondRunKeepsThem) {
    EXPECT_TRUE(PlayerData::CheckSkinOwn(3));  // no record yet: everything counts as owned
    EXPECT_TRUE(PlayerData::CheckPetOwn(3));
    PlayerData::Init();
    EXPECT_TRUE(PlayerData::IsInit());
    EXPECT_EQ(PlayerPrefs::GetString("SkinInfoJson"), kFreshSkin);
    EXPECT_EQ(PlayerPrefs::GetString("PetInfoJson"), kFreshPet);
    EXPECT_EQ(PlayerPrefs::GetInt("First_Run"), 1);
    EXPECT_EQ(PlayerData::CurrentLevelIndex(), 1);
    EXPECT_EQ(PlayerData::MaxUnlockLevel(), 1);
    EXPECT_EQ(PlayerData::CoinCount(), 0);
    EXPECT_TRUE(PlayerData::IsShake());
    // The answer for skin 3 flips once Init has stored a list of 7 and 14.
    EXPECT_FALSE(PlayerData::CheckSkinOwn(3));
    // Putting on the default cloths is silent; listeners hear nothing from Init.
    EXPECT_TRUE(Events.empty());

    Restart();
    PlayerData::Init();
    EXPECT_EQ(PlayerData::GetCurrentBoySkinIndex(), 7);
    EXPECT_EQ(PlayerData::GetCurrentGirlSkinIndex(), 14);
    EXPECT_EQ(PlayerData::GetCurrentPetIndex(), 0);
    EXPECT_EQ(PlayerPrefs::GetString("SkinInfoJson"), kFreshSkin);
    EXPECT_EQ(PlayerPrefs::GetString("PetInfoJson"), kFreshPet);
}

TEST_F(PlayerDataTest, DressingStoresTheExactTextsAndAnnouncesOnlyChanges) {
    PlayerData::Init();
    int done = 0;
    // Cloth 1 is appended to the owned list and takes the boy's slot from 7, while the girl keeps
    // 14. The event goes out before the callback.
    PlayerData::GetNewSkin(1, [&] { Events.push_back("done"); });
    EXPECT_EQ(PlayerPrefs::GetString("SkinInfoJson"),
              R"({"OwnSkinList":[7,14,1],"CurrentBoySkinIndex":1,"CurrentGirlSkinIndex":14})");
    EXPECT_EQ(Events, (std::vector<std::string>{"skin:1", "done"}));

    PlayerData::DressSkin(1, [&] { ++done; });  // already worn: no event, still called back
    PlayerData::AddOwnSkin(7);                  // already owned: list unchanged
    PlayerData::GetNewSkin(9);                  // a girl's cloth
    EXPECT_EQ(done, 1);
    EXPECT_EQ(PlayerPrefs::GetString("SkinInfoJson"),
              R"({"OwnSkinList":[7,14,1,9],"CurrentBoySkinIndex":1,"CurrentGirlSkinIndex":9})");

    PlayerData::SetCurrentBoySkinIndex(7);  // set without an event
    // Of the two calls for pet 5, the first adds and wears it; the second adds no duplicate and
    // sends no event. Owning pet 2 does not put it on, so the index stays 5.
    PlayerData::GetNewPet(5, [&] { ++done; });
    PlayerData::GetNewPet(5);
    PlayerData::AddOwnPet(2);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(PlayerPrefs::GetString("SkinInfoJson"),
              R"({"OwnSkinList":[7,14,1,9],"CurrentBoySkinIndex":7,"CurrentGirlSkinIndex":9})");
    EXPECT_EQ(PlayerPrefs::GetString("PetInfoJson"), R"({"OwnPetList":[5,2],"CurrentPetIndex":5})");
    EXPECT_EQ(Events, (std::vector<std::string>{"skin:1", "done", "skin:9", "pet:5"}));

    LogCapture log;
    PlayerData::DressSkin(99, [&] { ++done; });  // not a cloth: logged, nothing worn, still called back
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cloth 99"));
    EXPECT_EQ(done, 3);
    EXPECT_EQ(Events.size(), 4u);

    Restart();  // every change was saved at once
    PlayerData::Init();
    EXPECT_TRUE(PlayerData::CheckPetOwn(2));
    EXPECT_EQ(PlayerData::GetCurrentGirlSkinIndex(), 9);
}

TEST_F(PlayerDataTest, LevelAdvanceRaisesTheUnlockAndWrapsAfterTheLastLevel) {
    // No Init here: the level values are stored and read back without the skin and pet records.
    PlayerData::SetCurrentLevelIndex(17);
    PlayerData::SetMaxUnlockLevel(17);
    PlayerData::SetCurrentLevelIndexNext();
    EXPECT_EQ(PlayerData::CurrentLevelIndex(), 18);
    EXPECT_EQ(PlayerData::MaxUnlockLevel(), 18);

    PlayerData::SetCurrentLevelIndex(5);  // replaying an earlier level keeps the unlock
    PlayerData::SetCurrentLevelIndexNext();
    EXPECT_EQ(PlayerData::MaxUnlockLevel(), 18);

    // From 240 the current level wraps to 1 and the clear count goes from 2 to 3, yet the unlock
    // still rises to 241. That value is valid as an unlock, although it is refused as a current
    // level.
    PlayerData::SetCurrentLevelIndex(240);
    PlayerData::SetMaxUnlockLevel(240);
    PlayerData::SetLevelClearCount(2);
    PlayerData::SetCurrentLevelIndexNext();
    EXPECT_EQ(PlayerData::CurrentLevelIndex(), 1);
    EXPECT_EQ(PlayerData::LevelClearCount(), 3);
    EXPECT_EQ(PlayerData::MaxUnlockLevel(), 241);

    // The level number is appended to the key, so passes are counted per level.
    PlayerData::SetLevelPass(12);
    PlayerData::SetLevelPass(12);
    EXPECT_EQ(PlayerPrefs::GetInt("LevelPassCount12"), 2);

    Restart();
    EXPECT_EQ(PlayerData::CurrentLevelIndex(), 1);
    EXPECT_EQ(PlayerData::MaxUnlockLevel(), 241);
}

TEST_F(PlayerDataTest, AStoredLevelOutsideTheGameIsLoggedAndLevelOneIsPlayed) {
    // 0 and 241 are the nearest values outside the range on either side. They are written straight
    // into the store, past the setter.
    for (int stored : {0, -3, 241, 99999}) {
        PlayerPrefs::SetInt("COIN_COUNT", 77);
        PlayerPrefs::SetInt("CurrentLevelIndex", stored);
        platform::LogCapture log;
        EXPECT_EQ(PlayerData::CurrentLevelIndex(), 1) << stored;
        EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "is not a level of 1..240")) << stored;
        EXPECT_EQ(PlayerPrefs::GetInt("COIN_COUNT"), 77) << "the rest of the player's data is untouched";
    }
}

TEST_F(PlayerDataTest, RewardedVideoMilestonesAreMarkedAndSentOnce) {
    std::vector<std::string> sent;
    // The token arrives as a view and is copied into a string, so the list does not depend on how
    // long the token's text lives.
    PlayerData::SetRewardVideoMilestoneSender([&](std::string_view token) { sent.emplace_back(token); });
    const auto& milestones = PlayerData::RewardVideoMilestones;

    // Counts 1 and 3 together send the first three tokens in array order. Count 4 adds none, and
    // going on to 5 and 9 adds just the fourth.
    PlayerData::SetWatchRewardVideoCount(1);
    PlayerData::SetWatchRewardVideoCount(3);
    EXPECT_EQ(sent,
              (std::vector<std::string>{std::string(milestones[0].Token), std::string(milestones[1].Token),
                                        std::string(milestones[2].Token)}));
    PlayerData::SetWatchRewardVideoCount(4);
    EXPECT_EQ(sent.size(), 3u);
    PlayerData::SetWatchRewardVideoCount(5);
    PlayerData::SetWatchRewardVideoCount(9);
    EXPECT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent.back(), milestones[3].Token);
    EXPECT_EQ(PlayerData::WatchRewardVideoCount(), 9);

    // Without a sender the markers are still kept, so nothing is sent twice later.
    PlayerData::SetRewardVideoMilestoneSender(nullptr);
    // Without its marker the first milestone is due again. Count 10 restores the marker although
    // that milestone was reached long before, so it is judged by its marker and not by the count
    // landing on it.
    PlayerPrefs::DeleteKey(milestones[0].Token);
    PlayerData::SetWatchRewardVideoCount(10);
    EXPECT_EQ(PlayerPrefs::GetInt(milestones[0].Token), 1);
    Restart();
    for (const auto& milestone : milestones)
        EXPECT_EQ(PlayerPrefs::GetInt(milestone.Token), 1);
}

TEST_F(PlayerDataTest, EmptyRecordsAfterTheFirstRunAreRecreated) {
    // The store claims an earlier run but has no skin record, so the first-run marker alone must
    // not stop Init from creating one.
    PlayerPrefs::SetInt("First_Run", 1);
    PlayerPrefs::SetString("PetInfoJson", R"({"OwnPetList":[3]})");  // a missing member keeps its default
    PlayerData::Init();
    EXPECT_EQ(PlayerPrefs::GetString("SkinInfoJson"), kFreshSkin);
    EXPECT_TRUE(PlayerData::CheckPetOwn(3));
    EXPECT_EQ(PlayerData::GetCurrentPetIndex(), 0);
}

TEST_F(PlayerDataTest, UnreadableRecordsAreKeptAsideAndReplacedByDefaults) {
    struct Case {
        const char* Key;
        const char* Text;
        const char* Default;
    };
    // In order: text cut off inside a name, a list given as a string, valid JSON that is not an
    // object, a fractional id, and a number above the 32-bit limit of 2147483647. One bad member
    // discards the whole record, not just that member.
    const Case cases[] = {
        {"SkinInfoJson", R"({"OwnSkinList":[7,14,1],"CurrentBoySkin)", kFreshSkin},
        {"SkinInfoJson", R"({"OwnSkinList":"7,14","CurrentBoySkinIndex":7,"CurrentGirlSkinIndex":14})",
         kFreshSkin},
        {"SkinInfoJson", "[7,14]", kFreshSkin},
        {"PetInfoJson", R"({"OwnPetList":[1,2.5],"CurrentPetIndex":1})", kFreshPet},
        {"PetInfoJson", R"({"OwnPetList":[],"CurrentPetIndex":99999999999})", kFreshPet},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        // This also removes the backup of the round before. Several cases share a key, and a
        // leftover backup would send the next text to a numbered name.
        PlayerPrefs::DeleteAll();
        PlayerData::Reset();
        PlayerPrefs::SetInt("First_Run", 1);
        PlayerPrefs::SetString(c.Key, c.Text);
        LogCapture log;
        PlayerData::Init();
        const std::string backup = std::string(c.Key) + ".Unreadable";
        EXPECT_EQ(PlayerPrefs::GetString(c.Key), c.Default);
        EXPECT_EQ(PlayerPrefs::GetString(backup), c.Text);
        EXPECT_TRUE(log.Contains(LogLevel::Error, backup));
    }

    // A second, different unreadable text does not replace the first one kept.
    PlayerData::Reset();
    // The store is not emptied this time, so the last case's backup is still there and the new
    // text goes to ".2". The check below names cases[4], so that entry must remain the last one in
    // the array.
    PlayerPrefs::SetString("PetInfoJson", "{oops");
    PlayerData::Init();
    EXPECT_EQ(PlayerPrefs::GetString("PetInfoJson.Unreadable"), cases[4].Text);
    EXPECT_EQ(PlayerPrefs::GetString("PetInfoJson.Unreadable.2"), "{oops");
    Restart();  // the texts kept aside reached the disk
    EXPECT_EQ(PlayerPrefs::GetString("PetInfoJson.Unreadable.2"), "{oops");
}

}  // namespace
