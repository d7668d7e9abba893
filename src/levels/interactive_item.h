// InteractiveItem: the base of every switchable level item (buttons, switchers, doors, elevators,
// fans, walkways, puddles, teleports), with its links to the items it switches.
//
// Items are scene data: they need no set-up call, start from defaultState when the scene starts
// (links are not switched then), are switched by colliders entering and leaving their trigger
// volume whose layer is in layerMask, and by each other's links. Activate switches the On links on
// and the Off links off, then the item itself; Deactivate is the mirror. A link to the item itself
// or to nothing is skipped; an item reached again while its own links are being switched (a cycle
// in the authored links) is skipped and logged. Nothing is stored.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/object.h"
#include "platform/json/json.h"
#include "platform/physics/collider.h"
#include "platform/scene/component.h"
#include "platform/scene/resources.h"

namespace game {

class InteractiveItem;

class InteractiveListItem {
public:
    enum class ActivateAction : int { On = 0, Off = 1 };

    ActivateAction OnActivateAction = ActivateAction::On;
    engine::Ref<InteractiveItem> item;

    static void Describe(engine::Fields<InteractiveListItem>& f);
};
ENGINE_ENUM(InteractiveListItem::ActivateAction, On, Off)

class InteractiveItem : public engine::Component {
public:
    InteractiveListItem::ActivateAction defaultState = InteractiveListItem::ActivateAction::Off;
    std::vector<InteractiveListItem> LinkedItems;
    uint32_t layerMask = 0;
    bool isActivate = false;

    // The start step: shows the default state.
    void Start() override;
    virtual void Activate();
    virtual void Deactivate();
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    // The collider's object's layer (mod 32) is in layerMask.
    bool CheckLayer(const engine::Collider* other) const;

    static void Describe(engine::Fields<InteractiveItem>& f);

protected:
    // The base switch, without a member's rules.
    void SwitchOn();
    void SwitchOff();

private:
    // Switches every link: `on` is the direction of the item's own switch.
    void SwitchLinks(bool on);
    // True (logged) while this item's links are being switched: a cycle reached it again.
    bool IsInOwnChain() const;
    bool switchingLinks_ = false;
};

}  // namespace game
