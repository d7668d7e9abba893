// The full-reception tutorial listeners. Both collect receptions at Initialize (unlocked ones in
// unlocked zones) and add more through Hangar.OnItemUpgraded; each frame, once start-up is complete
// and no popup is open, they trigger for every listed reception that meets their condition (several
// calls in one frame are possible; the controller takes the first). They keep triggering while the
// condition holds.
//   ReceptionFirstTutorialListener: staffed receptions (worker level > 0) holding at least
//     TargetMoneyCount money boxes.
//   ReceptionSecondTutorialListener: any reception at full capacity.
#pragma once

#include <vector>

#include "platform/core/object.h"
#include "tutorial/tutorial_trigger_listener.h"

namespace game {

class HangarReception;
class UpgradableItem;

class ReceptionTutorialListenerBase : public ITutorialTriggerListener {
public:
    ~ReceptionTutorialListenerBase() override;

    game::TutorialType TutorialType() const override { return tutorialType; }
    void SetTutorialType(game::TutorialType type) override { tutorialType = type; }
    void Initialize(Hangar* hangar, game::TutorialType type, TriggerAction triggerAction) override;
    void Deinitialize() override;
    void Update() override;

protected:
    // Whether a reception belongs on the list, and whether it triggers now.
    virtual bool Accepts(const HangarReception& reception) const = 0;
    virtual bool Triggers(const HangarReception& reception) const = 0;
    virtual std::vector<engine::Ref<HangarReception>>& List() = 0;

    engine::Ref<Hangar> hangar;
    TriggerAction triggerAction;
    game::TutorialType tutorialType = game::TutorialType::None;

private:
    void Hangar_OnItemUpgraded(UpgradableItem* item, bool isForce);
    void Add(HangarReception* reception);
    bool subscribed_ = false;
};

class ReceptionFirstTutorialListener : public ReceptionTutorialListenerBase {
public:
    static constexpr int TargetMoneyCount = 3;
    std::vector<engine::Ref<HangarReception>> receptionsWithWorkers;

protected:
    bool Accepts(const HangarReception& reception) const override;
    bool Triggers(const HangarReception& reception) const override;
    std::vector<engine::Ref<HangarReception>>& List() override { return receptionsWithWorkers; }
};

class ReceptionSecondTutorialListener : public ReceptionTutorialListenerBase {
public:
    std::vector<engine::Ref<HangarReception>> receptions;

protected:
    bool Accepts(const HangarReception& reception) const override;
    bool Triggers(const HangarReception& reception) const override;
    std::vector<engine::Ref<HangarReception>>& List() override { return receptions; }
};

}  // namespace game
