#pragma once
// Registers the screens' windows, list items and widgets with the resource registry, so their layouts
// can name them. Explicit, because a registrar alone is dropped by the linker when nothing else in its
// file is referenced.
class ScreenComponents {
public:
    ScreenComponents() = delete;

    /// Repeated calls do nothing. Called at start-up next to the core's registration.
    static void Register();
};
