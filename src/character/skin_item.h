// SkinItem: a cosmetic pick-up. Its object is named like its template, "<Slot>_<Name>"; the slot
// and name come from that. Touching a character model's CharacterSkinController hands it over.
#pragma once

#include <string>

#include "character/drop_item.h"
#include "framework/shared_types.h"

namespace game {

class SkinItem : public DropItem {
public:
    CharacterItemType ItemType() const { return itemType_; }
    void SetItemType(CharacterItemType type) { itemType_ = type; }
    // The object's name trimmed, without everything up to its last "_".
    std::string ItemName() const;

    void Awake() override;
    void TriggerEnterActions(engine::Collider* other) override;

    static void Describe(engine::Fields<SkinItem>& f) { f.Inherit<DropItem>(); }

private:
    CharacterItemType itemType_ = CharacterItemType::None;
};

}  // namespace game
