// UpgradePopupsHandler: keeps at most one world popup per anchor on the hangar screen.
//
// Listens to HangarEvents.OnUpgradePopupStateUpgraded while enabled. An active request re-initialises
// the anchor's popup or creates one from the hangar data's template for the kind (growing from scale
// 0 over 0.3 s); an inactive one drops the anchor's popup from the map at once and destroys it after
// it has shrunk over 0.3 s. Popups are children of the handler and go with it. Main thread only.
#pragma once

#include <utility>
#include <vector>

#include "framework/shared_types.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"
#include "platform/scene/resources.h"

namespace engine {
class Transform;
}

namespace game {

class SwitchablePopupBase;
class SwitchablePopupData;

class UpgradePopupsHandler : public engine::Component {
public:
    using SwitchablePopupType = game::SwitchablePopupType;
    static constexpr float ShowHideDuration = 0.3f;

    // anchor -> live popup, in order of creation
    std::vector<std::pair<engine::Ref<engine::Transform>, engine::Ref<SwitchablePopupBase>>> popups;

    void Initialize() {}
    // The live popups.
    std::vector<SwitchablePopupBase*> ActivePopups() const;
    // The anchor of a live popup (null when it is not live).
    engine::Transform* RootByPopup(const SwitchablePopupBase* popup) const;

    void OnEnable() override;
    void OnDisable() override;

    void Hangar_OnUpgradePopupStateUpgraded(engine::Transform* anchor, bool isActive, SwitchablePopupData* data,
                                            SwitchablePopupType type);

    // The template of a popup kind (HangarData.GetPopupByType); empty when there is none.
    static engine::Template PopupTemplate(SwitchablePopupType type);

    static void Describe(engine::Fields<UpgradePopupsHandler>&) {}

private:
    SwitchablePopupBase* Find(const engine::Transform* anchor) const;
    SwitchablePopupBase* Create(engine::Transform* anchor, SwitchablePopupType type);
    void Remove(const engine::Transform* anchor);
};

}  // namespace game
