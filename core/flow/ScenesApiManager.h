#pragma once
// The persistent scene loader: loads level scenes by level index behind the fade screen, and remembers
// whether the next level scene opens on the home screen (ShowStartView) or starts at once.
//
// Main thread only.
#include "platform/scene/Component.h"

#include <string>

class ScenesApiManager : public platform::Component {
public:
    /// Set by the result screens just before they load the next scene.
    static inline bool ShowStartView = true;

    /// The single loader, or null before Init.
    static ScenesApiManager* Instance();
    static bool IsInit() { return sIsInit; }
    /// Creates the loader node "__SCENES_API_MANAGER__" unless a loader exists; repeated calls do nothing.
    static void Init();

    /// The first loader becomes the Instance and lives across scene loads; any later one stays inert.
    void Awake() override;

    /// Closes and destroys every window, opens the fade screen if needFade, then loads the scene at the
    /// end of this frame.
    void LoadScene(const std::string& name, bool needFade);
    /// Loads the scene of the level row keyed by index, with the fade; an index without a row is logged
    /// and nothing loads.
    void LoadSceneByIndex(int index);

private:
    static inline bool sIsInit = false;
};
