#pragma once
// The base of every pickup: an item the couples walk into, optionally shown inside a container (a bubble,
// a stand, the hand of an exchange gear).
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

class ItemBaseController : public platform::Component {
public:
    platform::Handle<platform::Node> ContainNode;

    /// Shows or hides the container, if there is one.
    void SetContainNodeVisible(bool v);
    /// Starts the item's display spin (its animation component), if it has one.
    void SetRotation();
};
