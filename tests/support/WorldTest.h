#pragma once
// The one fixture for tests that run frames of the engine: every test starts from an empty world (no
// scenes, tweens, routines or pointer input, time at zero) with a fixed frame delta, and with physics
// stepping once per frame or not at all.
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>

namespace testsupport {

/// A fresh temporary folder that is the engine's resource folder for the object's life (scene files in it
/// load by name); the previous folder comes back afterwards.
class TempResourceFolder : public TempDir {
public:
    TempResourceFolder();
    ~TempResourceFolder();

    /// Copies files or folders of the previous resource folder (the program's own) into this one, over
    /// what an earlier copy left.
    void CopyFromPrevious(std::initializer_list<const char*> parts) const;

private:
    std::filesystem::path previous_;
};

struct WorldSettings {
    double FrameSeconds = 1.0 / 60.0;
    /// Physics steps once per frame (fixed step = FrameSeconds); off, no fixed step ever runs.
    bool Physics = false;
};

/// Clears every scene, tween, routine and input state, then sets the clock. The extra frame lets
/// routines of destroyed hosts free their frames.
void ResetWorld(const WorldSettings& settings);

class WorldTest : public ::testing::Test {
protected:
    explicit WorldTest(WorldSettings settings = {}) : settings_(settings) {}

    void SetUp() override { ResetWorld(settings_); }
    void TearDown() override { ResetWorld(settings_); }

    /// Runs frames of FrameSeconds each.
    static void Frames(int count = 1);

    const WorldSettings& Settings() const { return settings_; }

private:
    WorldSettings settings_;
};

}  // namespace testsupport
