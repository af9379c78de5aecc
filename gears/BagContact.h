#pragma once
// A bag acts on the first gear or glass mark it touches only: the receiver claims it (its gravity comes
// on, so it drops) and the player's throws give a haptic tap.
namespace platform {
struct Collision;
}

class BagContact {
public:
    BagContact() = delete;

    /// True when the other side is a bag (tag "Bag") no gear has claimed yet; it is claimed now.
    static bool Claim(const platform::Collision& collision);
    /// True when the other side is an unclaimed bag, without claiming it.
    static bool IsUnclaimedBag(const platform::Collision& collision);
};
