#pragma once
// A level in miniature for the gear tests: an empty scene at 60 frames per second with real physics, a
// fresh preference store, the fixture prefabs of tests/gears/fixtures (gears, food) plus a pickup model
// for every cloth and pet row, a "Player" node to measure distances from, and bags thrown by either couple.
#include "core/define/ControllerType.h"
#include "platform/math/Vector3.h"
#include "support/TestSupport.h"
#include "support/WorldTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace platform {
class Node;
}

namespace gearstest {

class GearTest : public testsupport::WorldTest {
protected:
    GearTest() : WorldTest({.Physics = true}) {}

    void SetUp() override;
    void TearDown() override;

public:
    /// Runs frames for this much game time.
    static void Seconds(float seconds);

    /// The fixture prefab "Gears/<kind>" as a root at position; configure runs before any of its hooks,
    /// so it can set the authored fields (State, Stand, …) the gear reads at creation.
    static platform::Node* Place(const std::string& kind, const platform::Vector3& position,
                                 const std::function<void(platform::Node& root)>& configure = {});
    /// Places a gear and lets its one-second check reveal it (the player stands beside it).
    static platform::Node* PlaceShown(const std::string& kind, const platform::Vector3& position,
                                      const std::function<void(platform::Node& root)>& configure = {});
    /// A bag of owner flying from a point at velocity, without gravity until it touches a gear.
    static platform::Node* Throw(ControllerType owner, const platform::Vector3& from,
                                 const platform::Vector3& velocity);
    /// A couple reduced to what picking things up needs: its value, a trigger body on layer 2 and the
    /// character's contacts. It stands still; tests move it along the track.
    static platform::Node* Couple(ControllerType type, const platform::Vector3& position);
    /// A bag thrown from 6 units in front of a point straight at it, at the player's throw speed.
    static platform::Node* ThrowAt(const platform::Vector3& target,
                                   ControllerType owner = ControllerType::Player);

protected:
    platform::Node* player_ = nullptr;

private:
    testsupport::TempResourceFolder resources_;
    testsupport::TempDir data_;
};

}  // namespace gearstest
