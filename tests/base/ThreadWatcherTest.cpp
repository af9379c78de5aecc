/*
 * Runs MD5 and unzip jobs on worker threads and checks how their results come back to the main
 * thread. A running job shows up in the scene as a named node, and its callback is called from a
 * frame, so a test has to pump frames through FramesUntil before it can look at a result.
 * Callbacks write into locals of the test by reference. The scene is shared state, which is why
 * the fixture shuts it down before and after each test.
 */
#include "base/files/CryptUtils.h"
#include "base/files/ThreadWatcher.h"
#include "base/files/ZipHelper.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

using namespace platform;
namespace fs = std::filesystem;

namespace {

class ThreadWatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::Shutdown();
        Time::Reset();
        Time::SetFixedFrameDelta(1.0 / 60.0);
    }
    void TearDown() override { SceneManager::Shutdown(); }

    // Runs frames until done() holds, for at most a few seconds of wall time.
    template <class Predicate>
    static bool FramesUntil(Predicate done) {
        // Ten seconds on the steady clock, which changes of the system time do not move.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            Engine::RunFrame(0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asks once more instead of returning false, so a result delivered by the last frame
        // before the deadline still counts.
        return done();
    }
};

}  // namespace

TEST_F(ThreadWatcherTest, Md5IsDeliveredOnTheMainThreadAndTheWatcherDestroysItself) {
    std::vector<std::uint8_t> bytes{'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    // One MiB beside nine bytes: jobs of such different length may finish in either order, which
    // the checks below allow.
    std::vector<std::uint8_t> other(1 << 20, 0x5A);
    const std::thread::id mainThread = std::this_thread::get_id();
    std::optional<std::string> first, second;
    bool onMainThread = true;
    CryptUtils::Md5Asyn(bytes, [&](const std::string& md5) {
        first = md5;
        // The && makes a false stick, so a later delivery on the right thread cannot hide an
        // earlier one on the wrong thread.
        onMainThread = onMainThread && std::this_thread::get_id() == mainThread;
    });
    CryptUtils::Md5Asyn(other, [&](const std::string& md5) {
        second = md5;
        onMainThread = onMainThread && std::this_thread::get_id() == mainThread;
    });
    EXPECT_FALSE(first) << "never delivered inside the request";
    EXPECT_NE(SceneManager::FindByPath("__MD5Thread__"), nullptr);

    ASSERT_TRUE(FramesUntil([&] { return first && second; }));
    EXPECT_TRUE(onMainThread);
    EXPECT_EQ(*first, CryptUtils::Md5(bytes));
    EXPECT_EQ(*second, CryptUtils::Md5(other)) << "two requests at once keep their own results";
    Engine::RunFrame(0);  // destruction is flushed at the end of the delivering frame
    // Both requests used this node name, so null means that neither of their nodes is left.
    EXPECT_EQ(SceneManager::FindByPath("__MD5Thread__"), nullptr);
}

TEST_F(ThreadWatcherTest, FileMd5OfAMissingFileIsEmpty) {
    testsupport::TempDir dir;
    // Being optional, it tells a delivered empty value from a callback that was never called.
    std::optional<std::string> md5;
    CryptUtils::Md5FromFileAsyn((dir / "missing").string(), [&](const std::string& value) { md5 = value; });
    ASSERT_TRUE(FramesUntil([&] { return md5.has_value(); }));
    EXPECT_EQ(*md5, "");
}

TEST_F(ThreadWatcherTest, UnzipWorkerUnpacksAndReportsOnTheMainThread) {
    testsupport::TempDir dir;
    fs::create_directories(dir / "src/sub");
    std::ofstream(dir / "src/sub/a.txt") << "alpha";
    ASSERT_TRUE(ZipHelper::CreateZip((dir / "src").string(), (dir / "a.zip").string()));

    std::optional<bool> complete;
    ZipHelper::UnzipFileAsyn((dir / "a.zip").string(), (dir / "out/").string(),
                             [&](bool ok) { complete = ok; });
    EXPECT_NE(SceneManager::FindByPath("__LZMAThread__"), nullptr);
    ASSERT_TRUE(FramesUntil([&] { return complete.has_value(); }));
    EXPECT_TRUE(*complete);
    std::ifstream in(dir / "out/sub/a.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "alpha");

    // Without the reset the next wait would end at once on the result of the first archive.
    complete.reset();
    ZipHelper::UnzipFileAsyn((dir / "missing.zip").string(), (dir / "out2/").string(),
                             [&](bool ok) { complete = ok; });
    ASSERT_TRUE(FramesUntil([&] { return complete.has_value(); }));
    EXPECT_FALSE(*complete);
}

TEST_F(ThreadWatcherTest, ShutdownWhileTheWorkerRunsWaitsForItWithoutDelivering) {
    bool delivered = false;
    // The worker's return value is the callback meant for the main thread. The 50 ms sleep keeps
    // the worker busy while Shutdown starts, and the callback must then be dropped instead of run.
    ThreadWatcher::Run("__MD5Thread__", [&delivered] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return ThreadWatcher::Delivery([&delivered] { delivered = true; });
    });
    SceneManager::Shutdown();
    EXPECT_FALSE(delivered);
}
