/*
 * Keeps a clamped weight and pushes it to the listed meshes, and switches cloth nodes by list
 * position. ChangeWeight stores first and then redraws; code that writes CurrentFigureWeight
 * directly has to call RefreshWeight itself.
 */
#include "gameplay/figure/BodyChangeHelper.h"

#include "core/define/ConstantDefine.h"
#include "platform/math/Mathf.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/Node.h"

BodyChangeHelper::BodyChangeHelper() : CurrentFigureWeight(ConstantDefine::OriginalWeight) {}

void BodyChangeHelper::ChangeWeight(float changeWeight) {
    CurrentFigureWeight =
        platform::Mathf::Clamp(CurrentFigureWeight + changeWeight, 0.0f, ConstantDefine::MaxWeight);
    RefreshWeight();
}

void BodyChangeHelper::RefreshWeight() {
    // Blend shape weights run 0…100, so MaxWeight is the full shape.
    for (const auto& mesh : ChangeSkinList)
        if (mesh) mesh->SetBlendShapeWeight(0, CurrentFigureWeight);
}

void BodyChangeHelper::ChangeCloth(const std::vector<int>& changeIndexs) {
    // Hiding all nodes first leaves just the listed ones on. Positions out of range and empty
    // handles are skipped.
    for (const auto& node : ClothNodeList)
        if (node) node->SetActive(false);
    for (int entry : changeIndexs)
        if (entry >= 0 && entry < static_cast<int>(ClothNodeList.size()) && ClothNodeList[entry])
            ClothNodeList[entry]->SetActive(true);
}
