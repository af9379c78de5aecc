/*
 * Checks that LogCapture files formatted messages under the level they were logged with and keeps
 * markup in the text as it is.
 */
#include "platform/log/Log.h"

#include <gtest/gtest.h>

using platform::Log;
using platform::LogCapture;
using platform::LogLevel;

TEST(Log, CaptureKeepsLevelsAndRichTextTags) {
    LogCapture capture;
    Log::Info("plain {}", 7);
    Log::Error("<color=red>load failed</color>");
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "plain 7"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "<color=red>load failed</color>"));
    EXPECT_FALSE(capture.Contains(LogLevel::Warning, "plain"));
}
