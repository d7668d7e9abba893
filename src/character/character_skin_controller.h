// CharacterSkinController: the component on each character model that shows the worn cosmetic items
// on the slot anchors of the model's CharacterRoots and takes items the character touches on a level.
//
// Initialize (from PlayerCharacter.Init and the shop preview) reads the anchors, the skin service and
// the items data, and places the worn items. Items are resolved by name through the items data's
// index only; a name without an entry or template leaves its slot empty. A slot without an anchor
// refuses items. Main thread only.
#pragma once

#include <map>
#include <string>

#include "framework/shared_types.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"

namespace engine {
class Transform;
}

namespace game {

class CharacterSkinService;
class CharacterItemsData;
class SkinItem;

class CharacterSkinController : public engine::Component {
public:
    CharacterSkinService* skinService = nullptr;
    CharacterItemsData* itemsData = nullptr;
    std::map<CharacterItemType, engine::Ref<engine::Transform>> itemsRoots;
    std::map<CharacterItemType, engine::Ref<SkinItem>> instantiatedItems;

    void Initialize();
    // Takes an item touched on a level: the item worn on that slot is thrown onto the level, the new
    // one flies onto its anchor, EventsService.UseSkinItem is raised. False without an anchor.
    bool TryAddItemOnLevel(SkinItem* item);
    // Puts the item on its anchor at once, destroying the one worn there. False without an anchor.
    bool TryAddItem(SkinItem* item);
    // The same with a new instance of the named item. False when it has no template.
    bool TryAddItem(const std::string& name);
    void ClearItemRoot(CharacterItemType type);
    // Shows the worn items again; a slot whose item cannot be shown is cleared.
    void RefreshItems();

    static void Describe(engine::Fields<CharacterSkinController>&) {}

private:
    engine::Transform* RootFor(CharacterItemType type) const;
};

}  // namespace game
