/*
 * Reads every regular file of a ZIP into a map from entry name to bytes, then builds nodes from
 * the entry chosen as the main object. Loading from memory stages the bytes in a file and goes
 * through LoadFromFile, so both routes apply the same checks. A refused or damaged entry fails the
 * whole load rather than leaving a partial bundle. Instantiation parses the JSON afresh on each
 * call, so one bundle can be built several times until Unload empties it.
 */
#include "platform/res/ContentBundle.h"

#include "platform/device/Paths.h"
#include "platform/io/JsonParser.h"
#include "platform/io/ZipArchive.h"
#include "platform/log/Log.h"
#include "platform/res/NodeFileReader.h"
#include "platform/scene/SceneManager.h"

#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>

namespace platform {

std::optional<ContentBundle> ContentBundle::LoadFromFile(const std::string& path) {
    const auto archive = ZipArchive::Open(path);
    if (!archive) {
        Log::Error("content bundle is not a readable archive: " + path);
        return std::nullopt;
    }
    ContentBundle bundle;
    std::uint64_t totalSize = 0;
    for (std::size_t i = 0; i < archive->EntryCount(); ++i) {
        const auto info = archive->Entry(i);
        if (!info || info->IsDirectory || info->IsSymlink) continue;
        if (!archive->Admits(*info, totalSize)) return std::nullopt;
        // The reservation is capped at 1 MiB (1 << 20 bytes): an entry declaring 300 bytes
        // reserves 300, one declaring 4 GiB reserves 1 MiB and the vector grows as chunks arrive.
        std::vector<std::uint8_t> bytes;
        // The declared size is only a hint until the bytes arrive.
        bytes.reserve(std::min<std::uint64_t>(info->Size, 1 << 20));
        const bool read = archive->ReadEntry(i, 64 * 1024, [&bytes](std::span<const std::uint8_t> chunk) {
            bytes.insert(bytes.end(), chunk.begin(), chunk.end());
            return true;
        });
        if (!read) {
            Log::Error("content bundle entry " + info->Name + " is damaged: " + path);
            return std::nullopt;
        }
        // The choice has to be made during this loop, because entries_ sorts by name and loses the
        // archive order.
        if (bundle.mainName_.empty() && info->Name.ends_with(".json")) bundle.mainName_ = info->Name;
        // If a name occurs twice in the archive, the later bytes replace the earlier ones.
        bundle.entries_[info->Name] = std::move(bytes);
    }
    if (bundle.mainName_.empty()) {
        Log::Error("content bundle has no main object: " + path);
        return std::nullopt;
    }
    return bundle;
}

std::optional<ContentBundle> ContentBundle::LoadFromMemory(std::span<const std::uint8_t> bytes) {
    // The archive reader works on files: the bytes pass through a private temporary file.
    static std::atomic<int> counter = 0;
    const std::filesystem::path path =
        Paths::TemporaryFolder() /
        ("bundle-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".zip");
    {
        // The enclosing block ends the stream's life, which flushes and closes it before
        // LoadFromFile opens the same path.
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!file) {
            Log::Error("content bundle could not be staged at " + path.string());
            return std::nullopt;
        }
    }
    auto bundle = LoadFromFile(path.string());
    std::error_code ignored;
    // Runs whether or not the load succeeded; a loaded bundle holds its bytes in memory and no
    // longer needs the file.
    std::filesystem::remove(path, ignored);
    return bundle;
}

std::string ContentBundle::MainObjectJson() const {
    const auto* bytes = Entry(mainName_);
    return bytes ? std::string(bytes->begin(), bytes->end()) : "";
}

const std::vector<std::uint8_t>* ContentBundle::Entry(const std::string& name) const {
    const auto found = entries_.find(name);
    return found == entries_.end() ? nullptr : &found->second;
}

std::vector<Node*> ContentBundle::InstantiateMainObject(Node* parent) const {
    std::string error;
    const auto json = JsonParser::Parse(MainObjectJson(), &error);
    if (!json) {
        Log::Error("content bundle main object " + mainName_ + " is not JSON: " + error);
        return {};
    }
    // A scene is {"roots": [...]} or the bare list of roots; anything else is one prefab node.
    const Json* roots = json->is_array() ? &*json : nullptr;
    if (json->is_object() && json->contains("roots")) roots = &(*json)["roots"];
    std::vector<Node*> built;
    // One reader serves all the roots, so they share its ids and a reference in one root can name
    // a node in another. That is why Finish waits until the last root is built.
    NodeFileReader reader(mainName_);
    SceneManager::BeginConstruction();
    if (roots) {
        for (const Json& root : *roots)
            if (Node* node = reader.Build(root, parent)) built.push_back(node);
    } else if (Node* node = reader.Build(*json, parent)) {
        built.push_back(node);
    }
    reader.Finish();
    SceneManager::EndConstruction();
    return built;
}

void ContentBundle::Unload() {
    entries_.clear();
    mainName_.clear();
}

}  // namespace platform
