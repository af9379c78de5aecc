#pragma once
// Reads the app's settings record: "SubGameSettingAsset" when a sub-game ships one, else "SettingAsset",
// overridable from the packaged "settingasset.json".
#include "base/settings/IScriptableObjectReader.h"
#include "base/settings/SettingAsset.h"

#include <string>

namespace MOSSA {

class SettingReader : public IScriptableObjectReader<SettingReader, SettingAsset> {
public:
    std::string SubGameScriptableObjectAssetNameInResources() const override { return "SubGameSettingAsset"; }
    std::string ScriptableObjectAssetNameInResources() const override { return "SettingAsset"; }
};

}  // namespace MOSSA
