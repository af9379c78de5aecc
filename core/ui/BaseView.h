#pragma once
// The base of every window script. A window is registered under its class name, which is also the name
// its component type is registered under and the name of its template "UI/Prefab/<name>".
#include "core/ui/WindowArgs.h"
#include "platform/scene/Component.h"

class BaseView : public platform::Component {
public:
    /// True between Init and Close.
    bool IsActive = false;
    /// Authored on the template: a forever window ignores every close request.
    bool IsForever = false;

    /// Subclasses call the base Init from their own.
    virtual void Init(const WindowArgs& args);
    virtual void Close();
    /// The registry forgets this window (only this one: a newer window of the same name stays).
    void OnDestroy() override;
};
