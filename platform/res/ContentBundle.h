#pragma once
// A content bundle: a ZIP of resource files, loaded whole into memory from a file or from bytes. Its main
// object is its first JSON entry in archive order (a scene or prefab in the resource format).
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

class Node;

class ContentBundle {
public:
    /// Nothing (logged) when the file is not a readable ZIP or holds no JSON entry.
    static std::optional<ContentBundle> LoadFromFile(const std::string& path);
    static std::optional<ContentBundle> LoadFromMemory(std::span<const std::uint8_t> bytes);

    const std::string& MainObjectName() const { return mainName_; }
    /// The main object's JSON text.
    std::string MainObjectJson() const;
    /// The bytes of an entry, or null.
    const std::vector<std::uint8_t>* Entry(const std::string& name) const;
    const std::map<std::string, std::vector<std::uint8_t>>& Entries() const { return entries_; }

    /// Builds the main object into the scene under parent (null: roots of the active scene): a prefab gives
    /// one node, a scene its roots. Empty (logged) when the JSON is not of the resource format.
    std::vector<Node*> InstantiateMainObject(Node* parent = nullptr) const;

    /// Drops the bundle's contents; what callers copied out stays theirs.
    void Unload();

private:
    std::map<std::string, std::vector<std::uint8_t>> entries_;
    std::string mainName_;
};

}  // namespace platform
