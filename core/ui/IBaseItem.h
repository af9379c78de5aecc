#pragma once
// A list entry of a window (shop entries, stage entries), reconciled with its data by
// ViewItemRefreshHelper.
#include "core/ui/WindowArgs.h"

class IBaseItem {
public:
    virtual ~IBaseItem() = default;
    virtual void SetData(const WindowArgs& args) = 0;
    virtual void Refresh(const WindowArgs& args) = 0;
    virtual void Hide() = 0;
};
