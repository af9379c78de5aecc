/*
 * Holds an index into Options, shows that option's text in a caption, and builds the open list
 * from nodes on demand. Show creates a transparent blocker under the root canvas and a list under
 * the dropdown's own node, and keeps a handle to both. Pressing an item sets the value and then
 * hides the list; pressing the blocker only hides it, as does disabling the dropdown. Both public
 * setters go through Set, which differs between them only in whether listeners are told.
 */
#include "platform/ui/Dropdown.h"

#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace platform {
namespace {

// Above any canvas the game sorts, so the open list is never covered.
constexpr int ListSortingOrder = 30000;

RectTransform* Stretch(Node* node) {
    auto* rect = node->AddComponent<RectTransform>();
    // Anchors in opposite corners with no size delta make the rectangle as large as its parent.
    rect->SetAnchorMin(Vector2(0, 0));
    rect->SetAnchorMax(Vector2(1, 1));
    rect->SetSizeDelta(Vector2(0, 0));
    return rect;
}

}  // namespace

void Dropdown::SetValue(int value) {
    Set(value, true);
}
void Dropdown::SetValueWithoutNotify(int value) {
    Set(value, false);
}

void Dropdown::Set(int value, bool notify) {
    // With three options, 7 becomes 2 and -1 becomes 0. An empty list is handled apart, as clamp
    // would get an upper bound of -1, below its lower one.
    value = Options.empty() ? 0 : std::clamp(value, 0, static_cast<int>(Options.size()) - 1);
    // Choosing the current value again neither refreshes the caption nor notifies.
    if (value == value_) return;
    value_ = value;
    RefreshShownValue();
    // Comes last, so listeners already see the new value and caption.
    if (notify) OnValueChanged.Invoke(value);
}

void Dropdown::SetCaptionText(Text* caption) {
    caption_ = caption;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // The index is checked against the present size, because Options may be empty or shorter than
    // when the value was set; the caption is then blank.
    if (Text* caption = caption_.Get())
        caption->SetText(
            value_ < static_cast<int>(Options.size()) ? Options[static_cast<std::size_t>(value_)].Text : "");
}

void Dropdown::Show() {
    // Building a second list while one is open would overwrite both handles, and Hide could no
    // longer reach the first pair.
    if (IsExpanded() || !IsActiveAndEnabled() || !IsInteractable()) return;
    auto* self = GetComponent<RectTransform>();
    Canvas* canvas = self ? self->GetCanvas() : nullptr;
    if (!canvas) return;
    // The click listeners capture this handle instead of the raw pointer, so a press after the
    // dropdown is destroyed does nothing.
    Handle<Dropdown> owner(this);

    // A full-screen catcher just below the list closes it when the player presses elsewhere.
    Node* blocker = Node::Create("Blocker", canvas->RootCanvas()->GetNode());
    Stretch(blocker);
    auto* blockerCanvas = blocker->AddComponent<Canvas>();
    blockerCanvas->OverrideSorting = true;
    blockerCanvas->SortingOrder = ListSortingOrder - 1;
    blocker->AddComponent<Image>()->SetColor(Color{0, 0, 0, 0});
    blocker->AddComponent<Button>()->OnClick.AddListener([owner] {
        if (Dropdown* dropdown = owner.Get()) dropdown->Hide();
    });

    Node* list = Node::Create("Dropdown List", GetNode());
    auto* listRect = list->AddComponent<RectTransform>();
    // Anchored to the dropdown's bottom edge with the pivot at its own top, so the list hangs
    // below at the same width. Four options of height 30 make it 120 high.
    listRect->SetAnchorMin(Vector2(0, 0));
    listRect->SetAnchorMax(Vector2(1, 0));
    listRect->SetPivot(Vector2(0.5f, 1));
    listRect->SetSizeDelta(Vector2(0, ItemHeight * static_cast<float>(Options.size())));
    auto* listCanvas = list->AddComponent<Canvas>();
    listCanvas->OverrideSorting = true;
    listCanvas->SortingOrder = ListSortingOrder;
    list->AddComponent<Image>();
    for (std::size_t i = 0; i < Options.size(); ++i) {
        Node* item = Node::Create("Item " + std::to_string(i) + ": " + Options[i].Text, list);
        auto* itemRect = item->AddComponent<RectTransform>();
        itemRect->SetAnchorMin(Vector2(0, 1));
        itemRect->SetAnchorMax(Vector2(1, 1));
        itemRect->SetPivot(Vector2(0.5f, 1));
        itemRect->SetSizeDelta(Vector2(0, ItemHeight));
        // Counted down from the list's top: with a height of 30, item 2 sits at y = -60.
        itemRect->SetAnchoredPosition(Vector2(0, -ItemHeight * static_cast<float>(i)));
        item->AddComponent<Image>();
        int index = static_cast<int>(i);
        item->AddComponent<Button>()->OnClick.AddListener([owner, index] {
            if (Dropdown* dropdown = owner.Get()) {
                dropdown->SetValue(index);
                dropdown->Hide();
            }
        });
        Node* label = Node::Create("Item Label", item);
        Stretch(label);
        auto* text = label->AddComponent<Text>();
        text->SetText(Options[i].Text);
        // Keeps the label from taking the press meant for the item's button.
        text->RaycastTarget = false;
    }
    list_ = list;
    blocker_ = blocker;
}

void Dropdown::Hide() {
    SceneManager::Destroy(list_.Get());
    SceneManager::Destroy(blocker_.Get());
    // With the handles reset, a repeated Hide, such as OnDisable after a pick, has no node left to
    // destroy.
    list_.Reset();
    blocker_.Reset();
}

std::vector<Node*> Dropdown::Items() const {
    std::vector<Node*> items;
    // A closed list gives an empty result.
    if (Node* list = list_.Get())
        for (int i = 0; i < list->ChildCount(); ++i)
            items.push_back(list->GetChild(i));
    return items;
}

void Dropdown::OnPointerClick(PointerEventData& eventData) {
    if (eventData.Button == 0) Show();
}

void Dropdown::OnSubmit(BaseEventData& /*eventData*/) {
    Show();
}

void Dropdown::OnDisable() {
    Hide();
}

Text* Dropdown::CaptionText() const { return caption_.Get(); }

}  // namespace platform
