#pragma once
// Makes the renderer's components known to resource files by name with their fields. Registration is a
// function rather than static objects so the linker keeps it (the renderer calls it when it opens).
namespace platform {

class RenderComponents {
public:
    /// Idempotent.
    static void Register();
};

}  // namespace platform
