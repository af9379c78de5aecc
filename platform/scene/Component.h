#pragma once
// A behaviour attached to a Node. The scene calls its hooks in this order over its life:
// Awake (once, when its node is first active) → OnEnable (each time it becomes active and enabled) →
// Start (once, before its first Update) → FixedUpdate / Update / LateUpdate per frame while active and
// enabled → OnDisable → OnDestroy (once, at the end of the frame in which it or its node was destroyed).
// Hooks may create, activate or destroy any object, including their own.
#include "platform/scene/Handle.h"
#include "platform/scene/Object.h"

#include <string>

namespace platform {

class Node;
class Collider;
struct Collision;
class Routine;
class RoutineHandle;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    /// The node this component belongs to (never null once added).
    Node* GetNode() const { return node_; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled and its node active in the hierarchy.
    bool IsActiveAndEnabled() const;

    /// The name under which the component type is registered (ComponentRegistry), else its class name.
    virtual std::string TypeName() const;

    template <class T>
    T* GetComponent() const;

    // --- Stepped routines hosted by this component (see platform/routine/Routines.h) ---
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    // --- Lifecycle hooks ---
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A class that does not override a per-frame hook lands here once and is not called for it again.
    virtual void FixedUpdate() { idleHooks_ |= IdleFixedUpdate; }
    virtual void Update() { idleHooks_ |= IdleUpdate; }
    virtual void LateUpdate() { idleHooks_ |= IdleLateUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // --- Physics hooks, delivered after each fixed step ---
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}

    // --- Pointer on this node's collider (pressed over it, dragged, released) ---
    virtual void OnMouseDown() {}
    virtual void OnMouseDrag() {}
    virtual void OnMouseUp() {}

private:
    friend class Node;
    friend class SceneManager;

    Node* node_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyed_ = false;  // OnDestroy delivered
    int activeIndex_ = -1;    // slot in the scene's list of running behaviours, -1 when not running
    enum IdleHook : unsigned char { IdleFixedUpdate = 1, IdleUpdate = 2, IdleLateUpdate = 4 };
    unsigned char idleHooks_ = 0;  // per-frame hooks the class leaves empty (learnt on the first call)
};

}  // namespace platform

// GetComponent needs the whole Node; Node.h defines it.
#include "platform/scene/Node.h"
