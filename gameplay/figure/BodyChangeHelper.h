#pragma once
// The body weight on special levels (0…MaxWeight), shown as blend shape 0 of the body meshes, and the
// body's cloth nodes addressed by list position. Sits on the character's "Model" node.
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

#include <vector>

namespace platform {
class Node;
class SkinnedMeshRenderer;
}  // namespace platform

class BodyChangeHelper : public platform::Component {
public:
    BodyChangeHelper();

    std::vector<platform::Handle<platform::SkinnedMeshRenderer>> ChangeSkinList;
    std::vector<platform::Handle<platform::Node>> ClothNodeList;
    float CurrentFigureWeight;

    void ChangeWeight(float changeWeight);
    void RefreshWeight();
    /// Shows exactly the listed cloth nodes (0-based positions); an empty list hides them all.
    void ChangeCloth(const std::vector<int>& changeIndexs);
    float GetCurrentFigureWeight() const { return CurrentFigureWeight; }
};
