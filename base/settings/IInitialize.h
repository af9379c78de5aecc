#pragma once
// Something that is told each time it is handed out at run time.
namespace MOSSA {

class IInitialize {
public:
    virtual ~IInitialize() = default;
    virtual void OnCreatedRuntime() = 0;
};

}  // namespace MOSSA
