// SwitcherItem: a lever with the button's triggers and types. On, the lever turns to -switchAngle
// about x and the lamp turns onColor; off, +switchAngle and offColor. The lamp is the indicator
// renderer's own material instance whose name contains "DoorLight" (found when created).
#pragma once

#include <memory>

#include "levels/button_item.h"

namespace game {

class SwitcherItem : public ButtonItem {
public:
    static constexpr const char* LampMaterialName = "DoorLight";

    float switchAngle = 45;
    std::shared_ptr<engine::Material> lampMat;

    void Awake() override;
    void OnActivate() override;
    void OnDeactivate() override;

    static void Describe(engine::Fields<SwitcherItem>& f);
};

// The first of the renderer's own material instances whose name contains `part`, or null.
std::shared_ptr<engine::Material> FindOwnMaterial(engine::MeshRenderer* renderer, const char* part);

}  // namespace game
