#pragma once
// Registers the component types of every game layer, so whatever a resource file names can be created in
// the program. Each layer keeps its own list in one `XxxComponents::Register()`; a new layer adds one call
// here.
class GameComponents {
public:
    GameComponents() = delete;

    /// Repeated calls do nothing.
    static void Register();
};
