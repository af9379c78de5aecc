#pragma once
// Registers the gears and the components beside them with the resource registry, with the fields level
// content sets. Explicit, because a registrar object alone is dropped by the linker when nothing else in
// its file is referenced. The application calls it at start-up, next to CoreComponents.
class GearComponents {
public:
    GearComponents() = delete;

    /// Repeated calls do nothing.
    static void Register();
};
