#pragma once
// A plain object created on first use and shared for the whole run. T derives from Singleton<T> and
// has a parameterless constructor (it may be private with Singleton<T> as friend). Main thread only.
#include <memory>

namespace MOSSA {

template <class T>
class Singleton {
public:
    virtual ~Singleton() = default;

    /// Created with T() on first access, then Init() runs once.
    static T& Instance() {
        if (!instance_) {
            instance_.reset(new T());
            instance_->Init();
        }
        return *instance_;
    }

    /// Forgets the instance without calling Dispose(); the next access makes a new one. References to
    /// the old instance end here.
    static void Release() { instance_.reset(); }

    virtual void Init() {}
    virtual void Dispose() {}

private:
    static inline std::unique_ptr<T> instance_;
};

}  // namespace MOSSA
