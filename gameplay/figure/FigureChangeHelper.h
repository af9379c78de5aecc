#pragma once
// The couple's love on normal levels (0…MaxLove) and its love index (love / 10): a change of index shows
// a love or hate emoji and starts the matching walk, unless a love or hate buff runs. Also dresses the
// couple by switching cloth slot nodes. Sits on the character's "Model" node.
#include "gameplay/figure/ClothSlots.h"
#include "platform/scene/Component.h"

class CharacterBaseController;

class FigureChangeHelper : public platform::Component {
public:
    FigureChangeHelper();

    platform::Handle<CharacterBaseController> Owner;
    float CurrentFigureWeight;
    int CurrentLoveIndex = 0;
    ClothSlots::NodeList BoyClothNodeList;
    ClothSlots::NodeList GirlClothNodeList;

    void ChangeWeight(float changeWeight);
    /// Nothing for the player on a heaven/hell level, nor for the NPC when ignoreNpc.
    void ChangeCloth(int index, bool ignoreNpc);
    float GetCurrentFigureWeight() const { return CurrentFigureWeight; }
    int GetCurrentLoveIndex() const { return CurrentLoveIndex; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
