// ShopScreenItem: one cell of the shop's grid. Shows the item's interface model centred under its
// root, a lock overlay while the item is not owned and a selection frame; its button reports the
// cell to the shop while the cell is enabled.
#pragma once

#include <functional>

#include "platform/core/object.h"
#include "platform/json/json.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/resources.h"
#include "platform/ui/button.h"

namespace game {

class CharacterItemInfo;

class ShopScreenItem : public engine::Component {
public:
    static constexpr float UnlockEffectLifetime = 1.5f;

    engine::Ref<engine::Transform> itemRoot;
    engine::Ref<engine::Button> itemButton;
    engine::Ref<engine::GameObject> lockRoot;
    engine::Ref<engine::GameObject> selectedRoot;
    engine::Template unlockEffectTemplate;
    std::function<void(ShopScreenItem*)> onItemSelected;

    void Initialize(CharacterItemInfo& info, std::function<void(ShopScreenItem*)> onItemSelected);
    void UpdateItemAvailability(bool isAvailable, bool shouldUseEffect);
    void UpdateItemSelected(bool isSelected);

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::Fields<ShopScreenItem>& f);

private:
    void ItemButton_OnClick();
    void PlaceModel(engine::GameObject* model);
    bool wired_ = false;
};

}  // namespace game
