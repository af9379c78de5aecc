/*
 * Merges what the enabled components of a node report into one minimum, preferred and flexible
 * size for an axis, then lets an enabled LayoutElement replace single values. TakesPartInLayout is
 * the separate filter a parent's group applies before it places a child.
 */
#include "platform/ui/LayoutUtility.h"

#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiParts.h"

#include <algorithm>

namespace platform {
namespace {

// Fields are merged independently, so the minimum may come from one component and the preferred
// size from another.
void TakeLarger(LayoutSizes& into, const LayoutSizes& other) {
    into.Min = std::max(into.Min, other.Min);
    into.Preferred = std::max(into.Preferred, other.Preferred);
    into.Flexible = std::max(into.Flexible, other.Flexible);
}

LayoutSizes TextSizes(const Text& text, RectTransform::Axis axis) {
    if (axis == RectTransform::Axis::Horizontal) return LayoutSizes{0, text.PreferredWidth(), 0};
    int fontSize = 0;
    // The lines are fetched in a statement of their own, before LinesHeight reads fontSize; inside
    // one call the order of evaluating the arguments would be unspecified.
    std::size_t lines = text.DrawnLines(fontSize).size();
    float size = text.LinesHeight(fontSize, lines);
    return LayoutSizes{0, size, 0};
}

}  // namespace

bool LayoutUtility::TakesPartInLayout(const Node& child) {
    if (!child.ActiveSelf()) return false;
    const UiParts& parts = PartsOf(child);
    if (!parts.rect) return false;
    // A disabled element does not exclude the child, whatever its IgnoreLayout says.
    LayoutElement* element = parts.element;
    return !(element && element->Enabled() && element->IgnoreLayout);
}

LayoutSizes LayoutUtility::GetSizes(const Node& node, RectTransform::Axis axis) {
    LayoutSizes sizes;
    for (const auto& component : node.Components()) {
        // A component waiting to be destroyed is still in the list but must no longer influence
        // the size.
        if (!component->Enabled() || component->IsPendingDestroy()) continue;
        if (auto* text = dynamic_cast<const Text*>(component.get())) {
            TakeLarger(sizes, TextSizes(*text, axis));
        } else if (auto* image = dynamic_cast<const Image*>(component.get())) {
            // A sliced or tiled image stretches to any size: it asks for none.
            bool fixed = image->Type == Image::ImageType::Simple || image->Type == Image::ImageType::Filled;
            // A sprite of unknown size adds nothing, so the node's other components decide.
            if (std::optional<Vector2> sprite = fixed ? image->SpriteSize() : std::nullopt)
                TakeLarger(sizes, LayoutSizes{0, (*sprite)[Index(axis)], 0});
        } else if (auto* group = dynamic_cast<const LayoutGroup*>(component.get())) {
            TakeLarger(sizes, group->CalculateSizes(axis));
        }
    }
    if (LayoutElement* element = PartsOf(node).element; element && element->Enabled()) {
        bool horizontal = axis == RectTransform::Axis::Horizontal;
        float min = horizontal ? element->MinWidth : element->MinHeight;
        float preferred = horizontal ? element->PreferredWidth : element->PreferredHeight;
        float flexible = horizontal ? element->FlexibleWidth : element->FlexibleHeight;
        // Negative means not set, while 0 is a real override. Unlike the merge above, this can
        // lower a value: a preferred size of 0 replaces a text's 120.
        if (min >= 0) sizes.Min = min;
        if (preferred >= 0) sizes.Preferred = preferred;
        if (flexible >= 0) sizes.Flexible = flexible;
    }
    // Comes after the overrides because they can break the order: a minimum of 80 with a preferred
    // size of 50 ends as 80 and 80.
    sizes.Preferred = std::max(sizes.Preferred, sizes.Min);
    return sizes;
}

}  // namespace platform
