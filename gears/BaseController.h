#pragma once
// The base of every gear. A gear's component sits on a node under the gear's root (ParentNode), which
// holds the moving parts and the items offered to the couples. The root is hidden (scaled to zero) until
// the player comes within ConstantDefine::ShowGearDistance along the track, checked once a second. A bag
// acts on the first gear it touches only; that first contact goes to CollisionEnterFunc.
//
// Lifecycle: Awake (creation-time setup) → Start (before the first frame) → Update; kinds that override
// one of them call the base first. A gear whose content lacks a node it looks up logs one error naming
// its path and stays inert: it is still revealed, but neither moves nor reacts to bags.
#include "core/define/GearType.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

#include <string_view>

namespace platform {
class Node;
struct Collision;
}  // namespace platform

class BaseController : public platform::Component {
public:
    platform::Handle<platform::Node> ParentNode;
    ::GearType GearType = ::GearType::Group;
    platform::Handle<platform::Node> PlayerNode;
    float CurrentTime = 0;
    bool IsShow = false;
    platform::Vector3 OriginScale = platform::Vector3::One();

    ::GearType GetGearType() const { return GearType; }
    /// A node it needs was missing from its content: it does nothing more than appear.
    bool IsInert() const { return inert_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter(const platform::Collision& collision) final;

    /// Called once, when the gear appears (gears that create their food do it here).
    virtual void ShowFunction() {}
    virtual void CreateGearObject() {}
    virtual void ClearGearObject() {}
    /// The first contact of a bag with this gear.
    virtual void CollisionEnterFunc(const platform::Collision& /*collision*/) {}

protected:
    /// The node at path under parent, or null after one error line naming this gear and the path,
    /// which leaves the gear inert. A null parent (an earlier lookup failed) fails silently.
    platform::Node* Require(platform::Node* parent, std::string_view path);
    /// The root, or null when the gear has none (logged at creation).
    platform::Node* Root() const { return ParentNode.Get(); }
    /// Makes the gear inert with one error line naming its path.
    void MarkInert(std::string_view reason);

private:
    void Reveal();

    bool inert_ = false;
};
