/*
 * Builds node trees from parsed JSON, where an object is either a plain node or, if it has a
 * "prefab" member, a copy of a loaded prefab with overrides. Header values are applied first, then
 * the id, components and children, with AddChildren recursing into BuildNode. Ids and references
 * gather in refs_, shared by all trees built with one reader, and can be settled only once those
 * trees exist. Most mistakes are logged with the node's path and skipped, so one bad member does
 * not cost the rest of the tree. The where string carried through the methods serves only these
 * messages.
 */
#include "platform/res/NodeFileReader.h"

#include "platform/log/Log.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/res/FieldCodec.h"
#include "platform/res/NodeCloner.h"
#include "platform/res/Resources.h"
#include "platform/res/TagsAndLayers.h"
#include "platform/scene/Node.h"

#include <algorithm>
#include <span>
#include <string_view>

namespace platform {
namespace {

using Keys = std::span<const std::string_view>;

constexpr std::string_view kHeaderKeys[] = {"name",     "tag",      "layer", "active",
                                            "position", "rotation", "scale"};
constexpr std::string_view kNodeKeys[] = {"id", "components", "children"};
// An instance takes its name, tag, pose and other header values inside "overrides"; beside
// "prefab" they are reported as unknown members.
constexpr std::string_view kInstanceKeys[] = {"prefab", "id", "overrides", "children"};
// Together with the header keys this is what overrides may hold. Extra children go in the
// instance's own "children" member instead.
constexpr std::string_view kOverrideKeys[] = {"components"};

bool IsOneOf(std::string_view key, Keys keys) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Extends the path shown in messages: "Car" and "Wheel" give "Car/Wheel", and an empty where gives
// just "Wheel".
std::string Child(const std::string& where, std::string_view name) {
    return where.empty() ? std::string(name) : where + "/" + std::string(name);
}

// How error lines name a node: its name, else the prefab it instances.
std::string DisplayName(const Json& json) {
    for (const char* key : {"name", "prefab"})
        if (json.is_object() && json.contains(key) && json[key].is_string())
            return json[key].get<std::string>();
    return "(unnamed)";
}

}  // namespace

void NodeFileReader::Error(const std::string& where, const std::string& message) const {
    Log::Error("{}: node '{}': {}", file_, where, message);
}

Node* NodeFileReader::Build(const Json& json, Node* parent) {
    return BuildNode(json, parent, DisplayName(json));
}

// Returns null only when no node was made: the JSON is not an object, or its prefab path is
// malformed or cannot be loaded. Unknown members and a missing name are reported, but the node is
// still built.
Node* NodeFileReader::BuildNode(const Json& json, Node* parent, const std::string& where) {
    if (!json.is_object()) {
        Error(where, "expected a node object");
        return nullptr;
    }
    if (json.contains("prefab")) return BuildInstance(json, parent, where);
    for (const auto& [key, _] : json.items())
        if (!IsOneOf(key, kHeaderKeys) && !IsOneOf(key, kNodeKeys))
            Error(where, fmt::format("unknown member '{}'", key));
    if (!json.contains("name")) Error(where, "missing member 'name'");
    Node* node = Node::Create("", parent);
    // The header comes before components and children so that they join a node that already has
    // its pose, layer and active flag.
    ApplyHeader(*node, json, where);
    RegisterId(*node, json, where);
    if (auto components = json.find("components"); components != json.end())
        AddComponents(*node, *components, where);
    if (auto children = json.find("children"); children != json.end()) AddChildren(*node, *children, where);
    return node;
}

// The order matters: the copy must exist before its id is registered, and overrides are applied
// before the extra children, so an override path is looked up among the prefab's own children. On
// a null result, the children listed in this object are not built either.
Node* NodeFileReader::BuildInstance(const Json& json, Node* parent, const std::string& where) {
    for (const auto& [key, _] : json.items())
        if (!IsOneOf(key, kInstanceKeys))
            Error(where, fmt::format("unknown member '{}' of a prefab instance", key));
    const Json& prefab = json["prefab"];
    if (!prefab.is_string()) {
        Error(where, "member 'prefab': expected a prefab path");
        return nullptr;
    }
    const Node* source = Resources::Load(prefab.get<std::string>());
    if (!source) {
        Error(where, fmt::format("member 'prefab': '{}' could not be loaded", prefab.get<std::string>()));
        return nullptr;
    }
    // Clone settles the prefab's internal references with a table of its own before it returns, so
    // the overrides below start from a finished copy and their references go into refs_.
    Node* instance = NodeCloner::Clone(*source, parent, source->Name());
    RegisterId(*instance, json, where);
    if (auto overrides = json.find("overrides"); overrides != json.end())
        ApplyOverrides(*instance, *overrides, where);
    if (auto children = json.find("children"); children != json.end())
        AddChildren(*instance, *children, where);
    return instance;
}

// Serves both new nodes and the overrides of an instance. A member that is absent or unreadable
// leaves the node's present value alone, so an override object needs to list only what differs
// from the prefab.
void NodeFileReader::ApplyHeader(Node& node, const Json& json, const std::string& where) {
    // The codecs require a table, but strings, vectors, rotations and booleans hold no references,
    // so nothing is put in it.
    ReferenceTable none;
    std::string error;
    // Returns true only when the key is present and its value was read. Absence is silent, while a
    // value of the wrong kind is logged; in both cases the caller skips its setter.
    auto read = [&](const char* key, auto& value) {
        auto found = json.find(key);
        if (found == json.end()) return false;
        if (FieldCodec<std::decay_t<decltype(value)>>::Read(*found, value, none, error)) return true;
        Error(where, fmt::format("member '{}': {}", key, error));
        return false;
    };
    std::string name;
    if (read("name", name)) node.SetName(std::move(name));
    std::string tag;
    if (read("tag", tag)) {
        // A misspelt tag would make every CompareTag on it silently false.
        if (!TagsAndLayers::IsKnownTag(tag))
            Log::Warning("{}: node '{}': member 'tag': '{}' is not in the tag list of {}", file_, where, tag,
                         TagsAndLayers::ResourcePath);
        node.SetTag(std::move(tag));
    }
    if (auto layer = json.find("layer"); layer != json.end()) {
        // An integer is used directly and a string is looked up by name; any other kind becomes
        // -1. The range test then catches bad input from each route: 31 is accepted, while 32 or a
        // value such as true is reported and the layer stays as it was.
        int number = layer->is_number_integer() ? layer->get<int>()
                     : layer->is_string()       ? Resources::LayerFromName(layer->get<std::string>())
                                                : -1;
        if (number >= 0 && number <= 31)
            node.SetLayer(number);
        else
            Error(where,
                  fmt::format("member 'layer': expected a layer number 0..31 or a known layer name, not {}",
                              layer->dump()));
    }
    Vector3 position;
    if (read("position", position)) node.SetLocalPosition(position);
    Quaternion rotation;
    if (read("rotation", rotation)) node.SetLocalRotation(rotation);
    // A single number scales all three axes, so 2 becomes {2, 2, 2}. Anything else must be an
    // array of three numbers, and read reports it if it is not.
    if (auto scale = json.find("scale"); scale != json.end() && scale->is_number()) {
        float uniform = scale->get<float>();
        node.SetLocalScale({uniform, uniform, uniform});
    } else {
        Vector3 scale3;
        if (read("scale", scale3)) node.SetLocalScale(scale3);
    }
    bool active = true;
    if (read("active", active)) node.SetActive(active);
}

// The id is optional. A slash is refused because references use it to separate the id from a child
// path: "door/Hinge" means the child Hinge of the node with id "door". A node whose id is refused
// stays in the tree, but cannot be referred to by that id.
void NodeFileReader::RegisterId(Node& node, const Json& json, const std::string& where) {
    auto id = json.find("id");
    if (id == json.end()) return;
    if (!id->is_string() || id->get<std::string>().empty() ||
        id->get<std::string>().find('/') != std::string::npos)
        Error(where, "member 'id': expected a name without '/'");
    else if (!refs_.AddId(id->get<std::string>(), &node))
        Error(where, fmt::format("member 'id': '{}' is already used in this file", id->get<std::string>()));
}

void NodeFileReader::AddComponents(Node& node, const Json& list, const std::string& where) {
    if (!list.is_array()) {
        Error(where, "member 'components': expected an array");
        return;
    }
    // Entries are independent: one without a type, or with an unknown type, is reported by its
    // index from 0 and the loop goes on with the next.
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& entry = list[i];
        auto type = entry.is_object() ? entry.find("type") : entry.end();
        if (!entry.is_object() || type == entry.end() || !type->is_string()) {
            Error(where, fmt::format("component {}: missing member 'type'", i));
            continue;
        }
        const ComponentType* registered = ComponentRegistry::Find(type->get<std::string>());
        if (!registered) {
            Error(where,
                  fmt::format("component {}: unknown component type '{}'", i, type->get<std::string>()));
            continue;
        }
        std::unique_ptr<Component> component = registered->Create();
        // The flag is set before the component joins the node, so it arrives in its intended
        // state; its fields follow afterwards.
        if (auto enabled = entry.find("enabled"); enabled != entry.end()) {
            if (enabled->is_boolean())
                component->SetEnabled(enabled->get<bool>());
            else
                Error(where, fmt::format("component '{}' member 'enabled': expected true or false",
                                         registered->Name()));
        }
        // On its node first: setters may consult the node (layout, the body of a collider).
        ReadFields(*node.AddComponent(std::move(component)), *registered, entry, where, false);
    }
}

// Treats each remaining member of the entry as a serialised field, so a misspelt key is reported
// rather than lost. "type" and "enabled" are handled by the callers. "path" is reserved only in
// overrides, where it selects the target child; in a plain component entry it is looked up like
// any other field.
void NodeFileReader::ReadFields(Component& component, const ComponentType& type, const Json& json,
                                const std::string& where, bool isOverride) {
    for (const auto& [key, value] : json.items()) {
        if (key == "type" || key == "enabled" || (key == "path" && isOverride)) continue;
        const ComponentField* field = type.FindField(key);
        if (!field) {
            Error(where, fmt::format("component '{}': unknown field '{}'", type.Name(), key));
            continue;
        }
        // Set before Read, because a handle field only leaves its reference and its own address
        // with refs_ for later. The location has to be recorded while the node, component and key
        // are still at hand, and the component must stay where it is until the references are
        // settled.
        refs_.SetLocation(fmt::format("node '{}' component '{}' field '{}'", where, type.Name(), key));
        std::string error;
        if (!field->Read(component, value, refs_, error))
            Error(where, fmt::format("component '{}' field '{}': {}", type.Name(), key, error));
    }
}

void NodeFileReader::AddChildren(Node& node, const Json& list, const std::string& where) {
    if (!list.is_array()) {
        Error(where, "member 'children': expected an array");
        return;
    }
    // A child that cannot be built is skipped and its siblings still follow.
    for (const Json& child : list) {
        BuildNode(child, &node, Child(where, DisplayName(child)));
    }
}

// Changes the instance in place: header values on its root, then fields of components it already
// has. It does not add components; an entry that matches none is reported and skipped.
void NodeFileReader::ApplyOverrides(Node& instance, const Json& overrides, const std::string& where) {
    if (!overrides.is_object()) {
        Error(where, "member 'overrides': expected an object");
        return;
    }
    for (const auto& [key, _] : overrides.items())
        if (!IsOneOf(key, kHeaderKeys) && !IsOneOf(key, kOverrideKeys))
            Error(where, fmt::format("unknown member '{}' of the overrides", key));
    ApplyHeader(instance, overrides, where);
    auto components = overrides.find("components");
    if (components == overrides.end()) return;
    if (!components->is_array()) {
        Error(where, "overrides member 'components': expected an array");
        return;
    }
    for (std::size_t i = 0; i < components->size(); ++i) {
        const Json& entry = (*components)[i];
        auto type = entry.is_object() ? entry.find("type") : entry.end();
        if (!entry.is_object() || type == entry.end() || !type->is_string()) {
            Error(where, fmt::format("override {}: missing member 'type'", i));
            continue;
        }
        std::string path =
            entry.contains("path") && entry["path"].is_string() ? entry["path"].get<std::string>() : "";
        // Without a path the entry applies to the root of the instance; otherwise to the child
        // found from that root.
        Node* target = path.empty() ? &instance : instance.Find(path);
        std::string targetWhere = Child(where, path);
        if (!target) {
            Error(where, fmt::format("override {}: the prefab has no child '{}'", i, path));
            continue;
        }
        const ComponentType* registered = ComponentRegistry::Find(type->get<std::string>());
        Component* component = nullptr;
        // Picks the first component whose exact C++ type has this registration, so a second one of
        // the same type on the node cannot be reached. An unknown type name leaves registered
        // null, matches nothing and ends in the same error below.
        for (const auto& candidate : target->Components()) {
            const Component& object = *candidate;  // typeid of a plain reference: no side effect
            if (registered && ComponentRegistry::Find(typeid(object)) == registered) {
                component = candidate.get();
                break;
            }
        }
        if (!component) {
            Error(targetWhere,
                  fmt::format("override {}: no component '{}' to override", i, type->get<std::string>()));
            continue;
        }
        if (auto enabled = entry.find("enabled"); enabled != entry.end() && enabled->is_boolean())
            component->SetEnabled(enabled->get<bool>());
        // registered cannot be null here, since a component is found only when it is set. Fields
        // not listed in the entry keep the values copied from the prefab.
        ReadFields(*component, *registered, entry, targetWhere, true);
    }
}

}  // namespace platform
