#pragma once
// An in-memory data asset of type T, made empty on first use or set by its owner. Main thread only.
#include "base/settings/IInitialize.h"

#include <memory>

namespace MOSSA {

template <class T>
class BaseSettingAsset : public IInitialize {
public:
    /// The asset (a default T when none was set); OnCreatedRuntime() runs on every access.
    static T& Instance() {
        if (!instance_) instance_ = std::make_shared<T>();
        instance_->OnCreatedRuntime();
        return *instance_;
    }
    static void SetInstance(std::shared_ptr<T> asset) { instance_ = std::move(asset); }

    void OnCreatedRuntime() override {}

private:
    static inline std::shared_ptr<T> instance_;
};

}  // namespace MOSSA
