#pragma once
// What the level's finish asks of the in-level HUD. The HUD window implements it; the finish finds it
// among the open windows, so the characters never depend on the screens above them.
class LevelHud {
public:
    virtual ~LevelHud() = default;
    virtual void OverShowLevelTipAni(bool isVictory) = 0;
    virtual void ResetNpcProgressScale() = 0;
    virtual void SetNpcProgressVisible(bool visible) = 0;

    /// The open HUD ("GameView") when it implements this, else null.
    static LevelHud* Open();
};
