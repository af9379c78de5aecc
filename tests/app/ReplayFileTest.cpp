// The replay file: what is written reads back the same, and a damaged file is refused with the line named.
#include "app/Replay.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(ReplayFileTest, AWrittenReplayReadsBackAndDamagedFilesAreRefusedWithTheirLine) {
    testsupport::TempDir dir;
    // One tap: a press in frame 118 and its release at the same point in frame 119. A delta of
    // 1/60 has no exact decimal form, so the file must keep enough digits to give it back.
    Replay replay{4242, 1.0 / 60.0, {{118, {platform::PointerEvent::Kind::Press, 270.5f, 610}},
                                     {119, {platform::PointerEvent::Kind::Release, 270.5f, 610}}}};
    std::string error;
    ASSERT_TRUE(replay.Write(dir / "run.replay", error)) << error;
    auto read = Replay::Read(dir / "run.replay", error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->Seed, 4242u);
    EXPECT_DOUBLE_EQ(read->FixedDt, 1.0 / 60.0);
    EXPECT_EQ(read->Events, replay.Events);

    const std::pair<const char*, const char*> damaged[] = {
        {"", "not a replay file (line 1)"},
        {"lovetrack-replay 1\nseed 1\n", "the seed or the fixed delta is missing"},
        {"lovetrack-replay 1\nseed 1\nfixed-dt 0\nevent 5 press 10\n", "malformed line 4"},
        {"lovetrack-replay 1\nseed 1\nfixed-dt 0\nevent 5 poke 10 20\n", "malformed line 4"},
        {"lovetrack-replay 1\nseed 1\nfixed-dt 0\nevent 5 press 1 2\nevent 4 release 1 2\n", "malformed line 5"},
        {"lovetrack-replay 1\nseed x\nfixed-dt 0\n", "malformed line 2"},
    };
    for (const auto& [text, why] : damaged) {
        testsupport::WriteFile(dir / "bad.replay", text);
        // Otherwise a message left by the previous case could pass for this one's.
        error.clear();
        EXPECT_FALSE(Replay::Read(dir / "bad.replay", error)) << text;
        EXPECT_NE(error.find(why), std::string::npos) << error;
    }
    EXPECT_FALSE(Replay::Read(dir / "missing.replay", error));
}

}  // namespace
