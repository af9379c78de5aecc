#pragma once
// A drop-down list: a click opens a list of its options below it (drawn above everything else), a click
// on an option chooses it and closes the list, a click anywhere else closes it. The caption label shows
// the chosen option.
#include "platform/scene/Handle.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

#include <string>
#include <vector>

namespace platform {

class Node;
class Text;

class Dropdown : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    struct OptionData {
        std::string Text;
        std::string Image;
    };

    std::vector<OptionData> Options;
    UiEvent<int> OnValueChanged;
    /// Height of one option row in the open list.
    float ItemHeight = 60;

    int Value() const { return value_; }
    /// Clamped to the options; notifies when it changes.
    void SetValue(int value);
    void SetValueWithoutNotify(int value);

    void SetCaptionText(Text* caption);
    Text* CaptionText() const;
    /// Writes the chosen option into the caption.
    void RefreshShownValue();

    bool IsExpanded() const { return list_.Get() != nullptr; }
    void Show();
    void Hide();
    /// The open list's option rows in order (empty when closed).
    std::vector<Node*> Items() const;

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
    void OnDisable() override;

private:
    void Set(int value, bool notify);

    int value_ = 0;
    Handle<Text> caption_;
    Handle<Node> list_;
    Handle<Node> blocker_;
};

}  // namespace platform
