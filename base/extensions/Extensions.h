#pragma once
// Small helpers over collections, texts, scene paths, folders, dates, UI rectangles and pictures.
// Pictures are platform::Picture (rows from the top); their operations return new pictures.
#include "platform/io/Picture.h"
#include "platform/log/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/Rect.h"

#include <algorithm>
#include <any>
#include <array>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace platform {
class RectTransform;
class ScreenCamera;
}  // namespace platform

namespace ContainerCoreMain {

class Extensions {
public:
    template <class Collection>
    static bool IsEmpty(const Collection& collection) {
        return std::ranges::empty(collection);
    }
    /// None counts as empty.
    template <class Collection>
    static bool IsEmpty(const Collection* collection) {
        return !collection || IsEmpty(*collection);
    }
    template <class Collection>
    static bool IsNotEmpty(const Collection& collection) {
        return !IsEmpty(collection);
    }

    /// The length elements from offset; a range past the end gives the elements that exist.
    template <class T>
    static std::vector<T> SubArray(const std::vector<T>& array, std::size_t offset, std::size_t length) {
        if (offset >= array.size()) return {};
        length = std::min(length, array.size() - offset);
        return std::vector<T>(array.begin() + offset, array.begin() + offset + length);
    }

    /// Lazily yields each element whose key was not seen before, in order. Iterate it once.
    template <std::ranges::viewable_range Range, class KeySelector>
    static auto DistinctBy(Range&& sequence, KeySelector keySelector) {
        using Key = std::decay_t<std::invoke_result_t<KeySelector&, std::ranges::range_reference_t<Range>>>;
        auto seen = std::make_shared<std::unordered_set<Key>>();
        return std::forward<Range>(sequence) |
               std::views::filter([seen, keySelector](const auto& element) mutable {
                   return seen->insert(std::invoke(keySelector, element)).second;
               });
    }

    /// The T on the component's node, or a new one added to it.
    template <class T>
    static T* GetOrAddComponent(platform::Component& component) {
        platform::Node* node = component.GetNode();
        if (T* existing = node->GetComponent<T>()) return existing;
        return node->AddComponent<T>();
    }

    /// Each part between delimiters as a number; a part that is not one logs an error and reads as 0.
    static std::vector<float> ToFloatArray(std::string_view text, char delimiter);
    static std::vector<float> ToFloatArray(std::string_view text, std::string_view delimiter);
    /// The same for integers, logging "===>" + part + "    with " + delimiter for each part.
    static std::vector<int> ToIntArray(std::string_view text, char delimiter);
    static std::vector<int> ToIntArray(std::string_view text, std::string_view delimiter);

    /// The names from the root down to node joined with "/" (a leading "/" when asked, as transform
    /// paths are written).
    static std::string GetHierarchyPath(const platform::Node& node, bool leadingSlash = false);
    /// The first part names a root of the active scene, each further part a direct child; null when a
    /// step fails (so a leading "/" finds nothing).
    static platform::Node* FindByHierarchyPath(std::string_view path);

    /// Deletes the folder with everything in it, read-only files included. False (logged) on failure.
    static bool DeleteDirectory(const std::string& dir);
    /// Moves every file below source to the same place below target, replacing files there, then deletes
    /// source once every move succeeded. False (logged) on failure.
    static bool MoveDirectory(std::string source, std::string target);

    /// yyyyMMddHHmmss (the year as it is).
    static std::string GetMossaDateString(const std::tm& time);

    /// From the larger minimum to the smaller maximum (disjoint rectangles are not detected).
    static platform::Rect IntersectionWith(const platform::Rect& rect, const platform::Rect& other);
    /// How many of the element's world corners the camera shows inside the screen.
    static int CountCornersVisibleFrom(platform::RectTransform& rectTransform,
                                       const platform::ScreenCamera& camera);
    static bool IsFullyVisibleFrom(platform::RectTransform& rectTransform,
                                   const platform::ScreenCamera& camera);
    static bool IsVisibleFrom(platform::RectTransform& rectTransform, const platform::ScreenCamera& camera);

    /// value > 1 with one bit set.
    static bool IsPowerOfTwo(int value);
    /// value > 0 and divisible by 4 (the name is older than the rule).
    static bool IsPowerOfFour(int value);

    /// scale >= 1 gives the picture itself ("Error scale" logged above 1); else Resize by the scale.
    static platform::Picture Scale(const platform::Picture& image, float scale);
    /// Bilinear resampling to width × height.
    static std::optional<platform::Picture> Resize(const platform::Picture* image, int width, int height);
    /// The block rect (in pixels, rows from the top) of an atlas whose rows hold fullWidth pixels; source
    /// pixels are clamped to the atlas. Nothing for a negative width or an empty block.
    static std::optional<platform::Picture> CreateTextureFromAtlas(const platform::Picture& atlas,
                                                                   const platform::Rect& rect, int fullWidth,
                                                                   int fullHeight);
    /// The w × h rectangle of the picture's aspect fitted (times scale) and centred in width × height.
    static platform::Rect BestFit(const platform::Picture& image, float width, float height, float scale,
                                  bool isRotate);
    /// Crops rows and columns; -1 for a side crops that side's fully transparent margin.
    static platform::Picture TrimCustom(const platform::Picture& image, int up, int down, int left,
                                        int right);
    /// Fully transparent lines at the (top, bottom, left, right) edges.
    static std::array<int, 4> GetTrimMaxValue(const platform::Picture& image);
    /// The entries that are pictures, kept in place; every other entry becomes none.
    static std::vector<std::optional<platform::Picture>> ToTextureArray(const std::vector<std::any>& list);
    /// PNG bytes of a plain copy of the picture's pixels (empty, logged, when they cannot be encoded).
    static std::vector<std::uint8_t> SafeEncodePNG(const platform::Picture& image);

    using ClickCallback =
        std::function<void(platform::Node& node, const platform::PointerEventData& eventData)>;
    /// Press feedback for a UI element: pressed, it shrinks to 0.8 (when doScale); released, it grows back to
    /// 1 after 0.1 s and then clicks, unless another element's press animation ("common_button_rotate") is
    /// still running then.
    static void OnUpClick(platform::Node& node, ClickCallback onClick, bool doScale);
};

}  // namespace ContainerCoreMain
