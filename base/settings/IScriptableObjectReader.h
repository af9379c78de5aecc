#pragma once
// Loads a data asset of type TAsset from the built-in resources once, trying the sub-game's asset
// before the app's own, and can overwrite it from a packaged JSON file. TReader derives from
// IScriptableObjectReader<TReader, TAsset>, names the two resources and has a parameterless
// constructor. TAsset has a parameterless constructor and OverwriteFromJson(text, source).
//
// A built-in asset is the JSON file <resource folder>/<name>.json holding the fields that differ from a
// fresh TAsset. Main thread only.
#include "base/files/FileHelper.h"
#include "platform/device/Paths.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <string>

namespace MOSSA {

template <class TReader, class TAsset>
class IScriptableObjectReader {
public:
    virtual ~IScriptableObjectReader() = default;

    virtual std::string SubGameScriptableObjectAssetNameInResources() const = 0;
    virtual std::string ScriptableObjectAssetNameInResources() const = 0;

    /// The loaded asset, loading it on first use and then overwriting it from the packaged file; null with
    /// an error log when neither resource exists (the next access tries again).
    static TAsset* ScriptableObject() {
        if (!asset_) {
            const TReader& reader = Reader();
            asset_ = LoadResource(reader.SubGameScriptableObjectAssetNameInResources());
            if (!asset_) asset_ = LoadResource(reader.ScriptableObjectAssetNameInResources());
            if (!asset_)
                platform::Log::Error("Resources 资源目录中无法找到 配置文件 -> " +
                                     reader.ScriptableObjectAssetNameInResources());
            else
                ResetToStreamingAssetJson();  // the packaged file applies from the moment of loading
        }
        return asset_.get();
    }

    /// Overwrites the loaded asset's fields from the packaged file named after the asset in lower case
    /// ("settingasset.json"); fields the file leaves out keep their values, an empty file changes
    /// nothing, a malformed one is logged and changes nothing.
    static void ResetToStreamingAssetJson() {
        TAsset* asset = ScriptableObject();
        if (!asset) return;
        const std::string fileName = PackagedFileName();
        const std::string text = FileHelper::ReadStreamingAssetsFileAllText(fileName);
        if (!text.empty()) asset->OverwriteFromJson(text, fileName);
    }

    /// The packaged file that overrides the asset.
    static std::string PackagedFileName() {
        std::string name = Reader().ScriptableObjectAssetNameInResources();
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return name + ".json";
    }

private:
    static const TReader& Reader() {
        static const TReader reader;
        return reader;
    }

    static std::unique_ptr<TAsset> LoadResource(const std::string& name) {
        const std::filesystem::path file = platform::Paths::ResourceFolder() / (name + ".json");
        std::error_code error;
        if (!std::filesystem::is_regular_file(file, error)) return nullptr;
        auto asset = std::make_unique<TAsset>();
        if (!asset->OverwriteFromJson(FileHelper::ReadFileAllText(file.string()), name)) return nullptr;
        return asset;
    }

    static inline std::unique_ptr<TAsset> asset_;
};

}  // namespace MOSSA
