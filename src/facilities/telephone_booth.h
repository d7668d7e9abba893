// TelephoneBooth: the floor's mission desk while remote atmInterstitialEnabled is exactly 1; with any
// other value its object is switched off before its first frame and it never initialises. Shows
// outOfJobRoot while it offers no mission, and stays hidden until the office tutorial is complete.
// Main thread only.
#pragma once

#include "facilities/cabinet_task_item.h"

namespace game {

class TelephoneBooth : public CabinetTaskItem {
public:
    engine::Ref<engine::GameObject> itemRoot;
    engine::Ref<engine::GameObject> outOfJobRoot;

    void Awake() override;
    void Initialize() override;
    void UpdateIndicationState(bool isEnabled) override;
    void CheckMission(bool force) override;
    void LoadLevel() override;

    void OnDisable() override;

    static void Describe(engine::Fields<TelephoneBooth>& f) {
        f.Inherit<CabinetTaskItem>();
        f("itemRoot", &TelephoneBooth::itemRoot)("outOfJobRoot", &TelephoneBooth::outOfJobRoot);
    }

protected:
    int WatchedLevelNumber() const override;
    engine::Template IndicatorTemplate() const override;

private:
    void HangarEvents_OnTutorialStateSwitched(HangarQuestState state, StateAction action, BaseHangarState* step);

    bool listensTutorial_ = false;
};

}  // namespace game
