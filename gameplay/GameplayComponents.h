#pragma once
// Registers the components of characters and play that scenes and prefabs name (couples, figures,
// pickups, bags, props, the guide) and the result timelines' clip kinds. Explicit, because a registrar
// object alone is dropped by the linker when nothing else in its file is referenced.
class GameplayComponents {
public:
    GameplayComponents() = delete;

    /// Repeated calls do nothing. The application and the tests call it before loading a level.
    static void Register();
};
