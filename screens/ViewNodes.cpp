/*
 * Wraps node lookup and the label and visibility setters so that a null root, a missing node or a
 * null target never gets dereferenced.
 */
#include "screens/ViewNodes.h"

#include "platform/log/Log.h"
#include "platform/ui/Text.h"

platform::Node* ViewNodes::Find(const platform::Node* root, std::string_view path, std::string_view owner) {
    // A null root counts as a missing node, so a chain of lookups after one failure logs each path
    // and keeps giving null.
    platform::Node* node = root ? root->Find(path) : nullptr;
    if (!node) platform::Log::Error("{}: the node \"{}\" is missing", owner, path);
    return node;
}

void ViewNodes::SetActive(platform::Node* node, bool active) {
    if (node) node->SetActive(active);
}

void ViewNodes::SetText(platform::Text* label, std::string text) {
    if (label) label->SetText(std::move(text));
}

void ViewNodes::LogMissingComponent(std::string_view path, std::string_view owner) {
    platform::Log::Error("{}: the node \"{}\" lacks the component it needs", owner, path);
}
