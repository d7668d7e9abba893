// The player character: PlayerCharacter on the character's root object and CharacterRoots on its model.
//
// A character template (one per CharacterType) is a parent with PlayerCharacter and one model child
// carrying the movement controller, the physics simulator, the character controller (or the rigid
// body with its wheel colliders), the CharacterCollectingController with its PileOfBoxes, the
// CharacterRoots, the CharacterSkinController and the animators. The model swap replaces that child
// and keeps the parent, then calls Init again.
//
// Init links the parts: the first of each kind on the root or its active children (active by the
// authored flags, so a character instantiated during its scene's load is linked too). The parts are
// held as weak references: a part destroyed with its model reads null. UpdateCollectSettings applies
// the per-type speed and, in the hangar, the carrying limit; UpdateSetting the per-level body
// override. Equip holds an object at the roots' extinguisher anchor, drops the carried boxes and
// refuses boxes until Unequip. Main thread only.
//
// The position of the CharacterRoots' transform is the character's position for the rest of the game.
#pragma once

#include <functional>
#include <vector>

#include "character/movement_controller.h"
#include "framework/level_scene_parts.h"
#include "framework/level_settings.h"
#include "framework/shared_types.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/json/json.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/resources.h"
#include "platform/scene/transform.h"

namespace game {

class CharacterCollectingController;
class PileOfBoxes;
class CharacterSkinController;

class CharacterRoots : public engine::Component {
public:
    struct ItemRootInfo {
        CharacterItemType itemType = CharacterItemType::None;
        engine::Ref<engine::Transform> rootForItem;

        static void Describe(engine::Fields<ItemRootInfo>& f) {
            f("itemType", &ItemRootInfo::itemType)("rootForItem", &ItemRootInfo::rootForItem);
        }
    };

    engine::Ref<engine::Transform> boxesCountDefaultIndicatorRoot;
    engine::Ref<engine::Transform> boxesCountPileIndicatorRoot;
    engine::Vector2 indicatorOffset{0, 0};
    std::vector<engine::Ref<engine::Transform>> rootsForDisappear;
    std::vector<engine::Ref<engine::MeshRenderer>> renderersForDisappear;
    engine::Ref<engine::Transform> popupRoot;
    engine::Ref<engine::Transform> extinguisherRoot;
    std::vector<ItemRootInfo> itemsRoots;

    engine::Transform* BoxesCountDefaultIndicatorRoot() const { return boxesCountDefaultIndicatorRoot.Get(); }
    engine::Transform* BoxesCountPileIndicatorRoot() const { return boxesCountPileIndicatorRoot.Get(); }
    engine::Vector3 IndicatorOffset() const { return {indicatorOffset.x, indicatorOffset.y, 0}; }
    const std::vector<engine::Ref<engine::Transform>>& RootsForDisappear() const { return rootsForDisappear; }
    const std::vector<engine::Ref<engine::MeshRenderer>>& RenderersForDisappear() const {
        return renderersForDisappear;
    }
    engine::Transform* PopupRoot() const { return popupRoot.Get(); }
    engine::Transform* ExtinguisherRoot() const { return extinguisherRoot.Get(); }
    const std::vector<ItemRootInfo>& ItemsRoots() const { return itemsRoots; }

    static void Describe(engine::Fields<CharacterRoots>& f) {
        f("boxesCountDefaultIndicatorRoot", &CharacterRoots::boxesCountDefaultIndicatorRoot)(
            "boxesCountPileIndicatorRoot", &CharacterRoots::boxesCountPileIndicatorRoot)(
            "indicatorOffset", &CharacterRoots::indicatorOffset)("rootsForDisappear",
                                                                 &CharacterRoots::rootsForDisappear)(
            "renderersForDisappear", &CharacterRoots::renderersForDisappear)("popupRoot", &CharacterRoots::popupRoot)(
            "extinguisherRoot", &CharacterRoots::extinguisherRoot)("itemsRoots", &CharacterRoots::itemsRoots);
    }
};

class PlayerCharacter : public engine::Component {
public:
    CharacterType type = CharacterType::None;
    engine::Ref<engine::GameObject> equipItem;
    std::function<bool(BoxType)> defaultAddBoxCondition;

    CharacterType CharType() const { return type; }
    void SetCharType(CharacterType charType) { type = charType; }

    MovementControllerBase* Movement() const { return movement_.Get(); }
    void SetMovement(MovementControllerBase* movement) { movement_ = movement; }
    CharacterCollectingController* Collecting() const;
    void SetCollecting(CharacterCollectingController* collecting);
    CharacterRoots* Roots() const { return roots_.Get(); }
    void SetRoots(CharacterRoots* roots) { roots_ = roots; }
    PileOfBoxes* Pile() const;
    void SetPile(PileOfBoxes* pile);
    CharacterSkinController* Skin() const;
    void SetSkin(CharacterSkinController* skin);

    void Init();
    void UpdateCollectSettings(LevelType level, CharacterType charType);
    void UpdateSetting(const SpecialCharacterSettings& settings);
    void Equip(engine::GameObject* obj);
    void Unequip();

    // Runs `setUp` (which calls Init) now. A character instantiated inside its scene's load has not
    // created its parts yet: its parts are then linked at once, so the level can read them, and
    // `setUp` runs when the character starts.
    void SetUpWhenCreated(std::function<void()> setUp);
    void Start() override;

    // "type" names the component in content files: the character type is written as "charType".
    static void Describe(engine::Fields<PlayerCharacter>& f) { f("charType", &PlayerCharacter::type); }

private:
    void LinkParts();

    std::function<void()> pendingSetUp_;
    engine::Ref<MovementControllerBase> movement_;
    engine::Ref<CharacterRoots> roots_;
    // Held by their component identity: the typed pointers are valid while these resolve.
    engine::Ref<engine::Component> collectingRef_;
    CharacterCollectingController* collecting_ = nullptr;
    engine::Ref<engine::Component> pileRef_;
    PileOfBoxes* pile_ = nullptr;
    engine::Ref<engine::Component> skinRef_;
    CharacterSkinController* skin_ = nullptr;
};

}  // namespace game
