#pragma once
// Registers the ads layer's scene components by type name, so scenes and prefabs can carry them.
class AdsComponents {
public:
    AdsComponents() = delete;
    /// Repeated calls do nothing.
    static void Register();
};
