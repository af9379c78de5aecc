#pragma once
// Registers the core's components that resource files and scene builders name (windows, the level
// logic, the start-up component) with the resource registry. Explicit, because a registrar object
// alone is dropped by the linker when nothing else in its file is referenced.
class CoreComponents {
public:
    CoreComponents() = delete;

    /// Repeated calls do nothing. The window layer and the scene setup call it before first use.
    static void Register();
};
