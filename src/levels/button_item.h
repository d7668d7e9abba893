// ButtonItem: a pressure button. Colliders in the layer mask standing on it are counted; its type
// decides what a press and a release do: Once stays on after the first press, OnOff toggles on each
// press and ignores releases, OnWhileHold is on while anything stands on it. On, the cap sinks by
// yOffset and the lamp turns onColor; the lamp colours go through a property block ("_Color",
// "_ColorDim"), leaving the renderer's material unchanged.
#pragma once

#include <string>
#include <vector>

#include "levels/interactive_item.h"
#include "platform/core/math.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/transform.h"

namespace game {

class ButtonItem : public InteractiveItem {
public:
    enum class ButtonTriggerType : int { Once = 0, OnOff = 1, OnWhileHold = 2 };

    engine::Ref<engine::Transform> button;
    float yOffset = 0.2f;
    engine::Color onColor{0, 1, 0, 1};
    engine::Color onColorShaded{0, 1, 0, 1};
    engine::Color offColor{1, 0, 0, 1};
    engine::Color offColorShaded{1, 0, 0, 1};
    engine::Ref<engine::MeshRenderer> indicationRenderer;
    ButtonTriggerType buttonType = ButtonTriggerType::Once;
    std::vector<engine::Ref<engine::Collider>> collidedObjects;
    engine::MaterialPropertyBlock materialproperty;
    std::string colorHash = "_Color";
    std::string colorShadedHash = "_ColorDim";

    void Start() override;
    void Activate() override;
    void Deactivate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    static void Describe(engine::Fields<ButtonItem>& f);

private:
    void ShowLamp(const engine::Color& color, const engine::Color& shaded);
};
ENGINE_ENUM(ButtonItem::ButtonTriggerType, Once, OnOff, OnWhileHold)

// Removes one entry of the collider from the list, and entries whose collider is gone.
void RemoveCollider(std::vector<engine::Ref<engine::Collider>>& list, const engine::Collider* collider);

}  // namespace game
