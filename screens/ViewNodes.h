#pragma once
// Child lookups for windows and list items. A node or component the layout lacks is logged with the
// owner's name and gives null, so an authoring slip shows in the log instead of a crash; the setters
// accept null for the same reason.
#include "platform/scene/Node.h"

#include <string>
#include <string_view>

namespace platform {
class Text;
}

class ViewNodes {
public:
    ViewNodes() = delete;

    static platform::Node* Find(const platform::Node* root, std::string_view path, std::string_view owner);
    template <class T>
    static T* Get(const platform::Node* root, std::string_view path, std::string_view owner) {
        platform::Node* node = Find(root, path, owner);
        if (!node) return nullptr;
        T* component = node->GetComponent<T>();
        if (!component) LogMissingComponent(path, owner);
        return component;
    }

    static void SetActive(platform::Node* node, bool active);
    static void SetText(platform::Text* label, std::string text);

private:
    static void LogMissingComponent(std::string_view path, std::string_view owner);
};
