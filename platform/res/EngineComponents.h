#pragma once
// The engine's own component types, registered with ComponentRegistry by one function per facility
// (defined in that facility's folder) and called from one list here. Static registrars would not do: a
// static library drops an object file that nothing refers to, and the registrar with it.
namespace platform {

class EngineComponents {
public:
    /// Registers every facility's component types, once; ComponentRegistry calls it before its first lookup.
    static void RegisterAll();
};

void RegisterPhysicsComponents();
void RegisterAnimComponents();
void RegisterUiComponents();

}  // namespace platform
