#pragma once
// Builds node trees from one resource file (README.md in this folder gives the format). Problems are
// logged with the file and the field, and the rest of the file still loads. The caller brackets the
// build with SceneManager construction when the tree is live.
#include "platform/io/Json.h"
#include "platform/res/ReferenceTable.h"

#include <string>

namespace platform {

class Node;
class Component;
class ComponentType;

class NodeFileReader {
public:
    /// file names the resource in error lines ("SceneObj/Heart.json").
    explicit NodeFileReader(std::string file) : file_(std::move(file)) {}

    /// The node json describes, under parent (null: a root of the active scene); null when json is not
    /// a node or its prefab cannot be loaded.
    Node* Build(const Json& json, Node* parent);
    /// Sets the references of everything built; call once after the last Build.
    void Finish() { refs_.ResolveIds(file_); }

private:
    Node* BuildNode(const Json& json, Node* parent, const std::string& where);
    Node* BuildInstance(const Json& json, Node* parent, const std::string& where);
    /// name, tag, layer, active flag and transform members of json.
    void ApplyHeader(Node& node, const Json& json, const std::string& where);
    void AddComponents(Node& node, const Json& list, const std::string& where);
    void AddChildren(Node& node, const Json& list, const std::string& where);
    void ApplyOverrides(Node& instance, const Json& overrides, const std::string& where);
    /// The members of json that are fields into component ("type", "enabled" and an override's "path"
    /// are not fields).
    void ReadFields(Component& component, const ComponentType& type, const Json& json,
                    const std::string& where, bool isOverride);
    void RegisterId(Node& node, const Json& json, const std::string& where);

    void Error(const std::string& where, const std::string& message) const;

    std::string file_;
    ReferenceTable refs_;
};

}  // namespace platform
