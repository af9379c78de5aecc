// The UI components as resource files name them.
#include "platform/res/ComponentRegistrar.h"
#include "platform/res/EngineComponents.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

#include <string>
#include <utility>
#include <vector>

namespace platform {
namespace fieldcodec {

// Reads the members of a small struct written as an object; members left out keep their value.
template <class S>
struct Member {
    // Compared with the object's key character for character, so case matters.
    const char* Name;
    bool (*Read)(const Json& json, S& out, ReferenceTable& refs, std::string& error);
};

// The member pointer is a template argument, which gives every member its own plain function whose
// address fits Member::Read. For RectOffset's Left, V is float and the function hands out.Left to
// FieldCodec<float>.
template <class S, class V, V S::*M>
bool ReadMember(const Json& json, S& out, ReferenceTable& refs, std::string& error) {
    return FieldCodec<V>::Read(json, out.*M, refs, error);
}

// Walks the keys present in the object and looks each up in the table, so an empty object succeeds
// and changes nothing. N is deduced from the array, so a new table row needs no count to be
// updated.
template <class S, std::size_t N>
bool ReadObject(const Json& json, S& out, const Member<S> (&members)[N], ReferenceTable& refs,
                std::string& error) {
    // The comma stores the message and then yields false. Arrays, numbers, strings and null stop
    // here.
    if (!json.is_object()) return error = "expected an object", false;
    // Members are read into a copy, so a failure part way leaves out as it was. With {"Left": 4,
    // "Lft": 2} the unknown key fails the read, and out.Left keeps its old value even if Left was
    // read first.
    S value = out;
    for (const auto& [key, member] : json.items()) {
        const Member<S>* known = nullptr;
        // The scan goes on after a hit, so of two rows with the same name the later one would win;
        // keep names unique within a table.
        for (const Member<S>& candidate : members)
            if (key == candidate.Name) known = &candidate;
        // A misspelt key fails the read instead of being skipped, so the mistake shows up with the
        // key's name.
        if (!known) return error = "unknown member '" + key + "'", false;
        // Prefixes the inner message with the member's name, so nested failures read from the
        // outside in. This relies on the failing codec having filled error.
        if (!known->Read(member, value, refs, error)) return error = "member '" + key + "': " + error, false;
    }
    out = std::move(value);
    return true;
}

}  // namespace fieldcodec

// Like the other codecs here, this must be declared before the first use that would instantiate
// the general template, in this case the Colors field in SelectableFields. Reading is defined here
// and the rest is inherited from PlainCopy.
template <>
struct FieldCodec<Selectable::ColorBlock> : PlainCopy<Selectable::ColorBlock> {
    using S = Selectable::ColorBlock;
    static bool Read(const Json& json, S& out, ReferenceTable& refs, std::string& error) {
        // One table serves every call: it holds string literals and function addresses, nothing
        // tied to a particular object. A new member of the struct stays unreadable from resources
        // until it has a row here.
        static const fieldcodec::Member<S> kMembers[] = {
            {"NormalColor", &fieldcodec::ReadMember<S, Color, &S::NormalColor>},
            {"HighlightedColor", &fieldcodec::ReadMember<S, Color, &S::HighlightedColor>},
            {"PressedColor", &fieldcodec::ReadMember<S, Color, &S::PressedColor>},
            {"SelectedColor", &fieldcodec::ReadMember<S, Color, &S::SelectedColor>},
            {"DisabledColor", &fieldcodec::ReadMember<S, Color, &S::DisabledColor>},
            {"ColorMultiplier", &fieldcodec::ReadMember<S, float, &S::ColorMultiplier>},
        };
        return fieldcodec::ReadObject(json, out, kMembers, refs, error);
    }
};

// Takes the object form alone; a bare number or an array is refused by ReadObject. {"Left": 8}
// sets Left to 8 and leaves the other three sides as they were.
template <>
struct FieldCodec<RectOffset> : PlainCopy<RectOffset> {
    using S = RectOffset;
    static bool Read(const Json& json, S& out, ReferenceTable& refs, std::string& error) {
        static const fieldcodec::Member<S> kMembers[] = {
            {"Left", &fieldcodec::ReadMember<S, float, &S::Left>},
            {"Right", &fieldcodec::ReadMember<S, float, &S::Right>},
            {"Top", &fieldcodec::ReadMember<S, float, &S::Top>},
            {"Bottom", &fieldcodec::ReadMember<S, float, &S::Bottom>},
        };
        return fieldcodec::ReadObject(json, out, kMembers, refs, error);
    }
};

// An option is its text, or {"Text": ..., "Image": sprite path}.
template <>
struct FieldCodec<Dropdown::OptionData> : PlainCopy<Dropdown::OptionData> {
    using S = Dropdown::OptionData;
    static bool Read(const Json& json, S& out, ReferenceTable& refs, std::string& error) {
        // The string form replaces the whole option, while the object form overwrites just the
        // members it names. It has to be tested first, because ReadObject rejects anything but an
        // object.
        if (json.is_string()) return out = S{json.get<std::string>(), ""}, true;
        static const fieldcodec::Member<S> kMembers[] = {
            {"Text", &fieldcodec::ReadMember<S, std::string, &S::Text>},
            {"Image", &fieldcodec::ReadMember<S, std::string, &S::Image>},
        };
        return fieldcodec::ReadObject(json, out, kMembers, refs, error);
    }
};

namespace {

// Shared by ChildAlignment of the layout groups and Alignment of Text, so a name added or changed
// here affects all of them. Every call builds a new vector, which the caller may keep.
std::vector<std::pair<std::string, TextAnchor>> AnchorNames() {
    return {{"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
            {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
            {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
            {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
            {"LowerRight", TextAnchor::LowerRight}};
}

// G is the concrete component being registered and must derive from Graphic, since the member
// pointers belong to that base. It cannot be deduced from a nested Fields type, so callers have to
// spell it out, as in GraphicFields<Image>(type).
template <class G>
void GraphicFields(typename ComponentRegistrar<G>::Fields& type) {
    // Color is written by calling SetColor, while RaycastTarget is a data member and is written
    // without any setter running.
    type.Property("Color", &Graphic::GetColor, &Graphic::SetColor)
        .Field("RaycastTarget", &Graphic::RaycastTarget);
}

// The horizontal and vertical groups expose the same settings, so both use this one list of
// pointers into their common base. A setting for just one of them belongs in its own registration
// instead.
template <class G>
void LinearLayoutFields(typename ComponentRegistrar<G>::Fields& type) {
    using Group = HorizontalOrVerticalLayoutGroup;
    type.Field("Padding", &Group::Padding)
        .Field("Spacing", &Group::Spacing)
        .Enum("ChildAlignment", &Group::ChildAlignment, AnchorNames())
        .Field("ChildControlWidth", &Group::ChildControlWidth)
        .Field("ChildControlHeight", &Group::ChildControlHeight)
        .Field("ChildForceExpandWidth", &Group::ChildForceExpandWidth)
        .Field("ChildForceExpandHeight", &Group::ChildForceExpandHeight)
        .Field("ReverseArrangement", &Group::ReverseArrangement);
}

// The settings common to buttons, toggles and dropdowns, listed before whatever the control adds
// itself. As with GraphicFields, S must be named by the caller.
template <class S>
void SelectableFields(typename ComponentRegistrar<S>::Fields& type) {
    // Methods are given for TargetGraphic and Interactable, so loading them runs the setters; the
    // tint flag and the colors are plain members.
    type.Property("TargetGraphic", &Selectable::TargetGraphic, &Selectable::SetTargetGraphic)
        .Property("Interactable", &Selectable::Interactable, &Selectable::SetInteractable)
        .Field("UseColorTint", &Selectable::UseColorTint)
        .Field("Colors", &Selectable::Colors);
}

// Each statement builds a temporary registrar from a name and a callback listing the fields, and
// keeps nothing afterwards. The strings are what resource files contain, so changing one breaks
// existing files, whereas a C++ member can be renamed freely as long as its string stays.
void RegisterLayout() {
    ComponentRegistrar<Canvas>("Canvas", [](auto& type) {
        // The key and the member differ here: files say RenderMode, and the value lands in Mode.
        // The names listed are the ones the field is given, so a new enum value needs an entry
        // too.
        type.Enum("RenderMode", &Canvas::Mode,
                  {{"ScreenSpaceOverlay", Canvas::RenderMode::ScreenSpaceOverlay},
                   {"ScreenSpaceCamera", Canvas::RenderMode::ScreenSpaceCamera}})
            .Field("SortingOrder", &Canvas::SortingOrder)
            .Field("OverrideSorting", &Canvas::OverrideSorting)
            .Field("ReferenceResolution", &Canvas::ReferenceResolution)
            .Field("MatchWidthOrHeight", &Canvas::MatchWidthOrHeight)
            .Field("PlaneDistance", &Canvas::PlaneDistance)
            .Property("WorldCamera", &Canvas::WorldCameraComponent, &Canvas::SetWorldCamera);
    });
    // All five values go through setters, so none of them reaches the transform as a bare write to
    // a member.
    ComponentRegistrar<RectTransform>("RectTransform", [](auto& type) {
        type.Property("AnchorMin", &RectTransform::AnchorMin, &RectTransform::SetAnchorMin)
            .Property("AnchorMax", &RectTransform::AnchorMax, &RectTransform::SetAnchorMax)
            .Property("Pivot", &RectTransform::Pivot, &RectTransform::SetPivot)
            .Property("SizeDelta", &RectTransform::SizeDelta, &RectTransform::SetSizeDelta)
            .Property("AnchoredPosition", &RectTransform::AnchoredPosition,
                      &RectTransform::SetAnchoredPosition);
    });
    // Plain members throughout: loading a group sets its values and runs no setter.
    ComponentRegistrar<CanvasGroup>("CanvasGroup", [](auto& type) {
        type.Field("Alpha", &CanvasGroup::Alpha)
            .Field("Interactable", &CanvasGroup::Interactable)
            .Field("BlocksRaycasts", &CanvasGroup::BlocksRaycasts)
            .Field("IgnoreParentGroups", &CanvasGroup::IgnoreParentGroups);
    });
    ComponentRegistrar<GridLayoutGroup>("GridLayoutGroup", [](auto& type) {
        using Grid = GridLayoutGroup;
        // StartCorner has its own list of four corners, while ChildAlignment takes the nine anchor
        // names. MiddleCenter is therefore listed for ChildAlignment but not for StartCorner.
        type.Field("Padding", &Grid::Padding)
            .Field("CellSize", &Grid::CellSize)
            .Field("Spacing", &Grid::Spacing)
            .Enum("StartCorner", &Grid::StartCorner,
                  {{"UpperLeft", Grid::Corner::UpperLeft},
                   {"UpperRight", Grid::Corner::UpperRight},
                   {"LowerLeft", Grid::Corner::LowerLeft},
                   {"LowerRight", Grid::Corner::LowerRight}})
            .Enum("StartAxis", &Grid::StartAxis,
                  {{"Horizontal", Grid::StartAxisKind::Horizontal},
                   {"Vertical", Grid::StartAxisKind::Vertical}})
            .Enum("ChildAlignment", &Grid::ChildAlignment, AnchorNames())
            .Enum("Constraint", &Grid::Constraint,
                  {{"Flexible", Grid::ConstraintKind::Flexible},
                   {"FixedColumnCount", Grid::ConstraintKind::FixedColumnCount},
                   {"FixedRowCount", Grid::ConstraintKind::FixedRowCount}})
            .Field("ConstraintCount", &Grid::ConstraintCount);
    });
    // The shared list is instantiated with the concrete class, because Fields belongs to that
    // component's registrar and not to the common base.
    ComponentRegistrar<HorizontalLayoutGroup>("HorizontalLayoutGroup",
                                              [](auto& type) { LinearLayoutFields<HorizontalLayoutGroup>(type); });
    ComponentRegistrar<VerticalLayoutGroup>("VerticalLayoutGroup",
                                            [](auto& type) { LinearLayoutFields<VerticalLayoutGroup>(type); });
    ComponentRegistrar<ContentSizeFitter>("ContentSizeFitter", [](auto& type) {
        using Fit = ContentSizeFitter::FitMode;
        // Both axes accept the same modes. The vector is passed by name and not moved, so it is
        // still whole for the second Enum call.
        std::vector<std::pair<std::string, Fit>> modes = {{"Unconstrained", Fit::Unconstrained},
                                                          {"MinSize", Fit::MinSize},
                                                          {"PreferredSize", Fit::PreferredSize}};
        type.Enum("HorizontalFit", &ContentSizeFitter::HorizontalFit, modes)
            .Enum("VerticalFit", &ContentSizeFitter::VerticalFit, modes);
    });
    ComponentRegistrar<LayoutElement>("LayoutElement", [](auto& type) {
        type.Field("IgnoreLayout", &LayoutElement::IgnoreLayout)
            .Field("MinWidth", &LayoutElement::MinWidth)
            .Field("MinHeight", &LayoutElement::MinHeight)
            .Field("PreferredWidth", &LayoutElement::PreferredWidth)
            .Field("PreferredHeight", &LayoutElement::PreferredHeight)
            .Field("FlexibleWidth", &LayoutElement::FlexibleWidth)
            .Field("FlexibleHeight", &LayoutElement::FlexibleHeight);
    });
    // Registered by name alone: no callback, so no fields of its own are listed.
    ComponentRegistrar<RectMask2D>("RectMask2D");
    ComponentRegistrar<Mask>("Mask", [](auto& type) { type.Field("ShowMaskGraphic", &Mask::ShowMaskGraphic); });
}

void RegisterGraphics() {
    ComponentRegistrar<Image>("Image", [](auto& type) {
        GraphicFields<Image>(type);
        // Of the fields Image adds, FillAmount is the one with a setter; the rest are written
        // directly. Fill settings are listed whatever Type is, so a file may give them for an
        // image that is not Filled.
        type.Field("Sprite", &Image::Sprite)
            .Enum("Type", &Image::Type,
                  {{"Simple", Image::ImageType::Simple},
                   {"Sliced", Image::ImageType::Sliced},
                   {"Tiled", Image::ImageType::Tiled},
                   {"Filled", Image::ImageType::Filled}})
            .Enum("FillMethod", &Image::FillMethod,
                  {{"Horizontal", Image::FillMethodKind::Horizontal},
                   {"Vertical", Image::FillMethodKind::Vertical},
                   {"Radial90", Image::FillMethodKind::Radial90},
                   {"Radial180", Image::FillMethodKind::Radial180},
                   {"Radial360", Image::FillMethodKind::Radial360}})
            .Property("FillAmount", &Image::FillAmount, &Image::SetFillAmount)
            .Field("FillOrigin", &Image::FillOrigin)
            .Field("FillClockwise", &Image::FillClockwise)
            .Field("PreserveAspect", &Image::PreserveAspect)
            .Field("Border", &Image::Border);
    });
    // Text is both the component's name and the name of its string property; the property goes
    // through SetText. Overflow likewise occurs in two enums, horizontal and vertical, so each
    // field has its own list.
    ComponentRegistrar<Text>("Text", [](auto& type) {
        GraphicFields<Text>(type);
        type.Property("Text", &Text::GetText, &Text::SetText)
            .Field("FontSize", &Text::FontSize)
            .Field("LineSpacing", &Text::LineSpacing)
            .Enum("Alignment", &Text::Alignment, AnchorNames())
            .Field("SupportRichText", &Text::SupportRichText)
            .Field("ResizeTextForBestFit", &Text::ResizeTextForBestFit)
            .Field("ResizeTextMinSize", &Text::ResizeTextMinSize)
            .Field("ResizeTextMaxSize", &Text::ResizeTextMaxSize)
            .Enum(
                "HorizontalOverflow", &Text::HorizontalOverflow,
                {{"Wrap", Text::HorizontalWrapMode::Wrap}, {"Overflow", Text::HorizontalWrapMode::Overflow}})
            .Enum("VerticalOverflow", &Text::VerticalOverflow,
                  {{"Truncate", Text::VerticalWrapMode::Truncate},
                   {"Overflow", Text::VerticalWrapMode::Overflow}})
            .Field("OutlineWidth", &Text::OutlineWidth)
            .Field("OutlineColor", &Text::OutlineColor);
    });
}

void RegisterControls() {
    // A button adds no fields to the common ones.
    ComponentRegistrar<Button>("Button", [](auto& type) { SelectableFields<Button>(type); });
    ComponentRegistrar<Toggle>("Toggle", [](auto& type) {
        // Suppose A and B share a group and both load with IsOn true, A first. A joins and finds
        // nobody to turn off; B joins, and SetGroup calls NotifyToggleOn, which turns A off, so B
        // stays on. CheckGraphic comes last because SetCheckGraphic copies the state at that
        // moment to the graphic.
        SelectableFields<Toggle>(type);
        // The state before the group, so joining a group with the toggle on settles the others.
        type.Property("IsOn", &Toggle::IsOn, &Toggle::SetIsOnWithoutNotify)
            .Property("Group", &Toggle::Group, &Toggle::SetGroup)
            .Property("CheckGraphic", &Toggle::CheckGraphic, &Toggle::SetCheckGraphic);
    });
    // The member toggles are not listed here: they enter the group through their own Group
    // property.
    ComponentRegistrar<ToggleGroup>(
        "ToggleGroup", [](auto& type) { type.Field("AllowSwitchOff", &ToggleGroup::AllowSwitchOff); });
    ComponentRegistrar<Dropdown>("Dropdown", [](auto& type) {
        // Value is loaded through SetValueWithoutNotify, the same choice as for a toggle's IsOn,
        // so the starting value takes the path meant to leave listeners alone.
        SelectableFields<Dropdown>(type);
        type.Field("Options", &Dropdown::Options)
            .Field("ItemHeight", &Dropdown::ItemHeight)
            .Property("CaptionText", &Dropdown::CaptionText, &Dropdown::SetCaptionText)
            .Property("Value", &Dropdown::Value, &Dropdown::SetValueWithoutNotify);
    });
    ComponentRegistrar<ScrollRect>("ScrollRect", [](auto& type) {
        // Content and Viewport are set through methods and the scrolling options directly.
        // ScrollRect does not use SelectableFields, so it lists no tint or Interactable keys.
        type.Property("Content", &ScrollRect::Content, &ScrollRect::SetContent)
            .Property("Viewport", &ScrollRect::Viewport, &ScrollRect::SetViewport)
            .Field("Horizontal", &ScrollRect::Horizontal)
            .Field("Vertical", &ScrollRect::Vertical)
            .Enum("MovementType", &ScrollRect::MovementType,
                  {{"Unrestricted", ScrollRect::MovementKind::Unrestricted},
                   {"Clamped", ScrollRect::MovementKind::Clamped}})
            .Field("Inertia", &ScrollRect::Inertia)
            .Field("DecelerationRate", &ScrollRect::DecelerationRate);
    });
}

}  // namespace

// The one function here visible to other code. Registration happens when it is called, not during
// static initialization, so it has to run before resources naming these components are read.
void RegisterUiComponents() {
    RegisterLayout();
    RegisterGraphics();
    RegisterControls();
}

}  // namespace platform
